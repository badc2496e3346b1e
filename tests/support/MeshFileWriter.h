/*
 * Test data is described in plain structs and turned into bytes by one writer function per block,
 * each built on ByteWriter. The simple, portal and grid writers return strings, which a test
 * places in a CollisionEntry for writeMeshFile to embed unchanged. oneLeafMesh, portalFanTree and
 * gridMeshOver fill those structs from bare geometry. Array lengths come from the vectors, but
 * versions, tree totals and render block words go out exactly as given and are not checked, so
 * keeping them consistent is up to the caller.
 */
#pragma once
// Writes standard mesh files, collision mesh blocks (simple, grid and
// portal) and stored BSP trees byte by byte from their format tables, so
// that the readers are tested against files that their own writers did not
// make.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace vhtest {

// Appends only, with no padding or alignment between values. Each put returns the writer so that
// calls can be chained in file order.
class ByteWriter {
public:
    ByteWriter& u8(std::uint8_t v) { return raw(&v, 1); }
    ByteWriter& u16(std::uint16_t v) { return raw(&v, 2); }
    ByteWriter& u32(std::uint32_t v) { return raw(&v, 4); }
    ByteWriter& i32(std::int32_t v) { return raw(&v, 4); }
    ByteWriter& f32(float v) { return raw(&v, 4); }
    ByteWriter& vec(float x, float y, float z) { return f32(x).f32(y).f32(z); }
    // An i32 length, then the bytes without a terminator.
    ByteWriter& text(const std::string& s) { return i32(static_cast<std::int32_t>(s.size())).bytes(s); }
    ByteWriter& bytes(const std::string& s) { return raw(s.data(), s.size()); }
    ByteWriter& fill(std::size_t count, char c) { return bytes(std::string(count, c)); }
    // Copies the value's bytes as they lie in memory, so numbers take the byte order of the
    // machine: on a little-endian one, u16(0x1234) appends 34 12.
    ByteWriter& raw(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const char*>(data);
        m_bytes.append(p, size);
        return *this;
    }
    // Refers to the writer's own buffer and is valid only as long as the writer. The functions
    // below return a std::string by value, which copies it out in time.
    const std::string& str() const { return m_bytes; }

private:
    std::string m_bytes;
};

// A stored tree: the three counts, 32-byte face records, then the nodes in
// pre-order with their child flags.
struct StoredFace {
    // The fields are written one by one in this order: 12 + 4 + 12 + 4 = 32 bytes.
    float normal[3] = {0, 0, 0};
    std::uint32_t stamp = 0;
    std::uint32_t vertex[3] = {0, 0, 0};
    // The helpers put the triangle's material here for a simple mesh and the portal's number for a
    // portal tree.
    std::uint32_t user = 0;
};

struct StoredNode {
    float point[3] = {0, 0, 0};
    float normal[3] = {0, 0, 0};
    // Indexes into the tree's faces, not the faces themselves.
    std::vector<std::uint32_t> faces;
    // Links must not form a loop, since the writer follows them by recursion and has no other end
    // than -1.
    int front = -1; // index into the tree's nodes, -1 for none
    int back = -1;
};

struct StoredTree {
    // Face references summed over the nodes. The helpers list each face once, so there it equals
    // the number of faces.
    std::uint32_t referenceTotal = 0;
    std::uint32_t nodeCount = 0;
    std::vector<StoredFace> faces;
    // The root must exist because writeStoredTree writes it unconditionally; starting with one
    // empty node lets a tree without faces be written too.
    std::vector<StoredNode> nodes{StoredNode()}; // nodes[0] is the root
};

// An empty leaf takes 30 bytes: 24 for point and normal, 4 for the face count and one flag byte
// for each absent child.
inline void writeStoredNode(ByteWriter& out, const StoredTree& tree, int index)
{
    const StoredNode& node = tree.nodes[static_cast<std::size_t>(index)];
    out.vec(node.point[0], node.point[1], node.point[2]).vec(node.normal[0], node.normal[1], node.normal[2]);
    out.u32(static_cast<std::uint32_t>(node.faces.size()));
    for (std::uint32_t f : node.faces)
        out.u32(f);
    // Each flag stands directly before its own subtree, so the back flag comes after the whole
    // front subtree. A node with only a front child gives 1, the front subtree, then 0.
    for (int child : {node.front, node.back}) {
        out.u8(child >= 0 ? 1 : 0);
        if (child >= 0)
            writeStoredNode(out, tree, child);
    }
}

