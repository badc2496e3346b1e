// Hand-held firearm, firearm bundle and animated firearm templates in the
// real program: scripts create them, print their lines, and have a zero
// stance factor refused with a warning while the server goes on.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "server/Diagnostics.h"
#include "server/ServerProcess.h"

using vhtest::ServerProcess;

namespace {

constexpr double c_limit = 30.0;

// The setters follow the create line of the template they are meant for, so their order matters.
// The first setDevMod has a zero factor and is refused; the second, 1 0.5 0.25, is accepted and
// shows that the script went on after the refusal.
const char* const c_autoexec = "var v_a\n"
                               "ObjectTemplate.create HandFireArms test_pistol\n"
                               "ObjectTemplate.itemIndex 2\n"
                               "ObjectTemplate.setSpeedDev 0.5 0.1 0 0.02\n"
                               "ObjectTemplate.setDevMod 0 1 1\n"
                               "ObjectTemplate.setDevMod 1 0.5 0.25\n"
                               "ObjectTemplate.printScript test_pistol -> v_a\necho pistol= v_a\n"
                               "ObjectTemplate.create FireArmsBundle test_pod\n"
                               "ObjectTemplate.fireAllAtOnce 1\n"
                               "ObjectTemplate.roundOfFire 2.5\n"
                               "ObjectTemplate.printScript test_pod -> v_a\necho pod= v_a\n"
                               "ObjectTemplate.create FireArms test_turret\n"
                               "ObjectTemplate.setAnimatedTextureSpeed 1/2\n"
                               "ObjectTemplate.printScript test_turret -> v_a\necho turret= v_a\n";

// Returns at most size characters after the first "Echo: name=" mark, or an empty string when the
// mark is absent. Callers pass the length of the expected text, so lines printed after that part
// are not compared, and output that is too short simply comes back shorter and fails.
std::string echoed(const std::string& out, const std::string& name, std::size_t size)
{
    const std::string mark = "Echo: " + name + "=";
    const std::size_t at = out.find(mark);
    return at == std::string::npos ? std::string() : out.substr(at + mark.size(), size);
}

} // namespace

TEST(WeaponTemplatesScript, HandFirearmBundleAndAnimatedFirearmPrintTheirLines)
{
    ServerProcess server;
    ASSERT_TRUE(server.installDemoMod());
    // The script has to be in place before the start, because the running program reads it by
    // itself.
    server.dir().write("mods/vh6620/settings/serverautoexec.con", c_autoexec);
    ASSERT_TRUE(server.start({}));
    // Waiting for the served level keeps the signal below from cutting the script short.
    ASSERT_TRUE(server.waitForLog("serving demo on port " + std::to_string(server.gamePort()), c_limit))
        << server.debugLog();
    server.signal(SIGTERM);
    EXPECT_EQ(server.wait(c_limit), 1);
    const std::string out = server.standardOutput();

    // Item index, speed deviation and the last line come from the script; the others, such as
    // magSize 30 and setTurnDev 0 0 0 0, were never set and show the defaults. The last line must
    // hold 1 0.5 0.25, so the refused 0 1 1 left no trace.
    const std::string pistol = "ObjectTemplate.create HandFireArms test_pistol\n"
                               "ObjectTemplate.createNotInGrid 1\n"
                               "ObjectTemplate.magSize 30\n"
                               "ObjectTemplate.numOfMag 3\n"
                               "ObjectTemplate.velocity 200\n"
                               "ObjectTemplate.delayToUse 0.5\n"
                               "ObjectTemplate.timeToNotAllowChange -1\n"
                               "ObjectTemplate.itemIndex 2\n"
                               "ObjectTemplate.setTurnDev 0 0 0 0\n"
                               "ObjectTemplate.setSpeedDev 0.5 0.1 0 0.02\n"
                               "ObjectTemplate.setMiscDev 0 0 0\n"
                               "ObjectTemplate.setDevMod 1 0.5 0.25\n";
    // The script sets fireAllAtOnce first, yet roundOfFire is printed first: the printed order is
    // fixed and does not follow the order of the setters.
    const std::string pod = "ObjectTemplate.create FireArmsBundle test_pod\n"
                            "ObjectTemplate.roundOfFire 2.5\n"
                            "ObjectTemplate.fireAllAtOnce 1\n";
    // The texture speed is expected ahead of magSize, which the script leaves at its default of
    // 30.
    const std::string turret = "ObjectTemplate.create FireArms test_turret\n"
                               "ObjectTemplate.setAnimatedTextureSpeed 1/2\n"
                               "ObjectTemplate.magSize 30\n";
    // These are expectations and not assertions, so one wrong template does not hide the results
    // of the other two.
    EXPECT_EQ(echoed(out, "pistol", pistol.size()), pistol) << out;
    EXPECT_EQ(echoed(out, "pod", pod.size()), pod) << out;
    EXPECT_EQ(echoed(out, "turret", turret.size()), turret) << out;

    int refused = 0;
    // Standard output and debug log are searched together, so the same refusal may be counted more
    // than once. That is why the count below is only required to be at least 1, while the list of
    // other diagnostics must be empty.
    EXPECT_EQ(vhtest::otherDiagnostics(out + server.debugLog(), "ObjectTemplate.setDevMod 0 refused", refused),
              std::vector<std::string>{});
    EXPECT_GE(refused, 1);
    EXPECT_EQ(server.standardError(), "");
}
