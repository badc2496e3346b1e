// How a bot's behaviours are merged by urgency, and how its memory and
// morale shape the choice. Random draws are checked against the engine's
// generator worked out by hand (Python) from seed 12345.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "ai/bot/BotMemory.h"
#include "ai/bot/BotMoral.h"
#include "ai/bot/UrgencyMerger.h"
#include "ai/core/UrgeCurve.h"
#include "base/Random.h"
#include "support/FakeBehaviourFactory.h"

using namespace kelv::vh::ai;
using vhtest::FakeBehaviour;

namespace {

// Behaviours in slots by urgency; nullopt is an empty slot.
struct Slots {
    // Ids are given by position in `owned`, not by slot: {0.5, nullopt, 0.5} gives ids 0 and 1 in
    // slots 0 and 2. The raw pointers in `slots` stay valid while `owned` grows, because the
    // vector moves the unique_ptrs and not the behaviours.
    explicit Slots(const std::vector<std::optional<float>>& urgencies)
    {
        for (const auto& u : urgencies) {
            if (u) {
                owned.push_back(std::make_unique<FakeBehaviour>(static_cast<std::uint8_t>(owned.size()), 0));
                owned.back()->urgency = *u;
                slots.push_back(owned.back().get());
            } else {
                slots.push_back(nullptr);
            }
        }
    }
    // The index is a slot number, so an empty slot gives null. The downcast holds because the
    // constructor puts nothing but FakeBehaviour objects or null into the slots.
    FakeBehaviour* at(std::size_t i) const { return static_cast<FakeBehaviour*>(slots[i]); }
    std::vector<std::unique_ptr<FakeBehaviour>> owned;
    std::vector<UrgencyGenerator*> slots;
};

class Morale : public BotMoralState {
public:
    float getPresentMoral() const override { return moral; }
    void setMoral(float m) override { moral = m; }
    // The mode accessors carry the morale level here, so the tests read `level` to see which level
    // the admin chose.
    std::uint8_t getMode() const override { return level; }
    void setMode(std::uint8_t l) override { level = l; }
    void setCurrentMoralMods(float* m) override { mods = m; }
    void setTakingOrders(bool t) override { taking = t; }
    void calculateMods() override { ++recalculations; }
    float moral = 0.5f;
    // No level in these tests has the number 255, so the first update counts as a change of level
    // and has to set the modifiers.
    std::uint8_t level = 255;
    // Stores the pointer as given, without copying or freeing the array. The tests compare this
    // address to see whether the mode was kept.
    float* mods = nullptr;
    bool taking = false;
    int recalculations = 0;
};

// Levels [0, 1), [1, 2), [2, 3]; level i has modes with the given probabilities,
// mode j's modifier array holding 10 * i + j, the odd modes taking orders.
BotMoralAdmin* makeAdmin(const std::vector<std::vector<float>>& levels)
{
    const auto n = static_cast<unsigned short>(levels.size());
    auto** morals = new BotMoral*[n];
    // One more threshold than there are levels: entry i is the lower bound of level i and the last
    // entry is the top of the range. Three levels give 0, 1, 2, 3.
    auto* thresholds = new float[n + 1u];
    for (unsigned short i = 0; i < n; ++i) {
        const auto modes = static_cast<unsigned short>(levels[i].size());
        // These arrays are handed over as raw pointers to the BotMoral made below; this function
        // frees none of them.
        auto* p = new float[modes];
        auto** mods = new float*[modes];
        auto* taking = new bool[modes];
        for (unsigned short j = 0; j < modes; ++j) {
            p[j] = levels[i][j];
            // The value tells where an array came from: level 2, mode 0 holds 20, and dividing by
            // 10 gives the level back. This works as long as a level has fewer than ten modes.
            mods[j] = new float[1]{static_cast<float>(10 * i + j)};
            taking[j] = (j % 2) == 1;
        }
        morals[i] = new BotMoral(modes, p, mods, taking);
        thresholds[i] = static_cast<float>(i);
    }
    // The top bound, to which a higher morale is cut. With three levels a morale of 7 comes back
    // as 3.
    thresholds[n] = static_cast<float>(n);
    return new BotMoralAdmin(n, morals, thresholds);
}

} // namespace

