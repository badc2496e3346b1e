/*
 * Lets a test build an object tree through World, hand it to replication and read back what was
 * asked of it. makeObject links a FakeObject to its parent and, when given an info, to a
 * FakeNetworkable that points back at it. Replication reaches these through queryInterface, whose
 * answers depend on plain fields such as owner and pcoId, so a test sets the role of a piece by
 * setting a field. Other fields steer values and failures, while the vectors of calls and
 * positions record what happened. World owns what it makes and must outlive each manager that
 * still points into it.
 */
#pragma once
// Small stand-ins for world objects, templates, networkables and the game
// server, so that descriptor building can be driven over hand-made trees.
// They are the world's and the game's interfaces, which replication reads
// through the network engine's views.
#include <memory>
#include <string>
#include <vector>

#include "net/BaseLineData.h"
#include "net/BitStream.h"
#include "net/IGhostListener.h"
#include "net/INetworkable.h"
#include "net/INetworkableInfo.h"
#include "net/NetIds.h"
#include "net/IReplicatedObject.h"
#include "net/NetworkableDescriptor.h"
#include "support/StubPlayer.h"
#include "support/WorldStubs.h"
#include "world/IObject.h"
#include "world/IPlayer.h"
#include "world/IPlayerControlObject.h"
#include "world/NullPlayerControlObject.h"
#include "world/RotationalBundleTemplate.h"

namespace vhtest::net {

using namespace kelv::sarn;
using namespace kelv::sarn::io;

// Objects here are owned by the test, not by reference counts.
template <class I>
class Unowned : public I {
public:
    // Both counts are constant and release never deletes, so a fake may live on the stack or in a
    // unique_ptr without being freed twice.
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
};

class FakeInfo : public Unowned<INetworkableInfo> {
public:
    IBase* queryInterface(u32 iid) override { return iid == IID_IBase || iid == IID_INetworkableInfo ? this : nullptr; }
    // The getters read the fields at the time of the call, so a test may still change an info
    // after objects have been linked to it.
    bool getIsUnique() const override { return unique; }
    bool getForceNetworkableId() const override { return forceId; }
    float getBasePriority() const override { return priority; }
    PredictionMode getPredictionMode() const override { return PMNone; }

    bool unique = false;
    bool forceId = false;
    float priority = 1.0f;
};

// A template of the given class; one of the rotational bundle class has
// rotation settings.
class FakeTemplate : public Unowned<vhtest::StubTemplate<world::RotationalBundleTemplate>> {
public:
    FakeTemplate(u32 classId, u32 id, std::string name) : m_classId(classId), m_id(id), m_name(std::move(name)) {}
    IBase* queryInterface(u32 iid) override
    {
        return iid == IID_IBase ? static_cast<world::IObjectTemplate*>(this) : nullptr;
    }
    u32 getClassID() const override { return m_classId; }
    const std::string& getName() const override { return m_name; }
    u32 getId() const override { return m_id; }
    // The match is on the class id given to the constructor, not on the C++ type, which is the
    // rotational bundle's for each FakeTemplate.
    const world::IObjectTemplate* queryImplementation(u32 classId) const override
    {
        return classId == m_classId ? this : nullptr;
    }
    bool getRotationalBundleSettings(RotationalBundleSettings& out) const override
    {
        // The class id is tested first because the base class could fill in settings for a plain
        // template too. With the test, a template of another class reports that it has none.
        return m_classId == CID_RotationalBundleTemplate && RotationalBundleTemplate::getRotationalBundleSettings(out);
    }
    void setInputs(int yaw, int pitch, int roll)
    {
        m_inputToYaw = yaw;
        m_inputToPitch = pitch;
        m_inputToRoll = roll;
    }

private:
    u32 m_classId;
    u32 m_id;
    std::string m_name;
};

// Writes a 2-bit field mask, then an 8-bit value for each set bit; reads the
// same into `received`. Every call is recorded.
class FakeNetworkable : public Unowned<INetworkable>, public Unowned<INetworkableObject> {
public:
    // Arguments of one getNetUpdate call. The baseline is kept as a flag, since the tests ask only
    // whether one was passed.
    struct WriteCall {
        unsigned int mask;
        int precision;
        bool fullPrecision;
        bool withBaseline;
    };

