/*
 * Keeps each portal as a list of corners and finds hits through a tree of triangles cut from those
 * lists. Portals arrive by load or by the creation calls, and both routes must leave the bounding
 * box computed before buildBsp runs, because the split planes are chosen with it. The tree and the
 * lists depend on each other: a face's user number picks the portal, and its vertex numbers,
 * counted from its first, pick the corners. Whoever changes m_portals therefore has to renew the
 * box and the tree as well.
 */
#include "collision/PortalMesh.h"

#include <limits>

#include "base/Debug.h"
#include "collision/BlockIo.h"
#include "collision/PortalMeshCreator.h"
#include "collision/SplitPlanes.h"
#include "geometry/GeomUtil.h"
#include "geometry/GeometryIds.h"

namespace kelv::sarn::collision {

namespace {

// A portal's corner count and its smallest polygon.
constexpr std::uint64_t c_smallestPortal = 4 + PortalMesh::c_fewestCorners * 12;
// Also fails the range check in addPolygon, so a refused vertex number cannot slip into a polygon.
constexpr std::uint32_t c_refused = 0xFFFFFFFFu;
// Blocks before version 4 have their tree built while the file loads: a
// block of a huge box would otherwise keep the loader testing planes for
// hours. The budget allows each triangle this many plane tests, enough for
// the full tree of portals a few hundred units across.
constexpr double c_planeTestsPerTriangle = 1.0e4;
// Keeps the budget useful for small meshes: two triangles get 2 * 10000 + 1000000 = 1020000 tests.
constexpr double c_planeTestSlack = 1.0e6;

} // namespace

PortalMesh::PortalMesh() : m_boundingBox{Vec3(), Vec3()} {}

// Defined here, where Creator is a complete type; the unique_ptr cannot delete it from the header,
// which only declares it.
PortalMesh::~PortalMesh() = default;

u32 PortalMesh::getClassID() const
{
    return geom::CID_PortalMesh;
}

// A number out of range gives 0, so a loop over the corners simply does not run.
unsigned PortalMesh::getPortalVertexCount(unsigned portal)
{
    return portal < m_portals.size() ? static_cast<unsigned>(m_portals[portal].size()) : 0;
}

void PortalMesh::getPortal(unsigned portal, std::vector<Vec3>& corners)
{
    if (portal < m_portals.size())
        corners = m_portals[portal];
    else
        corners.clear();
}

// Always has something to refer to: bad numbers get one shared vector. A reference to a real
// corner lasts only until the portals are cleared, as load does.
const Vec3& PortalMesh::getPortalVertex(unsigned portal, unsigned corner)
{
    static const Vec3 c_none;
    return portal < m_portals.size() && corner < m_portals[portal].size() ? m_portals[portal][corner] : c_none;
}

// The portals go first, since the box is then computed from an empty list and shrinks back to the
// origin.
void PortalMesh::clear()
{
    m_portals.clear();
    m_bsp.destroy();
    calculateBoundingBox();
}

// A block whose header fails leaves the present portals untouched; a failure after that point
// leaves the mesh empty, not half filled.
bool PortalMesh::load(io::IStream* stream)
{
    std::uint32_t version = 0, count = 0;
    // Tested before anything is allocated. A portal takes at least 4 + 3 * 12 = 40 bytes, so a
    // count of 1000 needs 40000 bytes still in the stream. The 64-bit product cannot overflow.
    if (!readValue(stream, version) || !readValue(stream, count) ||
        std::uint64_t(count) * c_smallestPortal > stream->getAvailableBytes())
        return false;
    clear();
    m_portals.resize(count);
    std::uint64_t corners = 0;
    bool ok = true;
    for (std::vector<Vec3>& portal : m_portals) {
        std::uint32_t n = 0;
        // The same guard for each portal: its corners, 12 bytes apiece, must still be available
        // before the resize below.
        ok = readValue(stream, n) && n >= c_fewestCorners && std::uint64_t(n) * 12 <= stream->getAvailableBytes();
        if (!ok)
            break;
        portal.resize(n);
        ok = readAll(stream, portal.data(), std::uint64_t(n) * 12);
        if (!ok)
            break;
        corners += n;
    }
    if (ok) {
        calculateBoundingBox();
        // Blocks before version 2 carry no tree; versions 2 and 3 carry one
        // that is read past and built afresh.
        if (version < 2) {
            buildBsp();
        } else {
            // Tree vertices are numbered across all portals, so the total is passed: portals of 4
            // and 3 corners make 7 vertices, numbered 0 to 6.
            ok = m_bsp.load(stream, corners);
            if (ok && version < 4) {
                m_bsp.destroy();
                buildBsp();
            }
            // A stored tree is input too. Without this test its numbers would index m_portals and
            // the corner lists unchecked in getFirstPortalIntersection.
            ok = ok && storedFacesFit();
        }
    }
    if (!ok)
        clear();
    return ok;
}

bool PortalMesh::storedFacesFit() const
{
    // A query finds a triangle's corners within its portal, by the distance
    // of its second and third vertex numbers from its first.
    const geom::Bsp::Face* faces = m_bsp.getFaces();
    for (std::uint32_t i = 0; i < m_bsp.getFaceCount(); ++i) {
        const geom::Bsp::Face& face = faces[i];
        if (face.user >= m_portals.size())
            return false;
        // With 4 corners, a face of vertices 10, 12 and 13 fits, as the distances are 2 and 3;
        // with 14 in place of 13 the distance is 4 and the block is refused.
        const std::uint64_t n = m_portals[face.user].size();
        for (int k = 1; k < 3; ++k)
            if (face.vertex[k] < face.vertex[0] || face.vertex[k] - face.vertex[0] >= n)
                return false;
    }
    return true;
}

// Keeps the order that load reads: version, portal count, portals, tree. The version written is
// the current one, so load takes the tree as stored instead of rebuilding it. A failed write
// leaves what was already written in the stream.
bool PortalMesh::save(io::IStream* stream)
{
    const auto count = static_cast<std::uint32_t>(m_portals.size());
    if (!writeValue(stream, c_version) || !writeValue(stream, count))
        return false;
    for (const std::vector<Vec3>& portal : m_portals)
        if (!writeArray(stream, portal))
            return false;
    return m_bsp.save(stream);
}

void PortalMesh::calculateBoundingBox()
{
    m_boundingBox = LocalBoundingBox(Vec3(), Vec3());
    bool first = true;
    for (const std::vector<Vec3>& portal : m_portals)
        for (const Vec3& corner : portal) {
            // The box restarts at the first corner. Growing it from the origin instead would
            // stretch a portal between x = 100 and x = 110 to a box from 0 to 110.
            if (first)
                m_boundingBox = LocalBoundingBox(corner, corner);
            first = false;
            m_boundingBox.expand(corner);
        }
    m_boundingBox.m_radiusOutOfDate = true;
}

void PortalMesh::buildBsp()
{
    m_bsp.destroy();
    if (m_portals.empty())
        return;
    // The corners of all portals one after the other, and each portal's fan.
    std::vector<geom::CollisionVertex> vertices;
    std::vector<geom::Bsp::Face> faces;
    for (std::uint32_t p = 0; p < m_portals.size(); ++p) {
        // The number of this portal's first corner among all vertices; the fan below counts from
        // it.
        const auto s = static_cast<std::uint32_t>(vertices.size());
        for (const Vec3& corner : m_portals[p]) {
            geom::CollisionVertex vertex;
            vertex.position = corner;
            // Only the low 16 bits of the portal number are kept here. Queries read face.user,
            // which has it whole.
            vertex.material = static_cast<std::uint16_t>(p);
            vertices.push_back(vertex);
        }
        for (std::uint32_t k = 1; k + 1 < m_portals[p].size(); ++k) {
            geom::Bsp::Face face;
            // Each triangle must start at the portal's corner 0, because queries measure the other
            // two from it. Four corners starting at 10 give the triangles 10, 11, 12 and 10, 12,
            // 13; n corners give n - 2.
            face.vertex[0] = s;
            face.vertex[1] = s + k;
            face.vertex[2] = s + k + 1;
            face.user = p;
            faces.push_back(face);
        }
    }
    m_bsp.addFaces(vertices, faces);
    addSplitPlanes(m_bsp, vertices, m_boundingBox,
                   c_planeTestsPerTriangle * static_cast<double>(faces.size()) + c_planeTestSlack);
}

// Tests the segment in the mesh's own space, where the tree and corners lie, and turns the result
// back at the end. The portal, normal and point are written only on a hit, but distance may change
// on a miss too. A transformation without an inverse counts as a miss.
bool PortalMesh::getFirstPortalIntersection(u32& portal, Vec3& normal, Vec3& point, float& distance,
                                            const Mat4& transformation, const Vec3& first, const Vec3& second,
                                            bool forward)
{
    const Vec3& start = forward ? first : second;
    const Vec3& end = forward ? second : first;
    Mat4 inverse;
    if (!inverse.setInverse(transformation))
        return false;
    const Vec3 localStart = inverse.transformPoint(start);
    const Vec3 localEnd = localStart + inverse.rotateVector(end - start);
    // Spares the tree search when the segment does not come near the portals.
    if (segmentMissesBox(localStart, localEnd, m_boundingBox))
        return false;

    // Queries run one at a time; the list keeps its storage between them.
    static std::vector<const geom::Bsp::Face*> candidates;
    // The list is shared by all portal meshes, so without this it would still hold faces from an
    // earlier query, perhaps of another mesh.
    candidates.clear();
    m_bsp.getCollidingFaces(candidates, localStart, localEnd);
    // Starts at the worst value for the direction, so that the first ordinary hit replaces it: the
    // smallest penetration wins going forward, the greatest going backward. On a tie the earlier
    // candidate stays.
    distance = forward ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    bool hit = false;
    Vec3 bestPoint, bestNormal;
    std::uint32_t bestPortal = 0;
    for (const geom::Bsp::Face* face : candidates) {
        const std::vector<Vec3>& corners = m_portals[face->user];
        Vec3 at;
        float penetration = 0.0f, along = 0.0f;
        // Vertex numbers 20, 22 and 23 mean corners 0, 2 and 3 of the face's portal.
        if (!geom::checkFaceAndEdgeCollision(corners[0], corners[face->vertex[1] - face->vertex[0]],
                                             corners[face->vertex[2] - face->vertex[0]], face->normal, localStart,
                                             localEnd, at, penetration, along, false))
            continue;
        hit = true;
        if (forward ? penetration < distance : penetration > distance) {
            distance = penetration;
            bestPoint = at;
            bestNormal = face->normal;
            bestPortal = face->user;
        }
    }
    if (!hit)
        return false;
    normal = transformation.rotateVector(bestNormal);
    point = transformation.transformPoint(bestPoint);
    portal = bestPortal;
    return true;
}

// Starting again drops what an unfinished creation had collected. Portals already in the mesh
// stay, and the new ones are added after them.
void PortalMesh::beginCreation()
{
    m_creator = std::make_unique<Creator>(*this);
}

std::uint32_t PortalMesh::addVertex(const Vec3& position)
{
    return m_creator ? m_creator->addVertex(position) : c_refused;
}

std::uint32_t PortalMesh::addPolygon(const std::vector<std::uint32_t>& vertices)
{
    if (!m_creator)
        return c_refused;
    // Three corners are the least the creator can work with, since it takes a polygon's plane from
    // the first three.
    bool fits = vertices.size() >= c_fewestCorners;
    for (std::uint32_t v : vertices)
        fits = fits && v < m_creator->getVertexCount();
    if (!fits) {
        Debug(c_DTWarning) << "Portal polygon of " << vertices.size() << " corners refused: a portal needs "
                           << c_fewestCorners << " corners among the " << m_creator->getVertexCount()
                           << " vertices added";
        return c_refused;
    }
    return m_creator->addFace(vertices);
}

// Order matters: generating the portals also renews the bounding box, which buildBsp then uses.
// The creator flattens its vertices in place while generating, so it is discarded and not reused.
// Without a creation under way the call does nothing.
void PortalMesh::endCreation()
{
    if (!m_creator)
        return;
    m_creator->generatePortalPolygons();
    m_creator.reset();
    buildBsp();
}

} // namespace kelv::sarn::collision
