#pragma once
// Walks of a world object's tree that the knowledge model shares: the child
// a walk starts at (the most detailed level of a level-of-detail object),
// the first geometry, and the parts that carry collision geometry.
#include <vector>

namespace kelv::sarn::geom {
class IGeometry;
}
namespace kelv::sarn::collision {
class ICollisionMesh;
}
namespace kelv::sarn::world {
class IObject;
}

namespace kelv::vh::ai {

// The first child, or the most detailed level when that child is a
// level-of-detail object; null without children.
sarn::world::IObject* highestLodChild(sarn::world::IObject* object);
// Depth first from the object itself; below it, a player-controllable part
// without geometry ends its branch. Null when the tree has none.
sarn::geom::IGeometry* firstGeometry(sarn::world::IObject* object);
// The collision mesh of the object's own geometry, when it has a level.
sarn::collision::ICollisionMesh* collisionMeshOf(sarn::world::IObject* object);
// The object and every object below it, subtree roots first, that carries
// a collision mesh with a level, appended.
void collisionObjects(sarn::world::IObject* object, std::vector<sarn::world::IObject*>& out);
// Takes an object that the AI made for a moment out of the world at once.
void destroyTemporary(sarn::world::IObject* object);

} // namespace kelv::vh::ai
