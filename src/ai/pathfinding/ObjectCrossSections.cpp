// Objects turned into walls during a local-map build: collision meshes cut
// at the cut heights (or by the triangles of the geometry's AI mesh), door
// portals cut open again, the ground under walkable tops cleared, and the
// debug image of each object's cross-sections.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ai/pathfinding/IMapBuildObjects.h"
#include "ai/pathfinding/LocalMap.h"
#include "ai/pathfinding/LocalMapBuffers.h"
#include "ai/pathfinding/MapPlane.h"
#include "ai/pathfinding/MapRaster.h"
#include "ai/pathfinding/PathMapFiles.h"
#include "geometry/CollisionFace.h"
#include "geometry/CollisionVertex.h"
#include "world/ICollisionMesh.h"
#include "world/IGeometry.h"
#include "world/IObject.h"
#include "world/ObjectUtils.h"
#include "world/WorldIds.h"

namespace kelv::vh::ai {

using sarn::Vec3;

namespace {

// Collision faces of this material are left out of both the cutting and the ground clearing;
// AI-mesh triangles are not tested for it.
constexpr std::uint16_t c_uncutMaterial = 99;

// The last collision level of detail of a mesh, copied, with the level in
// use put back as it was.
struct MeshCopy {
    // After read, every index in faces is below the size of vertices, which triangle() relies on.
    std::vector<Vec3> vertices;
    std::vector<sarn::geom::CollisionFace> faces;

    // Faces whose corners name no vertex are dropped.
    void read(sarn::collision::ICollisionMesh* mesh)
    {
        const unsigned remembered = mesh->getCollisionLod();
        const unsigned levels = mesh->getNumCollisionLods();
        if (levels > 0)
            mesh->setCollisionLod(levels - 1);
        // Counts and pointers are fetched after the switch because they belong to the level in
        // use, and the data is copied before the old level returns. A null array leaves both
        // vectors empty, so callers find nothing to cut.
        const sarn::u32 vertexCount = mesh->getVertexCount(), faceCount = mesh->getFaceCount();
        const sarn::geom::CollisionVertex* v = mesh->getVertices();
        const sarn::geom::CollisionFace* f = mesh->getFaces();
        if (v != nullptr && f != nullptr) {
            vertices.reserve(vertexCount);
            for (sarn::u32 i = 0; i < vertexCount; ++i)
                vertices.push_back(v[i].position);
            for (sarn::u32 i = 0; i < faceCount; ++i)
                if (f[i].v0 < vertexCount && f[i].v1 < vertexCount && f[i].v2 < vertexCount)
                    faces.push_back(f[i]);
        }
        if (levels > 0)
            mesh->setCollisionLod(remembered);
    }
    Triangle triangle(const sarn::geom::CollisionFace& f) const
    {
        return Triangle(vertices[f.v0], vertices[f.v1], vertices[f.v2]);
    }
};

// A template name as one harmless path component.
std::string imageComponent(const std::string& name)
{
    std::string out;
    for (char c : name) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        // "Hut/Big 2" becomes "Hut_Big_2", so a separator in a name adds no directory level.
        out += plain ? c : '_';
    }
    if (out.empty() || out == "." || out == "..")
        out = "_" + out;
    return out;
}

int truncated(float v)
{
    // Converting a float outside the int range is undefined in C++, so large values are pinned;
    // NaN fails the test and ends at the negative limit. -0.5 becomes 0.
    if (!(std::fabs(v) < 1e9f))
        return v > 0 ? 1000000000 : -1000000000;
    return static_cast<int>(v);
}

} // namespace

