// The interpreter's table after each install, removal and activation; how a
// statement step is dispatched by type and level of detail; and the
// console's install path through the real entry maker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/core/IAISettings.h"
#include "ai/interpreter/BAPInterpreter.h"
#include "support/AICommandRun.h"
#include "support/DebugRecorder.h"
#include "support/FakeBAPEntries.h"
#include "support/FakePlanBot.h"
#include "support/ScriptedStatement.h"

using namespace kelv::vh::ai;

namespace {

using Probe = vhtest::ScriptedStatement;

enum class Op { Add, Remove, Activate };

// One operation and the state expected after it. The steps of a sequence share one table, so slots
// and bits show the outcome of all steps so far, not of this one alone.
struct Step {
    Op op;
    // 0 is full, 1 medium and 2 light; 3 lies past the last level.
    int level;
    char who; // 'f', 'm', 'l': the entry serving the move type; 'x': one serving 31; for Activate the type
    bool result;
    const char* slots; // the move type's place at full, medium, light: f, m, l or -
    const char* bits;  // the move type's mask bit at each level
};

struct Sequence {
    const char* name;
    std::vector<Step> steps;
};

class InterpreterTable : public ::testing::TestWithParam<Sequence> {};

// Replays one sequence on a fresh table and reads the move type's three places and mask bits back
// as short strings after each step. A place can be empty while its bit is set: that is a type
// activated without an entry.
TEST_P(InterpreterTable, SlotsAndMasksFollowEachOperation)
{
    // Sized by BAPSTNumberOfTypes, which makes that same value the first type outside the table;
    // the entry past and an activation with 'x' use it.
    BAPInterpreter table(BAPSTNumberOfTypes);
    vhtest::FakeBAPEntry full("f", BAPSTMoveTo), medium("m", BAPSTMoveTo), light("l", BAPSTMoveTo),
        past("x", BAPSTNumberOfTypes);
    // Another type's bits, which no operation on the move type may touch.
    ASSERT_TRUE(table.activateEntry(BAPSTSerial, BLLFull));
    // A letter other than f, m or l yields past, so a mistyped step would quietly test the type
    // outside the table.
    auto entry = [&](char c) -> BAPEntry* {
        return c == 'f' ? &full : c == 'm' ? &medium : c == 'l' ? &light : &past;
    };
    int n = 0;
    for (const Step& s : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(++n));
        const auto level = static_cast<BotLodLevel>(s.level);
        bool result = false;
        switch (s.op) {
        case Op::Add:
            // The one-argument form installs at full detail.
            result = s.level == 0 ? table.addEntry(entry(s.who)) : table.addEntry(level, entry(s.who));
            break;
        case Op::Remove:
            result = table.removeEntry(level, entry(s.who));
            break;
        case Op::Activate:
            result = table.activateEntry(s.who == 'x' ? BAPSTNumberOfTypes : BAPSTMoveTo, level);
            break;
        }
        EXPECT_EQ(result, s.result);
        std::string slots, bits;
        for (BotLodLevel l : {BLLFull, BLLMedium, BLLLight}) {
            const BAPEntry* in = table.getEntry(BAPSTMoveTo, l);
            // The downcast holds because this test installs nothing but FakeBAPEntry objects; the
            // first letter of className tells them apart.
            slots += in ? static_cast<const vhtest::FakeBAPEntry*>(in)->className[0] : '-';
            bits += (table.getMask(l) >> BAPSTMoveTo) & 1u ? '1' : '0';
            // With the move bit masked out, exactly the Serial bit must remain. It is expected at
            // medium and light too, because the activation at full above carries on to the coarser
            // levels.
            EXPECT_EQ(table.getMask(l) & ~(1u << BAPSTMoveTo), 1u << BAPSTSerial);
        }
        EXPECT_EQ(slots, s.slots);
        EXPECT_EQ(bits, s.bits);
    }
}