TEST(UrgencyMerger, ChoosesTheFirstStrictlyGreatestUrgencyAboveZeroAfterEveryChildCommits)
{
    struct Case {
        std::vector<std::optional<float>> urgencies;
        int chosen; // -1: none
        float best;
    };
    // Zero itself does not win, so {0, -1} chooses nothing and reports 0, the same as a merger
    // whose slots are all empty or one with no slots at all.
    const Case cases[] = {
        {{0.2f, 0.7f, 0.5f}, 1, 0.7f},
        {{0.7f, std::nullopt, 0.7f}, 0, 0.7f}, // a tie keeps the lower slot
        {{0.0f, -1.0f}, -1, 0.0f},
        {{std::nullopt, std::nullopt}, -1, 0.0f},
        {{}, -1, 0.0f},
    };
    for (const Case& c : cases) {
        Slots s(c.urgencies);
        UrgencyMerger merger(static_cast<int>(s.slots.size()), nullptr, s.slots.data());
        // Exact float comparison is right here, because the merger is expected to hand the winning
        // urgency on without arithmetic.
        EXPECT_EQ(merger.updateActiveUrgency(nullptr), c.best);
        // The chosen index is tested for -1 before at() is called, since -1 cast to size_t would
        // index far outside the slots.
        EXPECT_EQ(merger.getChosenGenerator(), c.chosen < 0 ? nullptr : s.at(static_cast<std::size_t>(c.chosen)));
        EXPECT_EQ(merger.getUrgency(nullptr), c.best);
        EXPECT_EQ(merger.getActiveUrgency(nullptr), c.best);
        for (const auto& b : s.owned)
            EXPECT_EQ(b->activeUrgency, b->urgency) << "every child commits";
    }
}

TEST(UrgencyMerger, AChangeOfOneChildAsksForAChoiceWhileTheQuotientAndTargetTestsNeedEveryChild)
{
    // The empty slot in the middle must not count as an unchanged child, or the tests that need
    // every child could not become true.
    Slots s({0.5f, std::nullopt, 0.5f});
    UrgencyMerger merger(3, nullptr, s.slots.data());
    merger.updateActiveUrgency(nullptr);
    // The two numbers are the lower and upper bounds for a child's present urgency divided by the
    // one it committed. Nothing has moved since the commit, so both quotients are 1 and lie
    // inside.
    EXPECT_FALSE(merger.hasChanged(nullptr, 0.87f, 1.15f));
    EXPECT_FALSE(merger.quotientChanged(nullptr, 0.87f, 1.15f));
    // 0.58 / 0.5 is 1.16, just over the bound. The other child still has quotient 1, which is
    // enough for hasChanged but not for quotientChanged.
    s.at(2)->urgency = 0.58f; // above 1.15 times
    EXPECT_TRUE(merger.hasChanged(nullptr, 0.87f, 1.15f));
    EXPECT_FALSE(merger.quotientChanged(nullptr, 0.87f, 1.15f));
    // 0.4 / 0.5 is 0.8. One child is now above the band and the other below it; quotientChanged
    // accepts either direction.
    s.at(0)->urgency = 0.4f; // below 0.87 times
    EXPECT_TRUE(merger.quotientChanged(nullptr, 0.87f, 1.15f));
    // Returns both quotients to 1, so the answers that follow come from the target flags alone.
    s.at(0)->urgency = s.at(2)->urgency = 0.5f;
    s.at(0)->targetChanged = true;
    EXPECT_TRUE(merger.hasChanged(nullptr, 0.87f, 1.15f));
    EXPECT_FALSE(merger.hasChangedTarget(nullptr));
    s.at(2)->targetChanged = true;
    EXPECT_TRUE(merger.hasChangedTarget(nullptr));

    // With no child present, "some child changed" is false, while the two tests asking about every
    // child are true because there is nothing to contradict them.
    Slots empty({std::nullopt});
    UrgencyMerger none(1, nullptr, empty.slots.data());
    EXPECT_FALSE(none.hasChanged(nullptr, 0.87f, 1.15f));
    EXPECT_TRUE(none.quotientChanged(nullptr, 0.87f, 1.15f));
    EXPECT_TRUE(none.hasChangedTarget(nullptr));
}