bool ObjectImage::init(const Vec3& extent, float ox, float oz)
{
    const auto bits = [](float e) {
        const float v = std::max(e, 1.0f);
        // One more than the whole part of the base-2 logarithm, so the power of two exceeds the
        // extent: 5 gives 3 bits and an edge of 8, 20 gives 5 bits and 32. Extents below 1 count
        // as 1 and give an edge of 2.
        return static_cast<int>(std::log10(v) / std::log10(2.0f) + 1.0f);
    };
    if (!(extent.x < static_cast<float>(c_maxEdge)) || !(extent.z < static_cast<float>(c_maxEdge)))
        return false;
    const int n = std::max(bits(extent.x), bits(extent.z));
    edge = 1u << std::clamp(n, 0, 12);
    count = edge * edge;
    pixels.assign(std::max<std::uint32_t>(count, 1), 0);
    originX = ox;
    originZ = oz;
    return true;
}

void ObjectImage::line(const Vec3& a, const Vec3& b, bool value)
{
    // The line calls plot with coordinates only, so the value to write is left in drawValue before
    // it starts.
    drawValue = value;
    Bresenham<ObjectImage>(this).originalLine(truncated(a.x - originX), truncated(a.z - originZ),
                                              truncated(b.x - originX), truncated(b.z - originZ));
}

// Works in the mesh's own coordinates and transforms only what goes to the map. Walls are drawn
// first and door portals cleared after them, as the reverse order would draw walls over the
// openings. The early returns also keep the object out of the sampling queue filled at the end.
void LocalMap::objectClipAndRender(sarn::world::IObject* object, sarn::world::IObject*, const float* slices,
                                   int sliceCount, const Brush* brush, bool, int)
{
    if (object == nullptr)
        return;
    sarn::geom::IGeometry* geometry = sarn::world::getGeometry(object, nullptr);
    sarn::collision::ICollisionMesh* mesh = sarn::world::getCollisionMesh(object, nullptr);
    if (mesh == nullptr)
        return;
    MeshCopy collision;
    collision.read(mesh);
    if (collision.vertices.empty() || collision.faces.empty())
        return;
    const sarn::Mat4& t = object->getAbsoluteTransformation();
    const Vec3 at = t.getTranslation();
    // Only the object's origin decides: it must lie from 0 up to, but not including, the map size
    // on x and z. NaN fails too.
    if (!(at.x >= 0.0f && at.x < static_cast<float>(MapPos::mSizeX) && at.z >= 0.0f &&
          at.z < static_cast<float>(MapPos::mSizeZ)))
        return;
    std::vector<Triangle> aiTriangles;
    if (m_context.ai != nullptr && geometry != nullptr)
        if (sarn::collision::ICollisionMesh* aiMesh = m_context.ai->getAIMesh(geometry)) {
            MeshCopy ai;
            ai.read(aiMesh);
            for (const auto& f : ai.faces)
                aiTriangles.push_back(ai.triangle(f));
        }
    // A single AI triangle is enough to replace the slice heights, for faces and portals alike.
    const bool useAIMesh = !aiTriangles.empty();
    Vec3 lo = collision.vertices[0], hi = lo;
    for (const Vec3& v : collision.vertices)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], v[k]);
            hi[k] = std::max(hi[k], v[k]);
        }
    const bool walls = (mUpdateFlags & UFObjects) != 0;
    ObjectImage image;
    const bool drawImage = (mUpdateFlags & UFObjectLocal) != 0 && image.init(hi - lo, lo.x, lo.z);
    // The image takes local coordinates, the map world ones. Clearing passes a null brush and
    // false.
    const auto cut = [&](const Vec3& a, const Vec3& b, bool clear) {
        if (drawImage)
            image.line(a, b, !clear);
        if (walls)
            renderLine(t.transformPoint(a), t.transformPoint(b), clear ? nullptr : brush, !clear);
    };
    const int heights = std::max(sliceCount, 0);
    for (const auto& f : collision.faces) {
        if (f.material == c_uncutMaterial)
            continue;
        const Vec3& p0 = collision.vertices[f.v0];
        const Vec3& p1 = collision.vertices[f.v1];
        const Vec3& p2 = collision.vertices[f.v2];
        if (!useAIMesh) {
            for (int k = 0; k < heights; ++k) {
                Vec3 a, b;
                // Slices are measured up from the mesh's lowest point: with lo.y -1, a slice of
                // 0.5 cuts at local y -0.5. lo is added back before drawing.
                if (clipFaceToPlane(p0 - lo, p1 - lo, p2 - lo, slices[k], a, b))
                    cut(a + lo, b + lo, false);
            }
            continue;
        }
        const Triangle face(p0, p1, p2);
        for (const Triangle& ai : aiTriangles) {
            Vec3 a, b;
            // Here the AI mesh is the cutting surface: a wall appears where one of its triangles
            // passes through a collision face, at the cost of testing each pair.
            if (clipFaceToFace(face, ai, a, b))
                cut(a, b, false);
        }
    }
    // When a brush is given, no portals are looked up and no openings are cut.
    IMapCover* cover = (brush == nullptr && m_context.ai != nullptr) ? m_context.ai->getCover(object) : nullptr;
    const int portals = cover != nullptr ? cover->getPortalCount() : 0;
    for (int p = 0; p < portals; ++p) {
        const int corners = cover->getPortalVertexCount(p);
        const Vec3 u0 = cover->getPortalVertex(p, 0);
        const Vec3 n = cover->getPortalNormal(p);
        // The portal is split into a fan around corner 0: five corners give (0,1,2), (0,2,3) and
        // (0,3,4), fewer than three give nothing.
        for (int j = 2; j < corners; ++j) {
            const Vec3 u1 = cover->getPortalVertex(p, j - 1), u2 = cover->getPortalVertex(p, j);
            if (!useAIMesh) {
                for (int k = 0; k < heights; ++k) {
                    Vec3 a, b;
                    if (clipFaceToPlane(u0 - lo, u1 - lo, u2 - lo, slices[k], a, b))
                        cut(a + lo, b + lo, true);
                }
                continue;
            }
            const Triangle door = Triangle::withPlane(u0, u1, u2, n, -sarn::dot(n, u0));
            for (const Triangle& ai : aiTriangles) {
                Vec3 a, b;
                if (!clipFaceToFace(door, ai, a, b) || !walls)
                    continue;
                const Vec3 c = cover->getPortalCenter(p);
                if (drawImage)
                    image.line(c - n, c + n, false);
                // The segment a-b only shows that the AI mesh meets the door; what is cleared is a
                // line through the portal's centre, one normal to either side, so it runs across
                // the wall. n is a direction, so it is rotated but not translated.
                const Vec3 across = t.rotateVector(n);
                renderLine(t.transformPoint(c) + across, t.transformPoint(c) - across, nullptr, false);
            }
        }
    }
    if (drawImage && object->m_template != nullptr) {
        // Objects whose templates share a name write to the same path.
        const std::string path = "ObjectImages/" + imageComponent(object->m_template->getName()) + "8BitPow2.raw";
        writePathMapFile(path, std::string(image.pixels.begin(), image.pixels.begin() + image.count));
    }
    if ((mUpdateFlags & UFTriRemoval) && mSamplingObjectBuffer)
        mSamplingObjectBuffer->objects.push_back(object);
}

