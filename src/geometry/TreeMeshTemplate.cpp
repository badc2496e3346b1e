/*
 * Makes trees from one named file and keeps the file data for as long as trees use it.
 * createGeometry loads on demand through load and settle, then lists the new tree; the tree's
 * destructor calls remove, and the last removal unloads. A later createGeometry then reads the
 * file again.
 */
#include "geometry/TreeMeshTemplate.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/Random.h"
#include "geometry/GeomUtil.h"
#include "geometry/TreeMesh.h"
#include "io/File.h"

namespace kelv::sarn::geom {

namespace {

Vec2 randomDirection()
{
    const float angle = 2.0f * std::numbers::pi_v<float> * Rand.getUniform();
    return Vec2(std::cos(angle), std::sin(angle));
}

SwayerTemplate defaultSway()
{
    // Drawn in its own statement so that the direction takes its random number before secondary
    // does; the order of draws inside one argument list would not be fixed.
    Vec2 direction = randomDirection();
    const float secondary = 0.1f * Rand.getUniform();
    return SwayerTemplate(false, 10.0f, 2.5f, 1.0f, 0.0f, secondary, 1.0f, 0.2f, direction);
}

} // namespace

TreeMeshTemplate::TreeMeshTemplate(ClassManager& classes) : m_data(classes), m_sway(defaultSway()) {}

// m_instances holds plain pointers and deletes nothing: a tree keeps its template through a
// SmartPtr and takes itself off the list.
TreeMeshTemplate::~TreeMeshTemplate() = default;

void TreeMeshTemplate::setScale(const Vec3& scale)
{
    if (acceptScale(scale, "GeometryTemplate.scale", m_name))
        m_scale = scale;
}

bool TreeMeshTemplate::makeScript(io::IStream* stream)
{
    const std::string text = "GeometryTemplate.create TreeMesh " + m_name + "\n";
    return stream->write(text.data(), static_cast<u32>(text.size())) == text.size();
}

bool TreeMeshTemplate::settle(TreeMeshFile::Result result)
{
    // A missing file leaves both flags false, so a later load tries again.
    m_loaded = result == TreeMeshFile::Result::Loaded;
    m_failed = result == TreeMeshFile::Result::Failed;
    if (!m_loaded)
        return false;
    const LocalBoundingBox& box = m_data.getBounds();
    m_centre = box.getCentre();
    m_radius = box.m_centreRadius;
    // Measured from the origin, not from the centre: corners (-2, 0, -1) and (3, 10, 4) give 4,
    // and the extents become (4, 5, 0).
    const float horizontal = std::max({0.0f, std::fabs(box.m_min.x), std::fabs(box.m_min.z), std::fabs(box.m_max.x),
                                       std::fabs(box.m_max.z)});
    m_extents = Vec3(horizontal, (box.m_max.y - box.m_min.y) * 0.5f, 0.0f);
    return true;
}

bool TreeMeshTemplate::load()
{
    return !m_failed && settle(m_data.load(fileName()));
}

bool TreeMeshTemplate::load(io::IStream* stream)
{
    return settle(m_data.load(stream, fileName()));
}

void TreeMeshTemplate::unload()
{
    m_data.clear();
    m_loaded = false;
}

bool TreeMeshTemplate::save()
{
    io::File file;
    if (!file.open(m_file + ".tm", io::FMCreate, io::FAWrite, 0))
        return false;
    return m_data.save(file.getStream(), m_collisionLod);
}

void TreeMeshTemplate::reload()
{
    unload();
    // Must come before load, which refuses while m_failed is set. Trees already made keep the
    // boxes they copied but collide with the newly read mesh.
    m_failed = false;
    load();
}

IGeometry* TreeMeshTemplate::createGeometry()
{
    // The data has to be in place first, because the TreeMesh constructor copies the boxes from
    // it.
    if (!m_loaded && !load())
        return nullptr;
    auto* instance = new TreeMesh(this);
    m_instances.push_back(instance);
    return instance;
}

void TreeMeshTemplate::remove(TreeMesh* instance)
{
    auto found = std::find(m_instances.begin(), m_instances.end(), instance);
    if (found != m_instances.end())
        m_instances.erase(found);
    if (m_instances.empty())
        unload();
}

} // namespace kelv::sarn::geom
