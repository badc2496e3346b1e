#pragma once
// Follows every passing object's tracked point from step to step, finds the
// sector portals it crossed, keeps sector membership and raises enter and
// leave events. Changes asked for by event handlers while an update runs are
// queued and applied once the update is over.
#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "base/Component.h"
#include "world/ObjectPredicator.h"
#include "world/portal/IPortalManager.h"

namespace kelv::sarn::world {

// Subscribers of one event type each, called in ascending pointer order.
class PortalSubscribers {
public:
    void subscribe(PortalEventType type, IPortalEventCallback* callback);
    void unSubscribe(PortalEventType type, IPortalEventCallback* callback);
    void broadcastEvent(PortalEvent* event);

private:
    std::array<std::set<IPortalEventCallback*>, c_portalEventTypes> m_callbacks;
};

class PortalPassing : public Component<Bases<IPortalPassing>, Answers<Itf<IPortalPassing, IID_IPortalPassing>>>,
                      public PortalSubscribers {
public:
    PortalPassing(const Vec3& coordinate, IObject* sector) : m_coordinate(coordinate), m_sector(sector) {}
    IObject* getSector() override { return m_sector; }
    void setSector(IObject* sector) override { m_sector = sector; }
    const Vec3& getPortalPassingCoordinate() override { return m_coordinate; }

private:
    Vec3 m_coordinate;
    IObject* m_sector;
};

class Sector : public Component<Bases<ISector>, Answers<Itf<ISector, IID_ISector>>>, public PortalSubscribers {
public:
    void getObjects(std::vector<IObject*>& list) override { list.insert(list.end(), m_objects.begin(), m_objects.end()); }
    void addObject(IObject* object) override { m_objects.insert(object); }
    void removeObject(IObject* object) override { m_objects.erase(object); }

private:
    std::set<IObject*> m_objects;
};

// Accepts the objects that carry a sector.
class PortalObjectsPred : public ObjectPredicator {
public:
    bool predicate(IObject* object) override;
    u32 getFlags() override;
    bool performCulling(IObject*) override { return true; }
};

class PortalManager : public Component<Bases<IPortalManager>, Answers<Itf<IPortalManager, IID_IPortalManager>>> {
public:
    struct PassingObjectData {
        Vec3 lastPosition;
        PortalPassing* passing = nullptr;
    };
    struct PortalCollision {
        u32 portalId = 0;
        Vec3 normal;
        Vec3 position;
        IObject* sectorObject = nullptr;
        ISector* sector = nullptr;
        float distance = 0.0f;
    };

    PortalManager() = default;
    ~PortalManager() override;
    PortalManager(const PortalManager&) = delete;
    PortalManager& operator=(const PortalManager&) = delete;

    void registerPortalPassingObject(IObject* object, const Vec3& reference) override;
    void unRegisterPortalPassingObject(IObject* object) override;
    void registerSectorObject(IObject* object) override;
    void unRegisterSectorObject(IObject* object) override;
    void subscribeGlobalEvents(PortalEventType type, IPortalEventCallback* callback) override;
    void unSubscribeGlobalEvents(PortalEventType type, IPortalEventCallback* callback) override;
    bool subscribePortalPassingObjectEvents(PortalEventType type, IObject* object,
                                            IPortalEventCallback* callback) override;
    bool unSubscribePortalPassingObjectEvents(PortalEventType type, IObject* object,
                                              IPortalEventCallback* callback) override;
    bool subscribeSectorEvents(PortalEventType type, IObject* object, IPortalEventCallback* callback) override;
    bool unSubscribeSectorEvents(PortalEventType type, IObject* object, IPortalEventCallback* callback) override;
    void update(float step) override;
    void renderStats() override {}

    void setShowStats(bool on) { m_showStats = on; }
    bool getShowStats() const { return m_showStats; }
    void setDebugLevel(int level) { m_debugLevel = level; }
    int getDebugLevel() const { return m_debugLevel; }

    // The first crossing of the sector object's portals between from and to,
    // appended to the list; null when there is none.
    PortalCollision* checkAddPortalCollision(std::vector<PortalCollision>& list, IObject* sectorObject,
                                             const Vec3& from, const Vec3& to, bool forward);

private:
    // Runs the change now, or after the update when one is running.
    void apply(std::function<void()> change);
    void updateObject(IObject* object, PassingObjectData& record);
    void broadcastEvent(PortalEvent* event, Sector* sector, PortalPassing* passing);
    // Whether the object is (or, once queued changes apply, will be) one of
    // the manager's passing or sector objects.
    bool willBePassing(IObject* object) const;
    bool willBeSector(IObject* object) const;

    std::map<IObject*, PassingObjectData> m_portalMap;
    bool m_updating = false;
    std::map<IObject*, Sector*> m_sectorObjects;
    PortalSubscribers m_callbacks;
    bool m_showStats = false;
    int m_debugLevel = 0;
    std::vector<std::function<void()>> m_queued;
    std::map<IObject*, bool> m_pendingPassing;
    std::map<IObject*, bool> m_pendingSector;
};

} // namespace kelv::sarn::world
