#pragma once
// The object manager: registry and ids, name hash, update set with deferred
// removals, destroy lists, game-object registries, the manager's camera, and
// the grid of four cullers with its queries (ObjectManagerGrid.cpp), the
// segment queries (ObjectManagerLines.cpp) and the delayed messages
// (ObjectManagerMessages.cpp).
#include <initializer_list>
#include <list>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/Component.h"
#include "base/Hash.h"
#include "io/Services.h"
#include "world/ICuller.h"
#include "world/IObjectManager.h"

namespace kelv::sarn::world {

class ObjectManager
    : public Component<Bases<IObjectManagerForImpl>,
                       Answers<Itf<IObjectManager, IID_IObjectManager>, Itf<IObjectManagerForImpl, IID_IObjectManagerForImpl>>> {
public:
    // The terrain and the AI are the context's; it must outlive the manager.
    explicit ObjectManager(const io::Services& services = io::Services::process());
    ~ObjectManager() override;

    void initGrid(const Vec2& min, const Vec2& max, int unused, const Vec3& unused2) override;
    IObject* getObjectFromNameHash(const std::string& name) override;
    void updateObjects(float step, UpdateFreqencyType type, u32 argument) override;
    void handleFrameUpdates(float frameTime) override;
    void updateTweakingObjects() override {}
    IObject* getObjectFromGrid(u32 id) override;
    IObject* getObjectFromNoCollisionGrid(u32 id) override;
    const ObjectMap& getAllObjectsFromGrid() override { return m_gridObjects; }
    const ObjectMap& getAllNoCollisionObjectsFromGrid() override { return m_noCollisionGridObjects; }
    void getObjectsFromGrid(const Pos3& centre, float radius, ObjectList& out, ObjectPredicator* pred) override;
    void appendGetObjectsFromGrid(const Pos3& centre, float radius, ObjectList& out, ObjectPredicator* pred) override;
    void clearGetObjectsFromGrid() override;
    void getObjectsFromGrid(const Frustum& frustum, ObjectList& out, ObjectPredicator* pred, bool exact,
                            float unused) override;
    void getNoCollisionObjectsFromGrid(const Frustum& frustum, ObjectList& out, ObjectPredicator* pred, bool exact,
                                       float unused) override;
    void getObjectsFromGrid(const Pos3& origin, const Vec3& ray, ObjectList& out, ObjectPredicator* pred,
                            bool exact) override;
    void getAlwaysVisibleObjects(ObjectList&) override {}
    IObject* getActiveObject() override { return m_activeObject; }
    void setActiveObject(IObject* object) override { m_activeObject = object; }
    void destroyObjects() override;
    void refreshGridObject(IObject* object) override;
    void updateObjectsInGrid() override;
    IObject* getCamera() override;
    ObjectList& getObjectTempVector() override;
    int addControlPoint(IObject* object) override;
    ObjectList& getControlPointVector() override { return m_controlPoints; }
    void removeControlPoint(IObject* object) override { std::erase(m_controlPoints, object); }
    void addFlag(IObject* object) override { m_flagObjects.push_back(object); }
    ObjectList& getFlagVector() override { return m_flagObjects; }
    void addPco(IObject* object) override { m_pcos.emplace(object->m_id, object); }
    const ObjectMap& getPcoMap() override { return m_pcos; }
    void removePco(IObject* object) override { m_pcos.erase(object->m_id); }
    void addProjectile(IObject* object) override { m_projectiles.emplace(object->m_id, object); }
    const ObjectMap& getProjectileMap() override { return m_projectiles; }
    void removeProjectile(IObject* object) override { m_projectiles.erase(object->m_id); }
    int addObjectSpawner(IObject* object) override;
    const ObjectMap& getObjectSpawnerMap() override { return m_objectSpawners; }
    void removeObjectSpawner(IObject* object) override { m_objectSpawners.erase(object->m_id); }
    int addSupplyDepot(IObject* object) override;
    const ObjectMap& getSupplyDepotMap() override { return m_supplyDepots; }
    IObject* getObjectSpawner(int id) override;
    void removeSupplyDepot(IObject* object) override { m_supplyDepots.erase(object->m_id); }
    void addObjectToPreCache(const IObjectTemplate* t) override { m_preCacheTemplates.push_back(t); }
    const std::vector<const IObjectTemplate*>& getObjectToPreCacheList() override { return m_preCacheTemplates; }
    const ObjectMap& getAllRegisteredObjects() override { return m_registeredObjects; }
    bool intersectLine(IObject*& hit, Vec3& point, Vec3& normal, int& unused, const Pos3& origin, const Vec3& ray,
                       ObjectPredicator* pred) override;
    void intersectLinesFrom(const Pos3& origin, std::span<const Vec3> rays, ObjectPredicator* pred,
                            std::span<IObject*> hits) override;
    bool raycast(const Pos3& origin, const Vec3& ray, ObjectPredicator* include, ObjectPredicator* stop,
                 const u32* collisionLevel) override;
    bool intersectLineWithSpheres(IObject*& hit, Vec3& point, Vec3& normal, int& unused, const Pos3& origin,
                                  const Vec3& ray, ObjectPredicator* include, ObjectPredicator* stop,
                                  float passFactor) override;
    void postMessage(IObject* object, TemplateMessage message, float delay) override;
    bool checkForMessage(IObject* object, TemplateMessage message) override;
    void removeAllMessagesTo(IObject* object) override;
    // Marks the object, its descendants and its later siblings (with theirs)
    // for the next purge.
    void removeAllMessagesToRec(IObject* object);
    // Five points ahead of origin, fanned about the vertical axis.
    static void getSamplePoints(const Vec3& direction, const Pos3& origin, float length, std::vector<Vec3>& points);

    u32 getNewID() override { return ++m_lastId; }
    void registerObject(IObject* object) override { m_registeredObjects[object->m_id] = object; }
    void unregisterObject(IObject* object) override;
    void deleteAllRegisteredObjects() override;
    void addObjectToNameHash(IObject* object) override;
    void removeObjectFromNameHash(IObject* object) override;
    void addObjectToUpdate(IObject* object) override
    {
        m_updateSet[object->m_id] = object;
        ++m_updateSetVersion;
    }
    void removeObjectFromUpdate(IObject* object) override;
    void addObjectToGrid(IObject* object) override;
    void addAlwaysVisibleObject(IObject*) override {}
    void removeAlwaysVisibleObject(IObject*) override {}
    void updateObjectInGrid(IObject*) override {}
    void removeObjectFromGrid(IObject* object) override;
    void addObjectToTweaking(IObject*) override {}
    void removeObjectFromTweaking(IObject*) override {}
    void destroyObject(IObject* object) override;
    void addDynamicObject(IObject* object) override;
    void removeDynamicObject(IObject*) override {}
    void* getObjectGrid() override { return nullptr; }

    // Lights every static root from the terrain under it.
    void refreshTerrainSampling();

    // Whether the static cullers still take new entries (before the first refresh).
    bool isStaticCullerOptimized() const { return m_staticCullerOptimized; }

protected:
    // intersectLinesFrom as one intersectLine a segment.
    void intersectLinesOneByOne(const Pos3& origin, std::span<const Vec3> rays, ObjectPredicator* pred,
                                std::span<IObject*> hits);

private:
    using NameHash = Hash<std::string, IObject*, StringHashNoCaseHashFunc, NoCaseStringEqual>;

    template <class Visit>
    void walkUpdateSet(Visit&& visit);
    void eraseFromUpdate(u32 id);
    // Objects gone while a list may still hold them: their entries are passed
    // over, so that a death costs no walk of the list. When an address comes
    // back into a list, its old entries are cleared first, so the new object
    // at it inherits none.
    using GoneObjects = std::unordered_set<IObject*>;
    static bool isGone(const GoneObjects& gone, IObject* object)
    {
        return !gone.empty() && gone.count(object) != 0;
    }
    static void takeBackAddress(GoneObjects& gone, IObject* object, std::initializer_list<ObjectList*> lists);
    static void eraseInOrder(ObjectMap& map, ObjectMap::iterator& next, u32 id)
    {
        const auto it = next != map.end() && next->first == id ? next : map.find(id);
        if (it != map.end())
            next = map.erase(it);
    }
    static void clearInOrder(ObjectMap& map, ObjectMap::iterator& next)
    {
        map.clear();
        next = map.end();
    }
    struct Message {
        float time;
        IPlayerObject* receiver;
        TemplateMessage message;
    };

    // The delayed-message queue's two points in the step: the purge of
    // marked receivers before destruction, the delivery of due messages
    // after it.
    void destroyMessages();
    void checkMessages(float step);
    // Fills m_distanceList from the collision cullers; false when empty.
    bool gatherLineCandidates(const Pos3& origin, const Vec3& ray);
    // intersectLine's search of the filled m_distanceList.
    bool nearestOnLine(IObject*& hit, Vec3& point, Vec3& normal, const Pos3& origin, const Vec3& ray, float length,
                       ObjectPredicator* pred);
    void addObjectToCuller(IObject* object);
    void updateObjectInCuller(IObject* object);
    void removeObjectFromCuller(IObject* object);
    ICuller* cullerOf(const IObject* object) const;
    void placeInCuller(IObject* object);
    void getObjectsFromGridInternal(bool collision, const Frustum& frustum, ObjectList& out, ObjectPredicator* pred,
                                    bool exact);
    void sphereQuery(const Pos3& centre, float radius, ObjectList& out, ObjectPredicator* pred, bool append);

    ICuller* m_dynamicCuller = nullptr;
    bool m_staticCullerOptimized = false;
    ICuller* m_staticCuller = nullptr;
    ICuller* m_noCollisionStaticCuller = nullptr;
    ICuller* m_noCollisionDynamicCuller = nullptr;
    IObject* m_activeObject = nullptr;
    NameHash m_nameHash{3011};
    bool m_updating = false;
    ObjectList m_pendingUpdateRemovals;
    ObjectMap m_updateSet;
    // The update set in id order, side by side, made again when the set has
    // changed: the walks of every frame and step read it, not the tree.
    struct UpdateEntry {
        u32 id;
        IObject* object;
    };
    std::vector<UpdateEntry> m_updateOrder;
    std::uint64_t m_updateSetVersion = 0;
    std::uint64_t m_updateOrderVersion = ~std::uint64_t{0};
    int m_updateWalks = 0; // walks under way; one started inside another walks the tree
    ObjectMap m_gridObjects;
    ObjectMap m_gridPhysicsObjects;
    ObjectMap m_noCollisionGridObjects;
    // The two grids' objects by id, for the lookups of every frame; they
    // hold what the grids hold, which keep the order.
    std::unordered_map<u32, IObject*> m_gridIndex;
    std::unordered_map<u32, IObject*> m_noCollisionGridIndex;
    ObjectMap m_noCollisionGridPhysicsObjects;
    CullerDirectionList m_distanceList;
    // The dynamic objects near a batch of segments, found once for all of them.
    CullerValueList m_batchObjects;
    ObjectList m_gridRefreshList;
    GoneObjects m_goneFromGridRefresh; // emptied with the refresh list
    ObjectMap m_registeredObjects;
    ObjectList m_destroyLists[2];
    GoneObjects m_goneFromDestroy; // emptied when both destroy lists are
    int m_destroyListIndex = 0;
    ObjectList m_tempObjects;
    std::vector<IObject*> m_childStack;
    u32 m_lastId = 0;
    IObject* m_camera = nullptr;
    ObjectList m_controlPoints;
    ObjectList m_flagObjects;
    ObjectMap m_objectSpawners;
    ObjectMap m_supplyDepots;
    ObjectMap m_pcos;
    ObjectMap m_projectiles;
    std::vector<const IObjectTemplate*> m_preCacheTemplates;
    // Scratch lists of the frustum query.
    CullerValueList m_objectVec;
    const io::Services& m_services;
    CullerValueList m_notCompletelyInsideObjects;
    CullerValueList m_cullerResults;
    float m_messageClock = 0.0f;
    std::list<Message> m_messages; // ascending time, posting order among equals
    ObjectList m_purgeReceivers;
    // Where each map's next erase looks first: the entry after the one erased
    // last. A world's deletion erases ids in ascending order, and so finds
    // each without a search. Every erase from these maps goes through
    // eraseInOrder, and every clear resets its hint, so none is left dangling.
    ObjectMap::iterator m_registeredNext = m_registeredObjects.end();
    ObjectMap::iterator m_updateNext = m_updateSet.end();
    ObjectMap::iterator m_gridNext = m_gridObjects.end();
    ObjectMap::iterator m_gridPhysicsNext = m_gridPhysicsObjects.end();
    ObjectMap::iterator m_noCollisionGridNext = m_noCollisionGridObjects.end();
    ObjectMap::iterator m_noCollisionGridPhysicsNext = m_noCollisionGridPhysicsObjects.end();
};

} // namespace kelv::sarn::world
