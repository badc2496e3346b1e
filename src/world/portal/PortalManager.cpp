/*
 * Follows registered objects through portals and keeps track of the sector each is in. For each
 * object, update takes the stretch from its last position to the present one, collects the portals
 * hit on it, and turns each hit into a change of sector followed by an event. Events go to the
 * global subscribers first, then to those of the sector, then to those of the passing object.
 * Handlers may call back into the manager: their changes are queued until the pass is over, while
 * the pending maps let subscribe calls answer as if those changes were already made.
 */
#include "world/portal/PortalManager.h"

#include <algorithm>

#include "world/IGeometry.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/ObjectUtils.h"

namespace kelv::sarn::world {

namespace {

bool validType(PortalEventType type)
{
    return type == PETEnterSector || type == PETLeaveSector;
}

// A step past a crossing, so the next search does not find it again.
constexpr float c_pastPortal = 0.01f;

} // namespace

// The type is checked because it indexes m_callbacks, and null is refused because broadcastEvent
// calls each entry without a test.
void PortalSubscribers::subscribe(PortalEventType type, IPortalEventCallback* callback)
{
    if (validType(type) && callback)
        m_callbacks[static_cast<std::size_t>(type)].insert(callback);
}

void PortalSubscribers::unSubscribe(PortalEventType type, IPortalEventCallback* callback)
{
    if (validType(type))
        m_callbacks[static_cast<std::size_t>(type)].erase(callback);
}

void PortalSubscribers::broadcastEvent(PortalEvent* event)
{
    // A handler must not change this set during the loop. PortalManager ensures that by queuing
    // subscriptions made while it updates.
    for (IPortalEventCallback* callback : m_callbacks[static_cast<std::size_t>(event->getType())])
        callback->handleEvent(event);
}

bool PortalObjectsPred::predicate(IObject* object)
{
    return object->queryComponent(IID_ISector, IID_ISector) != nullptr;
}

u32 PortalObjectsPred::getFlags()
{
    return OFRoot;
}

PortalManager::~PortalManager()
{
    // Components still attached stay with their objects; only our own
    // references go.
    for (auto& [object, record] : m_portalMap)
        record.passing->release();
    for (auto& [object, sector] : m_sectorObjects)
        sector->release();
}

// Runs the change at once, or keeps it for the end of the running update. A queued change runs
// later than its caller, so it must capture by value and look its objects up again.
void PortalManager::apply(std::function<void()> change)
{
    if (m_updating)
        m_queued.push_back(std::move(change));
    else
        change();
}

// A pending entry outweighs the map. If a handler registers an object and subscribes to it
// straight away, the map does not hold it yet, but the pending true lets the subscription through.
bool PortalManager::willBePassing(IObject* object) const
{
    if (auto it = m_pendingPassing.find(object); it != m_pendingPassing.end())
        return it->second;
    return m_portalMap.count(object) != 0;
}

bool PortalManager::willBeSector(IObject* object) const
{
    if (auto it = m_pendingSector.find(object); it != m_pendingSector.end())
        return it->second;
    return m_sectorObjects.count(object) != 0;
}

void PortalManager::registerPortalPassingObject(IObject* object, const Vec3& reference)
{
    if (object == nullptr)
        return;
    if (m_updating)
        m_pendingPassing[object] = true;
    apply([this, object, reference] {
        // Registering again starts afresh with a new component and no sector. This body runs only
        // when m_updating is false, so the nested call takes effect at once and leaves the pending
        // map alone.
        unRegisterPortalPassingObject(object);
        auto* passing = new PortalPassing(reference, nullptr);
        object->setComponent(IID_IPortalPassing, passing);
        m_portalMap[object] = PassingObjectData{object->getAbsolutePosition(), passing};
    });
}

void PortalManager::unRegisterPortalPassingObject(IObject* object)
{
    if (m_updating)
        m_pendingPassing[object] = false;
    apply([this, object] {
        auto it = m_portalMap.find(object);
        if (it == m_portalMap.end())
            return;
        PortalPassing* passing = it->second.passing;
        // The sector is looked up by its object, so one that is no longer registered is passed
        // over. It has to forget the object before the passing component is released.
        if (IObject* current = passing->getSector())
            if (auto sector = m_sectorObjects.find(current); sector != m_sectorObjects.end())
                sector->second->removeObject(object);
        object->setComponent(IID_IPortalPassing, nullptr);
        passing->release();
        m_portalMap.erase(it);
    });
}

void PortalManager::registerSectorObject(IObject* object)
{
    if (object == nullptr)
        return;
    if (m_updating)
        m_pendingSector[object] = true;
    apply([this, object] {
        // As with passing objects, an earlier registration is undone first, which also puts the
        // objects inside it in no sector.
        unRegisterSectorObject(object);
        auto* sector = new Sector;
        object->setComponent(IID_ISector, sector);
        m_sectorObjects[object] = sector;
    });
}

void PortalManager::unRegisterSectorObject(IObject* object)
{
    if (m_updating)
        m_pendingSector[object] = false;
    apply([this, object] {
        auto it = m_sectorObjects.find(object);
        if (it == m_sectorObjects.end())
            return;
        // Objects inside leave with it: their next update searches afresh
        // instead of testing portals of an object that may be gone.
        for (auto& [passingObject, record] : m_portalMap)
            if (record.passing->getSector() == object)
                record.passing->setSector(nullptr);
        object->setComponent(IID_ISector, nullptr);
        it->second->release();
        m_sectorObjects.erase(it);
    });
}

void PortalManager::subscribeGlobalEvents(PortalEventType type, IPortalEventCallback* callback)
{
    apply([this, type, callback] { m_callbacks.subscribe(type, callback); });
}

void PortalManager::unSubscribeGlobalEvents(PortalEventType type, IPortalEventCallback* callback)
{
    apply([this, type, callback] { m_callbacks.unSubscribe(type, callback); });
}

bool PortalManager::subscribePortalPassingObjectEvents(PortalEventType type, IObject* object,
                                                       IPortalEventCallback* callback)
{
    // The answer reflects the state after the queued changes. The change itself searches the map
    // again, because a later request in the same pass may have unregistered the object by the time
    // it runs.
    if (!willBePassing(object))
        return false;
    apply([this, type, object, callback] {
        if (auto it = m_portalMap.find(object); it != m_portalMap.end())
            it->second.passing->subscribe(type, callback);
    });
    return true;
}

bool PortalManager::unSubscribePortalPassingObjectEvents(PortalEventType type, IObject* object,
                                                         IPortalEventCallback* callback)
{
    if (!willBePassing(object))
        return false;
    apply([this, type, object, callback] {
        if (auto it = m_portalMap.find(object); it != m_portalMap.end())
            it->second.passing->unSubscribe(type, callback);
    });
    return true;
}

bool PortalManager::subscribeSectorEvents(PortalEventType type, IObject* object, IPortalEventCallback* callback)
{
    if (!willBeSector(object))
        return false;
    apply([this, type, object, callback] {
        if (auto it = m_sectorObjects.find(object); it != m_sectorObjects.end())
            it->second->subscribe(type, callback);
    });
    return true;
}

bool PortalManager::unSubscribeSectorEvents(PortalEventType type, IObject* object, IPortalEventCallback* callback)
{
    if (!willBeSector(object))
        return false;
    apply([this, type, object, callback] {
        if (auto it = m_sectorObjects.find(object); it != m_sectorObjects.end())
            it->second->unSubscribe(type, callback);
    });
    return true;
}

// Appends the first portal hit between the two points and returns it, or null if there is no mesh,
// no collider, no registered sector or no hit. The pointer leads into the list, so the next hit
// appended may invalidate it.
PortalManager::PortalCollision* PortalManager::checkAddPortalCollision(std::vector<PortalCollision>& list,
                                                                       IObject* sectorObject, const Vec3& from,
                                                                       const Vec3& to, bool forward)
{
    geom::IPortalMesh* mesh = getPortalMesh(sectorObject, nullptr);
    if (mesh == nullptr)
        return nullptr;
    auto* collider = static_cast<geom::IPortalCollider*>(mesh->queryInterface(geom::IID_IPortalCollider));
    auto sector = m_sectorObjects.find(sectorObject);
    if (collider == nullptr || sector == m_sectorObjects.end())
        return nullptr;
    PortalCollision c;
    c.sectorObject = sectorObject;
    c.sector = sector->second;
    if (!collider->getFirstPortalIntersection(c.portalId, c.normal, c.position, c.distance,
                                              sectorObject->getAbsoluteTransformation(), from, to, forward))
        return nullptr;
    list.push_back(c);
    return &list.back();
}

void PortalManager::update(float)
{
    // While this is set, apply queues instead of running, so handlers cannot change m_portalMap
    // under the loop.
    m_updating = true;
    for (auto& [object, record] : m_portalMap)
        updateObject(object, record);
    m_updating = false;

    // Changes asked for by handlers, in the order they were asked.
    std::vector<std::function<void()>> queued;
    // The queue is emptied into a local list first. Since m_updating is already false, whatever
    // these changes call in turn runs directly and does not touch the list being walked.
    queued.swap(m_queued);
    m_pendingPassing.clear();
    m_pendingSector.clear();
    for (auto& change : queued)
        change();
}

void PortalManager::updateObject(IObject* object, PassingObjectData& record)
{
    PortalPassing* passing = record.passing;
    const Vec3 p = object->getAbsoluteTransformation().transformPoint(passing->getPortalPassingCoordinate());
    Vec3 last = record.lastPosition;
    Vec3 d = p - last;
    d.normalize();

    std::vector<PortalCollision> collisions;
    bool search = true;
    // An object in a sector is tested against that sector's portals first. Without a hit it is
    // still inside, and the grid search is skipped. With a hit the search goes on just past the
    // portal, so it can leave one sector and enter the next in the same update.
    if (IObject* current = passing->getSector()) {
        if (PortalCollision* c = checkAddPortalCollision(collisions, current, last, p, false))
            last = c->position + d * c_pastPortal;
        else
            search = false;
    }
    if (search && objectManager) {
        ObjectList candidates;
        PortalObjectsPred pred;
        objectManager->getObjectsFromGrid(record.lastPosition, p - last, candidates, &pred, false);
        for (IObject* candidate : candidates) {
            PortalCollision* c = checkAddPortalCollision(collisions, candidate, last, p, true);
            // Bounded: a collider that never moves past its hit cannot hang the step.
            for (std::size_t guard = 0; c && guard < 1024; ++guard) {
                // The next start is computed before the call, because appending to collisions may
                // move the element c points to. One candidate can thus give several hits, such as
                // a way in and a way out within one step.
                const Vec3 next = c->position + d * c_pastPortal;
                c = checkAddPortalCollision(collisions, candidate, next, p, true);
            }
        }
    }
    std::stable_sort(collisions.begin(), collisions.end(),
                     [](const PortalCollision& a, const PortalCollision& b) { return a.distance > b.distance; });

    for (const PortalCollision& c : collisions) {
        auto* sector = static_cast<Sector*>(c.sector);
        PortalEventType type;
        // Moving along the portal's normal means leaving, moving against it means entering. For d
        // = (1, 0, 0), the normal (1, 0, 0) gives 1 and a leave event, (-1, 0, 0) gives -1 and an
        // enter event; exactly 0 counts as leaving.
        if (dot(d, c.normal) >= 0.0f) {
            sector->removeObject(object);
            passing->setSector(nullptr);
            type = PETLeaveSector;
        } else {
            sector->addObject(object);
            passing->setSector(c.sectorObject);
            type = PETEnterSector;
        }
        // Raised after the sector and the passing object are changed, so a handler that asks
        // either of them sees the new state.
        PortalEvent event(type, object, c.sectorObject, c.portalId);
        broadcastEvent(&event, sector, passing);
    }
    // Stored even when nothing was hit, so the next stretch starts where this one ended and no
    // movement goes untested.
    record.lastPosition = p;
}

void PortalManager::broadcastEvent(PortalEvent* event, Sector* sector, PortalPassing* passing)
{
    m_callbacks.broadcastEvent(event);
    sector->broadcastEvent(event);
    passing->broadcastEvent(event);
}

} // namespace kelv::sarn::world
