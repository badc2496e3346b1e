/*
 * Gives one placed tree its own matrix, scale, colour and boxes, while its collision answers come
 * from the mesh held by the shared template. The constructor copies the template's boxes and
 * passes a randomly reduced scale to setScale, which resizes them and has updateStates rebuild the
 * scaled matrix; setTransformation ends in updateStates too. Segment queries and the triangle
 * getters look the mesh up in the template at call time, so unloading the template or changing its
 * level affects them at once.
 */
#include "geometry/TreeMesh.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "base/ConsoleCodec.h"
#include "base/Debug.h"
#include "geometry/GeomUtil.h"
#include "geometry/ScaledQuery.h"
#include "geometry/TreeMeshTemplate.h"
#include "world/ITerrain.h"

namespace kelv::sarn::geom {

namespace {

void scaleBox(LocalBoundingBox& box, const Vec3& f)
{
    box.m_min = Vec3(box.m_min.x * f.x, box.m_min.y * f.y, box.m_min.z * f.z);
    box.m_max = Vec3(box.m_max.x * f.x, box.m_max.y * f.y, box.m_max.z * f.z);
    box.m_radiusOutOfDate = true;
    box.calcRadius();
}

// Takes off a fixed amount between 0 and about 0.18, not a share of the component: from 1.0, k =
// 127 gives about 0.91 and k = 254 about 0.82.
float randomlySmaller(float component)
{
    const int k = std::rand() % 255;
    return static_cast<float>(double(component) + (k * 0.6 / 255.0) * -0.3);
}

// A float within [lowest, highest], 0 when it is not a number, so that the
// conversion to an integer is always defined.
float bounded(float v, float lowest, float highest)
{
    return std::isnan(v) ? 0.0f : std::clamp(v, lowest, highest);
}

// Values past 1 wrap instead of stopping at 255: 0.5 gives 127, 1.0 gives 255, and 2.0 gives 510,
// whose low 8 bits are 254.
std::uint8_t channel(float c)
{
    // Truncated, low 8 bits kept.
    return static_cast<std::uint8_t>(static_cast<int>(bounded(c * 255.0f, -1.0e6f, 1.0e6f)) & 0xFF);
}

} // namespace

TreeMesh::TreeMesh(TreeMeshTemplate* owner)
    : m_template(owner), m_bounds(owner->data().getBounds()), m_secondBounds(owner->data().getSecondBounds()),
      m_scale(owner->getScale())
{
    m_bounds.calcRadius();
    m_secondBounds.calcRadius();
    m_radius = m_bounds.m_radius;
    setColor(owner->getColor());
    const Vec3 base = owner->getScale();
    const float x = randomlySmaller(base.x);
    const float y = randomlySmaller(base.y);
    const float z = randomlySmaller(base.z);
    // m_scale already holds the template's scale, which setScale divides by, so the copied boxes
    // shrink by drawn scale over template scale. If the drawn scale is refused, the template's
    // scale stays.
    setScale(Vec3(x, y, z));
}

TreeMesh::~TreeMesh()
{
    // Members are released after this body, so m_template still holds the template during the
    // call.
    m_template->remove(this);
}

IGeometryTemplate* TreeMesh::getTemplate()
{
    return m_template.get();
}

void TreeMesh::setTransformation(const Mat4& m)
{
    m_transformation = m;
    m_groundDirection = Vec2(m[2][0], m[2][2]);
    m_groundDirection.normalize();
    updateStates();
}

void TreeMesh::updateStates()
{
    const Vec3 s[3] = {Vec3(m_scale.x, m_scale.x, m_scale.x), Vec3(m_scale.y, m_scale.y, m_scale.y),
                       Vec3(m_scale.z, m_scale.z, m_scale.z)};
    // Row r is multiplied by component r of the scale, which stretches the tree along its own
    // axes: scale (1, 2, 1) turns row 1 from (0, 1, 0) into (0, 2, 0). The position in row 3 is
    // left unscaled.
    for (int r = 0; r < 3; ++r)
        m_scaledTransformation[r].set(m_transformation[r][0] * s[r].x, m_transformation[r][1] * s[r].y,
                                      m_transformation[r][2] * s[r].z, 0.0f);
    m_scaledTransformation[3].set(m_transformation[3][0], m_transformation[3][1], m_transformation[3][2], 1.0f);
}

void TreeMesh::setScale(const Vec3& scale)
{
    if (!acceptScale(scale, "Object.geometry.scale", m_template->getName()))
        return;
    // The boxes are already at the old scale, so they need the ratio: going from 0.9 to 1.8
    // doubles them. m_scale must be replaced after this, or the ratio would be 1.
    const Vec3 f(scale.x / m_scale.x, scale.y / m_scale.y, scale.z / m_scale.z);
    scaleBox(m_bounds, f);
    scaleBox(m_secondBounds, f);
    m_radius = m_bounds.m_radius;
    m_scale = scale;
    updateStates();
}

void TreeMesh::setColor(const Vec3& color)
{
    m_red = channel(color.x);
    m_green = channel(color.y);
    m_blue = channel(color.z);
}

Vec3 TreeMesh::getColor() const
{
    return Vec3(m_red / 255.0f, m_green / 255.0f, m_blue / 255.0f);
}

void TreeMesh::setIntensity(float intensity, float)
{
    const Vec3 base = m_template->getShadowAmbient();
    const Vec3 terrain = collision::terrainBase ? collision::terrainBase->getShadowAmbient() : Vec3();
    const std::uint8_t bytes[3] = {m_red, m_green, m_blue};
    const float baseOf[3] = {base.x, base.y, base.z};
    const float terrainOf[3] = {terrain.x, terrain.y, terrain.z};
    std::uint32_t lit = 0xFF000000u;
    for (int i = 0; i < 3; ++i) {
        // The random step runs from -4 to 3. Byte 200 with step -4 gives 196; with base 10,
        // intensity 127.5 and terrain 0 the value is 10 + 0.5 * 196 = 108. The upper bound of 255
        // keeps a channel from spilling into its neighbour's bits.
        const int m = std::max(0, std::rand() % 8 - 4 + bytes[i]);
        const float value = bounded(baseOf[i] + (intensity + terrainOf[i]) / 255.0f * float(m), 0.0f, 255.0f);
        // Blue, green, red from the low byte up.
        lit |= std::uint32_t(value) << (16 - 8 * i);
    }
    m_litColor = lit;
}

bool TreeMesh::getDistanceToGeometry(bool flag, const Mat4&, const Vec3& start, const Vec3& vector, Vec3& normal,
                                     Vec3& point, float& a, float& b, float& c, int* index)
{
    IVectorCollider* collider = m_template->getCollisionLod() == 0 ? m_template->data().getCollider() : nullptr;
    if (!collider)
        return false;
    // The mesh divides the segment by the scale and multiplies the hit back.
    g_scaled = true;
    g_scale = m_scale;
    const bool hit = collider->getDistanceToGeometry(flag, m_transformation, start, vector, normal, point, a, b, c,
                                                     index);
    // Left on, the flag would apply this tree's scale to a later query that reads it.
    g_scaled = false;
    return hit;
}

unsigned TreeMesh::getNumCollisionLods()
{
    return m_template->isLoaded() ? 1u : 0u;
}

unsigned TreeMesh::getCollisionLod()
{
    return m_template->getCollisionLod();
}

void TreeMesh::setCollisionLod(unsigned level)
{
    const unsigned count = getNumCollisionLods();
    if (level >= count) {
        Debug(c_DTWarning) << "Cannot set lod " << level << " that exceeds the total number of lods " << count;
        return;
    }
    // The level is kept in the template, so this changes it for the other trees of that template
    // as well.
    m_template->setCollisionLod(level);
}

// The template's own setter takes any level without a check; at a level above 0 its trees have no
// mesh and do not collide.
collision::ICollisionMesh* TreeMesh::collisionMesh() const
{
    return m_template->getCollisionLod() == 0 ? m_template->data().getCollisionMesh() : nullptr;
}

u32 TreeMesh::getVertexCount() const
{
    const collision::ICollisionMesh* mesh = collisionMesh();
    return mesh ? mesh->getVertexCount() : 0;
}

const CollisionVertex* TreeMesh::getVertices() const
{
    const collision::ICollisionMesh* mesh = collisionMesh();
    return mesh ? mesh->getVertices() : nullptr;
}

u32 TreeMesh::getFaceCount() const
{
    const collision::ICollisionMesh* mesh = collisionMesh();
    return mesh ? mesh->getFaceCount() : 0;
}

const CollisionFace* TreeMesh::getFaces() const
{
    const collision::ICollisionMesh* mesh = collisionMesh();
    return mesh ? mesh->getFaces() : nullptr;
}

bool TreeMesh::makeScript(io::IStream* stream)
{
    std::string text;
    if (!(m_scale.x == 1.0f && m_scale.y == 1.0f && m_scale.z == 1.0f))
        text += "Object.geometry.scale " + ConsoleCodec<Vec3>::write(m_scale) + "\n";
    const Vec3 color = getColor();
    if (!(color.x == 1.0f && color.y == 1.0f && color.z == 1.0f))
        text += "Object.geometry.color " + ConsoleCodec<Vec3>::write(color) + "\n";
    return stream->write(text.data(), static_cast<u32>(text.size())) == text.size();
}

} // namespace kelv::sarn::geom
