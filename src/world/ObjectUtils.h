#pragma once
// Walks of the object hierarchy and the text form of object references.
#include <istream>
#include <list>
#include <ostream>
#include <string>
#include <vector>

#include "world/IObject.h"
#include "world/ObjectPredicator.h"

namespace kelv::sarn::geom {
class IPortalMesh;
}

namespace kelv::sarn::collision {
class ICollisionMesh;
}

namespace kelv::sarn::world {

class ICameraObject;
class ILodObject;

// Attaches a new geometry of the named geometry template; false, changing
// nothing, when there is no such template or it makes none.
bool setGeometry(IObject* object, const std::string& name);
// updateFlags on the object and on every descendant, in chain order.
void updateFlagsRecursive(IObject* object, u32 set, u32 clear);
// The relative transformation of an object that has a parent, else the absolute one.
void setTransformation(IObject* object, const Mat4& m);
// The geometry of the object, or of its highest level of detail.
geom::IGeometry* getGeometry(IObject* object, IObject** owner);
// The same for the portal mesh.
geom::IPortalMesh* getPortalMesh(IObject* object, IObject** owner);
// The same for the collision mesh.
collision::ICollisionMesh* getCollisionMesh(IObject* object, IObject** owner);
// Appends the object and its descendants, depth first, pre-order; stop cuts a
// subtree off, accept filters what is appended.
void getChilds(IObject* object, std::vector<IObject*>& out, ObjectPredicator* accept, ObjectPredicator* stop);
// The first live object of template class cid in the chain from node and
// below it; a node of class stop cuts off itself and its later siblings.
IObject* internalFindFirstChildOfCID(ICompositeObject* node, u32 cid, u32 stop);
ICompositeObject* internalFindChildOfLodSelectorCID(ICompositeObject* node, u32 lodCid, u32 selectorCid, u32 stop);
ILodObject* findChildOfLodSelectorCID(ICompositeObject* object, u32 lodCid, u32 selectorCid, u32 stop);
geom::IGeometry* findLodGeometry(ICompositeObject* object, u32 lodCid, u32 selectorCid, u32 stop);
collision::ICollisionMesh* findLodCollisionMesh(ICompositeObject* object, u32 lodCid, u32 selectorCid, u32 stop);

// Appends the cameras of vehicle position pcoId at and below root: root's own
// first, then the others breadth first, ordered by camera id.
void findCameras(IObject* root, int pcoId, std::list<ICameraObject*>& cameras);
// "id<digits>" finds by id, any other word by name; null when not found.
std::istream& operator>>(std::istream& is, IObject*& object);

} // namespace kelv::sarn::world
