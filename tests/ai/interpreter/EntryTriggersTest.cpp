// The trigger, continuous-trigger and sense entries step by step, and the
// fire channels' weapon preparation.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/interpreter/EntrySense.h"
#include "ai/interpreter/EntryTriggers.h"
#include "ai/plan/BAPActions.h"
#include "ai/plan/BAPControls.h"
#include "ai/framework/AISettings.h"
#include "support/FakePlanBot.h"

using namespace kelv::vh::ai;
namespace io = kelv::sarn::io;

namespace {

// A condition that answers what the test sets.
class Flag final : public BAPCondition {
public:
    // Keeps a reference, not a copy: the test changes the fixture's conditions between steps and
    // the statement sees it without being rebuilt. The bool passed in must outlive the condition,
    // so a temporary must not be used.
    explicit Flag(const bool& value) : m_value(value) {}
    bool evaluate(Bot*) override { return m_value; }
    int getConditionType() const override { return BAPCTGeneric1arg; }

private:
    const bool& m_value;
};

struct Conditions {
    // The order of the fields matters, as the constants further down are filled by position.
    bool press = false, release = false, stop = false;
};

// One step: the conditions before it, then the channel value and whether it finished.
struct Step {
    Conditions set;
    float channel;
    bool done;
};

struct Triggers : ::testing::Test {
    vhtest::FakePlanBot bot;
    Conditions c;

