/*
 * Appends one entry per mesh class to the caller's list, each tying a class id and a text name to
 * the factory function that creates the object.
 */
#include "collision/CollisionModule.h"

#include "base/ClassFactory.h"
#include "collision/GridCollisionMesh.h"
#include "collision/PortalMesh.h"
#include "collision/SimpleCollisionMesh.h"
#include "geometry/GeometryIds.h"

namespace kelv::sarn::collision {

// Entries already in the list stay, and no mesh is created here; just the address of each create
// function is stored.
void CollisionModule::getClassList(std::vector<ClassRegInfo>& list)
{
    list.push_back({geom::CID_SimpleCollisionMesh, "kelv.sarn.geom.CollisionMesh.Simple",
                    &ClassFactory<SimpleCollisionMesh>::create});
    list.push_back({geom::CID_GridCollisionMesh, "kelv.sarn.geom.CollisionMesh.Grid",
                    &ClassFactory<GridCollisionMesh>::create});
    list.push_back({geom::CID_PortalMesh, "kelv.sarn.geom.PortalMesh.standard", &ClassFactory<PortalMesh>::create});
}

} // namespace kelv::sarn::collision
