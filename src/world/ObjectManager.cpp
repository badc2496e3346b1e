#include "world/ObjectManager.h"

#include <algorithm>

#include "base/ClassManager.h"
#include "base/Debug.h"
#include "world/ITerrain.h"
#include "world/ILodObject.h"
#include "world/IGeometry.h"
#include "io/Services.h"
#include "net/NetworkManager.h"
#include "world/ObjectUtils.h"
#include "world/IObjectTemplate.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::world {

constinit IObjectManager*& objectManager = io::Services::s_process.objectManager;

namespace {

// Whichever way an object goes, its descriptors leave the network manager
// while it is whole: replication would read its networkables after it is
// gone. The game's own removal has taken them already.
void leaveReplication(IObject* object)
{
    io::NetworkManager* network = io::networkManager;
    if (network == nullptr || object->m_networkable == nullptr)
        return;
    const u32 id = object->m_networkable->getNetworkableId();
    if (id == 0 || id > 0xFFFFu)
        return;
    const auto key = static_cast<std::uint16_t>(id);
    if (network->getObject(key) == object)
        network->removeObject(key);
}

ICuller* createCuller(u32 classId, const char* failure)
{
    IBase* culler = classManager.createInstance(classId, IID_ICuller, nullptr);
    if (culler == nullptr)
        Debug(c_DTError) << failure;
    return static_cast<ICuller*>(culler);
}

} // namespace

ObjectManager::ObjectManager(const io::Services& services) : m_services(services)
{
    m_staticCuller = createCuller(CID_BinTreeCuller, "can't create static culler");
    m_dynamicCuller = createCuller(CID_QuadTreeCuller, "can't create dynamic culler");
    m_noCollisionStaticCuller = createCuller(CID_BinTreeCuller, "can't create noCollisionCuller culler");
    m_noCollisionDynamicCuller = createCuller(CID_QuadTreeCuller, "can't create dynamic culler");
    m_gridRefreshList.reserve(512);
    m_pendingUpdateRemovals.reserve(64);
    m_distanceList.reserve(128);
    m_purgeReceivers.reserve(128);
}

ObjectManager::~ObjectManager()
{
    deleteAllRegisteredObjects();
    for (ICuller* culler : {m_staticCuller, m_dynamicCuller, m_noCollisionStaticCuller, m_noCollisionDynamicCuller})
        if (culler)
            culler->release();
    if (objectManager == this)
        objectManager = nullptr;
}

void ObjectManager::unregisterObject(IObject* object)
{
    if (!m_gridRefreshList.empty())
        m_goneFromGridRefresh.insert(object);
    // A dying object must not be destroyed again from a list it is still in.
    if (!m_destroyLists[0].empty() || !m_destroyLists[1].empty())
        m_goneFromDestroy.insert(object);
    eraseInOrder(m_registeredObjects, m_registeredNext, object->m_id);
    // A round in flight leaves the projectile list however it goes: deleting
    // the world destroys it without its own destroy().
    if (auto it = m_projectiles.find(object->m_id); it != m_projectiles.end() && it->second == object)
        m_projectiles.erase(it);
    // Whatever way an object goes, no message may outlive it.
    if (!m_messages.empty())
        m_messages.remove_if([object](const Message& m) { return m.receiver == object; });
    m_purgeReceivers.erase(std::remove(m_purgeReceivers.begin(), m_purgeReceivers.end(), object),
                           m_purgeReceivers.end());
    if (m_activeObject == object)
        m_activeObject = nullptr;
    if (m_camera == object)
        m_camera = nullptr;
}

void ObjectManager::takeBackAddress(GoneObjects& gone, IObject* object, std::initializer_list<ObjectList*> lists)
{
    if (gone.empty() || gone.erase(object) == 0)
        return;
    for (ObjectList* list : lists)
        std::replace(list->begin(), list->end(), object, static_cast<IObject*>(nullptr));
}

void ObjectManager::addObjectToNameHash(IObject* object)
{
    const std::string& name = object->getName();
    if (!m_nameHash.exists(name))
        m_nameHash.insert(name, object);
}

void ObjectManager::removeObjectFromNameHash(IObject* object)
{
    // Only the entry that holds this object goes: a duplicate name never
    // erases the other object's entry.
    IObject* holder = nullptr;
    if (m_nameHash.get(object->getName(), holder) && holder == object)
        m_nameHash.remove(object->getName());
}

IObject* ObjectManager::getObjectFromNameHash(const std::string& name)
{
    IObject* object = nullptr;
    m_nameHash.get(name, object);
    return object;
}

void ObjectManager::removeObjectFromUpdate(IObject* object)
{
    if (m_updating)
        m_pendingUpdateRemovals.push_back(object);
    else
        eraseFromUpdate(object->m_id);
}

void ObjectManager::eraseFromUpdate(u32 id)
{
    eraseInOrder(m_updateSet, m_updateNext, id);
    ++m_updateSetVersion;
}

