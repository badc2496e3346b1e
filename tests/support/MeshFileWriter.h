#pragma once
// Writes standard mesh files, collision mesh blocks and stored BSP trees
// byte by byte from their format tables, so that the readers are tested
// against files that their own writers did not make.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace vhtest {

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
    ByteWriter& raw(const void* data, std::size_t size)
    {
        const auto* p = static_cast<const char*>(data);
        m_bytes.append(p, size);
        return *this;
    }
    const std::string& str() const { return m_bytes; }

private:
    std::string m_bytes;
};

// A stored tree: the three counts, 32-byte face records, then the nodes in
// pre-order with their child flags.
struct StoredFace {
    float normal[3] = {0, 0, 0};
    std::uint32_t stamp = 0;
    std::uint32_t vertex[3] = {0, 0, 0};
    std::uint32_t user = 0;
};

struct StoredNode {
    float point[3] = {0, 0, 0};
    float normal[3] = {0, 0, 0};
    std::vector<std::uint32_t> faces;
    int front = -1; // index into the tree's nodes, -1 for none
    int back = -1;
};

struct StoredTree {
    std::uint32_t referenceTotal = 0;
    std::uint32_t nodeCount = 0;
    std::vector<StoredFace> faces;
    std::vector<StoredNode> nodes{StoredNode()}; // nodes[0] is the root
};

inline void writeStoredNode(ByteWriter& out, const StoredTree& tree, int index)
{
    const StoredNode& node = tree.nodes[static_cast<std::size_t>(index)];
    out.vec(node.point[0], node.point[1], node.point[2]).vec(node.normal[0], node.normal[1], node.normal[2]);
    out.u32(static_cast<std::uint32_t>(node.faces.size()));
    for (std::uint32_t f : node.faces)
        out.u32(f);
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
    std::uint32_t version = 5;
    std::vector<MeshVertex> vertices;
    std::vector<MeshTriangle> faces;
    StoredTree tree;
};

inline std::string writeSimpleMeshBlock(const SimpleMeshBlock& mesh)
{
    ByteWriter out;
    out.u32(mesh.version).u32(static_cast<std::uint32_t>(mesh.vertices.size()));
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
    for (std::size_t i = 0; i < mesh.faces.size(); ++i) {
        StoredFace f;
        for (int k = 0; k < 3; ++k)
            f.normal[k] = normals[i][static_cast<std::size_t>(k)];
        f.vertex[0] = mesh.faces[i].v0;
        f.vertex[1] = mesh.faces[i].v1;
        f.vertex[2] = mesh.faces[i].v2;
        f.user = mesh.faces[i].material;
        mesh.tree.faces.push_back(f);
        mesh.tree.nodes[0].faces.push_back(static_cast<std::uint32_t>(i));
    }
    mesh.tree.referenceTotal = static_cast<std::uint32_t>(mesh.faces.size());
    return mesh;
}

// A render block header and its body of patterned bytes.
struct RenderBlock {
    std::string name;
    std::uint32_t word[4] = {0, 0, 0, 0};
    std::uint32_t flags = 0;
};

struct CollisionEntry {
    std::uint32_t classId = 0;
    std::string block;
};

struct MeshFileContent {
    std::uint32_t version = 9;
    float boxMin[3] = {-1, -1, -1};
    float boxMax[3] = {1, 1, 1};
    bool lightSampling = false;
    std::vector<std::optional<CollisionEntry>> collision;
    std::vector<std::vector<RenderBlock>> lods;
    std::uint32_t shadowFlag = 0;
    std::uint32_t shadowCount = 0;
    std::optional<CollisionEntry> portal; // class id and block
    bool endAfterLods = false;
};

inline std::string writeRenderLevel(const std::vector<RenderBlock>& blocks)
{
    ByteWriter out;
    out.u32(static_cast<std::uint32_t>(blocks.size()));
    for (const RenderBlock& b : blocks)
        out.text(b.name).fill(12, 'r').i32(-7).u32(b.word[0]).u32(b.word[1]).u32(b.word[2]).u32(b.word[3]).u32(b.flags);
    for (const RenderBlock& b : blocks)
        out.fill(std::size_t(b.word[1]) * b.word[2], 'v').fill(std::size_t(b.word[3]) * 2, 'i');
    return out.str();
}

inline std::string writeMeshFile(const MeshFileContent& content)
{
    ByteWriter out;
    out.u32(content.version).u32(0xdeadbeef);
    out.vec(content.boxMin[0], content.boxMin[1], content.boxMin[2])
        .vec(content.boxMax[0], content.boxMax[1], content.boxMax[2]);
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
    if (content.version == 8 || content.endAfterLods)
        return out.str();
    out.u32(content.shadowFlag);
    if (content.shadowFlag)
        out.u32(content.shadowCount);
    out.u32(content.portal ? 1 : 0);
    if (content.portal)
        out.u32(content.portal->classId).bytes(content.portal->block);
    return out.str();
}

} // namespace vhtest