// A pixel is set to 0 when the collider answers true at four points within it; a miss at one of
// them keeps its value.
void LocalMap::SamplingObjectBuffer::sampleAndRender(CellMap* map)
{
    for (sarn::world::IObject* o : objects) {
        sarn::collision::ICollisionMesh* mesh = sarn::world::getCollisionMesh(o, nullptr);
        if (mesh == nullptr)
            continue;
        const unsigned remembered = mesh->getCollisionLod();
        const unsigned levels = mesh->getNumCollisionLods();
        if (levels > 0)
            mesh->setCollisionLod(levels - 1);
        auto* collider = static_cast<sarn::geom::IVectorCollider*>(mesh->queryInterface(sarn::geom::IID_IVectorCollider));
        if (collider != nullptr) {
            const float r = o->getBoundingRadius();
            const sarn::Pos3& c = o->getAbsolutePosition();
            // Non-finite values have no pixel index. Such an object is passed over without a
            // continue, because the level of detail must still be put back at the end of the loop
            // body.
            if (std::isfinite(r) && std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z)) {
                const auto clampTo = [](float v, int last) {
                    return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(last)));
                };
                // Centre 10.5 with radius 2 gives 8 and 13, so pixels 8 to 12 are tried.
                const int x0 = clampTo(std::floor(c.x - r), MapPos::mSizeX - 1);
                const int x1 = clampTo(std::ceil(c.x + r), MapPos::mSizeX - 1);
                const int z0 = clampTo(std::floor(c.z - r), MapPos::mSizeZ - 1);
                const int z1 = clampTo(std::ceil(c.z + r), MapPos::mSizeZ - 1);
                const sarn::Mat4& t = o->getAbsoluteTransformation();
                // Added to a start at c.y + r this reaches c.y - r, the full height of the
                // bounding sphere.
                const Vec3 down(0.0f, -2.0f * r, 0.0f);
                for (int z = z0; z < z1; ++z)
                    for (int x = x0; x < x1; ++x) {
                        bool covered = true;
                        for (float sx : {0.25f, 0.75f})
                            for (float sz : {0.25f, 0.75f}) {
                                if (!covered)
                                    break;
                                Vec3 normal, point;
                                float fa = 0, fb = 0, fc = 0;
                                const Vec3 start(static_cast<float>(x) + sx, c.y + r, static_cast<float>(z) + sz);
                                covered = collider->getDistanceToGeometry(false, t, start, down, normal, point, fa, fb,
                                                                          fc, nullptr);
                            }
                        if (covered)
                            map->setPixel(MapPos(x, 0, z), 0);
                    }
            }
        }
        if (levels > 0)
            mesh->setCollisionLod(remembered);
    }
}

