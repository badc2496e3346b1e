#pragma once
// A collision shape whose triangles are sorted by their place on the x-z
// plane: a coarse grid of cells, each listing the leaves that cover it, and
// in every leaf a finer grid listing triangles. A query walks the cells the
// segment's projection crosses, from its start, and answers the first
// triangle it hits. Only the translation of the transformation counts.
// Read from its version-2 block in a mesh file; the block is outside input,
// so every count, run and index in it is checked against its table.
#include <cstdint>
#include <vector>

#include "base/Component.h"
#include "base/math/Vector.h"
#include "collision/GridCollisionLeaf.h"
#include "collision/IGridCollisionMesh.h"
#include "io/IStreamPersist.h"

namespace kelv::sarn::collision {

class GridCollisionMesh
    : public Component<Bases<IGridCollisionMesh, io::IStreamPersist>,
                       Answers<Itf<geom::IVectorCollider, geom::IID_IVectorCollider>,
                               Itf<IGridCollisionMesh, IID_IGridCollisionMesh>,
                               Itf<io::IStreamPersist, io::IID_IStreamPersist>>> {
public:
    static constexpr std::uint32_t c_version = 2;
    static constexpr std::uint16_t c_leafEnd = 0xFFFF;

    GridCollisionMesh() = default;

    bool getDistanceToGeometry(bool twoSided, const Mat4& transformation, const Vec3& start, const Vec3& movement,
                               Vec3& normal, Vec3& point, float& approach, float& penetration, float& distance,
                               int* material) override;
    void setUsePhongInterpolation(bool on) override { m_phong = on; }
    bool getUsePhongInterpolation() override { return m_phong; }

    u32 getClassID() const override;
    bool load(io::IStream* stream) override;
    bool save(io::IStream* stream) override;
    bool isDirty() override { return true; }

    // The vertex normals of the triangle's corners.
    bool getTriangleNormals(std::uint32_t triangle, Vec3 normals[3]) const;
    const Vec3& getCorner(std::uint32_t triangle, int corner) const
    {
        return m_positions[m_positionIndexes[std::size_t(triangle) * 3 + std::size_t(corner)]];
    }
    const Vec3& getFaceNormal(std::uint32_t triangle) const { return m_faceNormals[triangle]; }
    int getMaterial(std::uint32_t triangle) const { return m_materials[triangle]; }
    bool usesPhong() const { return m_phong; }

protected:
    ~GridCollisionMesh() override = default;

private:
    bool validate() const;

    float m_minX = 0, m_minZ = 0, m_maxX = 0, m_maxZ = 0;
    std::vector<GridCollisionLeaf> m_leaves;
    std::uint32_t m_side = 0;
    std::vector<std::uint32_t> m_cells;
    std::vector<std::uint16_t> m_leafList;
    std::vector<Vec3> m_positions;
    std::vector<Vec3> m_normals;
    std::vector<std::uint32_t> m_positionIndexes;
    std::vector<std::uint32_t> m_normalIndexes;
    std::vector<Vec3> m_faceNormals;
    std::vector<std::uint8_t> m_materials;
    bool m_phong = false;
};

} // namespace kelv::sarn::collision
