#pragma once
// One object's standard mesh: its own box, radius, scale and matrix over the
// template's shared collision levels and portal mesh. The collision level in
// use is the template's, so one setCollisionLod holds for all its instances.
#include <string>
#include <vector>

#include "base/Component.h"
#include "base/MemoryPool.h"
#include "base/SmartPtr.h"
#include "base/math/BaseMatrix4.h"
#include "geometry/CollisionFace.h"
#include "geometry/CollisionVertex.h"
#include "geometry/GeometryIds.h"
#include "geometry/ILightSampleable2.h"
#include "geometry/IStandardMeshRenderer.h"
#include "io/IConsoleSaveable.h"
#include "io/IoIds.h"
#include "world/ICollisionMesh.h"
#include "world/IGeometry.h"

namespace kelv::sarn::geom {

class StandardMeshTemplate;

class StandardMesh
    : public Component<
          Bases<IGeometry, IStandardMesh, IScaleable, IVectorCollider, collision::ICollisionMesh, IPortalMesh,
                IPortalCollider, ILightSampleable2, io::IConsoleSaveable>,
          Answers<Itf<IGeometry, IID_IRenderable>, Itf<IGeometry, IID_IGeometry>, Itf<IStandardMesh, IID_IStandardMesh>,
                  Itf<IScaleable, IID_IScaleable>, Itf<IVectorCollider, IID_IVectorCollider>,
                  Itf<collision::ICollisionMesh, world::IID_ICollisionMesh>, Itf<IPortalMesh, IID_IPortalMesh>,
                  Itf<IPortalCollider, IID_IPortalCollider>, Itf<ILightSampleable2, IID_ILightSampleable2>,
                  Itf<io::IConsoleSaveable, io::IID_IConsoleSaveable>>> {
public:
    // Listed with the mesh renderer while it lives.
    explicit StandardMesh(StandardMeshTemplate* owner);
    ~StandardMesh() override;

    // The instances' pool, made and released by the geometry base module.
    static void initMemory();
    static void closeMemory();
    static IMemoryPool* memoryPool() { return s_memoryPool; }
    static void* operator new(std::size_t size);
    static void operator delete(void* p);

    void draw(rend::IRenderView*, rend::IRenderContext*) override {}
    int getSortMode() override { return 0; }
    bool isSupported(rend::IRenderContext* context) override { return context == nullptr; }
    IGeometryTemplate* getTemplate() override;
    const LocalBoundingBox& getBoundingBox() override { return m_boundingBox; }
    float getRadius() override { return m_radius; }
    void setTransformation(const Mat4& m) override;
    void overideTransformation(bool on) override { m_overrideTransformation = on; }
    // Moves toward the target over the terrain's shadow border fade time.
    void setIntensity(float target, float time) override;
    float getIntensity() const { return m_intensity; }
    // Re-reads the template's file; every instance sees the new collision data.
    bool reload();

    void setAlpha(unsigned char alpha) override { m_alpha = alpha; }
    unsigned char getAlpha() const { return m_alpha; }

    // Scales the box by the ratio of new to old; refused unless every
    // component is positive and finite.
    void setScale(const Vec3& scale) override;
    const Vec3& getScale() const override { return m_scale; }
    bool isScaled() const { return m_scaled; }
    // The matrix last given, where it lives; null before the first.
    const Mat4* getTransformation() const { return m_transformation; }

    // The template's current collision level, in world units at this scale.
    bool getDistanceToGeometry(bool flag, const Mat4& transformation, const Vec3& start, const Vec3& vector,
                               Vec3& normal, Vec3& point, float& a, float& b, float& c, int* index) override;
    unsigned getNumCollisionLods() override;
    unsigned getCollisionLod() override;
    void setCollisionLod(unsigned level) override;
    // The current level's mesh, unscaled and in its own frame.
    u32 getVertexCount() const override;
    const CollisionVertex* getVertices() const override;
    u32 getFaceCount() const override;
    const CollisionFace* getFaces() const override;

    // The template's portal mesh, unscaled; no portals without one.
    int getPortalCount() override;
    unsigned getPortalVertexCount(unsigned portal) override;
    void getPortal(unsigned portal, std::vector<Vec3>& corners) override;
    const Vec3& getPortalVertex(unsigned portal, unsigned corner) override;
    bool getFirstPortalIntersection(u32& portalId, Vec3& normal, Vec3& position, float& distance,
                                    const Mat4& transformation, const Vec3& from, const Vec3& to,
                                    bool forward) override;

    // Whether the file asks for light sampling.
    bool isActive() override;
    // The server has no sampling pass to give.
    ILightSampling2* begin() override { return nullptr; }
    bool end(ILightSampling2* sampling) override;
    // Light maps are drawn, so the server loads none.
    void loadLightmap() {}
    void unloadLightmap() {}
    // Under the level's folder, named by the template and the whole units of
    // the translation: "<level>ObjectLightmaps/<name>_<x>-<y>-<z>.tga".
    std::string getLightmapName() const;

    // "Object.geometry.scale x/y/z" when the scale is not (1, 1, 1).
    bool makeScript(io::IStream* stream) override;

private:
    static inline IMemoryPool* s_memoryPool = nullptr;

    collision::ICollisionMesh* collisionMesh() const;

    SmartPtr<StandardMeshTemplate> m_template;
    // The renderer that listed this mesh; a later one never saw it.
    IStandardMeshRenderer* m_renderer = nullptr;
    LocalBoundingBox m_boundingBox;
    float m_radius = 0.0f;
    Vec3 m_scale{1.0f, 1.0f, 1.0f};
    unsigned char m_alpha = 255;
    bool m_overrideTransformation = false;
    bool m_scaled = false;
    const Mat4* m_transformation = nullptr;
    float m_intensity = 255.0f;
    float m_intensity2 = 255.0f;
};

} // namespace kelv::sarn::geom
