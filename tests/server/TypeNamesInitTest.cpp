// The mod's start script makes a template of each type name of the
// game-object module; a fresh vehicle template prints exactly its lines.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "server/AutoexecRun.h"
#include "server/ServerProcess.h"

namespace {

// Bounds both waits of the test, the one for the log line and the one for the exit after the
// signal.
constexpr double c_limit = 30.0;

// Each name serves as the type to create, as the end of the template's name and as the echo label
// that finds its output again, so an entry must be unique and free of blanks.
const char* const c_typeNames[] = {
    "AnimatedBundle", "Item", "Kit", "VHSoldier", "FireArms", "HandFireArms", "Projectile", "FireArmsBundle",
    "Flag", "FlagBase", "ObjectSpawner", "PlayerControlObject", "SeatObject", "KitPart", "ActiveKitPart",
    "SupplyDepot", "ControlPoint", "SonarObject", "Obstacle", "AreaObject", "DestroyTargetObjectiveTemplate",
    "ANDCompositeObjectiveTemplate", "TimerObjectiveTemplate",
};

} // namespace

TEST(TypeNamesInit, TheStartScriptMakesEveryTypeAndAFreshVehiclePrintsItsLines)
{
    std::string init = "var v_a\n";
    // For "Item" this adds "ObjectTemplate.create Item t_Item", a printScript of t_Item into v_a,
    // and "echo Item= v_a". One variable serves all types, so each echo has to come before the
    // next print overwrites it.
    for (const char* type : c_typeNames)
        init += std::string("ObjectTemplate.create ") + type + " t_" + type + "\n" +
                "ObjectTemplate.printScript t_" + type + " -> v_a\necho " + type + "= v_a\n";
    vhtest::ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    server.dir().write("mods/vh6620/init.con", init);
    ASSERT_TRUE(server.start({}));
    // The signal may go out only after this line is logged; sent sooner, it could end the program
    // before the scripts have run.
    ASSERT_TRUE(server.waitForLog("serving demo on port " + std::to_string(server.gamePort()), c_limit))
        << server.debugLog();
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
    const std::string out = server.standardOutput();
    for (const char* type : c_typeNames) {
        const std::string first = std::string("ObjectTemplate.create ") + type + " t_" + type + "\n";
        // Only the create line is compared, as the lines after it differ by type. Cutting from
        // position 0 is valid on an empty string too, so a type without output fails the
        // comparison and does not throw.
        EXPECT_EQ(vhtest::echoedText(out, type).substr(0, first.size()), first) << out;
    }
    // Here the whole text is compared, so one line too many or too few fails as well.
    EXPECT_EQ(vhtest::echoedText(out, "PlayerControlObject"), "ObjectTemplate.create PlayerControlObject t_PlayerControlObject\n"
                                                  "ObjectTemplate.setSoldierExitLocation 0/0/0 0/0/0\n"
                                                  "ObjectTemplate.GUIIndex 0\n"
                                                  "ObjectTemplate.setVehicleCategory VCLand\n"
                                                  "ObjectTemplate.disableSpawnPointsOnEnter 0\n");
    EXPECT_EQ(server.standardError(), "");
}
