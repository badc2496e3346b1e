// Feeds ghost blocks to a receiving peer's ghost manager over two replicated
// objects: a moving one with armour and a still one without. Any crash, hang
// or sanitizer report is a fault: a ghost block is outside input.
#include <cstddef>
#include <cstdint>

#include "base/ClassFactory.h"
#include "multiplayer/GhostManager.h"
#include "net/BitStream.h"
#include "net/NetworkManager.h"
#include "replication/NetworkableBase.h"
#include "replication/SimpleObjectNetworkable.h"
#include "support/FakeArmor.h"
#include "support/FakePhysicsNode.h"
#include "world/ObjectMemory.h"
#include "world/Objects.h"

using namespace kelv::sarn;

namespace {

struct Harness {
    io::NetworkManager net{{}};

    Harness()
    {
        world::createObjectPools();
        world::NetworkableBase::initMemory();
        kelv::vh::GhostManager::initMemoryPools();
        add(true, 513);
        add(false, 514);
    }
    void add(bool moving, std::uint16_t id)
    {
        auto* o = new world::PlayerObject(nullptr);
        auto* node = new vhtest::FakePhysicsNode;
        node->mobile = moving;
        o->setComponent(world::IID_IPhysicsNode, node);
        node->release();
        if (moving) {
            auto* armor = new vhtest::FakeArmor;
            armor->maxHitPoints = 300;
            o->setComponent(kelv::vh::rules::IID_IArmor, armor);
            armor->release();
        }
        auto* n = static_cast<io::INetworkable*>(
            ClassFactory<world::SimpleObjectNetworkable>::create(io::IID_INetworkable, nullptr));
        n->init(o);
        o->setComponent(io::IID_INetworkable, n);
        n->release();
        net.addObject(o, id);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness harness;
    if (size > 2048)
        return 0;
    io::BitStream stream(2048);
    if (!stream.set(data, static_cast<unsigned>(size)))
        return 0;
    stream.setMode(io::BSRead);
    auto* reader = new kelv::vh::GhostManager(&harness.net);
    reader->addGhostable(513);
    reader->processReceivedPacket(&stream);
    reader->release();
    return 0;
}