// Hulls are built once per template in its own coordinates and shared by its instances; they
// overwrite the collected points.
void LocalMap::ConvexObjectRepBuffer::calculateAndRender(CellMap* map)
{
    for (auto& [tmpl, entry] : entries)
        if (entry->points.size() > 2)
            calculateConvexHullXZ(entry->points);
    for (auto& [tmpl, entry] : entries) {
        // The size is checked again because the hull can shrink the set: points on one line leave
        // two, points all in one spot leave none.
        if (entry->points.size() <= 2)
            continue;
        for (sarn::world::IObject* instance : entry->instances) {
            const sarn::Mat4& t = instance->getAbsoluteTransformation();
            std::vector<sarn::Vec2> hull;
            for (const Vec3& p : entry->points) {
                const Vec3 w = t.transformPoint(p);
                hull.emplace_back(w.x, w.z);
            }
            // A convex outline can be filled as a fan from its first corner; n corners give n - 2
            // triangles.
            for (std::size_t k = 2; k < hull.size(); ++k)
                drawFilledTriangle(hull[0], hull[k - 1], hull[k], map, 0);
        }
    }
}

// Unlike objectClipAndRender, this asks neither for update flags nor for the object's position;
// scanLine skips pixels off the grid. Only the first level is written.
void LocalMap::objectLandscapeRemoval(sarn::world::IObject* object)
{
    if (object == nullptr || mLevels.empty() || !mLevels[0])
        return;
    sarn::collision::ICollisionMesh* mesh = sarn::world::getCollisionMesh(object, nullptr);
    if (mesh == nullptr)
        return;
    MeshCopy copy;
    copy.read(mesh);
    const sarn::Mat4& t = object->getAbsoluteTransformation();
    for (const auto& f : copy.faces) {
        if (f.material == c_uncutMaterial)
            continue;
        const Vec3 a = t.transformPoint(copy.vertices[f.v0]), b = t.transformPoint(copy.vertices[f.v1]),
                   c = t.transformPoint(copy.vertices[f.v2]);
        // y is dropped, so a face clears the ground straight below or above it, whatever its
        // height.
        drawFilledTriangle(sarn::Vec2(a.x, a.z), sarn::Vec2(b.x, b.z), sarn::Vec2(c.x, c.z), mLevels[0].get(), 0);
    }
}

} // namespace kelv::vh::ai