// Adding and activating start at the given level and go on towards light until they meet a filled
// place; a filled starting place refuses them. In ActivateStopsAtAFilledLevel, bits 010 become 110
// when activated from full: the medium entry ends the walk and light stays 0. Removal clears the
// matching entry from its level towards light and returns true even when there is none. A level
// past light returns true and changes nothing, while a type past the table returns false.
INSTANTIATE_TEST_SUITE_P(
    Operations, InterpreterTable,
    ::testing::Values(
        Sequence{"FillAllThenRefused",
                 {{Op::Add, 0, 'f', true, "fff", "111"},
                  {Op::Add, 1, 'm', false, "fff", "111"},
                  {Op::Remove, 1, 'f', true, "f--", "100"},
                  {Op::Remove, 0, 'f', true, "---", "000"},
                  {Op::Remove, 0, 'f', true, "---", "000"}}},
        Sequence{"CoarseFirst",
                 {{Op::Add, 2, 'l', true, "--l", "001"},
                  {Op::Add, 1, 'm', true, "-ml", "011"},
                  {Op::Add, 0, 'f', true, "fml", "111"},
                  // From full down every level is searched, so the medium one goes.
                  {Op::Remove, 0, 'm', true, "f-l", "101"}}},
        Sequence{"ActivateStopsAtAFilledLevel",
                 {{Op::Add, 1, 'm', true, "-mm", "011"},
                  {Op::Remove, 2, 'm', true, "-m-", "010"},
                  {Op::Activate, 0, 'm', true, "-m-", "110"},
                  {Op::Activate, 1, 'm', false, "-m-", "110"},
                  {Op::Activate, 2, 'm', true, "-m-", "111"},
                  // Removing an entry leaves its level inactive, not activated.
                  {Op::Remove, 1, 'm', true, "---", "101"},
                  {Op::Add, 0, 'f', true, "fff", "111"}}},
        Sequence{"TypePastTheTableAndLevelPastLight",
                 {{Op::Add, 0, 'x', false, "---", "000"},
                  {Op::Remove, 0, 'x', false, "---", "000"},
                  {Op::Activate, 0, 'x', false, "---", "000"},
                  {Op::Add, 3, 'f', true, "---", "000"},
                  {Op::Activate, 3, 'm', true, "---", "000"},
                  {Op::Add, 0, 'f', true, "fff", "111"},
                  {Op::Remove, 3, 'f', true, "fff", "111"}}}),
    [](const auto& p) { return std::string(p.param.name); });

// Gives a test its own interpreter, bot and move entry. Nothing is installed or activated at
// first, so a test has to do that before a statement can run.
struct Dispatch : ::testing::Test {
    BAPInterpreter interpreter{BAPSTNumberOfTypes};
    vhtest::FakePlanBot bot;
    vhtest::FakeBAPEntry move{"move", BAPSTMoveTo};

    vhtest::StepFlags step(BAPStatement& statement, bool* result = nullptr)
    {
        vhtest::StepFlags f;
        const bool handled = interpreter.execute(&statement, &bot, f.ok, f.done);
        // Callers that do not need the interpreter's return value leave the pointer null.
        if (result)
            *result = handled;
        return f;
    }
};

TEST_F(Dispatch, EachTypeGoesToItsEntryItsOwnStepOrFailsByLevel)
{
    Probe serial(BAPSTSerial, true, true), moving(BAPSTMoveTo, true, true), waiting(BAPSTWait, true, false),
        past(BAPSTNumberOfTypes, true, true);
    // Starts true, so the expected false has to come from execute.
    bool handled = true;
    vhtest::StepFlags f = step(serial, &handled);
    EXPECT_FALSE(f.ok);
    EXPECT_TRUE(f.done);
    EXPECT_FALSE(handled) << "a fresh interpreter fails every statement";

    // Activating from medium reaches light as well and leaves full off, so serial fails at one
    // level and runs at two.
    ASSERT_TRUE(interpreter.activateEntry(BAPSTSerial, BLLMedium));
    ASSERT_TRUE(interpreter.activateEntry(BAPSTWait, BLLFull));
    ASSERT_TRUE(interpreter.addEntry(BLLMedium, &move));
    // The install at medium left full empty, so this succeeds. It makes a move run as its own step
    // at full, while the entry keeps medium and light.
    ASSERT_TRUE(interpreter.activateEntry(BAPSTMoveTo, BLLFull));
    struct Case {
        BotLodLevel level;
        Probe* statement;
        bool ok, done;
        // Running totals, since the statements and the entry live through all cases: moving keeps
        // its 1 run from full while the entry climbs to 1 and then 2.
        int runs, entryRuns;
    };
    const Case cases[] = {
        {BLLFull, &serial, false, true, 0, 0},   // activated at medium and coarser only
        {BLLMedium, &serial, true, true, 1, 0},  // runs itself
        {BLLLight, &serial, true, true, 2, 0},
        {BLLFull, &moving, true, true, 1, 0},    // activated where the entry is not
        {BLLMedium, &moving, true, true, 1, 1},  // the entry, not the statement
        {BLLLight, &moving, true, true, 1, 2},
        {BLLFull, &waiting, true, false, 1, 2},  // a running statement's flags pass through
        {BLLMedium, &past, false, true, 0, 2},
    };
    for (const Case& c : cases) {
        // The level of detail belongs to the bot, so one and the same statement can fail at one
        // level and run at another.
        bot.lod = c.level;
        f = step(*c.statement);
        SCOPED_TRACE(std::to_string(c.statement->getId()) + " at " + std::to_string(c.level));
        EXPECT_EQ(f.ok, c.ok);
        EXPECT_EQ(f.done, c.done);
        EXPECT_EQ(c.statement->runs, c.runs);
        EXPECT_EQ(move.runs, c.entryRuns);
    }
}

