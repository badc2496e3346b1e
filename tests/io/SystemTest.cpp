/*
 * Checks the processor helpers and the exact-time clock. Rounding, parsing and naming are tables
 * of input and expected result, with the parser fed from text and not from the machine. The time
 * tests run on the real clock, so they assert bounds instead of exact values.
 */
#include <cmath>
#include <sstream>

#include <gtest/gtest.h>

#include "io/Clock.h"
#include "io/System.h"
#include "support/DebugRecorder.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

TEST(SystemTest, RoundMhz)
{
    // This is not plain rounding to tens: 1041 gives 1033 while 1042 gives 1050, and 733 stays as
    // it is.
    const std::pair<std::uint32_t, std::uint32_t> cases[] = {
        {1998, 2000}, {999, 1000}, {1017, 1020}, {1010, 1020}, {1092, 1090},
        {733, 733},   {1466, 1466}, {2000, 2000}, {1041, 1033}, {1042, 1050}};
    for (const auto& c : cases)
        EXPECT_EQ(System::roundMHZ(c.first), c.second) << c.first;
}

TEST(SystemTest, CpuInfoMhz)
{
    // The first matching field wins, so the 9 is ignored, and the fraction is cut: 2394.562 gives
    // 2394. No field or no number gives 0.
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"processor\t: 0\nvendor_id\t: x\ncpu MHz\t\t: 2394.562\ncpu MHz : 9\n", 2394},
        {"cpu MHz : 1200\n", 1200},
        {"processor : 0\nmodel name : a: b\n", 0},
        {": leading colon\ncpu MHz: 800.1\n", 800},
        {"cpu MHz : not a number\n", 0},
        {"", 0},
        {"no colon at all", 0},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.first);
        EXPECT_EQ(System::parseCpuInfoMHZ(in), c.second) << c.first;
    }
    // A field name longer than the 127-character field buffer is skipped, not overrun.
    std::istringstream longField(std::string(300, 'x') + ": 1\ncpu MHz : 3000\n");
    EXPECT_EQ(System::parseCpuInfoMHZ(longField), 3000u);
}

TEST(SystemTest, ExactTimeRestartsAndIsMonotonic)
{
    System::resetExactTime();
    const double a = System::getExactTime();
    const double b = System::getExactTime();
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 1.0);
    EXPECT_GE(b, a);
}

// The wait is turned into a point on the monotonic clock without a reading of
// its own: it still never ends before the deadline, also after a reset, and
// deadlines already past or not numbers end it at once.
TEST(SystemTest, SleepUntilEndsNoEarlierThanTheDeadline)
{
    SystemClock clock;
    for (bool reset : {false, true}) {
        if (reset)
            System::resetExactTime();
        // Taken after the reset, which restarts the time near zero; an earlier reading could lie
        // far ahead of the new clock.
        const double deadline = clock.now() + 0.02;
        clock.sleepUntil(deadline);
        EXPECT_GE(clock.now(), deadline) << reset;
    }
    const double before = clock.now();
    for (double past : {before - 0.5, 0.0, -1.0, std::nan("")})
        clock.sleepUntil(past);
    EXPECT_LT(clock.now() - before, 60.0);
}

TEST(SystemTest, CpuReportIsLogged)
{
    vhtest::DebugRecorder recorder;
    EXPECT_TRUE(System::getInfo());
    EXPECT_TRUE(System::getInfo());
    System::printCPUInfo();
    const auto logs = recorder.texts(c_DTLog);
    // Two getInfo calls and one print make three texts in all, so a repeated query logs nothing
    // more.
    ASSERT_EQ(logs.size(), 3u);
    EXPECT_EQ(logs[0], "CPU Information:");
    EXPECT_EQ(logs[1], std::string("CPU Vendor: ") + System::getVendorString());
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(logs[2].rfind("System Processor: ", 0), 0u);
    for (const auto& r : recorder.records())
        EXPECT_EQ(r.file, "Engine/Io/System");
}

TEST(SystemTest, IntelNames)
{
    // The last two arguments can change the name: 5, 3 with a third argument of 1 is the
    // OverDrive, and 15, 2 with a fourth of 1 is unknown.
    EXPECT_EQ(System::intelProcName(6, 8, 0, 0), "Pentium(R) III");
    EXPECT_EQ(System::intelProcName(5, 3, 1, 0), "Pentium(R) OverDrive(R)");
    EXPECT_EQ(System::intelProcName(5, 3, 0, 0), "Pentium(R)");
    EXPECT_EQ(System::intelProcName(15, 2, 0, 0), "Pentium(R) 4");
    EXPECT_EQ(System::intelProcName(15, 2, 0, 1), "Unknown processor");
    EXPECT_EQ(System::intelProcName(6, 15, 0, 0), "Unknown processor");
}
