#pragma once
// The contents of a tree file (".tm", version 3): billboard angle count, two
// boxes, four block lists, the collision mesh and the drawing vertices and
// index values. The file is outside input: every count and length is checked
// against the bytes left before anything is sized, the collision entry may
// only name no class or the simple collision mesh, and a file that fails
// keeps nothing and is named in one "Warning".
#include <cstdint>
#include <string>
#include <vector>

#include "base/ClassManager.h"
#include "base/SmartPtr.h"
#include "base/math/LocalBoundingBox.h"
#include "io/IStream.h"
#include "world/ICollisionMesh.h"
#include "world/IGeometry.h"

namespace kelv::sarn::geom {

// A drawing vertex: position, normal, diffuse colour, two texture pairs.
struct VertexDifNormal2SetTex2D {
    static constexpr std::uint32_t format = 0x2451;
    float position[3];
    float normal[3];
    std::uint32_t diffuse;
    float tex0[2];
    float tex1[2];
};
static_assert(sizeof(VertexDifNormal2SetTex2D) == 44, "a tree vertex record is 44 bytes");

class TreeMeshFile {
public:
    struct Block {
        std::uint32_t first = 0;
        std::uint32_t second = 0;
        std::string texture;
    };

    enum class Result {
        Loaded,
        Missing, // no such file: nothing said, a later request tries again
        Failed   // reported once
    };

    static constexpr std::uint32_t c_version = 3;

    explicit TreeMeshFile(ClassManager& classes = classManager) : m_classes(classes) {}
    TreeMeshFile(const TreeMeshFile&) = delete;
    TreeMeshFile& operator=(const TreeMeshFile&) = delete;

    Result load(const std::string& name);
    // The name is only for the warning.
    Result load(io::IStream* stream, const std::string& name);
    void clear();
    // The same layout back; the collision entry is written only while a
    // collider is held at the level asked for and can write itself.
    bool save(io::IStream* stream, unsigned collisionLevel) const;

    std::uint32_t getBillboardAngleCount() const { return m_billboardAngleCount; }
    const LocalBoundingBox& getBounds() const { return m_bounds; }
    const LocalBoundingBox& getSecondBounds() const { return m_secondBounds; }
    const std::vector<Block>& getBlocks(int list) const { return m_blocks[list]; }
    // Null for a tree that does not collide.
    IVectorCollider* getCollider() const { return m_collider.get(); }
    // The collider's triangles; null without one.
    collision::ICollisionMesh* getCollisionMesh() const { return m_collisionMesh.get(); }
    const std::vector<VertexDifNormal2SetTex2D>& getVertices() const { return m_vertices; }
    const std::vector<std::uint16_t>& getIndices() const { return m_indices; }

private:
    bool read(io::IStream* stream, std::string& fault);
    bool readCollision(io::IStream* stream, std::string& fault);

    ClassManager& m_classes;
    std::uint32_t m_billboardAngleCount = 1;
    LocalBoundingBox m_bounds;
    LocalBoundingBox m_secondBounds;
    std::vector<Block> m_blocks[4];
    SmartPtr<IVectorCollider> m_collider;
    SmartPtr<collision::ICollisionMesh> m_collisionMesh;
    std::vector<VertexDifNormal2SetTex2D> m_vertices;
    std::vector<std::uint16_t> m_indices;
};

} // namespace kelv::sarn::geom
