#pragma once
// World objects that stand in for the engines, springs, control points,
// items, firearms and objectives the networkables replicate: each is a plain
// player object that also answers the interface, holding the state in public
// fields. And the bits a networkable writes, as text, first written first.
#include <string>
#include <vector>

#include "base/ClassFactory.h"
#include "gameobjects/IFireArms.h"
#include "gameobjects/IItem.h"
#include "gameobjects/IObjective.h"
#include "net/BitStream.h"
#include "replication/NetworkableBase.h"
#include "support/FakeControlPoint.h"
#include "support/FakeEngine.h"
#include "support/FakeItemFace.h"
#include "support/FakeSpring.h"
#include "world/ObjectMemory.h"
#include "world/Objects.h"

namespace vhtest::net {

using namespace kelv::sarn;
namespace go = kelv::vh::gameobjects;

// A player object that answers Itf, or the interface Itf fakes, under Id as well.
template <class Itf, u32 Id>
class OwnerOf : public world::PlayerObject, public Itf {
public:
    OwnerOf() : world::PlayerObject(nullptr) {}
    u32 addRef() override { return world::PlayerObject::addRef(); }
    u32 release() override { return world::PlayerObject::release(); }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == Id)
            return static_cast<Itf*>(this);
        return world::PlayerObject::queryInterface(iid);
    }
};

using EngineOwner = OwnerOf<FakeEngine, physics::IID_IEngine>;
using SpringOwner = OwnerOf<FakeSpring, physics::IID_ISpring>;

class ControlPointOwner : public OwnerOf<FakeControlPoint, go::IID_IControlPoint> {
public:
    // A point starts disabled here, so the first update carries the change.
    ControlPointOwner() { enabled = false; }
};

using FakeItem = OwnerOf<FakeItemFace, go::IID_IItem>;

class FakeFireArms : public OwnerOf<go::IFireArms, go::IID_IFireArms> {
public:
    go::IFireArms* mags() override { return source; }
    std::vector<int>& getMagazines() override { return magazines; }
    int getMagSize() const override { return magSize; }
    int getNumOfMag() const override { return numOfMag; }
    void setReloadRequest(bool on) override { reloadRequest = on; }
    void setMagazineLoaded(bool on) override { magazineLoaded = on; }
    void setFakeFire(bool on) override { fakeFire = on; }
    float getTimeToReloadFinished() override { return 0.0f; }
    bool startedReloading() override { return false; }
    bool startedEjecting() override { return false; }

    go::IFireArms* source = nullptr; // none cached: the firearm holds its own
    std::vector<int> magazines{30, 30, 30};
    int magSize = 30;
    int numOfMag = 3;
    bool reloadRequest = false;
    bool magazineLoaded = false;
    bool fakeFire = false;
};

class FakeObjective : public OwnerOf<go::IObjective, go::IID_IObjective> {
public:
    float getCompletion() override { return completion; }
    void setStoredCompletion(float c) override { stored = c; }

    float completion = 0.0f;
    float stored = -5.0f;
};

// A networkable of class Net bound to an owner it releases with itself.
template <class Net, class Owner>
struct Bound {
    Bound() : owner(new Owner)
    {
        net = static_cast<Net*>(static_cast<io::INetworkable*>(ClassFactory<Net>::create(io::IID_INetworkable, nullptr)));
    }
    ~Bound()
    {
        net->release();
        owner->release();
    }
    Bound(const Bound&) = delete;
    Bound& operator=(const Bound&) = delete;
    bool init() { return net->init(static_cast<world::IObject*>(owner)); }
    unsigned changes()
    {
        unsigned mask = 0;
        net->updateStateMask(&mask);
        return mask;
    }

    Owner* owner;
    Net* net = nullptr;
};

// value in width bits, least significant first, as the stream writes it.
inline std::string bits(std::uint64_t value, unsigned width)
{
    std::string s;
    for (unsigned i = 0; i < width; ++i)
        s += (value >> i) & 1u ? '1' : '0';
    return s;
}

// What a stream holds, first written bit first.
inline std::string written(const io::BitStream& s)
{
    const unsigned n = s.getBitSize();
    const unsigned char* b = s.getBuffer();
    std::string out;
    for (unsigned i = 0; i < n; ++i)
        out += (unsigned{b[i / 8]} >> (i % 8)) & 1u ? '1' : '0';
    return out;
}

// A stream to read, holding the bits given as text.
inline void load(io::BitStream& s, const std::string& text)
{
    for (char c : text)
        s.writeUnsigned(c == '1' ? 1u : 0u, 1);
    s.setMode(io::BSRead);
}

// The update a networkable writes for the mask, as text; empty when it refuses.
inline std::string updateOf(io::INetworkable& net, unsigned mask)
{
    io::BitStream s(1024);
    if (!net.getNetUpdate(s, nullptr, mask, io::StatePrecisionGhost, false))
        return {};
    return written(s);
}

// Feeds the bits to a networkable as one received update.
inline void receive(io::INetworkable& net, const std::string& text, float time = 0.0f, bool reset = false)
{
    io::BitStream s(1024);
    load(s, text);
    net.setNetUpdate(s, time, reset, nullptr, false);
}

} // namespace vhtest::net
