// Emitter templates through the real program: a fresh one prints its name
// and its start rotation only, and a set value is printed back.
#include <gtest/gtest.h>

#include <string>

#include "server/AutoexecRun.h"

using vhtest::echoedText;
using vhtest::runAutoexec;

// The same template is printed twice, before and after two properties are set, so comparing both
// texts shows which lines appear only once a value is given.
TEST(EmitterProgram, AFreshEmitterTemplatePrintsItsTwoLines)
{
    // The two setters name no template; they act on test_fx, the last one created, and the print
    // between them and its creation doesn't change that.
    const std::string out = runAutoexec("var v_a\n"
                                        "ObjectTemplate.create Emitter test_fx\n"
                                        "ObjectTemplate.printScript test_fx -> v_a\necho fresh= v_a\n"
                                        "ObjectTemplate.intensity CRD_UNIFORM/2/4/0\n"
                                        "ObjectTemplate.isSpawnEffect 1\n"
                                        "ObjectTemplate.printScript test_fx -> v_a\necho set= v_a\n"
                                        "echo end=\n");
    // The template line ends in a space with no name after it, and that space is part of the
    // match.
    EXPECT_EQ(echoedText(out, "fresh"), "ObjectTemplate.create Emitter test_fx\n"
                                        "ObjectTemplate.template \n"
                                        "ObjectTemplate.startRotation CRD_NONE/1/0/0\n")
        << out;
    // Intensity is printed ahead of the start rotation, and isSpawnEffect comes back with a
    // capital I.
    EXPECT_EQ(echoedText(out, "set"), "ObjectTemplate.create Emitter test_fx\n"
                                      "ObjectTemplate.template \n"
                                      "ObjectTemplate.intensity CRD_UNIFORM/2/4/0\n"
                                      "ObjectTemplate.startRotation CRD_NONE/1/0/0\n"
                                      "ObjectTemplate.IsSpawnEffect 1\n")
        << out;
}
