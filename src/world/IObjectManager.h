#pragma once
// The one registry of the world's objects: ids, names, the update set,
// destruction at the end of the step, the grid and its queries, and the
// small registries of game objects. Objects reach it through
// IObjectManagerForImpl; everyone else through IObjectManager.
#include <map>
#include <span>
#include <string>
#include <vector>

#include "base/IBase.h"
#include "base/math/Frustum.h"
#include "base/math/Vector.h"
#include "world/IObject.h"
#include "world/ObjectPredicator.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IObjectTemplate;

using ObjectMap = std::map<u32, IObject*>;
using ObjectList = std::vector<IObject*>;

class IObjectManager : public IBase {
public:
    // Sets the quadtrees up over the square from min to max (x, z).
    virtual void initGrid(const Vec2& min, const Vec2& max, int unused, const Vec3& unused2) = 0;
    virtual IObject* getObjectFromNameHash(const std::string& name) = 0;
    virtual void updateObjects(float step, UpdateFreqencyType type, u32 argument) = 0;
    virtual void handleFrameUpdates(float frameTime) = 0;
    virtual void updateTweakingObjects() = 0;
    virtual IObject* getObjectFromGrid(u32 id) = 0;
    virtual IObject* getObjectFromNoCollisionGrid(u32 id) = 0;
    virtual const ObjectMap& getAllObjectsFromGrid() = 0;
    virtual const ObjectMap& getAllNoCollisionObjectsFromGrid() = 0;
    // Sphere query over the collision cullers; descendants follow their roots.
    virtual void getObjectsFromGrid(const Pos3& centre, float radius, ObjectList& out, ObjectPredicator* pred) = 0;
    virtual void appendGetObjectsFromGrid(const Pos3& centre, float radius, ObjectList& out,
                                          ObjectPredicator* pred) = 0;
    virtual void clearGetObjectsFromGrid() = 0;
    virtual void getObjectsFromGrid(const Frustum& frustum, ObjectList& out, ObjectPredicator* pred, bool exact,
                                    float unused) = 0;
    virtual void getNoCollisionObjectsFromGrid(const Frustum& frustum, ObjectList& out, ObjectPredicator* pred,
                                               bool exact, float unused) = 0;
    // Direction query: candidates in key order; exact keeps the first hit only.
    virtual void getObjectsFromGrid(const Pos3& origin, const Vec3& ray, ObjectList& out, ObjectPredicator* pred,
                                    bool exact) = 0;
    virtual void getAlwaysVisibleObjects(ObjectList& out) = 0;
    virtual IObject* getActiveObject() = 0;
    virtual void setActiveObject(IObject* object) = 0;
    virtual void destroyObjects() = 0;
    virtual void refreshGridObject(IObject* object) = 0;
    virtual void updateObjectsInGrid() = 0;
    virtual IObject* getCamera() = 0;
    // Cleared scratch list lent to the caller.
    virtual ObjectList& getObjectTempVector() = 0;
    virtual int addControlPoint(IObject* object) = 0;
    virtual ObjectList& getControlPointVector() = 0;
    // A destroyed point leaves the list, so that nobody walks a dangling entry.
    virtual void removeControlPoint(IObject* object) = 0;
    virtual void addFlag(IObject* object) = 0;
    virtual ObjectList& getFlagVector() = 0;
    virtual void addPco(IObject* object) = 0;
    virtual const ObjectMap& getPcoMap() = 0;
    virtual void removePco(IObject* object) = 0;
    virtual void addProjectile(IObject* object) = 0;
    virtual const ObjectMap& getProjectileMap() = 0;
    virtual void removeProjectile(IObject* object) = 0;
    virtual int addObjectSpawner(IObject* object) = 0;
    virtual const ObjectMap& getObjectSpawnerMap() = 0;
    virtual void removeObjectSpawner(IObject* object) = 0;
    virtual int addSupplyDepot(IObject* object) = 0;
    virtual const ObjectMap& getSupplyDepotMap() = 0;
    virtual IObject* getObjectSpawner(int id) = 0;
    virtual void removeSupplyDepot(IObject* object) = 0;
    virtual void addObjectToPreCache(const IObjectTemplate* t) = 0;
    virtual const std::vector<const IObjectTemplate*>& getObjectToPreCacheList() = 0;
    virtual const ObjectMap& getAllRegisteredObjects() = 0;

    // The nearest object whose geometry the segment from origin to
    // origin + ray hits, with the hit point and surface normal. The
    // predicator is required; the int output is never written.
    virtual bool intersectLine(IObject*& hit, Vec3& point, Vec3& normal, int& unused, const Pos3& origin,
                               const Vec3& ray, ObjectPredicator* pred) = 0;
    // intersectLine for each segment from origin to origin + rays[i]: the
    // object hit first into hits[i], null for none.
    virtual void intersectLinesFrom(const Pos3& origin, std::span<const Vec3> rays, ObjectPredicator* pred,
                                    std::span<IObject*> hits) = 0;
    // Whether any collision mesh blocks the segment, at the given collision
    // level of detail when one is given.
    virtual bool raycast(const Pos3& origin, const Vec3& ray, ObjectPredicator* include, ObjectPredicator* stop,
                         const u32* collisionLevel) = 0;
    // Objects as spheres that block the segment at random; a larger pass
    // factor lets the line through more often.
    virtual bool intersectLineWithSpheres(IObject*& hit, Vec3& point, Vec3& normal, int& unused, const Pos3& origin,
                                          const Vec3& ray, ObjectPredicator* include, ObjectPredicator* stop,
                                          float passFactor) = 0;

    // Delivers the message to the object after delay seconds of simulation.
    virtual void postMessage(IObject* object, TemplateMessage message, float delay) = 0;
    // Whether any message waits for the object (the code is not compared).
    virtual bool checkForMessage(IObject* object, TemplateMessage message) = 0;
    // Drops the object's waiting messages at the next purge.
    virtual void removeAllMessagesTo(IObject* object) = 0;

protected:
    ~IObjectManager() override = default;
};

class IObjectManagerForImpl : public IObjectManager {
public:
    virtual u32 getNewID() = 0;
    virtual void registerObject(IObject* object) = 0;
    virtual void unregisterObject(IObject* object) = 0;
    virtual void deleteAllRegisteredObjects() = 0;
    virtual void addObjectToNameHash(IObject* object) = 0;
    virtual void removeObjectFromNameHash(IObject* object) = 0;
    virtual void addObjectToUpdate(IObject* object) = 0;
    virtual void removeObjectFromUpdate(IObject* object) = 0;
    virtual void addObjectToGrid(IObject* object) = 0;
    virtual void addAlwaysVisibleObject(IObject* object) = 0;
    virtual void removeAlwaysVisibleObject(IObject* object) = 0;
    virtual void updateObjectInGrid(IObject* object) = 0;
    virtual void removeObjectFromGrid(IObject* object) = 0;
    virtual void addObjectToTweaking(IObject* object) = 0;
    virtual void removeObjectFromTweaking(IObject* object) = 0;
    virtual void destroyObject(IObject* object) = 0;
    virtual void addDynamicObject(IObject* object) = 0;
    virtual void removeDynamicObject(IObject* object) = 0;
    virtual void* getObjectGrid() = 0;

protected:
    ~IObjectManagerForImpl() override = default;
};

// The process-wide manager (null until the world module creates it). Objects
// bind to the manager that is here when they are constructed.
extern IObjectManager*& objectManager;

} // namespace kelv::sarn::world
