#pragma once
// The portal manager as objects reach it: objects that pass portals and
// objects whose meshes hold sectors register here on AI levels.
#include <vector>

#include "base/IBase.h"
#include "base/math/Vector.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class IObject;

enum PortalEventType { PETEnterSector = 0, PETLeaveSector = 1 };
constexpr int c_portalEventTypes = 2;

// One crossing, lent to the subscribers for the length of the call.
class PortalEvent {
public:
    PortalEvent(PortalEventType type, IObject* passing, IObject* portal, u32 portalId)
        : m_type(type), m_passingObject(passing), m_portalObject(portal), m_portalId(portalId)
    {
    }
    virtual ~PortalEvent() = default;
    PortalEventType getType() const { return m_type; }
    IObject* getPassingObject() const { return m_passingObject; }
    IObject* getPortalObject() const { return m_portalObject; }
    u32 getPortalId() const { return m_portalId; }

private:
    PortalEventType m_type;
    IObject* m_passingObject;
    IObject* m_portalObject;
    u32 m_portalId;
};

// Owned by the subscriber; the manager keeps borrowed pointers.
class IPortalEventCallback {
public:
    virtual ~IPortalEventCallback() = default;
    virtual void handleEvent(PortalEvent* event) = 0;
};

class IPortalPassing : public IBase {
public:
    // The sector object the passing object is in, or null.
    virtual IObject* getSector() = 0;
    virtual void setSector(IObject* sector) = 0;
    // The tracked point, in the object's own space.
    virtual const Vec3& getPortalPassingCoordinate() = 0;
};

class ISector : public IBase {
public:
    // Appends the passing objects inside, in ascending pointer order.
    virtual void getObjects(std::vector<IObject*>& list) = 0;
    virtual void addObject(IObject* object) = 0;
    virtual void removeObject(IObject* object) = 0;
};

class IPortalManager : public IBase {
public:
    virtual void registerPortalPassingObject(IObject* object, const Vec3& reference) = 0;
    virtual void unRegisterPortalPassingObject(IObject* object) = 0;
    virtual void registerSectorObject(IObject* object) = 0;
    virtual void unRegisterSectorObject(IObject* object) = 0;
    virtual void subscribeGlobalEvents(PortalEventType type, IPortalEventCallback* callback) = 0;
    virtual void unSubscribeGlobalEvents(PortalEventType type, IPortalEventCallback* callback) = 0;
    // False when the object is not a passing object.
    virtual bool subscribePortalPassingObjectEvents(PortalEventType type, IObject* object,
                                                    IPortalEventCallback* callback) = 0;
    virtual bool unSubscribePortalPassingObjectEvents(PortalEventType type, IObject* object,
                                                      IPortalEventCallback* callback) = 0;
    // False when the object is not a sector object.
    virtual bool subscribeSectorEvents(PortalEventType type, IObject* object, IPortalEventCallback* callback) = 0;
    virtual bool unSubscribeSectorEvents(PortalEventType type, IObject* object, IPortalEventCallback* callback) = 0;
    // Finds the portals crossed since the last update and raises the events.
    virtual void update(float step) = 0;
    virtual void renderStats() = 0;
};

// Null until the portal module creates it.
inline IPortalManager* portalManager = nullptr;

} // namespace kelv::sarn::world
