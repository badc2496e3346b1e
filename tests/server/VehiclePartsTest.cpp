// The vehicle parts in the real program: the demo level places its buggy, a
// bundle with an engine and four springs under it, without a diagnostic; the
// part commands act on the active template of their class, and the remote
// console may not run them.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>

#include "server/Diagnostics.h"
#include "server/DemoPlayer.h"
#include "server/ServerProcess.h"
#include "support/RconClient.h"

using vhtest::RconClient;
using vhtest::ServerProcess;

namespace {

constexpr double c_limit = 30.0;

// Full-access commands run from the settings script, after the level has
// loaded; the remote console runs lines with end-user access only.
const char* const c_autoexec = "var v_a\n"
                               "ObjectTemplate.printScript buggy_engine -> v_a\necho engine= v_a\n"
                               "ObjectTemplate.active buggy_spring\n"
                               "ObjectTemplate.strength -> v_a\necho strength= v_a\n"
                               "ObjectTemplate.create Engine auto_engine -> v_a\necho created= v_a\n"
                               "ObjectTemplate.numberOfGears 9\n"
                               "ObjectTemplate.numberOfGears -> v_a\necho gears= v_a\n"
                               "ObjectTemplate.setHeatBarType b\n"
                               "ObjectTemplate.getHeatBarType -> v_a\necho heatBar= v_a\n"
                               "ObjectTemplate.gearChangeTime 0\n"
                               "ObjectTemplate.gearChangeTime -> v_a\necho changeTime= v_a\n"
                               "ObjectTemplate.engineType c_ETTorpedo\n"
                               "ObjectTemplate.engineType -> v_a\necho type= v_a\n";

} // namespace

TEST(VehicleParts, TheDemoBuggyLoadsAndThePartCommandsAnswerAsTheirTableSays)
{
    ServerProcess server;
    std::uint16_t rconPort = 0;
    ASSERT_TRUE(vhtest::serveDemo(server, c_autoexec, &rconPort)) << server.debugLog();
    {
        RconClient admin;
        ASSERT_TRUE(admin.connectAndLogin(rconPort, "admin", "s3cret"));
        EXPECT_EQ(admin.run("ObjectTemplate.create Engine rcon_engine"), "Unauthorised method!");
        EXPECT_EQ(admin.run("ObjectTemplate.numberOfGears"), "Unauthorised method!") << "the script's engine is active";
        EXPECT_EQ(admin.run("Sound.startEngines 1"), "Unauthorised method!");
    }
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
    const std::string out = server.standardOutput();
    for (const char* line : {"Echo: strength=10\n", "Echo: created=auto_engine\n", "Echo: gears=5\n",
                             "Echo: heatBar=6\n", "Echo: changeTime=1\n", "Echo: type=25\n",
                             "ObjectTemplate.setEngineType c_ETCar\n", "ObjectTemplate.setTorque 80\n",
                             "ObjectTemplate.setNumberOfGears 3\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;

    // The refused setting is the one diagnostic: the buggy's steps gave none.
    int refused = 0;
    EXPECT_EQ(vhtest::otherDiagnostics(out + server.debugLog(), "gearChangeTime must be above 0", refused),
              std::vector<std::string>{});
    EXPECT_GE(refused, 1);
    EXPECT_EQ(server.standardError(), "");
}