    IBase* queryInterface(u32 iid) override
    {
        // The object is reachable through two interface bases, so the cast fixes which one a
        // caller gets. The base interface goes through INetworkable.
        if (iid == IID_IBase || iid == IID_INetworkable)
            return static_cast<INetworkable*>(this);
        // Without an owner this interface is denied, which is how replication tells a plain
        // networkable from one that belongs to an object.
        if (iid == IID_INetworkableObject && owner)
            return static_cast<INetworkableObject*>(this);
        return nullptr;
    }
    IReplicatedObject* getOwner() const override { return owner; }
    void predict(float) override {}
    bool init(void*) override { return true; }
    unsigned int getGhostStateMask() const override { return ghostMask; }
    // Changes are added to the caller's bits, so those already pending survive: 0x1 with changed
    // at 0x4 becomes 0x5. The field is not reset, so the next call reports the same change again.
    void updateStateMask(unsigned int* mask) override { *mask |= changed; }
    void prefetchStateMask() const override {}
    bool getNetUpdate(BitStream& stream, BaseLineData* baseline, unsigned int mask, int precision,
                      bool fullPrecision) override
    {
        // Recorded before any failure is decided, so a refused write still counts as a call.
        writes.push_back({mask, precision, fullPrecision, baseline != nullptr});
        if (baseline) {
            baselinePositions.push_back(baseline->m_position);
            // The step of two is visible in what the next networkable records: if the first starts
            // at 0, the second sees 2. setNetUpdate takes the same step, which keeps writer and
            // reader on equal positions.
            baseline->m_position += 2;
        }
        if (failWrite)
            return false;
        // Only the two low bits reach the stream, so a mask of 0xFFFFFFFF writes 2 + 8 + 8 = 18
        // bits, and a mask of 0 still writes its 2 bits.
        stream.writeUnsigned(mask & 3u, 2);
        for (unsigned int bit = 0; bit < 2; ++bit)
            if (mask & (1u << bit))
                stream.writeUnsigned(value[bit], 8);
        // An overrun is turned into a false result and the stream's error is cleared, so the
        // caller learns of it from the return value alone.
        if (stream.hasError()) {
            stream.clearError();
            return false;
        }
        return true;
    }
    bool setNetUpdate(BitStream& stream, float time, bool, BaseLineData* baseline, bool) override
    {
        ++reads;
        lastTime = time;
        if (baseline) {
            baselinePositions.push_back(baseline->m_position);
            baseline->m_position += 2;
        }
        // The mask comes from the stream, so the reader needs no knowledge of what the writer
        // chose. A value whose bit is clear keeps what `received` held before.
        const unsigned int mask = stream.readUnsigned(2);
        for (unsigned int bit = 0; bit < 2; ++bit)
            if (mask & (1u << bit))
                received[bit] = stream.readUnsigned(8);
        stream.clearError();
        return true;
    }
    bool getBaseLine(BaseLineData& baseline) override
    {
        // The position is noted before the refusal, so a test can tell a networkable that refused
        // from one that was never asked.
        baselinePositions.push_back(baseline.m_position);
        if (refuseBaseline)
            return false;
        // Stores the low byte of the first value at twice the position: position 0 fills index 0,
        // position 1 fills index 2. The position then moves by one, unlike the two of the update
        // methods.
        baseline.m_data[2 * baseline.m_position] = static_cast<std::uint8_t>(value[0]);
        baseline.m_position += 1;
        return true;
    }
    unsigned int getMinimumBitSize() const override { return minimumBits; }
    std::uint16_t getNetworkableId() const override { return id; }
    void setNetworkableId(std::uint16_t newId) override { id = newId; }
    const INetworkableInfo* getNetworkableInfo() const override { return info; }
    // A linked info wins over the local field, so setBasePriority shows an effect only on a
    // networkable without one.
    float getBasePriority() const override { return info ? info->getBasePriority() : priority; }
    void setNetworkableInfo(INetworkableInfo* newInfo) override { info = newInfo; }
    void setBasePriority(float newPriority) override { priority = newPriority; }
    bool getTellsChanges() const override { return false; }
    void ownerChanged() override {}

