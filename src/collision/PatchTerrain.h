#pragma once
// The ground of a level: a square height field of N x N samples (read from
// the height map singleton at every query, never copied) spread over the
// template's world size, a coarser grid of ground materials and one flat
// water plane. Each grid cell is split into two triangles along a diagonal
// that alternates like a chessboard; heights, normals and the segment test
// all use the same split, so a hit, its height and its normal agree.
//
// Made by its template, whose createGeometry runs init; while it lives it is
// the current terrain. Its world object owns it; drawing is inert.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Component.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/LocalBoundingBox.h"
#include "geometry/GeometryIds.h"
#include "geometry/ILightSampleable2.h"
#include "world/IGeometry.h"
#include "world/ITerrain.h"
#include "collision/WaterPatch.h"

namespace kelv::sarn::collision {

class PatchTerrainTemplate;

class PatchTerrain
    : public Component<Bases<geom::IGeometry, geom::IVectorCollider, geom::ILightSampleable2>,
                       Answers<Itf<geom::IGeometry, geom::IID_IGeometry>, Itf<geom::IGeometry, geom::IID_IRenderable>,
                               Itf<geom::IVectorCollider, geom::IID_IVectorCollider>,
                               Itf<geom::ILightSampleable2, geom::IID_ILightSampleable2>>>,
      public ITerrain {
public:
    static constexpr float c_textureLodFactor = 1900.0f;

    explicit PatchTerrain(PatchTerrainTemplate* t);
    ~PatchTerrain() override;
    PatchTerrain(const PatchTerrain&) = delete;
    PatchTerrain& operator=(const PatchTerrain&) = delete;

    // Loads the height field and the material map and becomes the current
    // terrain. False, with the null terrain current, when the height map or
    // the material map fails or a setting cannot scale the field.
    bool init();
    // Undoes init: the null terrain becomes current.
    void clear();

    // ITerrain
    float getHeight(float x, float z) override;
    float getHeightAndNormal(float x, float z, Vec3& normal) override;
    float getWaterLevel(float, float) override { return m_water.getWaterLevel(); }
    float getIntensity(Vec3&) override { return 255.0f; }
    Vec3 getShadowStaticObjectsCullBox() override { return m_shadowCullBox; }
    geom::IVectorCollider* getVectorCollider() override { return this; }
    float getSizeX() override { return static_cast<float>(m_worldSize); }
    float getSizeZ() override { return static_cast<float>(m_worldSize); }
    int getMaterial(float x, float z) override;
    float getAltitude(const Vec3& position) override { return position.y - getHeight(position.x, position.z); }
    void getNormal(float x, float z, Vec3& normal) override;
    float getSlope(float x, float z) override;
    void setWaterLevel(float level) override { m_water.setWaterLevel(level); }
    void setDebugRLEenabled(bool on) override { m_debugRLE = on; }
    bool getDebugRLEenabled() override { return m_debugRLE; }
    void setShadowAmbient(const Vec3& ambient) override { m_shadowAmbient = ambient; }
    Vec3 getShadowAmbient() override { return m_shadowAmbient; }
    void setShadowBorderFadeTime(float time) override { m_shadowBorderFadeTime = time; }
    float getShadowBorderFadeTime() override { return m_shadowBorderFadeTime; }
    void setShadowSamplingCullY(float y) override { m_shadowSamplingCullY = y; }
    float getShadowSamplingCullY() override { return m_shadowSamplingCullY; }
    void setShadowStaticObjectsCullBox(const Vec3& box) override { m_shadowCullBox = box; }
    void setTextureLodFactor(float factor) override { m_textureLodFactor = factor; }
    float getTextureLodFactor() override { return m_textureLodFactor; }

    WaterPatch* getWaterPatches() { return &m_water; }
    float getXZScale() const { return m_xzScale; }
    float getHeightScale() const { return m_heightScale; }
    void setLightVector(const Vec3& light) { m_water.setLightVector(light); }
    // Grid units to metres: the diagonal (s, h, s, 1).
    const Mat4& getTransformation() const { return m_transformation; }

    // IVectorCollider: where the segment from start along movement runs into
    // the ground; a segment leaving the ground, or ending above the ground's
    // plane at the hit, is no hit. No material is reported.
    bool getDistanceToGeometry(bool twoSided, const Mat4& transformation, const Vec3& start, const Vec3& movement,
                               Vec3& normal, Vec3& point, float& approach, float& penetration, float& distance,
                               int* material) override;

    // IGeometry: nothing is drawn.
    void draw(rend::IRenderView*, rend::IRenderContext*) override {}
    int getSortMode() override { return 1; }
    bool isSupported(rend::IRenderContext* context) override { return context == nullptr; }
    geom::IGeometryTemplate* getTemplate() override;
    const LocalBoundingBox& getBoundingBox() override { return m_boundingBox; }
    float getRadius() override { return static_cast<float>(m_worldSize) * 0.5f; }
    void setTransformation(const Mat4&) override {}
    void overideTransformation(bool) override {}
    void setIntensity(float, float) override {}

    // ILightSampleable2: no pass is ever made.
    bool isActive() override { return true; }
    geom::ILightSampling2* begin() override { return nullptr; }
    bool end(geom::ILightSampling2*) override { return true; }

    // The material cells of a material map file of n x n bytes, two to a
    // byte (the even cell in the high half); false for any other size.
    static bool packMaterials(const std::uint8_t* bytes, std::uint64_t size, int n,
                              std::vector<std::uint8_t>& packed);

private:
    // The height in steps of the triangle under (x, z), and its rise in steps
    // per cell along x and z.
    float sample(float x, float z, float& riseX, float& riseZ) const;
    Vec3 normalOf(float riseX, float riseZ) const;
    float metres(float steps) const;
    bool checkSettings(int side);
    void readMaterialMap(bool& failed);

    PatchTerrainTemplate* m_template;
    WaterPatch m_water;
    unsigned m_worldSize = 0;
    float m_heightScale = 0.0f;
    float m_xzScale = 0.0f;
    float m_invXZScale = 0.0f;
    float m_textureLodFactor = 0.0f;
    bool m_debugRLE = false;
    Vec3 m_shadowAmbient{10.0f, 10.0f, 10.0f};
    Vec3 m_shadowCullBox{5.0f, 5.0f, 5.0f};
    float m_shadowBorderFadeTime = 0.5f;
    float m_shadowSamplingCullY = 15.0f;
    LocalBoundingBox m_boundingBox;
    std::vector<std::uint8_t> m_materials; // empty: no material map
    int m_materialSize = 0;
    float m_invMaterialCellSize = 0.0f;
    Mat4 m_transformation;
};

} // namespace kelv::sarn::collision
