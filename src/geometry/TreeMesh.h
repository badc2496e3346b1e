#pragma once
// One placed tree: its own scaled box, scale and colour over its template's
// shared collision mesh. Each tree starts a little smaller than its
// template's scale, drawn at random, so that no two trees are alike; it
// collides where its owner's matrix was when last given, at its own scale.
#include <cstdint>

#include "base/Component.h"
#include "base/SmartPtr.h"
#include "base/math/BaseMatrix4.h"
#include "geometry/CollisionSwayer.h"
#include "geometry/GeometryIds.h"
#include "geometry/ITreeMesh.h"
#include "io/IConsoleSaveable.h"
#include "io/IoIds.h"
#include "world/ICollisionMesh.h"
#include "world/IGeometry.h"

namespace kelv::sarn::geom {

class TreeMeshTemplate;

class TreeMesh
    : public Component<Bases<ITreeMesh, IScaleable, IVectorCollider, collision::ICollisionMesh, io::IConsoleSaveable>,
                       Answers<Itf<ITreeMesh, IID_IRenderable>, Itf<ITreeMesh, IID_IGeometry>,
                               Itf<ITreeMesh, IID_ITreeMesh>, Itf<IScaleable, IID_IScaleable>,
                               Itf<IVectorCollider, IID_IVectorCollider>,
                               Itf<collision::ICollisionMesh, world::IID_ICollisionMesh>,
                               Itf<io::IConsoleSaveable, io::IID_IConsoleSaveable>>> {
public:
    explicit TreeMesh(TreeMeshTemplate* owner);
    ~TreeMesh() override;

    void draw(rend::IRenderView*, rend::IRenderContext*) override {}
    int getSortMode() override { return 2; }
    bool isSupported(rend::IRenderContext* context) override { return context == nullptr; }
    IGeometryTemplate* getTemplate() override;
    const LocalBoundingBox& getBoundingBox() override { return m_bounds; }
    float getRadius() override { return m_radius; }
    // Copies the matrix: moving the owner later needs another call.
    void setTransformation(const Mat4& m) override;
    void overideTransformation(bool) override {}
    // The lit colour; the second argument is not used.
    void setIntensity(float intensity, float second) override;

    // Kept as three 8-bit channels, so it reads back in steps of 1/255.
    void setColor(const Vec3& color) override;
    Vec3 getColor() const override;
    void applySwayForce(float) override {}
    void applySway(const Vec2&, float) override {}

    // The box follows the ratio of new to old; refused unless every
    // component is positive and finite.
    void setScale(const Vec3& scale) override;
    const Vec3& getScale() const override { return m_scale; }
    const Mat4& getScaledTransformation() const { return m_scaledTransformation; }
    std::uint32_t getLitColor() const { return m_litColor; }
    const Vec2& getGroundDirection() const { return m_groundDirection; }

    // The template's collision mesh at its level, placed by the last
    // transformation given; the caller's matrix is not used.
    bool getDistanceToGeometry(bool flag, const Mat4& transformation, const Vec3& start, const Vec3& vector,
                               Vec3& normal, Vec3& point, float& a, float& b, float& c, int* index) override;
    unsigned getNumCollisionLods() override;
    unsigned getCollisionLod() override;
    void setCollisionLod(unsigned level) override;
    // The template's mesh at its level; 0 and null for a tree without one.
    u32 getVertexCount() const override;
    const CollisionVertex* getVertices() const override;
    u32 getFaceCount() const override;
    const CollisionFace* getFaces() const override;

    // Scale and colour lines where they differ from (1, 1, 1).
    bool makeScript(io::IStream* stream) override;

private:
    void updateStates();
    collision::ICollisionMesh* collisionMesh() const;

    SmartPtr<TreeMeshTemplate> m_template;
    LocalBoundingBox m_bounds;
    LocalBoundingBox m_secondBounds;
    float m_radius = 0.0f;
    Vec3 m_scale;
    std::uint8_t m_red = 255, m_green = 255, m_blue = 255;
    std::uint32_t m_litColor = 0xFFFFFFFFu;
    Mat4 m_transformation;
    Mat4 m_scaledTransformation;
    Vec2 m_groundDirection;
    CollisionSwayer m_swayer;
};

} // namespace kelv::sarn::geom
