/*
 * Keeps the settings that tracks read while they are laid and lends them vertex buffers from a
 * ring. A new track takes the next buffer in its constructor, whoever held it before, and
 * afterwards reaches it by index and its own address, so a displaced track gets null.
 * setNumSkidMarks must run before tracks are created, or they get no buffer.
 */
#include "geometry/SkidMarkTemplate.h"

#include <algorithm>
#include <cmath>

#include "base/Debug.h"
#include "geometry/SkidMark.h"

namespace kelv::sarn::geom {

SkidMarkTemplate::SkidMarkTemplate()
{
    std::fill(std::begin(m_extraWidth), std::end(m_extraWidth), 0.0f);
    std::fill(std::begin(m_intensityClamp), std::end(m_intensityClamp), 1.0f);
    std::fill(std::begin(m_color), std::end(m_color), Vec3(1.0f, 1.0f, 1.0f));
}

IGeometry* SkidMarkTemplate::createGeometry()
{
    auto* mark = new SkidMark(this);
    // A plain pointer that holds no reference; the track's destructor takes it out through remove.
    m_instances.push_back(mark);
    return mark;
}

void SkidMarkTemplate::setPatchSize(float size)
{
    // The negated comparison also refuses NaN, which fails every ordering test.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Debug(c_DTWarning) << "Skid mark patch size " << size << " refused: it must be positive and finite";
        return;
    }
    // Stored squared so that tracks can compare squared distances without a root: a size of 0.5 is
    // kept as 0.25.
    m_patchSizeSquared = size * size;
}

float SkidMarkTemplate::getPatchSize() const
{
    return std::sqrt(m_patchSizeSquared);
}

void SkidMarkTemplate::setMaterialSkidMarkExtraWidth(unsigned material, float width)
{
    if (material < c_materials)
        m_extraWidth[material] = width;
}

float SkidMarkTemplate::getMaterialSkidMarkExtraWidth(unsigned material) const
{
    return material < c_materials ? m_extraWidth[material] : 0.0f;
}

void SkidMarkTemplate::setIntensityClamp(unsigned material, float clamp)
{
    if (material < c_materials)
        m_intensityClamp[material] = clamp;
}

float SkidMarkTemplate::getIntensityClamp(unsigned material) const
{
    return material < c_materials ? m_intensityClamp[material] : 1.0f;
}

void SkidMarkTemplate::setColor(unsigned material, const Vec3& color)
{
    if (material < c_materials)
        m_color[material] = color;
}

Vec3 SkidMarkTemplate::getColor(unsigned material) const
{
    return material < c_materials ? m_color[material] : Vec3(1.0f, 1.0f, 1.0f);
}

void SkidMarkTemplate::setNumSkidMarks(unsigned count)
{
    if (count == 0 || count > c_maxSkidMarks) {
        Debug(c_DTWarning) << "Number of skid marks " << count << " refused: it must be 1 to " << c_maxSkidMarks;
        return;
    }
    m_numSkidMarks = count;
    m_vertexMemory.assign(count, {});
    // Clearing the holders cuts off the existing tracks: their next lookup gives null.
    m_bufferHolders.assign(count, nullptr);
    // Two vertices per pair and one pair more than patches: 50 patches reserve 102. The cap bounds
    // only the memory taken up front, as a buffer can still grow, and the 64-bit sum cannot wrap
    // for a large patch count.
    const std::size_t room = std::min<std::uint64_t>(2ull * m_numPatches + 2ull, 4096ull);
    for (auto& buffer : m_vertexMemory)
        buffer.reserve(room);
    // The old position could lie beyond the end of a smaller ring.
    m_nextBuffer = 0;
}

int SkidMarkTemplate::getVertexMemory(const SkidMark* taker)
{
    if (m_numSkidMarks == 0)
        return -1;
    const unsigned index = m_nextBuffer;
    m_vertexMemory[index].clear();
    m_bufferHolders[index] = taker;
    // With three buffers, successive tracks get 0, 1, 2 and then 0 again.
    m_nextBuffer = (m_nextBuffer + 1) % m_numSkidMarks;
    return static_cast<int>(index);
}

std::vector<SkidVertex>* SkidMarkTemplate::buffer(int index, const SkidMark* holder)
{
    // The index alone is not enough, since it stays in range after the buffer has passed to
    // another track.
    if (index < 0 || static_cast<std::size_t>(index) >= m_vertexMemory.size() ||
        m_bufferHolders[static_cast<std::size_t>(index)] != holder)
        return nullptr;
    return &m_vertexMemory[static_cast<std::size_t>(index)];
}

void SkidMarkTemplate::remove(SkidMark* mark)
{
    const auto it = std::find(m_instances.begin(), m_instances.end(), mark);
    if (it != m_instances.end())
        m_instances.erase(it);
    // Frees the slot's holder but not its vertices, which stay until the ring comes round and
    // empties them.
    for (auto& holder : m_bufferHolders)
        if (holder == mark)
            holder = nullptr;
}

} // namespace kelv::sarn::geom