    IReplicatedObject* owner = nullptr;
    const INetworkableInfo* info = nullptr;
    float priority = 1.0f;
    std::uint16_t id = 0;
    unsigned int ghostMask = 0xFFFFFFFFu;
    unsigned int changed = 0;
    unsigned int minimumBits = 0;
    unsigned int value[2] = {0, 0};
    unsigned int received[2] = {0, 0};
    bool failWrite = false;
    bool refuseBaseline = false;
    int reads = 0;
    float lastTime = 0.0f;
    std::vector<WriteCall> writes;
    std::vector<std::uint16_t> baselinePositions;
};

class FakeObject : public Unowned<vhtest::StubObject>, public Unowned<world::NullPlayerControlObject> {
public:
    IBase* queryInterface(u32 iid) override
    {
        if (iid == IID_IBase || iid == world::IID_IObject)
            return static_cast<world::IObject*>(this);
        // An object answers as a player-control object only with an id of 0 or more, so the
        // default of -1 makes it an ordinary part.
        if (iid == world::IID_IPlayerControlObject && pcoId >= 0)
            return static_cast<world::IPlayerControlObject*>(this);
        return nullptr;
    }
    world::ICompositeObject* getChild() override { return child; }
    int getPcoId() override { return pcoId; }

    world::ICompositeObject* child = nullptr;
    int pcoId = -1; // a player-control object when 0 or more
};

class FakePlayer : public Unowned<vhtest::StubPlayer> {
public:
    IBase* queryInterface(u32 iid) override
    {
        if (iid == IID_IBase || iid == world::IID_IPlayer)
            return this;
        // A player without a networkable returns null here, which lets a test try the refusal.
        return iid == IID_INetworkable ? networkable : nullptr;
    }
    u32 getClassID() const override { return 50151; }
    int getId() override { return id; }

    int id = 0;
    INetworkable* networkable = nullptr;
};

// Records what the replication core tells of its descriptors.
class FakeGhostListener : public Unowned<IGhostListener> {
public:
    IBase* queryInterface(u32 iid) override
    {
        return iid == IID_IBase || iid == kelv::sarn::io::IID_IGhostListener ? this : nullptr;
    }
    // Each entry holds the kind of call and the id as text, so the log keeps the order and stays
    // readable after the descriptor is gone.
    void addScopableGhost(NetworkableDescriptor* d) override { calls.push_back("scopable " + std::to_string(d->getId())); }
    void removeGhost(NetworkableDescriptor* d) override { calls.push_back("remove " + std::to_string(d->getId())); }
    void addStaticGhost(NetworkableDescriptor* d) override { calls.push_back("static " + std::to_string(d->getId())); }

    std::vector<std::string> calls;
};

// Owns the pieces of hand-made object trees.
class World {
public:
    FakeTemplate& makeTemplate(u32 classId, u32 id, const std::string& name)
    {
        m_templates.push_back(std::make_unique<FakeTemplate>(classId, id, name));
        return *m_templates.back();
    }
    FakeInfo& makeInfo()
    {
        m_infos.push_back(std::make_unique<FakeInfo>());
        return *m_infos.back();
    }
    FakeNetworkable& makePlain()
    {
        m_networkables.push_back(std::make_unique<FakeNetworkable>());
        return *m_networkables.back();
    }
    // An object of the template; replicated when `info` is given.
    FakeObject& makeObject(const FakeTemplate* t, const FakeInfo* info, FakeObject* parent = nullptr, int pcoId = -1)
    {
        m_objects.push_back(std::make_unique<FakeObject>());
        FakeObject& o = *m_objects.back();
        o.m_template = t;
        o.pcoId = pcoId;
        // Both directions are linked: the owner makes the networkable answer as an object's, and
        // m_networkable lets the tree walk find it. Without an info the object stays in the tree
        // but has no networkable.
        if (info) {
            FakeNetworkable& n = makePlain();
            n.owner = &o;
            n.info = info;
            o.m_networkable = &n;
        }
        if (parent) {
            o.m_parent = parent;
            // Appends at the end of the sibling chain by following the link itself, so a first
            // child needs no special case. With A already below the parent, the link moves from
            // the parent's child to A's m_nextSibling and B is stored there. Children thus keep
            // creation order, on which the tests' property indices depend.
            world::ICompositeObject** link = &parent->child;
            while (*link)
                link = &(*link)->m_nextSibling;
            *link = &o;
        }
        return o;
    }
    // Valid only for an object made with an info, since the pointer is dereferenced without a
    // check.
    static FakeNetworkable& networkableOf(world::IObject& o) { return static_cast<FakeNetworkable&>(*o.m_networkable); }

private:
    // Each piece has its own allocation, so references handed out earlier stay valid when a vector
    // grows.
    std::vector<std::unique_ptr<FakeTemplate>> m_templates;
    std::vector<std::unique_ptr<FakeInfo>> m_infos;
    std::vector<std::unique_ptr<FakeNetworkable>> m_networkables;
    std::vector<std::unique_ptr<FakeObject>> m_objects;
};

} // namespace vhtest::net