TEST(UrgencyMerger, ANestedMergerHandsUpTheBehaviourChosenInsideItAndResetKeepsTheChoice)
{
    Slots inner({0.1f, 0.9f});
    UrgencyMerger nested(2, nullptr, inner.slots.data());
    Slots outer({0.5f});
    // The nested merger sits in the array like any behaviour. It wins with 0.9 against 0.5, and
    // the outer merger then reports the behaviour inside it, not the nested merger itself.
    std::vector<UrgencyGenerator*> children{outer.slots[0], &nested};
    UrgencyMerger merger(2, nullptr, children.data());
    EXPECT_EQ(merger.updateActiveUrgency(nullptr), 0.9f);
    EXPECT_EQ(merger.getChosenGenerator(), inner.at(1));

    std::vector<std::string> log;
    // The three behaviours write to one log, so it records the order of the resets. Numbering
    // starts at 0 in both Slots objects: the first "0 reset" comes from the outer behaviour, the
    // next two lines from the nested pair.
    inner.at(0)->log = inner.at(1)->log = outer.at(0)->log = &log;
    merger.reset(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"0 reset", "0 reset", "1 reset"}));
    EXPECT_EQ(merger.getChosenGenerator(), inner.at(1));
    // The nested merger counts as one child, however many it holds.
    EXPECT_EQ(merger.getSize(), 2);
}

TEST(UrgencyMerger, TheRandomSquareMergerFollowsTheEnginesDraws)
{
    Slots s({0.3f, 0.6f, std::nullopt, 0.1f});
    RandomSquareMerger merger(4, nullptr, s.slots.data());
    // The generator is global and earlier tests leave it in some other state, so it is seeded
    // right before the draws that are compared.
    kelv::sarn::Rand.setSeed(12345);
    std::vector<int> chosen;
    for (int i = 0; i < 8; ++i) {
        const float u = merger.updateActiveUrgency(nullptr);
        // Slot 3 would show up as -1, so the expected sequence also says that its small urgency
        // does not come up in these eight draws. Slot 0 wins five times although slot 1 is more
        // urgent, which sets this merger apart from the plain one.
        const int slot = merger.getChosenGenerator() == s.at(0) ? 0 : merger.getChosenGenerator() == s.at(1) ? 1 : -1;
        chosen.push_back(slot);
        EXPECT_EQ(u, slot == 0 ? 0.3f : 0.6f);
    }
    EXPECT_EQ(chosen, (std::vector<int>{1, 1, 0, 1, 0, 0, 0, 0}));

    // With no urgency above zero there is nothing to draw from, and the merger gives 0 and no
    // choice.
    Slots zero({0.0f, std::nullopt});
    RandomSquareMerger empty(2, nullptr, zero.slots.data());
    EXPECT_EQ(empty.updateActiveUrgency(nullptr), 0.0f);
    EXPECT_EQ(empty.getChosenGenerator(), nullptr);
}

TEST(BotMemory, OnlyTheRememberedBehaviourFollowsItsCurveOverTheTimeSinceItWasChosen)
{
    BotMemory memory;
    EXPECT_EQ(memory.m_currentBehaviour, 0);
    EXPECT_EQ(memory.m_previousBehaviour, -1);
    // Falls by 0.1 per unit of time from 1. Remembered at time 100 and asked at 104, it gives 1 -
    // 0.1 * 4 = 0.6.
    UCLinear tiring(-0.1f, 1.0f);
    // The first argument is the id that m_currentBehaviour is matched against below.
    FakeBehaviour chosen(3, 0), other(4, 0), plain(5, 0);
    chosen.arguments.curve = &tiring;
    other.arguments.curve = &tiring;
    memory.m_currentBehaviour = 3;
    memory.m_time = 100.0;
    EXPECT_FLOAT_EQ(memory.modifyBehaviourUrgency(&chosen, 100.0), 1.0f);
    EXPECT_FLOAT_EQ(memory.modifyBehaviourUrgency(&chosen, 104.0), 0.6f);
    // This behaviour has the same curve but is not the remembered one, so the elapsed time does
    // not lower it.
    EXPECT_EQ(memory.modifyBehaviourUrgency(&other, 104.0), 1.0);
    memory.m_currentBehaviour = 5;
    EXPECT_EQ(memory.modifyBehaviourUrgency(&plain, 104.0), 1.0) << "no curve counts 1";
    // Moved away from 0 first, so that the reset has something visible to restore.
    memory.m_currentBehaviour = -1;
    memory.reset();
    EXPECT_EQ(memory.m_currentBehaviour, 0);
}

