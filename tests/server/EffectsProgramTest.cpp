// Effects through the real program: particle effects are off once the game
// is hosted until a script turns them on, fresh light and effect bundle
// templates print their lines, and the demo's effects load with the level.
#include <gtest/gtest.h>

#include <string>

#include "server/AutoexecRun.h"

using vhtest::echoedText;
using vhtest::runAutoexec;

// One start-up script asks for every value, and the checks then pick each answer out of the
// captured output by its echo label. Most compare the whole printed text, so an extra, missing or
// reordered line fails them.
TEST(EffectsProgram, ParticlesAreOffAfterHostingAndFreshTemplatesPrintTheirLines)
{
    // All queries store into the same v_a, so each echo has to follow its own query before the
    // next one overwrites the value. The first query must also run before enableParticles 1, or it
    // would no longer show the state left by hosting.
    const std::string out = runAutoexec("var v_a\n"
                                        "Debug.enableParticles -> v_a\necho hosted= v_a\n"
                                        "Debug.enableParticles 1\n"
                                        "Debug.enableParticles -> v_a\necho enabled= v_a\n"
                                        "ObjectTemplate.create Light fresh_light\n"
                                        "ObjectTemplate.printScript fresh_light -> v_a\necho light= v_a\n"
                                        "ObjectTemplate.create EffectBundle fresh_fx\n"
                                        "ObjectTemplate.addTemplate fresh_light\n"
                                        "ObjectTemplate.printScript fresh_fx -> v_a\necho bundle= v_a\n"
                                        "ObjectTemplate.printScript demo_glow -> v_a\necho demo= v_a\n"
                                        "echo @end\n");
    EXPECT_EQ(echoedText(out, "hosted"), "0\n") << out;
    EXPECT_EQ(echoedText(out, "enabled"), "1\n");
    // The script sets nothing on the light, yet its ambient line is printed.
    EXPECT_EQ(echoedText(out, "light"),
              "ObjectTemplate.create Light fresh_light\nObjectTemplate.setAmbient 0.25/0.25/0.25\n");
    // addTemplate names no bundle: the light lands in fresh_fx, the template created just before
    // it.
    EXPECT_EQ(echoedText(out, "bundle"), "ObjectTemplate.create EffectBundle fresh_fx\n"
                                         "rem -------------------------------------\n"
                                         "ObjectTemplate.addTemplate fresh_light\n"
                                         "ObjectTemplate.timeToLive CRD_NONE/1/0/0\n"
                                         "rem -------------------------------------\n");
    // The script never creates demo_glow, so finding its line shows that the template was loaded
    // from elsewhere.
    EXPECT_NE(echoedText(out, "demo").find("ObjectTemplate.timeToLive CRD_UNIFORM/1.5/2.5/0\n"), std::string::npos);
    EXPECT_NE(out.find("demo effects loaded"), std::string::npos);
}
