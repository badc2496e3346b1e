// Level-of-detail selectors and objects through the real program: a script
// builds a selector template and a level-of-detail template, places an object
// of it, and saves the selector templates below the mod's folder only.
#include <gtest/gtest.h>

#include <string>

#include "server/ServerProcess.h"

using vhtest::ServerProcess;

TEST(LodScript, SelectorTemplatesAreBuiltUsedAndSavedBelowTheMod)
{
    ServerProcess server;
    server.installDefault("");
    server.dir().write("mods/vh6620/settings/serverautoexec.con",
                       "LodSelectorTemplate.create DistCompareSelector2 wreck\n"
                       "LodSelectorTemplate.addLodDistance 50\n"
                       "LodSelectorTemplate.hasDestroyedLod 1\n"
                       "var v_c\nLodSelectorTemplate.getLodLevelCount -> v_c\necho levels v_c\n"
                       "ObjectTemplate.create SimpleObject hull_hi\n"
                       "ObjectTemplate.create SimpleObject hull_lo\n"
                       "ObjectTemplate.create LodObject hull_lod\n"
                       "ObjectTemplate.addTemplate hull_hi\n"
                       "ObjectTemplate.addTemplate hull_lo\n"
                       "ObjectTemplate.lodSelector wreck\n"
                       "var v_l\nObjectTemplate.lodSelector -> v_l\necho selector v_l\n"
                       "Object.create hull_lod\n"
                       "var v_s\nLodSelectorTemplate.saveAll -> v_s\necho saved v_s\n"
                       "var v_r\nLodSelectorTemplate.saveAll ../escape.con -> v_r\necho refused v_r\n"
                       "quit\n");
    ASSERT_TRUE(server.start({}));
    EXPECT_EQ(server.wait(30.0), 1) << server.standardError() << server.debugLog();
    EXPECT_EQ(server.standardError(), "");
    const std::string out = server.standardOutput();
    for (const char* echo : {"Echo: levels2", "Echo: selectorwreck", "Echo: saved1", "Echo: refused0"})
        EXPECT_NE(out.find(echo), std::string::npos) << echo << "\n" << out << server.debugLog();
    EXPECT_EQ(server.dir().read("mods/vh6620/lodselectortemplates.con"),
              "rem\rrem *** wreck ***\r\nrem\r\n"
              "\n\nrem *** wreck ***\nLodSelectorTemplate.create DistCompareSelector2 wreck\n"
              "LodSelectorTemplate.hasDestroyedLod 1\nLodSelectorTemplate.addLodDistance 50\r\n");
    EXPECT_EQ(server.dir().read("mods/escape.con"), "");
}
