/*
 * Gives one placed object its own box, radius, scale and matrix pointer, and answers collision,
 * portal and light map questions from the data of its shared StandardMeshTemplate. The constructor
 * copies the template's box and scale and lists the mesh with the renderer; setScale then keeps
 * box, radius and scale in step. Collision queries pick the template's current level, and a level
 * or portal mesh that is absent gives an empty answer instead of an error. Instances live in a
 * static pool, so initMemory has to run before the first one is made.
 */
#include "geometry/StandardMesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/ConsoleCodec.h"
#include "base/Debug.h"
#include "geometry/GeomUtil.h"
#include "geometry/ScaledQuery.h"
#include "geometry/StandardMeshTemplate.h"
#include "world/IGame.h"
#include "world/ITerrain.h"
#include "world/ObjectMemory.h"

namespace kelv::sarn::geom {

namespace {

// Multiplied by the object size as an int, so the product has to stay within int: 512-byte
// instances would give 2 MiB.
constexpr int c_instancesPerBlock = 4096;

// Toward zero, held inside int; a position that is not a number gives 0.
int truncated(float value)
{
    // std::clamp passes NaN through, and converting NaN to int is undefined.
    if (std::isnan(value))
        return 0;
    // The bounds are doubles because float cannot hold 2147483647; it would round up to
    // 2147483648, one more than int can take.
    const double clamped = std::clamp(static_cast<double>(value), -2147483648.0, 2147483647.0);
    return static_cast<int>(clamped);
}

} // namespace

// A second call keeps the existing pool.
void StandardMesh::initMemory()
{
    if (s_memoryPool == nullptr)
        s_memoryPool = createMemoryPool(sizeof(StandardMesh), int(sizeof(StandardMesh)) * c_instancesPerBlock, false, 0);
}

// Instances have to be deleted before this, since operator delete gives their memory back through
// s_memoryPool. The pointer goes to null so that initMemory can make a new pool.
void StandardMesh::closeMemory()
{
    if (s_memoryPool)
        s_memoryPool->release();
    s_memoryPool = nullptr;
}

// Blends from the last intensity by the share of the fade time that has passed. With a fade of 1,
// a time of 0.25 and a target of 0, an intensity of 255 becomes 0.25 * 0 + 0.75 * 255 = 191.25.
// Without a terrain the fade time is 0 and the target is taken at once.
void StandardMesh::setIntensity(float target, float time)
{
    const float fade = collision::terrainBase ? collision::terrainBase->getShadowBorderFadeTime() : 0.0f;
    const float v = std::min(time, fade);
    // No fade time (or -1) jumps straight to the target.
    const float k = (v == -1.0f || !(fade > 0.0f)) ? 1.0f : v / fade;
    m_intensity = m_intensity2 = k * target + (1.0f - k) * m_intensity2;
}

// Acts on the shared template; the box and radius copied by this instance's constructor stay as
// they are.
bool StandardMesh::reload()
{
    return m_template->reload();
}

void* StandardMesh::operator new(std::size_t size)
{
    return world::allocFromPool(s_memoryPool, size);
}

void StandardMesh::operator delete(void* p)
{
    world::freeToPool(s_memoryPool, p);
}

StandardMesh::StandardMesh(StandardMeshTemplate* owner) : m_template(owner), m_boundingBox(owner->getBoundingBox())
{
    if (m_boundingBox.m_radiusOutOfDate)
        m_boundingBox.calcRadius();
    m_radius = m_boundingBox.m_radius;
    // Collides at the template's scale from the start; the box stays unscaled
    // until the instance's own scale is set.
    m_scale = owner->getScale();
    m_scaled = !(m_scale.x == 1.0f && m_scale.y == 1.0f && m_scale.z == 1.0f);
    m_renderer = standardMeshRenderer;
    if (m_renderer)
        m_renderer->addMesh(this);
}

// The mesh leaves the list only if the renderer that took it is still the current one; otherwise
// the stored pointer is compared but not followed.
StandardMesh::~StandardMesh()
{
    if (m_renderer && m_renderer == standardMeshRenderer)
        m_renderer->removeMesh(this);
}

IGeometryTemplate* StandardMesh::getTemplate()
{
    return m_template.get();
}

// Keeps the address, not a copy: the matrix has to outlive its use here, and later changes to it
// show through getTransformation and getLightmapName.
void StandardMesh::setTransformation(const Mat4& m)
{
    if (!m_overrideTransformation)
        m_transformation = &m;
}

// The box holds the result of earlier scales, so it is multiplied by new over old. Going from 1 to
// 2 and then to 3 uses the ratios 2 and 1.5, and a corner at 1 moves to 2 and then 3. A refused
// scale changes nothing.
void StandardMesh::setScale(const Vec3& scale)
{
    if (!acceptScale(scale, "Object.geometry.scale", m_template->getName()))
        return;
    const Vec3 ratio(scale.x / m_scale.x, scale.y / m_scale.y, scale.z / m_scale.z);
    m_boundingBox.m_min = Vec3(m_boundingBox.m_min.x * ratio.x, m_boundingBox.m_min.y * ratio.y,
                               m_boundingBox.m_min.z * ratio.z);
    m_boundingBox.m_max = Vec3(m_boundingBox.m_max.x * ratio.x, m_boundingBox.m_max.y * ratio.y,
                               m_boundingBox.m_max.z * ratio.z);
    // The corners were written directly, so the radius has to be marked stale and worked out again
    // before it is copied.
    m_boundingBox.m_radiusOutOfDate = true;
    m_boundingBox.calcRadius();
    m_radius = m_boundingBox.m_radius;
    m_scale = scale;
    m_scaled = !(scale.x == 1.0f && scale.y == 1.0f && scale.z == 1.0f);
}

bool StandardMesh::getDistanceToGeometry(bool flag, const Mat4& transformation, const Vec3& start,
                                         const Vec3& vector, Vec3& normal, Vec3& point, float& a, float& b, float& c,
                                         int* index)
{
    const auto& colliders = m_template->data().getColliders();
    const unsigned level = m_template->getCollisionLod();
    // A level can be past the end or have a null entry; both count as no hit, and the output
    // arguments are left alone.
    if (level >= colliders.size() || !colliders[level])
        return false;
    IVectorCollider* collider = colliders[level].get();
    if (!m_scaled)
        return collider->getDistanceToGeometry(flag, transformation, start, vector, normal, point, a, b, c, index);
    // The arguments carry no scale, so it travels beside the call in these globals. g_scaled has
    // to be false again afterwards, because the unscaled path above sets neither and would
    // otherwise run with this mesh's scale.
    g_scaled = true;
    g_scale = m_scale;
    const bool hit = collider->getDistanceToGeometry(flag, transformation, start, vector, normal, point, a, b, c, index);
    g_scaled = false;
    return hit;
}

unsigned StandardMesh::getNumCollisionLods()
{
    return static_cast<unsigned>(m_template->data().getColliders().size());
}

unsigned StandardMesh::getCollisionLod()
{
    return m_template->getCollisionLod();
}

void StandardMesh::setCollisionLod(unsigned level)
{
    // Levels count from 0, so with 3 levels the highest accepted is 2; with no levels each request
    // is refused and the template keeps its old one.
    const unsigned count = getNumCollisionLods();
    if (level >= count) {
        Debug(c_DTWarning) << "Cannot set lod " << level << " that exceeds the total number of lods " << count;
        return;
    }
    m_template->setCollisionLod(level);
}

// Null when the level is out of range or its collider gives no triangles. The four getters below
// turn that into a count of 0 or a null array.
collision::ICollisionMesh* StandardMesh::collisionMesh() const
{
    const auto& meshes = m_template->data().getCollisionMeshes();
    const unsigned level = m_template->getCollisionLod();
    return level < meshes.size() ? meshes[level].get() : nullptr;
}

u32 StandardMesh::getVertexCount() const
{
    const collision::ICollisionMesh* mesh = collisionMesh();
    return mesh ? mesh->getVertexCount() : 0;
}

const CollisionVertex* StandardMesh::getVertices() const
{
    const collision::ICollisionMesh* mesh = collisionMesh();
    return mesh ? mesh->getVertices() : nullptr;
}

u32 StandardMesh::getFaceCount() const
{
    const collision::ICollisionMesh* mesh = collisionMesh();
    return mesh ? mesh->getFaceCount() : 0;
}

const CollisionFace* StandardMesh::getFaces() const
{
    const collision::ICollisionMesh* mesh = collisionMesh();
    return mesh ? mesh->getFaces() : nullptr;
}

int StandardMesh::getPortalCount()
{
    IPortalMesh* portals = m_template->data().getPortalMesh();
    return portals ? portals->getPortalCount() : 0;
}

unsigned StandardMesh::getPortalVertexCount(unsigned portal)
{
    IPortalMesh* portals = m_template->data().getPortalMesh();
    return portals ? portals->getPortalVertexCount(portal) : 0;
}

void StandardMesh::getPortal(unsigned portal, std::vector<Vec3>& corners)
{
    // Without a portal mesh the vector is emptied, so that corners from an earlier call are not
    // taken for this portal's.
    if (IPortalMesh* portals = m_template->data().getPortalMesh())
        portals->getPortal(portal, corners);
    else
        corners.clear();
}

const Vec3& StandardMesh::getPortalVertex(unsigned portal, unsigned corner)
{
    // Static because a reference to it is returned and has to stay valid after the call.
    static const Vec3 c_none;
    IPortalMesh* portals = m_template->data().getPortalMesh();
    return portals ? portals->getPortalVertex(portal, corner) : c_none;
}

bool StandardMesh::getFirstPortalIntersection(u32& portalId, Vec3& normal, Vec3& position, float& distance,
                                              const Mat4& transformation, const Vec3& from, const Vec3& to,
                                              bool forward)
{
    IPortalCollider* collider = m_template->data().getPortalCollider();
    return collider &&
           collider->getFirstPortalIntersection(portalId, normal, position, distance, transformation, from, to, forward);
}

bool StandardMesh::isActive()
{
    return m_template->data().getLightSampling();
}

bool StandardMesh::end(ILightSampling2* sampling)
{
    if (sampling)
        sampling->release();
    loadLightmap();
    return true;
}

// A mesh named "house" at (12.7, -3.2, 100) gives "ObjectLightmaps/house_12--3-100.tga" after the
// level path. The path is empty without a game, and a mesh that has no matrix yet counts as
// standing at the origin.
std::string StandardMesh::getLightmapName() const
{
    auto* g = vh::game ? static_cast<vh::IGame*>(vh::game->queryInterface(vh::IID_IGame)) : nullptr;
    const Vec3 at = m_transformation ? m_transformation->getTranslation() : Vec3();
    return (g ? g->getGameLevelPath() : std::string()) + "ObjectLightmaps/" + m_template->getName() + "_" +
           std::to_string(truncated(at.x)) + "-" + std::to_string(truncated(at.y)) + "-" +
           std::to_string(truncated(at.z)) + ".tga";
}

// An unscaled mesh writes nothing and still succeeds; a short write returns false.
bool StandardMesh::makeScript(io::IStream* stream)
{
    if (!m_scaled)
        return true;
    const std::string text = "Object.geometry.scale " + ConsoleCodec<Vec3>::write(m_scale) + "\n";
    return stream->write(text.data(), static_cast<u32>(text.size())) == text.size();
}

} // namespace kelv::sarn::geom
