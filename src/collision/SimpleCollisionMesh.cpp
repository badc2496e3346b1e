/*
 * Holds a triangle mesh in its own space and finds the nearest face a moving point crosses. The
 * data comes in either through load or through addVertex and addFace followed by endCreation,
 * which builds the tree from the gathered faces. A query carries the segment into mesh space,
 * rejects it against the box, takes candidate faces from the tree and tests each against the
 * shared vertex array, then carries the best hit back. The tree's faces refer to vertices by
 * index, so m_vertices and m_bsp have to stay in step.
 */
#include "collision/SimpleCollisionMesh.h"

#include "base/Debug.h"
#include "collision/BlockIo.h"
#include "collision/SplitPlanes.h"
#include "geometry/GeomUtil.h"
#include "geometry/GeometryIds.h"
#include "geometry/ScaledQuery.h"

namespace kelv::sarn::collision {

namespace {

Vec3 divided(const Vec3& v, const Vec3& by)
{
    return Vec3(v.x / by.x, v.y / by.y, v.z / by.z);
}

Vec3 scaled(const Vec3& v, const Vec3& by)
{
    return Vec3(v.x * by.x, v.y * by.y, v.z * by.z);
}

// Takes the first three components; rows 0 to 2 give the axes and row 3 the position.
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
    // The count is held against the bytes left before resize, so a false count cannot cause a huge
    // allocation. The product is taken in 64 bits because a 32-bit one could wrap and pass.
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
    // Starts from the same corners as the constructor, so loading and addVertex give the same box
    // for the same vertices.
    LocalBoundingBox box{Vec3(), Vec3()};
    for (const geom::CollisionVertex& vertex : vertices)
        box.expand(vertex.position);
    // Vertices, faces and box are still locals here, so a failure up to this point leaves those
    // three members as they were.
    if (!m_bsp.load(stream, vertices.size()))
        return false;
    m_vertices = std::move(vertices);
    m_faces = std::move(faces);
    m_boundingBox = box;
    return true;
}

// Writes the blocks in the order load reads them; the chain stops at the first write that fails.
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
    // The dot products undo the rotation, which holds for rows that are perpendicular and of unit
    // length. With identity rows, a position of (10, 0, 0) and a start of (14, 0, 0), the local
    // start is (4, 0, 0), and a scale of 2 makes it (2, 0, 0).
    Vec3 localStart(dot(r0, relative), dot(r1, relative), dot(r2, relative));
    Vec3 localMovement(dot(r0, movement), dot(r1, movement), dot(r2, movement));
    if (geom::g_scaled) {
        localStart = divided(localStart, geom::g_scale);
        localMovement = divided(localMovement, geom::g_scale);
    }
    const Vec3 localEnd = localStart + localMovement;
    if (segmentMissesBox(localStart, localEnd, m_boundingBox))
        return false;

    // Queries run one at a time; the list keeps its storage between them.
    static std::vector<const geom::BspNode::Face*> candidates;
    candidates.clear();
    m_bsp.getCollidingFaces(candidates, localStart, localEnd);
    // Written before a hit is known, so a miss from here on leaves distance at this value and the
    // other outputs untouched.
    distance = 1.0e9f;
    Vec3 bestPoint, bestNormal;
    std::uint32_t bestMaterial = 0;
    bool hit = false;
    // material works both ways: a 0 passed in asks to skip the marked faces, and a hit overwrites
    // it below. A null pointer skips nothing.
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
        // The comparison is strict, so of two faces at equal distance the earlier candidate wins.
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
    // Weighting the rows reverses the dot products above: a local x of 2 becomes 4 by the scale
    // and 14 with the position added. The normal is a direction, so it takes no translation.
    normal = r0 * bestNormal.x + r1 * bestNormal.y + r2 * bestNormal.z;
    point = r0 * bestPoint.x + r1 * bestPoint.y + r2 * bestPoint.z + t;
    if (material)
        *material = static_cast<int>(bestMaterial);
    return true;
}

// Vertices are numbered in the order of these calls, from 0, and addFace refers to those numbers.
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

// Call after the last vertex and face: both steps walk the complete lists.
void SimpleCollisionMesh::endCreation()
{
    giveVerticesMaterial();
    buildBsp();
}

// The last face to name a vertex decides its material: shared by faces of material 3 and then 7,
// it ends with 7. A vertex of no face keeps what it had.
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
    // Emptied first, so that a repeated endCreation does not add the faces on top of the earlier
    // ones.
    m_bsp.destroy();
    if (!m_bsp.addFaces(m_vertices, faces)) {
        Debug(c_DTWarning) << "Collision mesh face names a vertex beyond its " << m_vertices.size() << " vertices";
        return;
    }
    // Compares the box diagonal; below this size the tree keeps its faces but gets no split
    // planes.
    if ((m_boundingBox.m_max - m_boundingBox.m_min).length() < 0.001f) {
        Debug(c_DTError) << "Bounding box is zero for collisionmesh";
        return;
    }
    addSplitPlanes(m_bsp, m_vertices, m_boundingBox);
}

} // namespace kelv::sarn::collision
