// Particle and sprite particle templates in the real program: fresh ones
// print exactly their creation lines and the two lines a sprite particle
// always writes, and a set value reads back through the kind's own row.
#include <gtest/gtest.h>

#include <string>

#include "server/AutoexecRun.h"

namespace {

const char* const c_autoexec = "var v_a\n"
                               "ObjectTemplate.create Particle test_spark\n"
                               "ObjectTemplate.printScript test_spark -> v_a\necho spark= v_a\n"
                               "ObjectTemplate.hasResponsePhysics -> v_a\necho sparkResponse= v_a\n"
                               "ObjectTemplate.create SpriteParticle test_smoke\n"
                               "ObjectTemplate.printScript test_smoke -> v_a\necho smoke= v_a\n"
                               "ObjectTemplate.hasResponsePhysics -> v_a\necho smokeResponse= v_a\n"
                               "ObjectTemplate.srcBlendMode BMOne\n"
                               "ObjectTemplate.srcBlendMode -> v_a\necho blend= v_a\n";

} // namespace

TEST(ParticleScript, FreshParticleTemplatesPrintTheirLinesAndEachKindAnswersItsRows)
{
    const std::string out = vhtest::runAutoexec(c_autoexec);
    EXPECT_EQ(vhtest::echoedText(out, "spark"), "ObjectTemplate.create Particle test_spark\n") << out;
    EXPECT_EQ(vhtest::echoedText(out, "smoke"), "ObjectTemplate.create SpriteParticle test_smoke\n"
                                                "ObjectTemplate.initRotation CRD_NONE/1/0/0\n"
                                                "ObjectTemplate.colorRGBAOverTime \n")
        << out;
    for (const char* line : {"Echo: sparkResponse=1\n", "Echo: smokeResponse=0\n", "Echo: blend=BMOne\n"})
        EXPECT_NE(out.find(line), std::string::npos) << line << out;
}
