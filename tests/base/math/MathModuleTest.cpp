/*
 * Checks that initialising the math module registers display names for the vector types, and how
 * the name table treats its keys. The names are looked up by the text of typeid, after init().
 */
#include "base/TypeNames.h"
#include "base/math/MathModule.h"
#include "base/math/Vector.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

using namespace kelv::sarn;

TEST(MathModuleTest, RegistersVectorDisplayNames)
{
    MathModule* module = new MathModule();
    EXPECT_EQ(module->queryInterface(IID_IModule), static_cast<IBase*>(module));
    EXPECT_NE(module->queryInterface(IID_IClassServer), nullptr);
    EXPECT_EQ(module->queryInterface(IID_IPersist), nullptr);
    std::vector<ClassRegInfo> classes;
    module->getClassList(classes);
    EXPECT_TRUE(classes.empty());

    EXPECT_TRUE(module->init());
    EXPECT_STREQ(getNameForType(typeid(Vec2).name()), "vec2");
    EXPECT_STREQ(getNameForType(typeid(Vec3).name()), "vec3");
    EXPECT_STREQ(getNameForType(typeid(Vec4).name()), "vec4");
    EXPECT_TRUE(module->close());
    // One release reaches 0 although two interface queries succeeded, so those queries left no
    // reference to give back.
    EXPECT_EQ(module->release(), 0u);
}

TEST(MathModuleTest, TypeNameKeysIgnoreCaseAndLaterWins)
{
    EXPECT_EQ(getNameForType("TypeNamesTest::Unknown"), nullptr);
    registerNameForType("TypeNamesTest::Thing", "thing");
    // Differs from the key above only in case, so it replaces that entry instead of adding one.
    registerNameForType("typenamestest::THING", "other");
    EXPECT_STREQ(getNameForType("TypeNamesTest::Thing"), "other");
    EXPECT_STREQ(getNameForType("TYPENAMESTEST::thing"), "other");
}
