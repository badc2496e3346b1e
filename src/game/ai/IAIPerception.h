#pragma once
// What the AI perceives of the world, read only: the objects of the grid, by
// id, all or near a point, lines of sight through the collision meshes and
// the objects' geometry, and the terrain's height.
#include <vector>

#include "base/math/Vector.h"
#include "world/IObjectManager.h"

namespace kelv::vh::ai {

class IAIPerception {
public:
    virtual ~IAIPerception() = default;
    // Null when no object of the grid has the id.
    virtual const sarn::world::IObject* getObject(sarn::u32 id) const = 0;
    // Every object of the grid, by id.
    virtual const sarn::world::ObjectMap& getObjects() const = 0;
    // The objects of the grid within radius of the centre that the
    // predicator keeps (every one without it), appended to out.
    virtual void getObjectsNear(const sarn::Pos3& centre, float radius, std::vector<const sarn::world::IObject*>& out,
                                sarn::world::ObjectPredicator* predicator) const = 0;
    // Whether a collision mesh blocks the segment from origin to origin + ray.
    virtual bool isLineBlocked(const sarn::Pos3& origin, const sarn::Vec3& ray) const = 0;
    // The nearest object that the predicator keeps whose geometry the
    // segment hits, and where; false, leaving both alone, when it hits none.
    virtual bool intersectLine(const sarn::Pos3& origin, const sarn::Vec3& ray,
                               sarn::world::ObjectPredicator& predicator, const sarn::world::IObject*& hit,
                               sarn::Vec3& point) const = 0;
    // The ground's height at x, z; 0 without terrain.
    virtual float getTerrainHeight(float x, float z) const = 0;
};

} // namespace kelv::vh::ai
