// Control point, flag, flag base and area templates through the real
// program: the module's type names make them while the mod's first scripts
// run, their settings read back as they were set, and objects of them
// placed in the level leave the server serving.
#include <gtest/gtest.h>

#include <string>

#include "server/AutoexecRun.h"

namespace {

const char* const c_autoexec = "var v_a\n"
                               "ObjectTemplate.create ControlPoint hill\n"
                               "ObjectTemplate.radius 12.5\n"
                               "ObjectTemplate.setAreaValue 7\n"
                               "ObjectTemplate.radius -> v_a\necho point= v_a\n"
                               "ObjectTemplate.areaValueTeam2 -> v_a\necho area= v_a\n"
                               "ObjectTemplate.create AreaObject zone\n"
                               "ObjectTemplate.triggerRadius -4\n"
                               "ObjectTemplate.triggerRadius -> v_a\necho trigger= v_a\n"
                               "ObjectTemplate.create Flag redFlag\n"
                               "ObjectTemplate.timeToReSpawn -> v_a\necho respawn= v_a\n"
                               "ObjectTemplate.create FlagBase redBase\n"
                               "ObjectTemplate.flagTemplate redFlag\n"
                               "ObjectTemplate.flagTemplate -> v_a\necho base= v_a\n"
                               // Placed in the level, they run in the frame loop.
                               "Object.create hill\n"
                               "Object.absolutePosition 100/10/100\n"
                               "Object.create redBase\n";

} // namespace

TEST(GameModeScript, TheFourTypeNamesMakeTemplatesThatKeepTheirSettings)
{
    const std::string out = vhtest::runAutoexec(c_autoexec);
    for (const char* line : {"Echo: point=12.5\n", "Echo: area=7\n", "Echo: trigger=4\n", "Echo: respawn=-1\n",
                             "Echo: base=redFlag\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
}