TEST(BotMorale, MoraleFindsItsLevelClampsAtTheTopAndDrawsAModeOnlyWhenTheLevelChanges)
{
    std::unique_ptr<BotMoralAdmin> admin(makeAdmin({{1.0f}, {0.5f, 0.5f}, {1.0f}}));
    struct Case {
        float moral;
        int level;
        float after;
    };
    // A threshold belongs to the level above it: 1.0 is level 1 and 2.0 is level 2. The top value
    // 3.0 has no level above it and stays in level 2.
    const Case cases[] = {
        {-0.5f, 0, -0.5f}, // below the lowest threshold: level 0, morale kept
        {0.0f, 0, 0.0f},   {1.0f, 1, 1.0f}, {1.5f, 1, 1.5f}, {2.0f, 2, 2.0f},
        {3.0f, 2, 3.0f},   {7.0f, 2, 3.0f}, // at or above the top: clamped to it
    };
    for (const Case& c : cases) {
        Morale bot;
        bot.moral = c.moral;
        admin->moralUpdate(&bot);
        EXPECT_EQ(bot.level, c.level) << c.moral;
        EXPECT_EQ(bot.moral, c.after) << c.moral;
        ASSERT_NE(bot.mods, nullptr);
        EXPECT_EQ(static_cast<int>(*bot.mods) / 10, c.level);
        EXPECT_EQ(bot.recalculations, 1);
    }

    // Staying in a level keeps the mode and draws nothing.
    Morale bot;
    bot.moral = 1.2f;
    kelv::sarn::Rand.setSeed(12345);
    // Goes from the unused 255 to level 1, which draws a mode. Level 1 is the one with two modes,
    // so a second draw could give another array.
    admin->moralUpdate(&bot);
    const float* mods = bot.mods;
    // The generator's state is kept as well as the pointer: a second draw might pick the same mode
    // again and leave the pointer equal, but it would still move the state.
    const int state = kelv::sarn::Rand.getSeed();
    // 1.9 lies in [1, 2) like 1.2, so the level stays the same.
    bot.moral = 1.9f;
    admin->moralUpdate(&bot);
    EXPECT_EQ(bot.mods, mods);
    EXPECT_EQ(kelv::sarn::Rand.getSeed(), state);
    EXPECT_EQ(bot.recalculations, 1);
}

TEST(BotMorale, ModesAreDrawnByTheEnginesGeneratorAndADrawPastTheLastModeTakesTheLast)
{
    kelv::sarn::Rand.setSeed(12345);
    float probabilities[] = {0.2f, 0.3f, 0.5f};
    auto make = [](const float* p, unsigned short n) {
        auto** mods = new float*[n];
        for (unsigned short i = 0; i < n; ++i)
            mods[i] = new float[1]{static_cast<float>(i)};
        // std::copy_n returns the position past the last element written, so subtracting n gives
        // the start of the new array. The empty braces set all the order flags to false.
        return std::make_unique<BotMoral>(n, std::copy_n(p, n, new float[n]) - n, mods, new bool[n]{});
    };
    auto moral = make(probabilities, 3);
    std::vector<int> modes;
    for (int i = 0; i < 8; ++i) {
        moral->setMode();
        modes.push_back(moral->getDrawnMode());
        // getMode gives the modifier array of the drawn mode. As array i holds the value i, its
        // first element must equal the drawn index.
        EXPECT_EQ(*moral->getMode(), static_cast<float>(moral->getDrawnMode()));
    }
    EXPECT_EQ(modes, (std::vector<int>{2, 2, 0, 2, 1, 0, 1, 1}));

    // Draws 0.68 and 0.77 exceed the probabilities' sum of 0.2.
    kelv::sarn::Rand.setSeed(12345);
    float short_[] = {0.1f, 0.1f};
    auto lacking = make(short_, 2);
    lacking->setMode();
    EXPECT_EQ(lacking->getDrawnMode(), 1);
}

TEST(BotMorale, TheDefaultProfileHasOneLevelOneModeTakingOrdersWithModifierOne)
{
    std::unique_ptr<BotMoralAdmin> admin(BotMoralAdmin::makeDefault(4));
    // The highest value lies above the profile's range and must come back as no more than 1; the
    // others show that the single level takes them all.
    for (float m : {0.0f, 0.5f, 1.0f, 2.0f}) {
        Morale bot;
        bot.moral = m;
        admin->moralUpdate(&bot);
        EXPECT_EQ(bot.level, 0);
        EXPECT_TRUE(bot.taking);
        ASSERT_NE(bot.mods, nullptr);
        // The bound is the count passed to makeDefault above; the two must stay equal, or the loop
        // would read outside what was asked for.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(bot.mods[i], 1.0f);
        EXPECT_LE(bot.moral, 1.0f);
    }
}
