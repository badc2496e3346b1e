#pragma once
// The terrain of a level without one: flat ground at height 10 everywhere,
// water at a stored level, nothing else.
#include "base/Component.h"
#include "geometry/GeometryIds.h"
#include "world/IGeometry.h"
#include "world/ITerrain.h"

namespace kelv::sarn::geom {

class NullTerrain : public Component<Bases<IVectorCollider>, Answers<Itf<IVectorCollider, IID_IVectorCollider>>>,
                    public collision::ITerrain {
public:
    static constexpr float c_groundHeight = 10.0f;

    float getHeight(float, float) override { return c_groundHeight; }
    float getHeightAndNormal(float, float, Vec3& normal) override;
    float getWaterLevel(float, float) override { return m_waterLevel; }
    void setWaterLevel(float level) override { m_waterLevel = level; }
    float getIntensity(Vec3&) override { return 0.0f; }
    Vec3 getShadowStaticObjectsCullBox() override { return Vec3(0.0f, 0.0f, 0.0f); }
    IVectorCollider* getVectorCollider() override { return this; }
    float getSizeX() override { return -1.0f; }
    float getSizeZ() override { return -1.0f; }
    int getMaterial(float, float) override { return 0; }
    float getAltitude(const Vec3& position) override { return position.y - c_groundHeight; }
    void getNormal(float, float, Vec3& normal) override { normal = Vec3(0.0f, 1.0f, 0.0f); }
    float getSlope(float, float) override { return 0.0f; }
    // Settings a null terrain has no use for: dropped, read back as zero.
    void setDebugRLEenabled(bool) override {}
    bool getDebugRLEenabled() override { return false; }
    void setShadowAmbient(const Vec3&) override {}
    Vec3 getShadowAmbient() override { return Vec3(0.0f, 0.0f, 0.0f); }
    void setShadowBorderFadeTime(float) override {}
    float getShadowBorderFadeTime() override { return 0.0f; }
    void setShadowSamplingCullY(float) override {}
    float getShadowSamplingCullY() override { return 0.0f; }
    void setShadowStaticObjectsCullBox(const Vec3&) override {}
    void setTextureLodFactor(float) override {}
    float getTextureLodFactor() override { return 0.0f; }

    // The flat ground: a hit when the start lies on or below it and the
    // segment points down.
    bool getDistanceToGeometry(bool flag, const Mat4& transformation, const Vec3& start, const Vec3& vector,
                               Vec3& normal, Vec3& point, float& approach, float& distance, float& distance2,
                               int* material) override;

private:
    float m_waterLevel = 70.0f;
};

// Installs a terrain; null installs a new null terrain. A null terrain it
// replaces is destroyed; any other terrain belongs to whoever made it (a
// level's terrain to its world object), which uninstalls it before it goes.
// Answers what is installed.
collision::ITerrain* setTerrainBase(collision::ITerrain* terrain);
// Destroys the installed terrain when it is a null terrain and leaves none.
void clearTerrainBase();

} // namespace kelv::sarn::geom
