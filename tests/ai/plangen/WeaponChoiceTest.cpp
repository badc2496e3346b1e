// Which weapon a bot takes to a target: ranges, strengths, the preferred
// weapon's bonus, the healing and indirect filters and the thrown choice.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ai/knowledge/AITemplates.h"
#include "ai/plangen/WeaponChoice.h"
#include "support/FakeAIKnowledge.h"

namespace vhtest::ai {
namespace {

using namespace kelv::vh::ai;

// One weapon of the armoury a test hands the bot.
struct Gun {
    // The tables fill guns by position, so the order of these fields is part of every row: {9, 0,
    // 100, -1, true} is a healing gun of strength 9. A strength alone gives a direct gun for 0 to
    // 100.
    int strength;
    float minRange = 0.0f;
    float maxRange = 100.0f;
    // Zero makes the gun count as empty and drops it from the choice; the default of -1 leaves it
    // usable.
    int ammo = -1;
    bool healing = false;
    bool indirect = false;
    bool thrown = false;
};

// Builds and owns the weapons a test describes, while list hands out plain pointers in the same
// order, so an index the chooser returns is the gun's position in the test's braces. The pointers
// are good only while the armoury lives.
class Armoury {
public:
    explicit Armoury(std::initializer_list<Gun> guns)
    {
        for (const Gun& s : guns) {
            auto t = std::make_shared<WeaponTemplate>(6);
            t->setStrength(0, s.strength);
            t->m_minRange = s.minRange;
            t->m_maxRange = s.maxRange;
            t->setHealing(s.healing);
            t->m_indirect = s.indirect;
            t->setIsThrown(s.thrown);
            auto w = std::make_unique<FakeAIWeapon>();
            w->weaponTemplate = t.get();
            w->ammo = s.ammo;
            // Taken before the moves below, which empty t and w but leave the objects at their
            // addresses.
            list.push_back(w.get());
            templates.push_back(std::move(t));
            weapons.push_back(std::move(w));
        }
    }
    std::vector<Weapon*> list;

private:
    std::vector<std::shared_ptr<WeaponTemplate>> templates;
    std::vector<std::unique_ptr<FakeAIWeapon>> weapons;
};

// In range a preferred strength of 5 counts 15, so 14 loses, while 15 ties and the later gun takes
// the tie. Out of range the first of equals stays.
TEST(WeaponChoice, InRangeBeatsOutOfRangeAndThePreferredWeaponCountsThreeTimes)
{
    const struct {
        const char* what;
        std::initializer_list<Gun> weapons;
        int preferred;
        float distance;
        int chosen;
    } cases[] = {
        {"nothing", {}, -1, 10.0f, -1},
        {"all empty", {{5, 0, 100, 0}, {7, 0, 100, 0}}, -1, 10.0f, -1},
        {"no strength", {{0}, {-3}}, -1, 10.0f, -1},
        {"the ends of the range are outside", {{5, 10, 50}, {4, 0, 100}}, -1, 10.0f, 1},
        {"the far end too", {{5, 10, 50}, {4, 0, 100}}, -1, 50.0f, 1},
        {"in range with 1 beats 100 out of range", {{100, 0, 5}, {1, 0, 100}}, -1, 10.0f, 1},
        {"among weapons out of range the first best", {{3, 0, 5}, {3, 0, 5}, {2, 0, 5}}, -1, 10.0f, 0},
        {"a later weapon in range wins a tie", {{3}, {3}}, -1, 10.0f, 1},
        {"preferred 5 scores 15: 14 does not beat it", {{5}, {14}}, 0, 10.0f, 0},
        {"preferred 5 scores 15: 15 does", {{5}, {15}}, 0, 10.0f, 1},
        {"a healing weapon is not a weapon", {{9, 0, 100, -1, true}, {1}}, -1, 10.0f, 1},
        {"indirect weapons left out", {{9, 0, 100, -1, false, true}, {1}}, -1, 10.0f, 1},
    };
    for (const auto& c : cases) {
        Armoury a(c.weapons);
        EXPECT_EQ(choseWeapon(a.list, c.preferred, c.distance, 0, true, false), c.chosen) << c.what;
    }
    Armoury medic({{9}, {2, 0, 100, -1, true}});
    EXPECT_EQ(choseWeapon(medic.list, -1, 10.0f, 0, false, true), 1) << "healing takes only healing weapons";
    EXPECT_EQ(choseWeapon(medic.list, -1, 10.0f, 7, false, false), -1) << "a strength type past the table";
}

// Ties go to the first gun here, unlike the in-range choice above. A gun needs all its kinds
// allowed: the healing 9 wants both the direct and the healing bit. As preferred weapon the 4
// beats the sixes.
TEST(WeaponChoice, WithoutRangesTheAllowedKindsAndTheFirstBestCount)
{
    Armoury a({{4}, {6, 0, 100, -1, false, true}, {9, 0, 100, -1, true}, {6, 0, 100, -1, false, true}});
    const struct {
        unsigned allow;
        int preferred;
        int chosen;
    } cases[] = {
        {0u, -1, -1},
        {WCADirect, -1, 0},
        {WCAIndirect, -1, 1}, // the first of the two sixes
        {WCADirect | WCAIndirect, 0, 0},
        {WCADirect | WCAIndirect | WCAHealing, -1, 2},
        {WCAHealing, -1, -1}, // healing weapons are direct weapons too
    };
    for (const auto& c : cases)
        EXPECT_EQ(choseWeaponDistanceIndependent(c.preferred, 0, a.list, c.allow), c.chosen) << c.allow;
}

TEST(WeaponChoice, ASoldierThrowsTheFirstFittingThrownWeapon)
{
    // At 25 the gun with minimum 20 comes first and wins over the stronger 8; at 10 it is too
    // close and the 8 is taken. The 9 is not a thrown weapon, so it is passed over.
    Armoury a({{9}, {2, 20, 30, -1, false, false, true}, {8, 0, 30, -1, false, false, true}});
    EXPECT_EQ(soldier_choseThrownWeapon(a.list, -1, 25.0f, 0), 1) << "first, not strongest; no maximum range";
    EXPECT_EQ(soldier_choseThrownWeapon(a.list, -1, 300.0f, 0), 1);
    EXPECT_EQ(soldier_choseThrownWeapon(a.list, -1, 10.0f, 0), 2) << "the minimum range is reached";
    Armoury empty({{9, 0, 30, 0, false, false, true}});
    EXPECT_EQ(soldier_choseThrownWeapon(empty.list, -1, 10.0f, 0), -1);
}

} // namespace
} // namespace vhtest::ai