inline void writeStoredTree(ByteWriter& out, const StoredTree& tree)
{
    out.u32(tree.referenceTotal).u32(tree.nodeCount).u32(static_cast<std::uint32_t>(tree.faces.size()));
    for (const StoredFace& f : tree.faces) {
        out.vec(f.normal[0], f.normal[1], f.normal[2]).u32(f.stamp);
        out.u32(f.vertex[0]).u32(f.vertex[1]).u32(f.vertex[2]).u32(f.user);
    }
    writeStoredNode(out, tree, 0);
}

// A version-5 simple collision mesh block.
struct MeshVertex {
    float x = 0, y = 0, z = 0;
    std::uint16_t material = 0;
};
struct MeshTriangle {
    std::uint16_t v0 = 0, v1 = 0, v2 = 0, material = 0;
};
struct SimpleMeshBlock {
    // Only the number written changes with this; the layout stays the same.
    std::uint32_t version = 5;
    std::vector<MeshVertex> vertices;
    std::vector<MeshTriangle> faces;
    StoredTree tree;
};

// One triangle over three vertices in a one-leaf tree gives 146 bytes: 8 for version and count, 48
// for vertices, 4 for the face count, 8 for the face and 78 for the tree.
inline std::string writeSimpleMeshBlock(const SimpleMeshBlock& mesh)
{
    ByteWriter out;
    out.u32(mesh.version).u32(static_cast<std::uint32_t>(mesh.vertices.size()));
    // The trailing zero fills each vertex record up to 16 bytes.
    for (const MeshVertex& v : mesh.vertices)
        out.vec(v.x, v.y, v.z).u16(v.material).u16(0);
    out.u32(static_cast<std::uint32_t>(mesh.faces.size()));
    for (const MeshTriangle& f : mesh.faces)
        out.u16(f.v0).u16(f.v1).u16(f.v2).u16(f.material);
    writeStoredTree(out, mesh.tree);
    return out.str();
}

// A mesh whose faces all sit in the root leaf, with the unit normals of
// (p2 - p1) x (p1 - p0) written by hand.
inline SimpleMeshBlock oneLeafMesh(std::vector<MeshVertex> vertices, std::vector<MeshTriangle> faces,
                                   const std::vector<std::vector<float>>& normals)
{
    SimpleMeshBlock mesh;
    mesh.vertices = std::move(vertices);
    mesh.faces = std::move(faces);
    // normals needs at least one entry of three floats for each face, as they are read by index
    // without a check; surplus entries are ignored.
    for (std::size_t i = 0; i < mesh.faces.size(); ++i) {
        StoredFace f;
        for (int k = 0; k < 3; ++k)
            f.normal[k] = normals[i][static_cast<std::size_t>(k)];
        f.vertex[0] = mesh.faces[i].v0;
        f.vertex[1] = mesh.faces[i].v1;
        f.vertex[2] = mesh.faces[i].v2;
        f.user = mesh.faces[i].material;
        mesh.tree.faces.push_back(f);
        // The root lists every face once, in order, which is why the reference total below is
        // simply the number of faces.
        mesh.tree.nodes[0].faces.push_back(static_cast<std::uint32_t>(i));
    }
    mesh.tree.referenceTotal = static_cast<std::uint32_t>(mesh.faces.size());
    return mesh;
}

using Point = std::array<float, 3>;

