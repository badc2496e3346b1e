#include "collision/SimpleCollisionMesh.h"

#include "base/Debug.h"
#include "geometry/GeomUtil.h"
#include "geometry/GeometryIds.h"
#include "geometry/ScaledQuery.h"

namespace kelv::sarn::collision {

namespace {

bool readAll(io::IStream* stream, void* out, std::uint64_t size)
{
    return size <= stream->getAvailableBytes() && (size == 0 || stream->read(out, static_cast<u32>(size)) == size);
}

bool writeAll(io::IStream* stream, const void* data, std::uint64_t size)
{
    return size == 0 || stream->write(data, static_cast<u32>(size)) == size;
}

Vec3 divided(const Vec3& v, const Vec3& by)
{
    return Vec3(v.x / by.x, v.y / by.y, v.z / by.z);
}

Vec3 scaled(const Vec3& v, const Vec3& by)
{
    return Vec3(v.x * by.x, v.y * by.y, v.z * by.z);
}

Vec3 row(const Mat4& m, int r)
{
    return Vec3(m[r].x, m[r].y, m[r].z);
}

} // namespace

SimpleCollisionMesh::SimpleCollisionMesh() : m_boundingBox{Vec3(), Vec3()} {}

u32 SimpleCollisionMesh::getClassID() const
{
    return geom::CID_SimpleCollisionMesh;
}

bool SimpleCollisionMesh::load(io::IStream* stream)
{
    std::uint32_t version = 0;
    if (!readAll(stream, &version, 4) || version != c_version)
        return false;
    std::uint32_t vertexCount = 0, faceCount = 0;
    std::vector<geom::CollisionVertex> vertices;
    std::vector<geom::CollisionFace> faces;
    if (!readAll(stream, &vertexCount, 4) || std::uint64_t(vertexCount) * 16 > stream->getAvailableBytes())
        return false;
    vertices.resize(vertexCount);
    if (!readAll(stream, vertices.data(), std::uint64_t(vertexCount) * 16) || !readAll(stream, &faceCount, 4) ||
        std::uint64_t(faceCount) * 8 > stream->getAvailableBytes())
        return false;
    faces.resize(faceCount);
    if (!readAll(stream, faces.data(), std::uint64_t(faceCount) * 8))
        return false;
    for (const geom::CollisionFace& face : faces)
        if (face.v0 >= vertexCount || face.v1 >= vertexCount || face.v2 >= vertexCount)
            return false;
    LocalBoundingBox box{Vec3(), Vec3()};
    for (const geom::CollisionVertex& vertex : vertices)
        box.expand(vertex.position);
    if (!m_bsp.load(stream, vertices.size()))
        return false;
    m_vertices = std::move(vertices);
    m_faces = std::move(faces);
    m_boundingBox = box;
    return true;
}

bool SimpleCollisionMesh::save(io::IStream* stream)
{
    const std::uint32_t vertexCount = getVertexCount(), faceCount = getFaceCount();
    return writeAll(stream, &c_version, 4) && writeAll(stream, &vertexCount, 4) &&
           writeAll(stream, m_vertices.data(), std::uint64_t(vertexCount) * 16) && writeAll(stream, &faceCount, 4) &&
           writeAll(stream, m_faces.data(), std::uint64_t(faceCount) * 8) && m_bsp.save(stream);
}

bool SimpleCollisionMesh::getDistanceToGeometry(bool twoSided, const Mat4& transformation, const Vec3& start,
                                                const Vec3& movement, Vec3& normal, Vec3& point, float& /*approach*/,
                                                float& penetration, float& distance, int* material)
{
    const Vec3 r0 = row(transformation, 0), r1 = row(transformation, 1), r2 = row(transformation, 2);
    const Vec3 t = row(transformation, 3);
    const Vec3 relative = start - t;
    Vec3 localStart(dot(r0, relative), dot(r1, relative), dot(r2, relative));
    Vec3 localMovement(dot(r0, movement), dot(r1, movement), dot(r2, movement));
    if (geom::g_scaled) {
        localStart = divided(localStart, geom::g_scale);
        localMovement = divided(localMovement, geom::g_scale);
    }
    const Vec3 localEnd = localStart + localMovement;
    LocalBoundingBox segment(Vec3(999999.0f, 999999.0f, 999999.0f), Vec3(-999999.0f, -999999.0f, -999999.0f));
    segment.expand(localStart);
    segment.expand(localEnd);
    for (int axis = 0; axis < 3; ++axis)
        if (segment.m_max[axis] < m_boundingBox.m_min[axis] || segment.m_min[axis] > m_boundingBox.m_max[axis])
            return false;

    // Queries run one at a time; the list keeps its storage between them.
    static std::vector<const geom::BspNode::Face*> candidates;
    candidates.clear();
    m_bsp.getCollidingFaces(candidates, localStart, localEnd);
    distance = 1.0e9f;
    Vec3 bestPoint, bestNormal;
    std::uint32_t bestMaterial = 0;
    bool hit = false;
    const bool skipMarked = material && *material == 0;
    for (const geom::BspNode::Face* face : candidates) {
        if (skipMarked && face->user == c_skippedMaterial)
            continue;
        Vec3 at;
        float facePenetration = 0.0f, faceDistance = 0.0f;
        if (!geom::checkFaceAndEdgeCollision(m_vertices[face->vertex[0]].position, m_vertices[face->vertex[1]].position,
                                             m_vertices[face->vertex[2]].position, face->normal, localStart, localEnd,
                                             at, facePenetration, faceDistance, twoSided))
            continue;
        hit = true;
        if (faceDistance < distance) {
            distance = faceDistance;
            penetration = facePenetration;
            bestPoint = at;
            bestNormal = face->normal;
            bestMaterial = face->user;
        }
    }
    if (!hit)
        return false;
    if (geom::g_scaled) {
        bestPoint = scaled(bestPoint, geom::g_scale);
        bestNormal = scaled(bestNormal, geom::g_scale);
    }
    normal = r0 * bestNormal.x + r1 * bestNormal.y + r2 * bestNormal.z;
    point = r0 * bestPoint.x + r1 * bestPoint.y + r2 * bestPoint.z + t;
    if (material)
        *material = static_cast<int>(bestMaterial);
    return true;
}

void SimpleCollisionMesh::addVertex(const Vec3& position)
{
    geom::CollisionVertex vertex;
    vertex.position = position;
    m_vertices.push_back(vertex);
    m_boundingBox.expand(position);
}

void SimpleCollisionMesh::addFace(std::uint32_t v0, std::uint32_t v1, std::uint32_t v2, std::uint16_t material)
{
    m_faces.push_back({static_cast<std::uint16_t>(v0), static_cast<std::uint16_t>(v1), static_cast<std::uint16_t>(v2),
                       material});
}

void SimpleCollisionMesh::endCreation()
{
    giveVerticesMaterial();
    buildBsp();
}

void SimpleCollisionMesh::giveVerticesMaterial()
{
    for (const geom::CollisionFace& face : m_faces)
        for (std::uint16_t v : {face.v0, face.v1, face.v2})
            if (v < m_vertices.size())
                m_vertices[v].material = face.material;
}

void SimpleCollisionMesh::buildBsp()
{
    std::vector<geom::BspNode::Face> faces;
    faces.reserve(m_faces.size());
    for (const geom::CollisionFace& face : m_faces) {
        geom::BspNode::Face record;
        record.vertex[0] = face.v0;
        record.vertex[1] = face.v1;
        record.vertex[2] = face.v2;
        record.user = face.material;
        faces.push_back(record);
    }
    m_bsp.destroy();
    if (!m_bsp.addFaces(m_vertices, faces)) {
        Debug(c_DTWarning) << "Collision mesh face names a vertex beyond its " << m_vertices.size() << " vertices";
        return;
    }
    Vec3 e = m_boundingBox.m_max - m_boundingBox.m_min;
    if (e.length() < 0.001f) {
        Debug(c_DTError) << "Bounding box is zero for collisionmesh";
        return;
    }
    const Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    const auto splitAlong = [&](const Vec3& axis) {
        m_bsp.autoAddSplitPlane(m_vertices, m_boundingBox.m_min, m_boundingBox.m_max, axis);
    };
    splitAlong(y);
    splitAlong(y);
    if (e.y > 100.0f) {
        splitAlong(y);
        splitAlong(y);
    }
    for (const Vec3* axis : {&z, &x, &z, &x, &z, &x})
        splitAlong(*axis);
    for (;;) {
        const bool deepZ = e.z > 100.0f, deepX = e.x > 100.0f;
        if (deepZ) {
            splitAlong(z);
            splitAlong(z);
        }
        if (deepX) {
            splitAlong(x);
            splitAlong(x);
        }
        if (!deepZ && !deepX)
            break;
        e -= Vec3(100.0f, 100.0f, 100.0f);
    }
}

} // namespace kelv::sarn::collision
