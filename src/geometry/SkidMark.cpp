/*
 * Lays a tyre track as a strip of vertex pairs in a buffer borrowed from the template.
 * updateDataBegin must come first and writes a fixed pair; each updateDataContinous then measures
 * from the last fixed pair and writes a new one after it, advancing the fixed count only when that
 * pair is to stay. The buffer is looked up again on each use, because a newer track may have taken
 * it, and from then on updates return false.
 */
#include "geometry/SkidMark.h"

#include <algorithm>
#include <cmath>

#include "geometry/SkidMarkTemplate.h"

namespace kelv::sarn::geom {

namespace {

constexpr float c_lift = 0.03f;
// Below this distance from the last fixed pair the wheel has not moved.
constexpr float c_stillSquared = 0.01f;

// Keeps the value inside the per-material tables and the texture columns: -3 becomes 0 and 40
// becomes 31.
unsigned materialIndex(int material)
{
    return static_cast<unsigned>(std::clamp(material, 0, int(SkidMarkTemplate::c_materials) - 1));
}

// Rounds down, so 0.5 gives 127. Negative and NaN values give 0 and large ones 255, which keeps
// the cast within its defined range.
std::uint32_t byte(float value)
{
    const float scaled = value * 255.0f;
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= 255.0f ? 255u : static_cast<std::uint32_t>(scaled);
}

Vec3 flatAcross(Vec3 across)
{
    // Height is dropped so that the extra width spreads a pair sideways without tilting it
    // further.
    across.y = 0.0f;
    across.normalize();
    return across;
}

Vec3 lifted(const Vec3& p, const Vec3& origin)
{
    Vec3 r = p - origin;
    r.y += c_lift;
    return r;
}

// A frame along the track for the bump lighting of one pair.
void setFrame(SkidVertex& a, SkidVertex& b, Vec3 along)
{
    along.normalize();
    Vec3 across = b.position - a.position;
    across.normalize();
    Vec3 up = cross(along, across);
    // The two directions need not be at right angles, so their cross product can be shorter than
    // 1.
    up.normalize();
    for (SkidVertex* v : {&a, &b}) {
        v->tangent = along;
        v->binormal = across;
        v->normal = up;
    }
}

} // namespace

SkidMark::SkidMark(SkidMarkTemplate* owner)
    : m_template(owner), m_boundingBox(Vec3(-25.0f, -5.0f, -25.0f), Vec3(25.0f, 5.0f, 25.0f))
{
    // The index is -1 while the template's ring is empty; such a track refuses all updates.
    m_buffer = owner->getVertexMemory(this);
}

SkidMark::~SkidMark()
{
    // The template holds plain pointers to its tracks, so this one must be struck off before it is
    // gone. The member m_template is still usable here, as members are destroyed after this body.
    m_template->remove(this);
}

IGeometryTemplate* SkidMark::getTemplate()
{
    return m_template.get();
}

float SkidMark::getRadius()
{
    m_boundingBox.calcRadius();
    m_radius = m_boundingBox.m_radius;
    return m_radius;
}

std::vector<SkidVertex>* SkidMark::buffer() const
{
    return m_template->buffer(m_buffer, this);
}

const std::vector<SkidVertex>& SkidMark::getVertices() const
{
    // An empty list that outlives the call, so the returned reference stays valid without a
    // buffer.
    static const std::vector<SkidVertex> s_none;
    const std::vector<SkidVertex>* vertices = buffer();
    return vertices ? *vertices : s_none;
}

std::uint32_t SkidMark::pairColor(unsigned material, float intensity) const
{
    const Vec3 c = m_template->getColor(material);
    // The material's clamp caps the alpha only: white at intensity 0.5 under a clamp of 1 packs to
    // 0x7FFFFFFF.
    const float alpha = std::min(intensity, m_template->getIntensityClamp(material));
    return byte(alpha) << 24 | byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z);
}

void SkidMark::writePair(std::vector<SkidVertex>& vertices, std::size_t at, const SkidVertex& a, const SkidVertex& b)
{
    // Growing the vector can move its storage, so references to earlier vertices must not be used
    // after this call.
    if (vertices.size() < at + 2)
        vertices.resize(at + 2);
    vertices[at] = a;
    vertices[at + 1] = b;
    m_boundingBox.expand(a.position);
    m_boundingBox.expand(b.position);
}

