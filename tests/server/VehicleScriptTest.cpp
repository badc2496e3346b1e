// Vehicle templates in the real program: a fresh position template prints
// its lines, and the demo mod's buggy is a vehicle with a driver's seat.
#include <gtest/gtest.h>

#include <string>

#include "server/Diagnostics.h"
#include "server/AutoexecRun.h"

namespace {

// Only test_car is created here; buggy and buggy_driver_seat must already exist from the demo mod.
// Each print goes into the same v_a and is echoed before the next one replaces it.
const char* const c_autoexec = "var v_a\n"
                               "ObjectTemplate.create PlayerControlObject test_car\n"
                               "ObjectTemplate.printScript test_car -> v_a\necho car= v_a\n"
                               "ObjectTemplate.printScript buggy -> v_a\necho buggy= v_a\n"
                               "ObjectTemplate.printScript buggy_driver_seat -> v_a\necho seat= v_a\n";

} // namespace

TEST(VehicleScript, AFreshVehicleTemplatePrintsItsLinesAndTheDemoBuggyIsAVehicle)
{
    const std::string out = vhtest::runAutoexec(c_autoexec);
    // The echo prefix stands only before the first line, since the variable holds the whole
    // multi-line script. No setter ran on test_car, so these are the values a new template starts
    // with.
    const std::string fresh = "Echo: car=ObjectTemplate.create PlayerControlObject test_car\n"
                              "ObjectTemplate.setSoldierExitLocation 0/0/0 0/0/0\n"
                              "ObjectTemplate.GUIIndex 0\n"
                              "ObjectTemplate.setVehicleCategory VCLand\n"
                              "ObjectTemplate.disableSpawnPointsOnEnter 0\n";
    EXPECT_NE(out.find(fresh), std::string::npos) << out;
    // The position is kept so that the searches below skip what was printed for test_car. Without
    // it they would have no valid start, hence the assertion.
    const std::size_t buggy = out.find("Echo: buggy=ObjectTemplate.create PlayerControlObject buggy\n");
    ASSERT_NE(buggy, std::string::npos) << out;
    for (const char* line : {"ObjectTemplate.addTemplate buggy_driver_seat\n",
                             "ObjectTemplate.setSoldierExitLocation -1.8/0/0 0/0/0\n",
                             "ObjectTemplate.setVehicleType VTScoutCar\n"})
        EXPECT_NE(out.find(line, buggy), std::string::npos) << line << out;
    // Both lines are searched as one string, so the seat flags must directly follow the create
    // line.
    EXPECT_NE(out.find("Echo: seat=ObjectTemplate.create SeatObject buggy_driver_seat\n"
                       "ObjectTemplate.seatFlags c_SeatShowFullBodySoldier\n"),
              std::string::npos)
        << out;
    // The call needs a counter to fill, but only the returned list matters here: it must be empty.
    int none = 0;
    EXPECT_EQ(vhtest::otherDiagnostics(out, "no diagnostic is expected", none),
              std::vector<std::string>{});
}
