#include <gtest/gtest.h>

#include "effects/FxFixture.h"

namespace vhtest::effects {
namespace {

class EffectScriptTest : public FxTest {};

TEST_F(EffectScriptTest, Probe)
{
    run("ObjectTemplate.create EffectBundle fx");
    std::cout << "[" << scriptOfTemplate("fx") << "]\n";
    run("ObjectTemplate.create Light lamp");
    std::cout << "[" << scriptOfTemplate("lamp") << "]\n";
}

} // namespace
} // namespace vhtest::effects
