/*
 * Answers height and collision queries against one horizontal plane, and swaps the terrain held in
 * the global collision::terrainBase.
 */
#include "geometry/NullTerrain.h"

namespace kelv::sarn::geom {

float NullTerrain::getHeightAndNormal(float, float, Vec3& normal)
{
    normal = Vec3(0.0f, 1.0f, 0.0f);
    return c_groundHeight;
}

bool NullTerrain::getDistanceToGeometry(bool, const Mat4&, const Vec3& start, const Vec3& vector, Vec3& normal,
                                        Vec3& point, float& approach, float& distance, float& distance2, int*)
{
    // Signed height over the plane, set even on a miss: a start at y 9 gives -1.
    distance = start.y - c_groundHeight;
    distance2 = distance;
    if (distance > 0.0f)
        return false;
    normal = Vec3(0.0f, 1.0f, 0.0f);
    point = Vec3(start.x, c_groundHeight, start.z);
    approach = vector.y;
    return approach < -0.00001f;
}

collision::ITerrain* setTerrainBase(collision::ITerrain* terrain)
{
    clearTerrainBase();
    collision::terrainBase = terrain ? terrain : new NullTerrain;
    return collision::terrainBase;
}

void clearTerrainBase()
{
    // The cast is null for any other terrain, and deleting null does nothing.
    delete dynamic_cast<NullTerrain*>(collision::terrainBase);
    collision::terrainBase = nullptr;
}

} // namespace kelv::sarn::geom
