#include "collision/CollisionModule.h"

#include "base/ClassFactory.h"
#include "collision/SimpleCollisionMesh.h"
#include "geometry/GeometryIds.h"

namespace kelv::sarn::collision {

void CollisionModule::getClassList(std::vector<ClassRegInfo>& list)
{
    list.push_back({geom::CID_SimpleCollisionMesh, "kelv.sarn.geom.CollisionMesh.Simple",
                    &ClassFactory<SimpleCollisionMesh>::create});
}

} // namespace kelv::sarn::collision
