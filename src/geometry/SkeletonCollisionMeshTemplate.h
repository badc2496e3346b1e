#pragma once
// The template of type "SkeletonCollisionMesh": a fixed cloud of 17 vertices
// that roughly fills a standing soldier, and the meshes made from it.
#include <string>
#include <vector>

#include "base/Component.h"
#include "base/math/LocalBoundingBox.h"
#include "geometry/CollisionVertex.h"
#include "geometry/GeometryIds.h"
#include "world/IGeometryTemplate.h"

namespace kelv::sarn::geom {

class SkeletonCollisionMeshTemplate
    : public Component<Bases<IGeometryTemplate>,
                       Answers<Itf<IGeometryTemplate, IID_IPersist>, Itf<IGeometryTemplate, IID_IGeometryTemplate>>> {
public:
    static constexpr std::uint16_t c_vertexValue = 41;

    SkeletonCollisionMeshTemplate();

    u32 getClassID() const override { return CID_SkeletonCollisionMeshTemplate; }
    void setName(const std::string& name) override { m_name = name; }
    const std::string& getName() const override { return m_name; }
    // A mesh from the instances' pool, with one reference.
    IGeometry* createGeometry() override;

    void computeBoundingValues();
    const LocalBoundingBox& getBoundingBox() const { return m_boundingBox; }
    float getRadius() const { return m_radius; }
    const std::vector<CollisionVertex>& getVertices() const { return m_vertices; }
    std::uint32_t getVertexCount() const { return static_cast<std::uint32_t>(m_vertices.size()); }

protected:
    ~SkeletonCollisionMeshTemplate() override = default;

private:
    std::string m_name;
    LocalBoundingBox m_boundingBox;
    float m_radius = 1.0f;
    std::vector<CollisionVertex> m_vertices;
};

} // namespace kelv::sarn::geom
