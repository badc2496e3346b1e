#pragma once
// The terrain as the world model asks it: heights, water and light, queried
// by (x, z) with y up.
#include "base/math/Vector.h"
#include "io/Services.h"

namespace kelv::sarn::geom {
class IVectorCollider;
}

namespace kelv::sarn::collision {

class ITerrain {
public:
    virtual ~ITerrain() = default;
    virtual float getHeight(float x, float z) = 0;
    virtual float getHeightAndNormal(float x, float z, Vec3& normal) = 0;
    virtual float getWaterLevel(float x, float z) = 0;
    virtual float getIntensity(Vec3& position) = 0;
    // Static objects no larger than this on any axis are lit from the terrain.
    virtual Vec3 getShadowStaticObjectsCullBox() = 0;
    // The segment test against the terrain; null when the terrain has none.
    virtual geom::IVectorCollider* getVectorCollider() = 0;
    // The level's extent in x and z from 0; 0 where the terrain knows none.
    virtual float getSizeX() = 0;
    virtual float getSizeZ() = 0;
    // The material index under the point; -1 where the terrain has none.
    virtual int getMaterial(float x, float z) = 0;
    // The height of the point above the ground under it.
    virtual float getAltitude(const Vec3& position) = 0;
    virtual void getNormal(float x, float z, Vec3& normal) = 0;
    virtual float getSlope(float x, float z) = 0;
    virtual void setWaterLevel(float level) = 0;
    // Lighting settings the level scripts give; the server only keeps them.
    virtual void setDebugRLEenabled(bool on) = 0;
    virtual bool getDebugRLEenabled() = 0;
    virtual void setShadowAmbient(const Vec3& ambient) = 0;
    virtual Vec3 getShadowAmbient() = 0;
    virtual void setShadowBorderFadeTime(float time) = 0;
    virtual float getShadowBorderFadeTime() = 0;
    virtual void setShadowSamplingCullY(float y) = 0;
    virtual float getShadowSamplingCullY() = 0;
    virtual void setShadowStaticObjectsCullBox(const Vec3& box) = 0;
    virtual void setTextureLodFactor(float factor) = 0;
    virtual float getTextureLodFactor() = 0;
};

// Null until a level's terrain exists.
inline constinit ITerrain*& terrainBase = io::Services::s_process.terrain;

} // namespace kelv::sarn::collision