template <class Visit>
void ObjectManager::walkUpdateSet(Visit&& visit)
{
    m_updating = true;
    const auto walkTree = [&](ObjectMap::iterator it) {
        while (it != m_updateSet.end()) {
            IObject* object = it->second;
            ++it;
            if (!(object->m_flags & OFDisabled))
                visit(object);
        }
    };
    ++m_updateWalks;
    if (m_updateWalks > 1)
        walkTree(m_updateSet.begin());
    else if (m_updateOrderVersion != m_updateSetVersion) {
        m_updateOrder.clear();
        for (const auto& [id, object] : m_updateSet)
            m_updateOrder.push_back({id, object});
        m_updateOrderVersion = m_updateSetVersion;
    }
    // Removals wait for the end of the walk; an object added during it is
    // met as the tree's walk meets it: when its id lies past the entry the
    // walk goes to next. From such a change on, the walk goes on in the tree.
    // Only the outermost walk remakes the list, so a visit changes neither
    // it nor its version: both are read once.
    const std::size_t count = m_updateWalks > 1 ? 0 : m_updateOrder.size();
    const UpdateEntry* order = m_updateOrder.data();
    const std::uint64_t orderVersion = m_updateOrderVersion;
    for (std::size_t i = 0; i < count; ++i) {
        IObject* object = order[i].object;
        if (!(object->m_flags & OFDisabled))
            visit(object);
        if (m_updateSetVersion != orderVersion) {
            // At or past the next entry: a walk inside a visit may have
            // ended and carried out its removals, that one's among them.
            if (i + 1 < count)
                walkTree(m_updateSet.lower_bound(order[i + 1].id));
            break;
        }
    }
    --m_updateWalks;
    m_updating = false;
    for (IObject* object : m_pendingUpdateRemovals)
        eraseFromUpdate(object->m_id);
    m_pendingUpdateRemovals.clear();
}

void ObjectManager::updateObjects(float step, UpdateFreqencyType type, u32 argument)
{
    walkUpdateSet([&](IObject* object) {
        if (object->getUpdateFrequencyType() == type)
            object->handleUpdate(step, argument);
    });
    destroyMessages();
    destroyObjects();
    checkMessages(step);
}

void ObjectManager::handleFrameUpdates(float frameTime)
{
    walkUpdateSet([&](IObject* object) {
        if (object->m_flags & OFFrameUpdate)
            object->handleFrameUpdate(frameTime);
    });
}

void ObjectManager::destroyObject(IObject* object)
{
    leaveReplication(object);
    takeBackAddress(m_goneFromDestroy, object, {&m_destroyLists[0], &m_destroyLists[1]});
    m_destroyLists[m_destroyListIndex].push_back(object);
    removeAllMessagesToRec(object);
}

void ObjectManager::destroyObjects()
{
    // Destruction may queue more objects: they go to the other list and are
    // worked off by the next round.
    while (!m_destroyLists[m_destroyListIndex].empty()) {
        ObjectList& list = m_destroyLists[m_destroyListIndex];
        m_destroyListIndex = (m_destroyListIndex + 1) % 2;
        for (std::size_t i = 0; i < list.size(); ++i) {
            IObject* object = list[i];
            if (object == nullptr || isGone(m_goneFromDestroy, object) || !(object->m_flags & OFAlive))
                continue;
            if (object == m_activeObject)
                m_activeObject = nullptr;
            object->immediateDestroy();
        }
        list.clear();
    }
    if (m_destroyLists[0].empty() && m_destroyLists[1].empty())
        m_goneFromDestroy.clear();
}

void ObjectManager::deleteAllRegisteredObjects()
{
    m_flagObjects.clear();
    m_controlPoints.clear();
    // Nothing queued survives the world; the clock runs on.
    m_messages.clear();
    m_purgeReceivers.clear();
    destroyObjects();
    // Copies: detaching and destroying change the registry under the walk.
    ObjectList all;
    for (auto& [id, object] : m_registeredObjects)
        all.push_back(object);
    for (IObject* object : all)
        if (m_registeredObjects.count(object->m_id) && object->m_parent)
            object->m_parent->removeChild(object);
    all.clear();
    for (auto& [id, object] : m_registeredObjects) {
        if (object->m_parent)
            Debug(c_DTError) << "should not hold any non root parents here";
        all.push_back(object);
        // The cullers are emptied whole below; one removal each would walk their trees.
        object->m_cullerHandle = 0;
        object->updateFlags(0, OFInCuller);
    }
    for (ICuller* culler : {m_staticCuller, m_dynamicCuller, m_noCollisionStaticCuller, m_noCollisionDynamicCuller})
        if (culler)
            culler->clear();
    for (IObject* object : all)
        if (auto it = m_registeredObjects.find(object->m_id); it != m_registeredObjects.end() && it->second == object)
            object->immediateDestroy();
    m_nameHash.clear();
    clearInOrder(m_gridObjects, m_gridNext);
    m_gridIndex.clear();
    clearInOrder(m_gridPhysicsObjects, m_gridPhysicsNext);
    clearInOrder(m_noCollisionGridObjects, m_noCollisionGridNext);
    m_noCollisionGridIndex.clear();
    clearInOrder(m_noCollisionGridPhysicsObjects, m_noCollisionGridPhysicsNext);
    clearInOrder(m_updateSet, m_updateNext);
    ++m_updateSetVersion;
    m_gridRefreshList.clear();
    m_goneFromGridRefresh.clear();
    if (m_destroyLists[0].empty() && m_destroyLists[1].empty())
        m_goneFromDestroy.clear();
    m_lastId = 0;
    m_camera = nullptr;
    m_activeObject = nullptr;
}