bool SkidMark::updateDataBegin(const Vec3& origin, const Vec3& left, const Vec3& right, int material, float intensity)
{
    std::vector<SkidVertex>* vertices = buffer();
    if (!vertices)
        return false;
    const unsigned m = materialIndex(material);
    SkidVertex a, b;
    a.position = lifted(left, origin);
    b.position = lifted(right, origin);
    const Vec3 across = flatAcross(b.position - a.position);
    const float width = m_template->getMaterialSkidMarkExtraWidth(m);
    a.position -= across * width;
    b.position += across * width;
    a.color = b.color = pairColor(m, intensity);
    a.u = float(m) * SkidMarkTemplate::c_columnWidth;
    b.u = float(m + 1) * SkidMarkTemplate::c_columnWidth;
    m_lastMaterial = m;
    // Pairs after the fixed ones are provisional and give way.
    vertices->resize(m_numVertices);
    writePair(*vertices, m_numVertices, a, b);
    m_numVertices += 2;
    return true;
}

bool SkidMark::updateDataContinous(const Vec3& origin, const Vec3& left, const Vec3& right, int material,
                                   float intensity)
{
    std::vector<SkidVertex>* vertices = buffer();
    // The code below reads the last two fixed vertices, so they must exist in the buffer.
    if (!vertices || m_numVertices < 2 || vertices->size() < m_numVertices)
        return false;
    // The provisional pair counts too: with 50 patches the track is full once 51 pairs are stored.
    if (vertices->size() / 2 - 1 >= m_template->getNumPatches())
        return false;
    const unsigned m = materialIndex(material);
    SkidVertex& lastA = (*vertices)[m_numVertices - 2];
    SkidVertex& lastB = (*vertices)[m_numVertices - 1];

    const Vec3 d = (left - origin) - lastA.position;
    const float distanceSquared = d.lengthSqr();
    // Zero intensity fixes the pair at any distance, so a track that fades out ends in a fully
    // transparent pair.
    const bool fixed = distanceSquared >= m_template->getPatchSizeSquared() || intensity == 0.0f;
    if (!fixed && distanceSquared < c_stillSquared)
        return true;

    SkidVertex a, b;
    a.position = lifted(left, origin);
    b.position = lifted(right, origin);
    setFrame(lastA, lastB, a.position - lastA.position);
    setFrame(a, b, a.position - lastA.position);
    a.color = b.color = pairColor(m, intensity);
    a.u = float(m) * SkidMarkTemplate::c_columnWidth;
    b.u = float(m + 1) * SkidMarkTemplate::c_columnWidth;
    const Vec3 across = lastB.position - lastA.position;
    const float acrossLength = across.length();
    float v = lastA.v;
    // The texture advances by half the travelled length over the pair's width: a move of 0.4 at
    // right angles to a pair 0.2 wide adds 1. A pair of no width keeps the old value, avoiding a
    // division by zero.
    if (acrossLength > 0.0f)
        v += 0.5f * (d - across * dot(d, across)).length() / acrossLength;
    a.v = b.v = v;

    const Vec3 flat = flatAcross(across);
    const float width = m_template->getMaterialSkidMarkExtraWidth(m);
    lastA.position -= flat * width;
    lastB.position += flat * width;

    if (m != m_lastMaterial) {
        // The old column ends where the new one starts.
        SkidVertex ca = a, cb = b;
        // From material 3 to 5, this extra pair spans u 3/32 to 4/32 and the new pair, at the same
        // place, 5/32 to 6/32.
        ca.u = float(m_lastMaterial) * SkidMarkTemplate::c_columnWidth;
        cb.u = float(m_lastMaterial + 1) * SkidMarkTemplate::c_columnWidth;
        writePair(*vertices, m_numVertices, ca, cb);
        m_numVertices += 2;
    }
    m_lastMaterial = m;
    writePair(*vertices, m_numVertices, a, b);
    // Without this step the next call writes over the same slot, which is what makes the pair
    // provisional.
    if (fixed)
        m_numVertices += 2;
    return true;
}

} // namespace kelv::sarn::geom
