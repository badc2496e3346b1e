// The game-object module: its class list and the words of its enumerations.
#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gameobjects/GameObjectEnums.h"
#include "gameobjects/ObjTemplVHModule.h"

namespace vhtest::gameobjectmodule {

using namespace kelv::vh::gameobjects;
using kelv::sarn::ClassRegInfo;

// The value read, or the start value when the word names none (the stream then fails).
template <class E>
int readAs(const std::string& text, E start, bool names = true)
{
    std::istringstream in(text);
    // Starting from the caller's value lets a test tell a word that left the value alone from one
    // that set it.
    E value = start;
    in >> value;
    // Pass names as true whenever the stream should stay good. That includes a word that matches
    // nothing but makes the reader set a fallback value.
    EXPECT_EQ(in.fail(), !names) << text;
    return static_cast<int>(value);
}

template <class E>
std::string written(E value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

TEST(GameObjectModuleTest, ClassListKeepsItsOrderAndNames)
{
    ObjTemplVHModule module;
    // The list starts with a foreign entry, so the checks show that getClassList appends: slot 0
    // stays as it was, and its id 1 takes part in the uniqueness check below.
    std::vector<ClassRegInfo> list{{1, "earlier", nullptr}};
    module.getClassList(list);
    ASSERT_GE(list.size(), 3u);
    EXPECT_EQ(list[0].name, "earlier");
    std::vector<std::string> names;
    for (std::size_t i = 1; i < list.size(); ++i) {
        EXPECT_NE(list[i].create, nullptr);
        names.push_back(list[i].name);
    }
    // The soldier comes before the projectile, as in the full list.
    const auto soldier = std::find(names.begin(), names.end(), "kelv.sarn.world.ObjectTemplate.VHSoldier");
    const auto projectile = std::find(names.begin(), names.end(), "kelv.sarn.world.ObjectTemplate.Projectile");
    ASSERT_NE(soldier, names.end());
    ASSERT_NE(projectile, names.end());
    // Both iterators point into names, so comparing them compares positions in the list.
    EXPECT_LT(soldier, projectile);
    std::set<kelv::sarn::u32> ids;
    for (const ClassRegInfo& c : list)
        EXPECT_TRUE(ids.insert(c.classId).second) << c.name;
}

TEST(GameObjectModuleTest, PrefixedReadersTakeBothFormsExactly)
{
    struct Case {
        std::string word;
        int ammoType, crossHair, ammoBar;
    } cases[] = {
        {"Icon", 2, 1, 7},       {"icon", 7, 3, 7},    {"None", 0, 0, 0},       {"ATIcon", 2, 3, 7},
        {"CHTCrossHair", 7, 2, 7}, {"IconOnly", 7, 3, 6}, {"", 7, 3, 7},
    };
    // A word counts with or without the prefix of its enumeration, in exact case. Icon gives 2, 1
    // and 7, while icon gives 7, 3 and 7, the fallbacks, without failing the stream. ATIcon suits
    // only the AmmoType reader, so the other two fall back.
    for (const Case& c : cases) {
        EXPECT_EQ(readAs(c.word, ATNone), c.ammoType) << c.word;
        EXPECT_EQ(readAs(c.word, CHTNone), c.crossHair) << c.word;
        EXPECT_EQ(readAs(c.word, ABNone), c.ammoBar) << c.word;
    }
    EXPECT_EQ(readAs("DefGun", VTHeavyTank), 15);
    EXPECT_EQ(readAs("VTATGun", VTHeavyTank), 19);
    EXPECT_EQ(readAs("Lcvp", VTHeavyTank), 14);
    EXPECT_EQ(readAs("Tank", VTHeavyTank), 20);
    EXPECT_EQ(readAs("TTDefGun", TTUnknown), 15);
    EXPECT_EQ(readAs("SasWilly", TTUnknown), 46);
    EXPECT_EQ(readAs("ATGun", TTUnknown), 18);
    EXPECT_EQ(readAs("Air", VCLand), 2);
    // The prefix fits but the case of the rest does not, so the result is the fallback 3 and not
    // the 2 of Air.
    EXPECT_EQ(readAs("VCair", VCLand), 3);
}

TEST(GameObjectModuleTest, WritersNameOnlyNamedValues)
{
    // A value without a name is written as empty text. The reader above returns 15 for DefGun, yet
    // 15 has no name here, so a value that was read need not survive being written.
    EXPECT_EQ(written(static_cast<VehicleType>(15)), "");
    EXPECT_EQ(written(static_cast<VehicleType>(20)), "");
    EXPECT_EQ(written(VTATGun), "VTATGun");
    EXPECT_EQ(written(static_cast<ToolTipType>(16)), "TTBF110");
    EXPECT_EQ(written(static_cast<ToolTipType>(15)), "");
    EXPECT_EQ(written(CstNoShake), "CstNoShake");
    EXPECT_EQ(written(static_cast<CameraShakeTriggers>(9)), "");
    EXPECT_EQ(written(static_cast<AmmoType>(-1)), "");
    EXPECT_EQ(written(VHSoldierTemplate::IsJumping), "IsJumping");
}

TEST(GameObjectModuleTest, FlagAndShakeReadersLeaveUnknownWordsAloneAndFailTheStream)
{
    using F = VHSoldierTemplate::AsmFlags;
    EXPECT_EQ(readAs("Climbing", F{}), 16);
    // A single digit n selects bit n: 4 gives 1 << 4 = 16, and 7 gives 1 << 7 = 128.
    EXPECT_EQ(readAs("4", F{}), 16);
    EXPECT_EQ(readAs("1", F{}), 2);
    EXPECT_EQ(readAs("7", F{}), 128);
    EXPECT_EQ(readAs("Looping", VHSoldierTemplate::IsLying, false), 64);
    EXPECT_EQ(readAs("climbing", VHSoldierTemplate::IsLying, false), 64);
    // Shake words match in any case, unlike flag words, where climbing failed and left 64 in
    // place.
    EXPECT_EQ(readAs("cstdieshake", CstNoShake), 3);
    EXPECT_EQ(readAs("CSTDIESHAKE", CstNoShake), 3);
    EXPECT_EQ(readAs("CstNoShake", CstDieShake), -1);
    EXPECT_EQ(readAs("shake", CstHitShake, false), 2);
}

} // namespace vhtest::gameobjectmodule
