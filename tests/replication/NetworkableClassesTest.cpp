// Each per-class networkable the module lists is made by the class registry
// and refuses an owner that is not of its kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "gameobjects/IKitObject.h"
#include "replication/NetworkableOwnerTest.h"
#include "replication/NetworkablesModule.h"
#include "replication/ProjectileNetworkable.h"
#include "replication/SoldierNetworkable.h"
#include "world/IPlayerControlObject.h"
#include "world/RotationalBundle.h"
#include "world/camera/FreeCamera.h"

namespace vhtest::net {
namespace {

using NetworkableClassesTest = NetworkableOwnerTest;

// Runs twelve class ids through the same path: find the entry in the module's list, create the
// networkable from it, then offer it a plain PlayerObject. A new networkable needs its own row
// here to be covered.
TEST_F(NetworkableClassesTest, EachClassIsMadeAndBoundOnlyToItsOwnKind)
{
    struct Case {
        u32 id;
        const char* name;
        // True where init must accept the plain object, as for Spring and PlayerControlObject. The
        // other ten rows need a more specific owner and must return false.
        bool takesAnyObject;
    };
    const Case cases[] = {
        {world::CID_RotationalBundleNetworkable, "RotationalBundle", false},
        {world::CID_FreeCameraNetworkable, "FreeCamera", false},
        {physics::CID_SpringNetworkable, "Spring", true},
        {go::CID_ItemNetworkable, "Item", false},
        {world::CID_VHSoldierNetworkable, "VHSoldier", false},
        {world::CID_PlayerControlObjectNetworkable, "PlayerControlObject", true},
        {go::CID_KitNetworkable, "Kit", false},
        {world::CID_ProjectileNetworkable, "Projectile", false},
        {go::CID_FireArmsNetworkable, "FireArms", false},
        {go::CID_ControlPointNetworkable, "ControlPoint", false},
        {physics::CID_EngineNetworkable, "Engine", false},
        {go::CID_ObjectiveNetworkable, "Objective", false},
    };
    auto* module = new world::ObjTemplNetworkModule;
    std::vector<ClassRegInfo> classes;
    module->getClassList(classes);
    for (const Case& c : cases) {
        const auto found = std::find_if(classes.begin(), classes.end(),
                                        [&](const ClassRegInfo& r) { return r.classId == c.id; });
        // Stops the test before the end iterator could be dereferenced below.
        ASSERT_NE(found, classes.end()) << c.name;
        IBase* made = found->create(io::IID_INetworkable, nullptr);
        ASSERT_NE(made, nullptr) << c.name;
        auto* net = static_cast<io::INetworkable*>(made);
        EXPECT_NE(net->queryInterface(io::IID_INetworkableObject), nullptr);
        auto* plain = new world::PlayerObject(nullptr);
        // The owner is passed as an IObject pointer, the form used for owners elsewhere in these
        // tests. With several bases, another pointer type could carry a different address.
        EXPECT_EQ(net->init(static_cast<world::IObject*>(plain)), c.takesAnyObject) << c.name;
        // The networkable goes first, so the owner it may have been bound to outlives it.
        net->release();
        plain->release();
        // The same entry must refuse an interface it does not make, giving null and not an object
        // of the wrong type.
        EXPECT_EQ(found->create(io::IID_INetworkableInfo, nullptr), nullptr);
    }
    // Released only after the loop, when the entries taken from its class list are no longer used.
    module->release();
}

} // namespace
} // namespace vhtest::net