// The unit normal that the trees give a triangle: (p2 - p1) x (p1 - p0).
inline Point faceNormal(const Point& p0, const Point& p1, const Point& p2)
{
    // The order of the edges fixes the direction. Corners (0,0,0), (1,0,0), (0,0,1) give a =
    // (-1,0,1) and b = (1,0,0), so the normal is (0,1,0); swapping two corners turns it round.
    const float a[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
    const float b[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    Point n{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // A triangle without area has length 0 and keeps a zero normal instead of dividing by zero.
    if (length > 0)
        for (float& v : n)
            v /= length;
    return n;
}

// A portal block: the portals' corners, then from version 2 on a stored tree.
struct PortalBlock {
    std::uint32_t version = 4;
    std::vector<std::vector<Point>> portals;
    StoredTree tree;
};

inline std::string writePortalBlock(const PortalBlock& block)
{
    ByteWriter out;
    out.u32(block.version).u32(static_cast<std::uint32_t>(block.portals.size()));
    for (const auto& portal : block.portals) {
        out.u32(static_cast<std::uint32_t>(portal.size()));
        for (const Point& p : portal)
            out.vec(p[0], p[1], p[2]);
    }
    // Below version 2 the block ends after the corners and whatever block.tree holds is left out.
    if (block.version >= 2)
        writeStoredTree(out, block.tree);
    return out.str();
}

// The portals' fan triangles (corner 0, k, k + 1, numbered through all
// portals' corners in turn, the portal's number as their value), all in the
// root leaf.
inline StoredTree portalFanTree(const std::vector<std::vector<Point>>& portals)
{
    StoredTree tree;
    // The number of the current portal's first corner, counted through the corners of all portals.
    std::uint32_t first = 0;
    for (std::uint32_t p = 0; p < portals.size(); ++p) {
        const auto& corners = portals[p];
        // Written as k + 1 < size so that the unsigned size is never subtracted from; a portal
        // with fewer than three corners gives no triangle. Two four-cornered portals give (0,1,2),
        // (0,2,3), then (4,5,6), (4,6,7) with user 1.
        for (std::uint32_t k = 1; k + 1 < corners.size(); ++k) {
            StoredFace f;
            const Point n = faceNormal(corners[0], corners[k], corners[k + 1]);
            std::copy(n.begin(), n.end(), f.normal);
            f.vertex[0] = first;
            f.vertex[1] = first + k;
            f.vertex[2] = first + k + 1;
            f.user = p;
            // The index is taken before the face is appended, so it is the one the face is about
            // to get.
            tree.nodes[0].faces.push_back(static_cast<std::uint32_t>(tree.faces.size()));
            tree.faces.push_back(f);
        }
        // Advances even for a portal that gave no triangle, because its corners are still written
        // and numbered.
        first += static_cast<std::uint32_t>(corners.size());
    }
    tree.referenceTotal = static_cast<std::uint32_t>(tree.faces.size());
    return tree;
}

// A version-2 grid collision mesh block: the coarse grid over the x-z
// rectangle, its leaves, the triangles, and per leaf a fine grid.
struct GridLeafBlock {
    float min[2] = {0, 0}; // x, z
    float max[2] = {0, 0};
    // The reciprocal of a fine cell's width: cells 2 units wide give 0.5.
    float cellsPerUnit = 1;
    std::uint32_t side = 0;
    // Tells which triangle list is in use. Both arrays are written either way, the other normally
    // as a bare zero count.
    bool shortList = true;
    // For each fine cell, where its run begins in the triangle list in use. As gridMeshOver builds
    // it, a run goes on until an entry with all bits set.
    std::vector<std::uint32_t> cells;
    std::vector<std::uint16_t> shortTriangles;
    std::vector<std::uint32_t> longTriangles;
};

struct GridMeshBlock {
    std::uint32_t version = 2;
    float min[2] = {0, 0}; // x, z
    float max[2] = {0, 0};
    std::uint32_t side = 0;
    // For each coarse cell, where its run begins in leafList; gridMeshOver ends those runs with
    // 0xFFFF.
    std::vector<std::uint32_t> cells;
    std::vector<std::uint16_t> leafList;
    std::vector<Point> positions;
    // Three entries per triangle, as are the normal indexes, while materials and faceNormals hold
    // one per triangle.
    std::vector<std::uint32_t> positionIndexes;
    std::vector<Point> normals;
    std::vector<std::uint32_t> normalIndexes;
    std::vector<std::uint8_t> materials;
    std::vector<Point> faceNormals;
    std::vector<GridLeafBlock> leaves;
};

template <class T>
void writeGridArray(ByteWriter& out, const std::vector<T>& values)
{
    out.u32(static_cast<std::uint32_t>(values.size()));
    for (const T& v : values) {
        // The element's size picks the writer at compile time, and the branches not taken are not
        // instantiated, so v[0] is no error for integers. A vector of float would match size 4 and
        // be converted to whole numbers, so it needs a branch of its own.
        if constexpr (sizeof(T) == 1)
            out.u8(v);
        else if constexpr (sizeof(T) == 2)
            out.u16(v);
        else if constexpr (sizeof(T) == 4)
            out.u32(v);
        else
            out.vec(v[0], v[1], v[2]);
    }
}

inline std::string writeGridMeshBlock(const GridMeshBlock& mesh)
{
    ByteWriter out;
    out.u32(mesh.version).f32(mesh.min[0]).f32(mesh.min[1]).f32(mesh.max[0]).f32(mesh.max[1]).u32(mesh.side);
    writeGridArray(out, mesh.cells);
    writeGridArray(out, mesh.leafList);
    writeGridArray(out, mesh.positions);
    writeGridArray(out, mesh.positionIndexes);
    writeGridArray(out, mesh.normals);
    writeGridArray(out, mesh.normalIndexes);
    writeGridArray(out, mesh.materials);
    writeGridArray(out, mesh.faceNormals);
    out.u32(static_cast<std::uint32_t>(mesh.leaves.size()));
    for (const GridLeafBlock& leaf : mesh.leaves) {
        out.f32(leaf.min[0]).f32(leaf.min[1]).f32(leaf.max[0]).f32(leaf.max[1]).f32(leaf.cellsPerUnit).u32(leaf.side);
        // One byte after a 24-byte header, so the arrays that follow are not aligned to four
        // bytes.
        out.u8(leaf.shortList ? 1 : 0);
        writeGridArray(out, leaf.cells);
        writeGridArray(out, leaf.shortTriangles);
        writeGridArray(out, leaf.longTriangles);
    }
    return out.str();
}

struct GridTriangle {
    Point corner[3];
    std::uint8_t material = 0;
};

// A grid over the square from (min, min) to (max, max) on x-z: coarse cells
// of `side` per side with one leaf each, and in every leaf `fineSide` fine
// cells per side. Each fine cell lists, in triangle order, the triangles
// whose x-z box touches it, borders included. Every corner has its own
// position and a vertex normal equal to its face's normal.
inline GridMeshBlock gridMeshOver(const std::vector<GridTriangle>& triangles, float min, float max,
                                  std::uint32_t side, std::uint32_t fineSide, bool shortLists = true)
{
    GridMeshBlock mesh;
    mesh.min[0] = mesh.min[1] = min;
    mesh.max[0] = mesh.max[1] = max;
    mesh.side = side;
    for (const GridTriangle& t : triangles) {
        const Point n = faceNormal(t.corner[0], t.corner[1], t.corner[2]);
        for (const Point& c : t.corner) {
            // The index is the size before the append, so triangle t owns entries 3t to 3t + 2 in
            // both positions and normals.
            mesh.positionIndexes.push_back(static_cast<std::uint32_t>(mesh.positions.size()));
            mesh.positions.push_back(c);
            mesh.normalIndexes.push_back(static_cast<std::uint32_t>(mesh.normals.size()));
            mesh.normals.push_back(n);
        }
        mesh.materials.push_back(t.material);
        mesh.faceNormals.push_back(n);
    }
    // Both side counts must be above zero. From 0 to 8 with side 2 and fineSide 2, coarse is 4,
    // fine is 2 and cellsPerUnit is 0.5.
    const float coarse = (max - min) / static_cast<float>(side);
    const float fine = coarse / static_cast<float>(fineSide);
    // The outer loop runs along x and the inner along z, so cell (a, b) has index a * side + b.
    // The fine cells below follow the same order.
    for (std::uint32_t a = 0; a < side; ++a)
        for (std::uint32_t b = 0; b < side; ++b) {
            // Each cell adds its leaf number and a terminator, so cell c starts at 2c and the list
            // reads 0, 0xFFFF, 1, 0xFFFF and so on. Leaf numbers must stay below 0xFFFF to differ
            // from the terminator.
            mesh.cells.push_back(static_cast<std::uint32_t>(mesh.leafList.size()));
            mesh.leafList.push_back(static_cast<std::uint16_t>(mesh.leaves.size()));
            mesh.leafList.push_back(0xFFFF);
            GridLeafBlock leaf;
            leaf.min[0] = min + coarse * static_cast<float>(a);
            leaf.min[1] = min + coarse * static_cast<float>(b);
            leaf.max[0] = leaf.min[0] + coarse;
            leaf.max[1] = leaf.min[1] + coarse;
            leaf.cellsPerUnit = 1.0f / fine;
            leaf.side = fineSide;
            leaf.shortList = shortLists;
            for (std::uint32_t i = 0; i < fineSide; ++i)
                for (std::uint32_t j = 0; j < fineSide; ++j) {
                    const float x0 = leaf.min[0] + fine * static_cast<float>(i), z0 = leaf.min[1] + fine * static_cast<float>(j);
                    // Taken before anything is appended, so a cell that no triangle touches points
                    // straight at its own terminator.
                    leaf.cells.push_back(static_cast<std::uint32_t>(shortLists ? leaf.shortTriangles.size()
                                                                               : leaf.longTriangles.size()));
                    for (std::uint32_t k = 0; k < triangles.size(); ++k) {
                        // Starts inside out, so the first corner sets both bounds.
                        float lo[2] = {1e30f, 1e30f}, hi[2] = {-1e30f, -1e30f};
                        for (const Point& c : triangles[k].corner)
                            for (std::size_t axis = 0; axis < 2; ++axis) {
                                // axis * 2 maps 0 to x and 1 to z; the height is skipped.
                                lo[axis] = std::min(lo[axis], c[axis * 2]);
                                hi[axis] = std::max(hi[axis], c[axis * 2]);
                            }
                        // Strict comparisons keep boxes that only touch: one ending at x = 2 is
                        // listed both in the cell from 0 to 2 and in that from 2 to 4. It is the
                        // box that is tested, so a slanted triangle may be listed in cells it does
                        // not cross.
                        if (hi[0] < x0 || lo[0] > x0 + fine || hi[1] < z0 || lo[1] > z0 + fine)
                            continue;
                        // Narrowed to 16 bits, so short lists suit triangle numbers below 0xFFFF
                        // only.
                        if (shortLists)
                            leaf.shortTriangles.push_back(static_cast<std::uint16_t>(k));
                        else
                            leaf.longTriangles.push_back(k);
                    }
                    // Ends the run even when it is empty, and must have the width of the list it
                    // goes into.
                    if (shortLists)
                        leaf.shortTriangles.push_back(0xFFFF);
                    else
                        leaf.longTriangles.push_back(0xFFFFFFFF);
                }
            mesh.leaves.push_back(leaf);
        }
    return mesh;
}

// A render block header and its body of patterned bytes.
struct RenderBlock {
    std::string name;
    // The body's size follows from these: word[1] * word[2] bytes, then word[3] * 2 bytes.
    std::uint32_t word[4] = {0, 0, 0, 0};
    std::uint32_t flags = 0;
};

struct CollisionEntry {
    std::uint32_t classId = 0;
    // Embedded without a length in front, so a reader must find its end from the block's own
    // content.
    std::string block;
};

struct MeshFileContent {
    std::uint32_t version = 9;
    float boxMin[3] = {-1, -1, -1};
    float boxMax[3] = {1, 1, 1};
    bool lightSampling = false;
    // An empty entry still counts as a slot, but only its zero flag is written.
    std::vector<std::optional<CollisionEntry>> collision;
    std::vector<std::vector<RenderBlock>> lods;
    std::uint32_t shadowFlag = 0;
    std::uint32_t shadowCount = 0;
    std::optional<CollisionEntry> portal; // class id and block
    bool endAfterLods = false;
};

// All headers of the level come first, then all bodies in the same order.
inline std::string writeRenderLevel(const std::vector<RenderBlock>& blocks)
{
    ByteWriter out;
    out.u32(static_cast<std::uint32_t>(blocks.size()));
    for (const RenderBlock& b : blocks)
        out.text(b.name).fill(12, 'r').i32(-7).u32(b.word[0]).u32(b.word[1]).u32(b.word[2]).u32(b.word[3]).u32(b.flags);
    // Widening to size_t first keeps the product from wrapping at 32 bits. Words {0, 10, 32, 6}
    // give 320 bytes of 'v' and 12 of 'i'.
    for (const RenderBlock& b : blocks)
        out.fill(std::size_t(b.word[1]) * b.word[2], 'v').fill(std::size_t(b.word[3]) * 2, 'i');
    return out.str();
}

// The default content takes 48 bytes: 8 for the leading words, 24 for the box and four zero words
// for collision, levels, shadow and portal.
inline std::string writeMeshFile(const MeshFileContent& content)
{
    ByteWriter out;
    out.u32(content.version).u32(0xdeadbeef);
    out.vec(content.boxMin[0], content.boxMin[1], content.boxMin[2])
        .vec(content.boxMax[0], content.boxMax[1], content.boxMax[2]);
    // Version 10 alone carries this byte; for others lightSampling has no effect on the file.
    if (content.version == 10)
        out.u8(content.lightSampling ? 1 : 0);
    out.u32(static_cast<std::uint32_t>(content.collision.size()));
    for (const auto& entry : content.collision) {
        out.u32(entry ? 1 : 0);
        if (entry)
            out.u32(entry->classId).bytes(entry->block);
    }
    out.u32(static_cast<std::uint32_t>(content.lods.size()));
    for (const auto& level : content.lods)
        out.bytes(writeRenderLevel(level));
    // Version 8 stops here, and endAfterLods cuts any other version at the same place. Shadow and
    // portal settings are then ignored.
    if (content.version == 8 || content.endAfterLods)
        return out.str();
    out.u32(content.shadowFlag);
    // The count is present only after a nonzero flag, and the flag goes out as given rather than
    // reduced to 1.
    if (content.shadowFlag)
        out.u32(content.shadowCount);
    // The presence flag is a full 32-bit word here, as for collision entries, unlike the single
    // byte used for tree children.
    out.u32(content.portal ? 1 : 0);
    if (content.portal)
        out.u32(content.portal->classId).bytes(content.portal->block);
    return out.str();
}

} // namespace vhtest
