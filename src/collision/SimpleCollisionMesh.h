#pragma once
// The collision shape of a standard mesh's collision level: triangles with a
// material each, a local bounding box and a BSP over the triangles. Answers
// where a moving point first crosses the surface, under the transformation
// at which its object stands. Read from its version-5 block in a mesh file
// (outside input: counts and indexes are checked) or built from raw
// triangles through the creation calls.
#include <cstdint>
#include <vector>

#include "base/Component.h"
#include "base/math/LocalBoundingBox.h"
#include "world/ICollisionMesh.h"
#include "geometry/Bsp.h"
#include "geometry/CollisionFace.h"
#include "geometry/CollisionVertex.h"
#include "world/IGeometry.h"
#include "io/IStreamPersist.h"
#include "world/WorldIds.h"

namespace kelv::sarn::collision {

class SimpleCollisionMesh
    : public Component<Bases<geom::IVectorCollider, ICollisionMesh, io::IStreamPersist>,
                       Answers<Itf<geom::IVectorCollider, geom::IID_IVectorCollider>,
                               Itf<ICollisionMesh, world::IID_ICollisionMesh>, Itf<io::IStreamPersist, IID_IPersist>,
                               Itf<io::IStreamPersist, io::IID_IStreamPersist>>> {
public:
    static constexpr std::uint32_t c_version = 5;
    // Faces of this material are passed over when the caller asks so.
    static constexpr std::uint16_t c_skippedMaterial = 90;

    SimpleCollisionMesh();

    bool getDistanceToGeometry(bool twoSided, const Mat4& transformation, const Vec3& start, const Vec3& movement,
                               Vec3& normal, Vec3& point, float& approach, float& penetration, float& distance,
                               int* material) override;

    u32 getClassID() const override;
    bool load(io::IStream* stream) override;
    bool save(io::IStream* stream) override;
    bool isDirty() override { return true; }

    void setCollisionLod(unsigned) override {}
    unsigned getCollisionLod() override { return 0; }
    unsigned getNumCollisionLods() override { return 0; }
    u32 getVertexCount() const override { return static_cast<u32>(m_vertices.size()); }
    const geom::CollisionVertex* getVertices() const override { return m_vertices.data(); }
    u32 getFaceCount() const override { return static_cast<u32>(m_faces.size()); }
    const geom::CollisionFace* getFaces() const override { return m_faces.data(); }
    const LocalBoundingBox& getBoundingBox() const { return m_boundingBox; }
    const geom::Bsp& getBsp() const { return m_bsp; }

    // Building from raw triangles.
    void beginCreation() {}
    void addVertex(const Vec3& position);
    void addFace(std::uint32_t v0, std::uint32_t v1, std::uint32_t v2, std::uint16_t material);
    void endCreation();

protected:
    ~SimpleCollisionMesh() override = default;

private:
    void giveVerticesMaterial();
    void buildBsp();

    LocalBoundingBox m_boundingBox;
    std::vector<geom::CollisionVertex> m_vertices;
    std::vector<geom::CollisionFace> m_faces;
    geom::Bsp m_bsp;
};

} // namespace kelv::sarn::collision
