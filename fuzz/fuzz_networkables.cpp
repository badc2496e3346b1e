// Feeds received updates to the engine, spring, control-point, kit, free
// camera, item, firearms, objective, rotational-bundle, soldier and
// projectile networkables of a receiving peer, over owners that hold their
// state in plain fields. The first byte picks the
// networkable (its top bit makes the update a reset), the second stamps the
// time. Any crash, hang or sanitizer report is a fault: an update is outside
// input.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "multiplayer/GameObjectFakes.h"
#include "multiplayer/NetworkableOwnerFakes.h"
#include "replication/ControlPointNetworkable.h"
#include "replication/EngineNetworkable.h"
#include "replication/FireArmsNetworkable.h"
#include "replication/FreeCameraNetworkable.h"
#include "replication/ItemNetworkable.h"
#include "replication/KitNetworkable.h"
#include "replication/ObjectiveNetworkable.h"
#include "replication/ProjectileNetworkable.h"
#include "replication/RotationalBundleNetworkable.h"
#include "replication/SoldierNetworkable.h"
#include "replication/SpringNetworkable.h"
#include "support/FakeArmor.h"
#include "support/FakePhysicsNode.h"
#include "world/RotationalBundle.h"
#include "world/RotationalBundleTemplate.h"
#include "world/camera/FreeCamera.h"
#include "world/camera/FreeCameraTemplate.h"

using namespace kelv::sarn;
using namespace vhtest::net;

namespace {

// Built once and kept for the whole run: one networkable for each add() call, each bound to its
// own owner. Nothing resets them between inputs, so state left by one update is what the next
// update to the same networkable starts from. The order of the add() calls fixes which first byte
// reaches which networkable, so inserting one in the middle changes the meaning of saved inputs.
struct Harness {
    Harness()
    {
        world::createObjectPools();
        world::NetworkableBase::initMemory();
        add<world::EngineNetworkable>(new EngineOwner);
        add<world::SpringNetworkable>(new SpringOwner);
        add<world::ControlPointNetworkable>(new ControlPointOwner);
        add<world::KitNetworkable>(new FakeItem);
        add<world::ItemNetworkable>(new FakeItem);
        add<world::FireArmsNetworkable>(new FakeFireArms);
        // A second firearm covers the case of a magazine size of -1 with no magazines at all,
        // beside the fake's default state above.
        auto* noMagazineSize = new FakeFireArms;
        noMagazineSize->magSize = -1;
        noMagazineSize->magazines.clear();
        add<world::FireArmsNetworkable>(noMagazineSize);
        add<world::ObjectiveNetworkable>(new FakeObjective);
        auto* cameraTemplate = new world::FreeCameraTemplate;
        templates.push_back(cameraTemplate);
        add<world::FreeCameraNetworkable>(new world::FreeCamera(cameraTemplate));
        auto* turret = new world::RotationalBundleTemplate;
        turret->setInputToYaw(io::PIYaw);
        turret->setInputToPitch(io::PIPitch);
        turret->setRememberExcessInput(true);
        bundleTemplate = turret;
        add<world::RotationalBundleNetworkable>(new world::RotationalBundle(turret));
        // Node and armour are attached before add() runs init(), so both are already there when
        // the networkable binds to the soldier.
        auto* soldier = new vhtest::FakeSoldier;
        moving(soldier);
        auto* armor = new vhtest::FakeArmor;
        armor->maxHitPoints = 100;
        armor->hitPoints = 100.0f;
        soldier->setComponent(kelv::vh::rules::IID_IArmor, armor);
        armor->release();
        add<world::VHSoldierNetworkable>(soldier);
        auto* projectile = new vhtest::ProjectileObject;
        moving(projectile);
        add<world::ProjectileNetworkable>(projectile);
    }
    // Teardown runs against the order of construction: networkables go before the owners they were
    // initialised with, and the templates go last because the camera and the bundle were built
    // from them.
    ~Harness()
    {
        for (io::INetworkable* n : networkables)
            n->release();
        for (world::IObject* o : owners)
            o->release();
        for (world::FreeCameraTemplate* t : templates)
            t->release();
        bundleTemplate->release();
    }
    static void moving(world::IObject* owner)
    {
        auto* node = new vhtest::FakePhysicsNode;
        node->mobile = true;
        owner->setComponent(world::IID_IPhysicsNode, node);
        node->release();
    }
    // Keeps the pointers from create() and new without releasing them; the destructor gives both
    // up. The networkable is not set as a component of its owner here.
    template <class Net>
    void add(world::IObject* owner)
    {
        auto* n = static_cast<io::INetworkable*>(ClassFactory<Net>::create(io::IID_INetworkable, nullptr));
        n->init(owner);
        networkables.push_back(n);
        owners.push_back(owner);
    }

    std::vector<io::INetworkable*> networkables;
    std::vector<world::IObject*> owners;
    std::vector<world::FreeCameraTemplate*> templates;
    world::RotationalBundleTemplate* bundleTemplate = nullptr;
    // The soldier's layer states are coded over the active state machine.
    vhtest::FakeStateMachine states{8};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness harness;
    if (size < 2 || size > 2048)
        return 0;
    // The low seven bits wrap over the list: with its 12 entries, 0x8D gives 13 % 12 = 1, the
    // spring networkable, and the set top bit makes it a reset.
    io::INetworkable* net = harness.networkables[(data[0] & 0x7Fu) % harness.networkables.size()];
    const bool reset = (data[0] & 0x80u) != 0;
    // Times run from 0 to 2550 in steps of 10, and may go backwards from one input to the next.
    const float time = 10.0f * static_cast<float>(data[1]);
    io::BitStream stream(2048);
    if (!stream.set(data + 2, static_cast<unsigned>(size - 2)))
        return 0;
    stream.setMode(io::BSRead);
    // The time byte's lowest bit doubles as the last flag, so a byte of 3 means time 30 with the
    // flag set.
    net->setNetUpdate(stream, time, reset, nullptr, (data[1] & 1u) != 0);
    auto* face = static_cast<io::INetworkableObject*>(net->queryInterface(io::IID_INetworkableObject));
    // Predicts past the update just applied, at 180 for a time of 30, so the received values are
    // also used and not merely stored.
    face->predict(time + 150.0f);
    return 0;
}
