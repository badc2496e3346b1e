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
};

// Null until a level's terrain exists.
inline constinit ITerrain*& terrainBase = io::Services::s_process.terrain;

} // namespace kelv::sarn::collision
