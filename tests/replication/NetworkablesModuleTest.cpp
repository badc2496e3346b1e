// The networkables module: its classes, its command rows and the commands
// run through the interpreter.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "gameobjects/IControlPoint.h"
#include "gameobjects/IFireArms.h"
#include "gameobjects/IItem.h"
#include "gameobjects/IKitObject.h"
#include "gameobjects/IObjective.h"
#include "net/INetworkable.h"
#include "net/NetworkManager.h"
#include "physics/IEngine.h"
#include "physics/ISpring.h"
#include "replication/NetworkableInfoManager.h"
#include "replication/NetworkablesModule.h"
#include "replication/ProjectileNetworkable.h"
#include "replication/SoldierNetworkable.h"
#include "support/CommandListing.h"
#include "world/IPlayerControlObject.h"
#include "world/RotationalBundle.h"
#include "world/camera/FreeCamera.h"
#include "world/templ/SimpleObject.h"

namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::world;

TEST(NetworkablesModule, CommandRowsMatchTheTable)
{
    auto* module = new ObjTemplNetworkModule;
    module->init();
    // The rows are compared with a stored golden listing, so adding, removing or changing a
    // command needs the same change in that listing.
    EXPECT_EQ(vhtest::describeCommands(ObjTemplNetworkModule::commandList()),
              vhtest::goldenRows("replication/networkables_commands.golden"));
    for (ConsoleObject* command : ObjTemplNetworkModule::commandList())
        EXPECT_FALSE(command->hasRange()) << command->getFunctionName();
    module->release();
}

TEST(NetworkablesModule, ClassesAreCreatedByClassId)
{
    auto* module = new ObjTemplNetworkModule;
    EXPECT_NE(module->queryInterface(IID_IModule), nullptr);
    std::vector<ClassRegInfo> classes;
    module->getClassList(classes);
    const std::pair<u32, std::string> expected[] = {
        {io::CID_NetworkableInfoManager, "kelv.sarn.world.NetworkableInfoManager.Standard"},
        {CID_SimpleObjectNetworkable, "kelv.sarn.world.Networkable.SimpleObject"},
        {CID_RotationalBundleNetworkable, "kelv.sarn.world.Networkable.RotationalBundle"},
        {CID_FreeCameraNetworkable, "kelv.sarn.world.Networkable.FreeCamera"},
        {physics::CID_SpringNetworkable, "kelv.sarn.world.Networkable.Spring"},
        {kelv::vh::gameobjects::CID_ItemNetworkable, "kelv.sarn.world.Networkable.Item"},
        {CID_VHSoldierNetworkable, "kelv.sarn.world.Networkable.VHSoldier"},
        {CID_PlayerControlObjectNetworkable, "kelv.sarn.world.Networkable.PlayerControlObject"},
        {kelv::vh::gameobjects::CID_KitNetworkable, "kelv.sarn.world.Networkable.Kit"},
        {CID_ProjectileNetworkable, "kelv.sarn.world.Networkable.Projectile"},
        {kelv::vh::gameobjects::CID_FireArmsNetworkable, "kelv.sarn.world.Networkable.FireArms"},
        {kelv::vh::gameobjects::CID_ControlPointNetworkable, "kelv.sarn.world.Networkable.ControlPoint"},
        {physics::CID_EngineNetworkable, "kelv.sarn.world.Networkable.Engine"},
        {kelv::vh::gameobjects::CID_ObjectiveNetworkable, "kelv.sarn.world.Networkable.Objective"},
    };
    // This has to stop the test on a mismatch, because the loop below uses one index for both
    // lists. The comparison is by position, which makes the order of registration part of what is
    // checked.
    ASSERT_EQ(classes.size(), std::size(expected));
    for (std::size_t i = 0; i < classes.size(); ++i) {
        EXPECT_EQ(classes[i].classId, expected[i].first) << i;
        EXPECT_EQ(classes[i].name, expected[i].second) << i;
    }
    std::vector<SingletonRegInfo> singletons;
    module->getSingletonList(singletons);
    EXPECT_TRUE(singletons.empty());

    module->init();
    // Entry 0 is the info manager, which is no networkable and is created on its own after the
    // loop. The loop relies on the order checked above and starts at 1.
    for (std::size_t i = 1; i < classes.size(); ++i) {
        IBase* networkable = classes[i].create(io::IID_INetworkable, nullptr);
        ASSERT_NE(networkable, nullptr) << classes[i].name;
        EXPECT_NE(networkable->queryInterface(io::IID_INetworkableObject), nullptr) << classes[i].name;
        networkable->release();
        // Asking a class factory for an interface that its class does not have gives null and no
        // object, so there is nothing to release here.
        EXPECT_EQ(classes[i].create(io::IID_INetworkableInfo, nullptr), nullptr) << classes[i].name;
    }
    IBase* made = classes[0].create(io::IID_INetworkableInfoManager, nullptr);
    ASSERT_NE(made, nullptr);
    made->release();
    module->release();
}

