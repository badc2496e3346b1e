#include <gtest/gtest.h>

#include "base/Debug.h"
#include "support/DebugRecorder.h"

using namespace kelv::sarn;

TEST(Debug, TypeTextsAndHookDelivery)
{
    const char* expected[] = {"Debug", "Info", "Warning", "Assert", "Error", "Log"};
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
