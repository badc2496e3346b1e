#pragma once
// Networked things for the game server's object, join and scoping tests: a
// networkable that keeps its id, priority, owner and changed bits; an object
// that carries it; and a template that makes such objects, optionally as a
// vehicle of a category.
#include <memory>
#include <string>
#include <vector>

#include "game/IScopedNetworkable.h"
#include "net/INetworkable.h"
#include "support/WorldStubs.h"
#include "world/IPlayerControlObjectTemplate.h"

namespace vhtest::game {

using namespace kelv::sarn;

// The networkable needs a pointer to a thing while the thing holds a networkable by value, so one
// of them has to be declared ahead.
class Thing;

class ThingNetworkable : public io::INetworkable, public io::INetworkableObject, public kelv::vh::IScopedNetworkable {
public:
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    // Each cast selects the matching base, since the three interfaces lie at different addresses.
    // Other ids, IBase among them, give null.
    IBase* queryInterface(u32 iid) override
    {
        if (iid == io::IID_INetworkable)
            return static_cast<io::INetworkable*>(this);
        if (iid == io::IID_INetworkableObject)
            return static_cast<io::INetworkableObject*>(this);
        if (iid == kelv::vh::IID_IScopedNetworkable)
            return static_cast<kelv::vh::IScopedNetworkable*>(this);
        return nullptr;
    }
    bool init(void*) override { return true; }
    void predict(float) override {}
    unsigned int getGhostStateMask() const override { return 0xFFFFFFFFu; }
    // Adds to the mask, so bits already pending survive. The changed bits are not cleared here and
    // are reported on each call until the test resets them.
    void updateStateMask(unsigned int* mask) override { *mask |= changed; }
    void prefetchStateMask() const override {}
    // Reports success without writing a bit, so a ghost of this kind has an empty body.
    bool getNetUpdate(io::BitStream&, io::BaseLineData*, unsigned int, int, bool) override { return true; }
    bool setNetUpdate(io::BitStream&, float, bool, io::BaseLineData*, bool) override { return true; }
    bool getBaseLine(io::BaseLineData&) override { return true; }
    unsigned int getMinimumBitSize() const override { return 0; }
    std::uint16_t getNetworkableId() const override { return id; }
    void setNetworkableId(std::uint16_t i) override { id = i; }
    const io::INetworkableInfo* getNetworkableInfo() const override { return nullptr; }
    float getBasePriority() const override { return priority; }
    void setNetworkableInfo(io::INetworkableInfo*) override {}
    void setBasePriority(float p) override { priority = p; }
    bool getTellsChanges() const override { return false; }
    void ownerChanged() override {}
    io::IReplicatedObject* getOwner() const override;
    bool getActive() const override { return active; }
    int getOwnerId() const override { return ownerId; }

    Thing* thing = nullptr;
    // Set for a networkable lent to another kind of object.
    io::IReplicatedObject* owner = nullptr;
    // Stays 0 until an id is assigned, which lets a test tell an unregistered networkable by it.
    std::uint16_t id = 0;
    float priority = 1.0f;
    unsigned changed = 0;
    bool active = true;
    int ownerId = -1;
};

class Thing : public StubObject {
public:
    // Links both directions by address, so a thing must stay where it was built; the template
    // therefore holds each one through a unique_ptr.
    Thing()
    {
        net.thing = this;
        m_networkable = &net;
    }
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32 iid) override
    {
        return iid == IID_IBase || iid == world::IID_IObject ? static_cast<world::IObject*>(this) : nullptr;
    }
    bool isObjectDestroyed() const override { return destroyed; }
    // Only sets a flag. The memory stays valid, so a test can still look at the object afterwards.
    void destroy() override { destroyed = true; }
    void init() override { ++inits; }

    ThingNetworkable net;
    bool destroyed = false;
    int inits = 0;
};

// Defined down here because turning a Thing pointer into its base needs the complete class. An
// owner set by the test wins over the thing.
inline io::IReplicatedObject* ThingNetworkable::getOwner() const
{
    return owner ? owner : thing;
}

// Makes networked things (or plain ones), kept until the test ends.
class ThingTemplate : public StubTemplate<>, public world::IPlayerControlObjectTemplate {
public:
    ThingTemplate(u32 classId, u32 id) : m_classId(classId), m_id(id) {}
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    // The control-object interface is offered only while the vehicle flag is set, so the same
    // class serves as a plain template too.
    IBase* queryInterface(u32 iid) override
    {
        if (iid == world::IID_IPlayerControlObjectTemplate && vehicle)
            return static_cast<world::IPlayerControlObjectTemplate*>(this);
        return iid == IID_IBase ? static_cast<world::IObjectTemplate*>(this) : nullptr;
    }
    u32 getClassID() const override { return m_classId; }
    u32 getId() const override { return m_id; }
    const std::string& getName() const override { return m_name; }
    const world::IObjectTemplate* queryImplementation(u32 c) const override { return c == m_classId ? this : nullptr; }
    // The caller gets a plain pointer and the template keeps ownership. Growth of the vector moves
    // the unique_ptrs, not the things, so earlier pointers stay good.
    world::IObject* createObject() override
    {
        made.push_back(std::make_unique<Thing>());
        Thing* thing = made.back().get();
        thing->m_template = this;
        // The constructor has already attached the networkable, so a plain object is made by
        // detaching it.
        if (!networked)
            thing->m_networkable = nullptr;
        return thing;
    }
    world::VehicleCategory getVehicleCategory() const override { return category; }
    int getToolTipType() const override { return toolTip; }
    float getExitSpeedMod() const override { return 1.0f; }
    float getCameraDelayDistance() const override { return 0.0f; }
    float getCameraDelayTime() const override { return 0.0f; }
    bool getSubPos() const override { return false; }
    bool getSonarPos() const override { return false; }

    std::vector<std::unique_ptr<Thing>> made;
    bool networked = true;
    bool vehicle = false;
    world::VehicleCategory category = world::VCLand;
    int toolTip = 0;

private:
    u32 m_classId;
    u32 m_id;
    std::string m_name = "thing";
};

} // namespace vhtest::game