ObjectList& ObjectManager::getObjectTempVector()
{
    m_tempObjects.clear();
    return m_tempObjects;
}

int ObjectManager::addControlPoint(IObject* object)
{
    m_controlPoints.push_back(object);
    return static_cast<int>(m_controlPoints.size()) - 1;
}

int ObjectManager::addObjectSpawner(IObject* object)
{
    m_objectSpawners.emplace(object->m_id, object);
    return static_cast<int>(m_objectSpawners.size()) - 1;
}

int ObjectManager::addSupplyDepot(IObject* object)
{
    m_supplyDepots.emplace(object->m_id, object);
    return static_cast<int>(m_supplyDepots.size()) - 1;
}

IObject* ObjectManager::getObjectSpawner(int id)
{
    auto it = m_objectSpawners.find(static_cast<u32>(id));
    return it == m_objectSpawners.end() ? nullptr : it->second;
}

void ObjectManager::addDynamicObject(IObject*)
{
    Debug(c_DTError) << "Do not use addDynamicObject()";
}

IObject* ObjectManager::getCamera()
{
    if (m_camera)
        return m_camera;
    IObjectTemplateManager* templates = objectTemplateManager;
    if (templates == nullptr) {
        Debug(c_DTError) << "can't create camera object template!";
        return nullptr;
    }
    // The template survives a world unload: reuse it, and leave the scripts'
    // active template as it was.
    IObjectTemplate* camera = templates->getTemplate("ObjectManagerCamera");
    if (camera == nullptr) {
        IObjectTemplate* active = templates->getActiveObjectTemplate();
        camera = templates->createTemplate("Camera", "ObjectManagerCamera");
        templates->setActiveObjectTemplate(active);
    }
    if (camera == nullptr) {
        Debug(c_DTError) << "can't create camera object template!";
        return nullptr;
    }
    IObject* object = camera->createObject();
    if (object == nullptr) {
        Debug(c_DTError) << "can't create camera object!";
        return nullptr;
    }
    object->updateFlags(0, OFInGrid);
    object->init();
    object->setName("Camera");
    m_camera = object;
    return object;
}

namespace {

// Lights the object and its descendants, pre-order: small static geometry
// from the terrain under it, anything larger than the terrain's shadow box
// at full light.
void relight(collision::ITerrain& terrain, IObject* object)
{
    std::vector<IObject*> pending{object};
    while (!pending.empty()) {
        IObject* o = pending.back();
        pending.pop_back();
        if (geom::IGeometry* geometry = o->m_geometry) {
            const LocalBoundingBox& box = geometry->getBoundingBox();
            const Vec3 extent = box.m_max - box.m_min;
            const Vec3 limit = terrain.getShadowStaticObjectsCullBox();
            const bool small = !(extent.x > limit.x || extent.y > limit.y || extent.z > limit.z);
            Vec3 position = o->getAbsoluteTransformation().getTranslation();
            geometry->setIntensity(small ? terrain.getIntensity(position) : 255.0f, -1.0f);
        }
        const std::size_t mark = pending.size();
        for (IObject* c = o->getChild(); c; c = c->m_nextSibling)
            pending.push_back(c);
        std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(mark), pending.end());
    }
}

} // namespace

void ObjectManager::refreshTerrainSampling()
{
    collision::ITerrain* terrain = m_services.terrain;
    if (terrain == nullptr || m_registeredObjects.empty())
        return;
    for (auto& [id, object] : m_registeredObjects) {
        if (!(object->m_flags & OFRoot) || (object->m_flags & OFPhysics))
            continue;
        IObject* found = internalFindFirstChildOfCID(object->getChild(), CID_LodObjectTemplate,
                                                     CID_PlayerControlObjectTemplate);
        auto* lod = found ? static_cast<ILodObject*>(found->queryInterface(IID_ILodObject)) : nullptr;
        if (lod == nullptr) {
            relight(*terrain, object);
            continue;
        }
        for (IObject* level : lod->getLodChilds())
            relight(*terrain, level);
    }
}

} // namespace kelv::sarn::world