// Runs command lines against the real module with a network manager in place. The info manager
// exists from the start but is not published in the global pointer until a test calls
// startInfoManager(), so the commands can also be tried without one.
class NetworkablesCommandTest : public ::testing::Test {
protected:
    NetworkablesCommandTest()
    {
        m_module->init();
        io::networkManager = &m_network;
    }
    ~NetworkablesCommandTest() override
    {
        // The global pointers are cleared before the objects behind them go away: m_infos is
        // released two lines below, and m_network is destroyed as a member after this body ends.
        // Otherwise the next test could reach a dead manager.
        io::networkManager = nullptr;
        io::networkableInfoManager = nullptr;
        m_infos->release();
        m_module->release();
    }
    // Gives the console's reply to one line. A setter that worked replies with an empty text, a
    // query replies with the value, and a command that cannot find its object replies with
    // "Unknown object or method!".
    std::string run(const std::string& line)
    {
        std::string result;
        m_console.handleCommand(line, result, fullAccess);
        return result;
    }
    void startInfoManager() { io::networkableInfoManager = m_infos; }

    ObjTemplNetworkModule* m_module = new ObjTemplNetworkModule;
    NetworkableInfoManager* m_infos = new NetworkableInfoManager;
    io::NetworkManager m_network{{}};
    io::OldConsole m_console{true, mainConsoleObjects};
};

TEST_F(NetworkablesCommandTest, GlobalPredictionModeReadsAndSetsTheNetworkManager)
{
    EXPECT_EQ(run("Game.globalPredictionMode"), "PMLinear");
    EXPECT_EQ(run("game.globalPredictionMode PMCubic"), "");
    EXPECT_EQ(m_network.getGlobalPredictionMode(), io::PMCubic);
    // Object names ignore case, as "game" above shows, but the names of the modes do not.
    // "PMCUBIC" is accepted without an error text and is stored as PMNone, so the reply alone does
    // not tell that the value was unknown.
    EXPECT_EQ(run("Game.globalPredictionMode PMCUBIC"), "");
    EXPECT_EQ(run("Game.globalPredictionMode"), "PMNone");
    io::networkManager = nullptr;
    EXPECT_EQ(run("Game.globalPredictionMode"), "Unknown object or method!");
}

// Steps through the states the commands depend on: no info manager, a manager without an active
// info, and an active info. In the first two the setters are answered like unknown commands.
// createNewInfo needs only the manager, and what it makes becomes the target of the setters after
// it.
TEST_F(NetworkablesCommandTest, InfoCommandsActOnTheActiveInfo)
{
    EXPECT_EQ(run("NetworkableInfo.createNewInfo Jeep"), "Unknown object or method!");
    startInfoManager();
    EXPECT_EQ(run("NetworkableInfo.setBasePriority 3"), "Unknown object or method!");
    EXPECT_EQ(run("NetworkableInfo.createNewInfo Jeep"), "");
    // The command takes 300 without complaint; the cap to 255 is applied by the info itself, as
    // the check of getBasePriority() below shows.
    EXPECT_EQ(run("NetworkableInfo.setBasePriority 300"), "");
    EXPECT_EQ(run("NetworkableInfo.setPredictionMode PMCubic"), "");
    EXPECT_EQ(run("NetworkableInfo.setIsUnique 1"), "");
    EXPECT_EQ(run("NetworkableInfo.setForceNetworkableId 1"), "");
    NetworkableInfo* jeep = m_infos->getInfo("Jeep");
    ASSERT_NE(jeep, nullptr);
    EXPECT_EQ(jeep->getBasePriority(), 255.0f);
    EXPECT_EQ(jeep->getPredictionMode(), io::PMCubic);
    EXPECT_TRUE(jeep->getIsUnique());
    EXPECT_TRUE(jeep->getForceNetworkableId());

    // A second create of the name leaves no active info.
    EXPECT_EQ(run("NetworkableInfo.createNewInfo Jeep"), "");
    EXPECT_EQ(run("NetworkableInfo.setIsUnique 0"), "Unknown object or method!");
    EXPECT_TRUE(jeep->getIsUnique());

    // Deleting goes by name, so it works here although the duplicate create has left no active
    // info.
    EXPECT_EQ(run("NetworkableInfo.deleteInfo Jeep"), "");
    EXPECT_EQ(m_infos->getInfo("Jeep"), nullptr);
}

// This command needs neither the info manager, which is not started here, nor an active info,
// because it reads and writes a global flag. The flag outlives the test, and the last command
// leaves it off.
TEST_F(NetworkablesCommandTest, SpringFixIsAlwaysThere)
{
    EXPECT_EQ(run("NetworkableInfo.enableSpringFix 1"), "");
    EXPECT_EQ(run("NetworkableInfo.enableSpringFix"), "1");
    EXPECT_TRUE(g_springNetworkableUseSpringFix);
    EXPECT_EQ(run("networkableinfo.enableSpringFix 0"), "");
    EXPECT_FALSE(g_springNetworkableUseSpringFix);
}

} // namespace