TEST_F(Dispatch, AJustSpawnedBotRunsNothingAndKeepsItsPlan)
{
    // Serial is not activated here, so without the spawn check its step would end as failed.
    Probe serial(BAPSTSerial, true, true);
    ASSERT_TRUE(interpreter.addEntry(&move));
    Probe moving(BAPSTMoveTo, true, true);
    bot.justSpawned = true;
    for (BAPStatement* s : {static_cast<BAPStatement*>(&serial), static_cast<BAPStatement*>(&moving)}) {
        // Starts false, so the expected true has to come from execute.
        bool handled = false;
        const vhtest::StepFlags f = step(*s, &handled);
        EXPECT_TRUE(f.ok);
        EXPECT_FALSE(f.done);
        EXPECT_TRUE(handled);
    }
    EXPECT_EQ(serial.runs, 0) << "not even the inactive type fails";
    EXPECT_EQ(move.runs, 0);
    // Clearing the flag lets the same statement reach the entry, which shows that the flag alone
    // had held it back.
    bot.justSpawned = false;
    step(moving);
    EXPECT_EQ(move.runs, 1);
}

TEST(InterpreterInstall, TheConsoleMakesEntriesByNameAndInstallsThemPerVehicleAndLevel)
{
    vhtest::AICommandRun run;
    for (const char* line : {"aiSettings.setMaxNBots 4", "aiSettings.setNVehiclesTypes 1",
                             "aiSettings.setNBehaviours 1", "aiSettings.setVehicle 0 Soldier"})
        run(line);
    // Created after the settings commands, so the checks for errors and warnings cover the install
    // commands and not the setup.
    vhtest::DebugRecorder debug;
    run("aiSettings.addInterpreterEntry Soldier Sense Medium");
    // The cast gives access to the entries and masks of the plan interpreter that belongs to
    // vehicle 0, Soldier.
    auto* interpreter = dynamic_cast<BAPInterpreter*>(core::IAISettings::instance->getPlanInterpreter(0));
    ASSERT_NE(interpreter, nullptr);
    EXPECT_EQ(interpreter->getEntry(BAPSTSense, BLLFull), nullptr);
    BAPEntry* sense = interpreter->getEntry(BAPSTSense, BLLMedium);
    ASSERT_NE(sense, nullptr);
    EXPECT_EQ(sense->getTargetId(), BAPSTSense);
    // The install at medium filled the empty light place too, as in the table test above.
    EXPECT_EQ(interpreter->getEntry(BAPSTSense, BLLLight), sense);
    // Without a level name the command installs at full, the one place still empty.
    run("aiSettings.addInterpreterEntry Soldier Sense");
    EXPECT_EQ(interpreter->getEntry(BAPSTSense, BLLFull), sense) << "one instance serves every place";
    EXPECT_TRUE(debug.texts(kelv::sarn::c_DTError).empty());
    EXPECT_TRUE(debug.texts(kelv::sarn::c_DTWarning).empty());

    run("aiSettings.activateDefaultInterpreter Soldier AImAt Full");
    EXPECT_EQ(interpreter->getMask(BLLFull) & (1u << BAPSTAimAt), 1u << BAPSTAimAt);
    // A vehicle type named after the interpreters were made has none.
    run("aiSettings.setNVehiclesTypes 2");
    // From here Tank is a known vehicle, so adding an entry to it below fails for want of an
    // interpreter, whereas Boat fails as a name that was not set.
    run("aiSettings.setVehicle 1 Tank");
    // Kept from before the refused commands, to prove afterwards that none of them changed a mask.
    const std::uint32_t masks[] = {interpreter->getMask(BLLFull), interpreter->getMask(BLLMedium),
                                   interpreter->getMask(BLLLight)};
    // The lines vary the entry name, its letter case, the vehicle and the level. A refusal shows
    // as one warning with an empty reply and no error.
    for (const char* line : {"aiSettings.addInterpreterEntry Soldier Jump",
                             "aiSettings.addInterpreterEntry Soldier sense",
                             "aiSettings.addInterpreterEntry Boat Sense",
                             "aiSettings.addInterpreterEntry Soldier Sense Heavy",
                             "aiSettings.removeInterpreterEntry Soldier Sense 3",
                             "aiSettings.addInterpreterEntry Tank Sense",
                             "aiSettings.activateDefaultInterpreter Soldier aimat Full",
                             "aiSettings.activateDefaultInterpreter Soldier Serial None"}) {
        // Cleared for each line, so the single warning counted belongs to that command.
        debug.clear();
        EXPECT_EQ(run(line), "") << line;
        EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 1u) << line;
        EXPECT_TRUE(debug.texts(kelv::sarn::c_DTError).empty()) << line;
    }
    EXPECT_EQ(core::IAISettings::instance->getPlanInterpreter(1), nullptr);
    EXPECT_EQ(interpreter->getMask(BLLFull), masks[0]);
    EXPECT_EQ(interpreter->getMask(BLLMedium), masks[1]);
    EXPECT_EQ(interpreter->getMask(BLLLight), masks[2]);
    EXPECT_EQ(interpreter->getEntry(BAPSTSense, BLLLight), sense);
}

} // namespace
