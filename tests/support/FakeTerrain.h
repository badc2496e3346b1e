/*
 * Answers terrain queries with constants or test-set values, so code that asks about ground, water
 * or shadow needs no map. Position arguments are ignored except by getAltitude and getIntensity.
 * Some setters write the field their getter reads, while the debug, sampling and texture ones drop
 * the value and their getters return a constant.
 */
#pragma once
// A terrain whose answers are fields the test sets: level ground and water,
// light as a function of the place, and an optional line test.
#include <functional>

#include "world/ITerrain.h"

namespace vhtest {

class FakeTerrain : public kelv::sarn::collision::ITerrain {
public:
    using Vec3 = kelv::sarn::Vec3;

    float getHeight(float, float) override { return height; }
    float getHeightAndNormal(float, float, Vec3& n) override
    {
        n = normal;
        return height;
    }
    float getWaterLevel(float, float) override { return water; }
    // Calling an empty std::function would throw, so the answer is 1 until a test sets light.
    float getIntensity(Vec3& p) override { return light ? light(p) : 1.0f; }
    Vec3 getShadowStaticObjectsCullBox() override { return cullBox; }
    kelv::sarn::geom::IVectorCollider* getVectorCollider() override { return collider; }
    float getSizeX() override { return sizeX; }
    float getSizeZ() override { return sizeZ; }
    int getMaterial(float, float) override { return material; }
    // Measured from the ground and not the water: p.y 12 over height 10 gives 2, and a point below
    // ground gives a negative number.
    float getAltitude(const Vec3& p) override { return p.y - height; }
    void getNormal(float, float, Vec3& n) override { n = normal; }
    float getSlope(float, float) override { return 0.0f; }
    void setWaterLevel(float level) override { water = level; }
    void setDebugRLEenabled(bool) override {}
    bool getDebugRLEenabled() override { return false; }
    void setShadowAmbient(const Vec3& a) override { ambient = a; }
    Vec3 getShadowAmbient() override { return ambient; }
    void setShadowBorderFadeTime(float time) override { fadeTime = time; }
    float getShadowBorderFadeTime() override { return fadeTime; }
    void setShadowSamplingCullY(float) override {}
    float getShadowSamplingCullY() override { return 0.0f; }
    void setShadowStaticObjectsCullBox(const Vec3& box) override { cullBox = box; }
    void setTextureLodFactor(float) override {}
    float getTextureLodFactor() override { return 0.0f; }

    float height = 0.0f;
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float water = 0.0f;
    std::function<float(const Vec3&)> light;
    Vec3 cullBox{0.0f, 0.0f, 0.0f};
    Vec3 ambient{0.0f, 0.0f, 0.0f};
    float fadeTime = 0.0f;
    // Borrowed from the test, which must keep it alive; it stays null unless set.
    kelv::sarn::geom::IVectorCollider* collider = nullptr;
    float sizeX = 0.0f;
    float sizeZ = 0.0f;
    int material = -1;
};

} // namespace vhtest
