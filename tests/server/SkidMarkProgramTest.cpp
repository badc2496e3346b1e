// Skid marks and lens flares through the real program: the skid-mark
// settings answer from a script, a row past the table is refused without
// harm, and a lens-flare template made by its type name prints no lines and
// places an object.
#include <gtest/gtest.h>

#include <string>

#include "server/AutoexecRun.h"

TEST(SkidMarkProgram, SkidMarkSettingsAnswerAndALensFlareTemplatePrintsNothing)
{
    const std::string out = vhtest::runAutoexec("var v_a\n"
                                                "skidMark.numSkidMarks -> v_a\necho count= v_a\n"
                                                "skidMark.numSkidMarks 7\n"
                                                "skidMark.numSkidMarks -> v_a\necho set= v_a\n"
                                                "skidMark.setMaterialTrigLevels 31 1 2 3 4\n"
                                                "skidMark.setMaterialTrigLevels 32 1 2 3 4\n"
                                                "skidMark.enable -> v_a\necho enable= v_a\n"
                                                "ObjectTemplate.create LensFlare glare\n"
                                                "ObjectTemplate.type glare -> v_a\necho type= v_a\n"
                                                "ObjectTemplate.printScript glare -> v_a\necho script= v_a\n"
                                                "Object.create glare\n"
                                                "Object.info -> v_a\necho object= v_a\n");
    EXPECT_EQ(vhtest::echoedText(out, "count"), "20\n") << out;
    EXPECT_EQ(vhtest::echoedText(out, "set"), "7\n") << out;
    EXPECT_EQ(vhtest::echoedText(out, "enable"), "1\n") << out;
    EXPECT_EQ(vhtest::echoedText(out, "type"), "LensFlare\n") << out;
    EXPECT_EQ(vhtest::echoedText(out, "script"), "\n") << out;
    EXPECT_NE(vhtest::echoedText(out, "object").find("of template \"glare\" of primitive LensFlare"),
              std::string::npos)
        << out;
}
