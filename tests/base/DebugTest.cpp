/*
 * Sends messages through Debug and RateLimitedDebug and checks what arrives at a DebugRecorder,
 * which collects the records made while it exists. A message is streamed into a temporary and has
 * reached the recorder by the next statement, so the checks can follow directly. The module filter
 * and the rate limit are set through static calls and outlive a test, so the tests that change
 * them set them again before they end.
 */
#include <gtest/gtest.h>

#include "base/Debug.h"
#include "support/DebugRecorder.h"

using namespace kelv::sarn;

TEST(Debug, TypeTextsAndHookDelivery)
{
    const char* expected[] = {"Debug", "Info", "Warning", "Assert", "Error", "Log"};
    // expected follows the order of the DebugType values. A type added below c_DTCount needs its
    // text at the same position here, or the loop runs past the array.
    for (int t = 0; t < c_DTCount; ++t)
        EXPECT_STREQ(debugTypeText(static_cast<DebugType>(t)), expected[t]);

    vhtest::DebugRecorder rec;
    Debug(c_DTWarning, "Engine/Io/System", 12, "x") << "value " << 42;
    ASSERT_EQ(rec.records().size(), 1u);
    EXPECT_EQ(rec.records()[0].text, "value 42");
    EXPECT_EQ(rec.records()[0].module, "Io");
    EXPECT_EQ(rec.records()[0].line, 12);
}

TEST(Debug, ModuleFilterNeverHidesErrors)
{
    vhtest::DebugRecorder rec;
    Debug::setModuleEnabled("Io", false);
    Debug(c_DTInfo, "Engine/Io/File", 0, "") << "hidden";
    Debug(c_DTError, "Engine/Io/File", 0, "") << "shown";
    // Turned on again before the ASSERT, which leaves the test at once when it fails and would
    // keep Io hidden for later tests.
    Debug::setModuleEnabled("Io", true);
    ASSERT_EQ(rec.records().size(), 1u);
    EXPECT_EQ(rec.records()[0].text, "shown");
}

TEST(Debug, FormatStringLongText)
{
    std::string big(5000, 'a');
    EXPECT_EQ(formatString("%s-%d", big.c_str(), 7), big + "-7");
    EXPECT_EQ(formatString("%s", ""), "");
}

TEST(Debug, ModuleOfTheSourcePath)
{
    vhtest::DebugRecorder rec;
    // Below a src folder the module is the folder directly under it, so src/console/objects gives
    // console, not objects. Engine/Io/System has no src and gives the folder that holds the file.
    struct Case {
        const char* file;
        const char* module;
    } cases[] = {
        {"Engine/Io/System", "Io"},
        {"/home/build/vh/src/io/FileManager.cpp", "io"},
        {"src/console/objects/Manager.cpp", "console"}, // one module per library, subfolders included
        {"/x/src/game/commands/GameCommands.cpp", "game"},
        {"/x/src/world/commands/WorldCommands.cpp", "world"},
        {"/x/mysrc/net/Socket.cpp", "net"},
        {"File.cpp", ""},
    };
    for (const Case& c : cases) {
        Debug(c_DTInfo, c.file, 1, "") << c.file;
        // Stops here if nothing was recorded, because back() on an empty list is undefined.
        ASSERT_FALSE(rec.records().empty());
        EXPECT_EQ(rec.records().back().module, c.module) << c.file;
    }
}

TEST(Debug, CallsWithoutAFileNameTheirSiteAndObeyTheFilter)
{
    vhtest::DebugRecorder rec;
    // Holds the number of the line after this one, so the two Debug statements must stay directly
    // below it, with nothing in between.
    const int line = __LINE__ + 1;
    Debug(c_DTWarning, "", 0, "") << "no file";
    Debug(c_DTInfo) << "short form";
    ASSERT_EQ(rec.records().size(), 2u);
    for (const DebugRecord& r : rec.records()) {
        EXPECT_NE(r.file.find("DebugTest.cpp"), std::string::npos) << r.file;
        EXPECT_EQ(r.module, "base");
    }
    EXPECT_EQ(rec.records()[0].line, line);
    EXPECT_EQ(rec.records()[1].line, line + 1);

    rec.clear();
    Debug::setModuleEnabled("Base", false); // case ignored
    Debug(c_DTWarning, "", 0, "") << "hidden";
    Debug(c_DTInfo) << "hidden too";
    // Of the three messages sent while the module is off, this is the one that gets through.
    Debug(c_DTError, "", 0, "") << "errors always pass";
    Debug::setModuleEnabled("BASE", true);
    ASSERT_EQ(rec.records().size(), 1u);
    EXPECT_EQ(rec.records()[0].text, "errors always pass");
}

namespace {

// Counts how often a record formats it: a dropped record formats nothing.
struct Counted {
    int* formatted;
};
std::ostream& operator<<(std::ostream& out, const Counted& c)
{
    ++*c.formatted;
    return out << "bad datagram";
}

int g_formatted = 0;

// The limit counts per place in the source, so calls that should share a count must go through one
// function.
void reportBadDatagram(double now)
{
    RateLimitedDebug(c_DTWarning, now) << Counted{&g_formatted};
}

void reportBadArchive(double now)
{
    RateLimitedDebug(c_DTWarning, now) << "bad archive";
}

} // namespace

TEST(Debug, RateLimitedRecordsPerSiteAndInterval)
{
    vhtest::DebugRecorder rec;
    Debug::setRateLimit(3, 10.0);
    g_formatted = 0;
    // The times run from 100.0 to 104.9: three messages are recorded and 47 dropped.
    for (int i = 0; i < 50; ++i)
        reportBadDatagram(100.0 + i * 0.1);
    reportBadArchive(101.0); // another site has its own count
    EXPECT_EQ(rec.texts(c_DTWarning),
              (std::vector<std::string>{"bad datagram", "bad datagram", "bad datagram", "bad archive"}));
    EXPECT_EQ(g_formatted, 3);

    // The interval runs from the first record of the site: 109.9 is still in it.
    rec.clear();
    // The 48th drop. The message at 110.0 opens a new interval and first brings the count line for
    // the old one.
    reportBadDatagram(109.9);
    EXPECT_TRUE(rec.records().empty());
    reportBadDatagram(110.0);
    reportBadDatagram(110.5);
    EXPECT_EQ(rec.texts(c_DTWarning),
              (std::vector<std::string>{"48 similar messages dropped", "bad datagram", "bad datagram"}));
    EXPECT_NE(rec.records()[0].file.find("DebugTest.cpp"), std::string::npos);

    // A clock that goes back, or a quiet interval, starts afresh without a count line.
    rec.clear();
    // 5.0 lies before 110.0, and 30.0 is 25 after 5.0, longer than the interval of 10. Nothing was
    // dropped at 5.0, so no count is due.
    reportBadDatagram(5.0);
    reportBadDatagram(30.0);
    EXPECT_EQ(rec.texts(c_DTWarning), (std::vector<std::string>{"bad datagram", "bad datagram"}));
    Debug::setRateLimit(10, 10.0);
}