    // One entry and one statement go through all the steps, so what the statement remembers
    // carries over, as it would over successive updates. The channel is set to 0.5 only once;
    // after that each step starts from the value the one before it left, so an expected value
    // equal to the previous one may mean that nothing was written.
    template <class E>
    void run(BAPStatement& statement, const std::vector<Step>& steps, int channel = io::PIUse)
    {
        E entry;
        bot.input.values[channel] = 0.5f; // what a step that writes nothing leaves
        int n = 0;
        for (const Step& s : steps) {
            SCOPED_TRACE("step " + std::to_string(++n));
            // Assigned in place, because the conditions refer to the members of this very object.
            c = s.set;
            bool ok = false, done = false;
            EXPECT_TRUE(entry.execute(&statement, &bot, ok, done));
            EXPECT_TRUE(ok);
            EXPECT_EQ(done, s.done);
            EXPECT_EQ(bot.input.values[channel], s.channel);
        }
    }
    // The channel is a plain int so that a test can also pass values outside the input record. The
    // caller owns the statement.
    BAPATrigger* trigger(int channel = io::PIUse)
    {
        return new BAPATrigger(static_cast<io::PlayerInputMap>(channel), new Flag(c.press), new Flag(c.stop), 0, 0);
    }
    // Without a release condition the pointer is null, and the channel then simply follows the
    // press condition.
    BAPATriggerContinously* held(bool withRelease, int channel = io::PIUse)
    {
        return new BAPATriggerContinously(static_cast<io::PlayerInputMap>(channel), new Flag(c.press),
                                          withRelease ? new Flag(c.release) : nullptr, new Flag(c.stop), 0, 0);
    }
};

// Filled in the order press, release, stop.
constexpr Conditions none{}, press{true, false, false}, release{false, true, false}, stop{false, false, true},
    pressAndStop{true, false, true};

// The third step still has its press condition true and yet releases: one step of pressing is all
// a trigger gives, after which it clears its flag and completes. In the second run the break wins
// over a press condition that holds in the same step.
TEST_F(Triggers, ATriggerPressesForOneStepThenCompletesAndItsBreakReleases)
{
    std::unique_ptr<BAPATrigger> once(trigger());
    run<EntryTrigger>(*once, {{none, 0.0f, false}, {press, 1.0f, false}, {press, 0.0f, true}});
    EXPECT_FALSE(once->m_pressed);
    std::unique_ptr<BAPATrigger> broken(trigger());
    run<EntryTrigger>(*broken, {{press, 1.0f, false}, {pressAndStop, 0.0f, true}});
    EXPECT_TRUE(broken->m_pressed) << "the break leaves the flag as it was";
}

// The final 1 in both runs is left from the step before, as the break finishes without writing.
// With a release condition, the first press latches: the channel stays at 1 after the press
// condition ends, drops to 0 only in a step where release holds, and returns to 1 in the next.
TEST_F(Triggers, AHeldTriggerFollowsItsConditionsAndItsBreakKeepsTheChannel)
{
    std::unique_ptr<BAPATriggerContinously> plain(held(false));
    run<EntryTriggerContinously>(*plain, {{press, 1.0f, false},
                                          {none, 0.0f, false},
                                          {press, 1.0f, false},
                                          {stop, 1.0f, true}});
    std::unique_ptr<BAPATriggerContinously> latched(held(true));
    run<EntryTriggerContinously>(*latched, {{none, 0.0f, false},
                                            {press, 1.0f, false},
                                            {none, 1.0f, false}, // held until released
                                            {release, 0.0f, false},
                                            {none, 1.0f, false}, // the flag is never cleared
                                            {stop, 1.0f, true}});
}

// One channel lies past the end of the record and the other before its start. Both entries have to
// succeed without finishing, although the press condition holds.
TEST_F(Triggers, AChannelPastTheRecordIsNoChannelAndNeverStopsTheServer)
{
    std::unique_ptr<BAPATrigger> once(trigger(io::PINone));
    std::unique_ptr<BAPATriggerContinously> plain(held(false, -1));
    c = press;
    // Both flags start opposite to what is expected, so the entry has to write them.
    bool ok = false, done = true;
    EntryTrigger entry;
    EXPECT_TRUE(entry.execute(once.get(), &bot, ok, done));
    EXPECT_TRUE(ok);
    EXPECT_FALSE(done);
    EntryTriggerContinously heldEntry;
    EXPECT_TRUE(heldEntry.execute(plain.get(), &bot, ok, done));
    // Checks the whole record, so that a press landing on some other channel would be noticed too.
    for (float v : bot.input.values)
        EXPECT_EQ(v, 0.0f);
}

// The bot's weapon on a fire channel: its spread term by what it and its
// target are.
struct Preparation : Triggers {
    // Skill 0.25 and time 4 differ from each other and from the spread terms tested, so each
    // component of the recorded vector can be traced to its source.
    Preparation()
    {
        own.plugIns[IPKArmament] = &armament;
        bot.equipment = own.handle;
        bot.firingTarget = target.handle;
        bot.firingTargetTime = 4.0f;
        armament.active = 0;
        armament.weapon = &weapon;
        settings.setBotSkill(0.25f);
    }
    vhtest::ScopedInformationPool pool;
    AIServices services;
    AISettings settings{services};
    vhtest::FakeAIObject targetObject, wholeAircraft;
    vhtest::FakeInformation own, target{&targetObject};
    vhtest::FakePIArmament armament;
    vhtest::FakeAIWeapon weapon;
};

// For a ground shooter at an aircraft the term is 10 for a trigger and 1 for a held one, and three
// times that if the target is only a part of the aircraft, unless it is naval as well. Soldiers as
// targets and shooters in the air give 0. No condition is set here, so the weapon is prepared even
// while the trigger is still waiting.
TEST_F(Preparation, TheSpreadTermFollowsTheTargetAndTheShooter)
{
    struct Case {
        const char* what;
        unsigned ownTypes, targetTypes;
        bool targetPrimary;
        float trigger, held;
    };
    const Case cases[] = {
        {"primary aircraft", 1u << ITGround, 1u << ITAir, true, 10.0f, 1.0f},
        {"part of an aircraft", 1u << ITGround, 1u << ITAir, false, 30.0f, 3.0f},
        {"naval air part", 1u << ITGround, (1u << ITAir) | (1u << ITNaval), false, 10.0f, 1.0f},
        {"soldier", 1u << ITGround, 1u << ITSoldier, true, 0.0f, 0.0f},
        {"from the air", 1u << ITAir, 1u << ITAir, true, 0.0f, 0.0f},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        own.types = k.ownTypes;
        target.types = k.targetTypes;
        // Null stands for an object that is itself the primary one; otherwise it points to the
        // whole it belongs to.
        targetObject.primary = k.targetPrimary ? nullptr : &wholeAircraft;
        // Cleared for each case, so that entry 0 is the trigger's and entry 1 the held trigger's.
        weapon.skills.clear();
        std::unique_ptr<BAPATrigger> once(trigger(io::PIFire));
        std::unique_ptr<BAPATriggerContinously> plain(held(false, io::PIAltFire));
        bool ok = false, done = false;
        EntryTrigger().execute(once.get(), &bot, ok, done);
        EntryTriggerContinously().execute(plain.get(), &bot, ok, done);
        ASSERT_EQ(weapon.skills.size(), 2u);
        EXPECT_EQ(weapon.skills[0], kelv::sarn::Vec3(0.25f, 4.0f, k.trigger));
        EXPECT_EQ(weapon.skills[1], kelv::sarn::Vec3(0.25f, 4.0f, k.held));
    }
    // The last case left the shooter in the air; back on the ground, the missing target is the
    // only thing that differs from a normal preparation.
    own.types = 1u << ITGround;
    bot.firingTarget = 0;
    std::unique_ptr<BAPATrigger> once(trigger(io::PIFire));
    bool ok = false, done = false;
    EntryTrigger().execute(once.get(), &bot, ok, done);
    EXPECT_EQ(weapon.skills.size(), 2u) << "no target: the weapon is left alone";
    EXPECT_TRUE(ok);
}

// The failure comes before the press: the condition holds, yet the channel stays at 0 and the
// statement finishes.
TEST_F(Preparation, AnActiveSlotWithoutAWeaponFailsTheTrigger)
{
    armament.weapon = nullptr;
    c = press;
    std::unique_ptr<BAPATrigger> once(trigger(io::PIFire));
    bool ok = true, done = false;
    EXPECT_TRUE(EntryTrigger().execute(once.get(), &bot, ok, done));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(done);
    EXPECT_EQ(bot.input.values[io::PIFire], 0.0f);
    std::unique_ptr<BAPATrigger> other(trigger(io::PIUse));
    // The ok flag is still false from the call above, so the check below also proves that it is
    // written.
    EXPECT_TRUE(EntryTrigger().execute(other.get(), &bot, ok, done));
    EXPECT_TRUE(ok) << "only the fire channels look at the weapon";
}

// The stop condition completes the statement as well, but leaves the attention at 1, even when
// both conditions hold; only the awaited condition alone sets it to 0.
TEST_F(Triggers, SenseWaitsForItsConditionAndThenResetsTheAttention)
{
    EntrySense entry;
    struct Case {
        Conditions set;
        bool done;
        float attention;
    };
    const Case cases[] = {{stop, true, 1.0f}, {pressAndStop, true, 1.0f}, {none, false, 1.0f}, {press, true, 0.0f}};
    for (const Case& k : cases) {
        // Set again for each case, since a completed sense overwrites it.
        bot.invAttention = 1.0f;
        c = k.set;
        BAPASense sense(new Flag(c.press), new Flag(c.stop), 0);
        // Starting done at the opposite of the expected value shows that the entry writes it in
        // the waiting case too.
        bool ok = false, done = !k.done;
        EXPECT_TRUE(entry.execute(&sense, &bot, ok, done));
        EXPECT_TRUE(ok);
        EXPECT_EQ(done, k.done);
        EXPECT_EQ(bot.invAttention, k.attention);
    }
}

} // namespace
