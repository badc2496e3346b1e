// The AI settings: the values of a new and a reset object, the vehicle
// types and groups, the tables, the view distance's reach into the level of
// detail, and the counts and values that are refused.
#include <gtest/gtest.h>

#include "ai/framework/AILODManager.h"
#include "ai/framework/AIRadio.h"
#include "ai/framework/AISettings.h"
#include "ai/interpreter/BAPEntry.h"
#include "ai/interpreter/BAPInterpreter.h"
#include "support/DebugRecorder.h"
#include "support/FakeAIBotManager.h"
#include "support/FakeBehaviourFactory.h"

#include "AIFixture.h"

using namespace kelv::vh::ai;

namespace {

class AISettingsTest : public vhtest::AIFixture {
protected:
    // Builds the settings directly instead of through makeSettings, so the counts are still -1
    // when a test begins and each test sets the ones it needs.
    AISettingsTest() { settings = std::make_unique<AISettings>(services); }
};

class Entry : public BAPEntry {
public:
    explicit Entry(BAPStatementType t) : type(t) {}
    bool execute(BotScript*, Bot*, bool&, bool&) override { return false; }
    BAPStatementType getTargetId() const override { return type; }
    BAPStatementType type;
};

} // namespace

TEST_F(AISettingsTest, ANewObjectHoldsTheStartingValuesAndResetTheResetOnes)
{
    // Building the settings registers the same object behind both interface pointers.
    EXPECT_EQ(core::IAISettings::instance, settings.get());
    EXPECT_EQ(IAISettingsModifier::instance, settings.get());
    // A count of -1 means not set yet; the tables that depend on the counts do not exist until
    // then.
    EXPECT_EQ(settings->getMaxNBots(), -1);
    EXPECT_EQ(settings->getNVehiclesTypes(), -1);
    EXPECT_EQ(settings->getNBehaviours(), -1);
    EXPECT_EQ(settings->getViewDistance(), 600.0f);
    EXPECT_EQ(settings->getStatsViewDistance(), 512.0f);
    EXPECT_EQ(settings->getBotSkill(), 0.75f);
    EXPECT_EQ(settings->getSAIUpdateFrequency(), 35.0f);
    EXPECT_EQ(settings->getInformationGridDimension(), 32);
    EXPECT_EQ(settings->getNSides(), 0);
    EXPECT_TRUE(settings->isRespawnAllowed());
    EXPECT_EQ(settings->getNBattleStrengths(), 6);
    EXPECT_EQ(settings->getNStrategicStrengths(), 2);
    const float armour[] = {1, 3, 8, 15, 1, 6};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(settings->getArmourClassValue(i), armour[i]);
    // Six classes are held, so index 6 is one past the last and reads 0 instead of running off the
    // table.
    EXPECT_EQ(settings->getArmourClassValue(6), 0.0f);

    settings->setRespawnAllowed(false);
    settings->createVehicleGroup("ground");
    settings->setNBehaviours(4);
    // A reset is not a return to the new state. The update frequency goes to 2 and not to 35, and
    // the behaviour count goes back to -1, but the respawn flag and the vehicle group stay as they
    // were set.
    settings->reset();
    EXPECT_EQ(settings->getSAIUpdateFrequency(), 2.0f);
    EXPECT_EQ(settings->getNBehaviours(), -1);
    EXPECT_FALSE(settings->isRespawnAllowed());
    EXPECT_EQ(settings->getNumberOfVehicleGroups(), 1);
}

TEST_F(AISettingsTest, VehicleNamesFollowTheirTypesAndNamingALowerTypeCutsTheList)
{
    // Without a type count no type is valid, so the name is dropped and the lookup gives -1.
    settings->setVehicle(0, "Tank");
    EXPECT_EQ(settings->getVehicle("Tank"), -1);
    settings->setNVehiclesTypes(3);
    settings->setVehicle(0, "A");
    settings->setVehicle(2, "C");
    // Naming type 1 after type 2 cuts the list behind type 1, so asking for the name of type 2
    // gives an empty string. The lookup from name to type is not cut, and C still gives 2.
    settings->setVehicle(1, "B");
    // With three types the last valid index is 2, so D is not stored anywhere.
    settings->setVehicle(3, "D");
    EXPECT_EQ(settings->getVehicle(0), "A");
    EXPECT_EQ(settings->getVehicle(1), "B");
    EXPECT_EQ(settings->getVehicle(2), "");
    EXPECT_EQ(settings->getVehicle("C"), 2);
    EXPECT_EQ(settings->getVehicle("D"), -1);
}

TEST_F(AISettingsTest, GroupsAreNumberedInOrderAndANameGivenTwiceFindsTheFirst)
{
    settings->setNVehiclesTypes(2);
    // A type belongs to group 0 even before any group has been created.
    EXPECT_EQ(settings->getVehicleGroup(1), 0);
    // The second air gets a number of its own, which makes naval number 3 and the count 4. The
    // lookup by name stops at the first match, so air gives 0.
    for (const char* name : {"air", "ground", "air", "naval"})
        settings->createVehicleGroup(name);
    EXPECT_EQ(settings->getNumberOfVehicleGroups(), 4);
    EXPECT_EQ(settings->getVehicleGroup("air"), 0);
    settings->addVehicleToVehicleGroup(1, "naval");
    EXPECT_EQ(settings->getVehicleGroup(1), 3);
    // An unknown group name does not leave the old group in place: type 1 goes from 3 to -1.
    settings->addVehicleToVehicleGroup(1, "space");
    EXPECT_EQ(settings->getVehicleGroup(1), -1);
    EXPECT_EQ(settings->getVehicleGroup(2), -1);
    EXPECT_EQ(settings->getVehicleGroupName(4), "");
}

TEST_F(AISettingsTest, TablesWaitForBothCountsAndOwnWhatTheyHold)
{
    vhtest::FakeBehaviourFactory behaviours;
    const BehaviourArguments arguments;
    // The settings take ownership with the call itself, even when they cannot store the behaviour,
    // so a caller must not delete it or use it afterwards.
    settings->addBehaviour(0, 0, behaviours.make(BehaviourKind::Idle, arguments));
    EXPECT_EQ(behaviours.alive, 0); // no table yet: the settings drop it
    settings->setNVehiclesTypes(2);
    settings->setNBehaviours(3);
    BotBehaviour* idle = behaviours.make(BehaviourKind::Idle, arguments);
    settings->addBehaviour(1, 2, idle);
    EXPECT_EQ(settings->getBehaviour(1, 2), idle);
    // Storing a behaviour does not make it the default; that stays null until an index is chosen.
    EXPECT_EQ(settings->getDefaultBehaviour(1), nullptr);
    settings->setDefaultBehaviour(1, 2);
    EXPECT_EQ(settings->getDefaultBehaviour(1), idle);
    EXPECT_EQ(settings->getBehaviour(2, 0), nullptr);
    EXPECT_EQ(settings->getPlanGenerator(0, 0), nullptr);
    // A replaced behaviour stays until the tables go: a bot may still use it.
    settings->addBehaviour(1, 2, behaviours.make(BehaviourKind::Fire, arguments));
    EXPECT_EQ(behaviours.alive, 2);
    // Both the replaced behaviour and its replacement are deleted here, which takes the count of
    // live ones from 2 to 0.
    settings->reset();
    EXPECT_EQ(behaviours.alive, 0);
}

TEST_F(AISettingsTest, InterpreterEntriesFillCoarserLevelsWhileTheyAreFree)
{
    settings->setNVehiclesTypes(1);
    settings->setNBehaviours(1);
    // Both entries live on the test's stack and are gone before the settings are, so the
    // interpreter may hold pointers to them but must never delete them.
    Entry move(BAPSTMoveTo), other(BAPSTMoveTo);
    // Given no level, the entry is put at full detail and fills the two coarser levels too, since
    // both are free.
    EXPECT_TRUE(settings->addInterpreterEntry(0, &move));
    BAPInterpreter* interpreter = settings->getPlanInterpreter(0);
    ASSERT_NE(interpreter, nullptr);
    for (BotLodLevel level : {BLLFull, BLLMedium, BLLLight})
        EXPECT_EQ(interpreter->getEntry(BAPSTMoveTo, level), &move);
    // Medium is already held by move, and an occupied level is not overwritten.
    EXPECT_FALSE(settings->addInterpreterEntry(0, BLLMedium, &other));
    // Removing at Medium also clears Light, which is coarser, along with its mask bit. Full is
    // finer and keeps the entry.
    EXPECT_TRUE(settings->removeInterpreterEntry(0, BLLMedium, &move));
    EXPECT_EQ(interpreter->getEntry(BAPSTMoveTo, BLLFull), &move);
    EXPECT_EQ(interpreter->getEntry(BAPSTMoveTo, BLLLight), nullptr);
    EXPECT_EQ(interpreter->getMask(BLLLight) & (1u << BAPSTMoveTo), 0u);
    // Activation spreads the same way: turned on at Medium, the Idle bit also appears in Light's
    // mask.
    EXPECT_TRUE(settings->activateDefaultInterpreter(0, BAPSTIdle, BLLMedium));
    EXPECT_NE(interpreter->getMask(BLLLight) & (1u << BAPSTIdle), 0u);
    EXPECT_FALSE(settings->activateDefaultInterpreter(0, BAPSTNumberOfTypes, BLLFull));
    // Move is still held at Full at this point, so a removal that names no level has something to
    // remove and succeeds.
    EXPECT_TRUE(settings->removeInterpreterEntry(0, BLLNone, &move));
    EXPECT_FALSE(settings->addInterpreterEntry(1, &other));
}

TEST_F(AISettingsTest, EveryBotLimitMakesANewRadioSizedByIt)
{
    settings->setMaxNBots(4);
    AIRadio* first = AIRadio::m_instance;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getRowCount(), 4);
    settings->setMaxNBots(6);
    // The addresses are not compared, because the new radio may be allocated where the old one
    // stood. The row count of 6 is what shows the change.
    EXPECT_NE(AIRadio::m_instance, nullptr);
    EXPECT_EQ(AIRadio::m_instance->getRowCount(), 6);
    // The radio goes with the settings, and its instance pointer is cleared so that nothing
    // reaches a deleted object.
    settings.reset();
    EXPECT_EQ(AIRadio::m_instance, nullptr);
}

TEST_F(AISettingsTest, BadCountsAndValuesAreRefusedWithAWarning)
{
    vhtest::DebugRecorder debug;
    // Nine refused calls follow, each leaving its old value and adding one warning. The value -1
    // is refused although it is what the count already holds.
    settings->setMaxNBots(-1);
    settings->setMaxNBots(256);
    settings->setNBehaviours(-3);
    settings->setNBehaviours(256);
    settings->setNVehiclesTypes(-1);
    settings->setViewDistance(0.0f);
    // One side that is too small rejects the pair: the width stays 0 although 512 was offered for
    // the other.
    settings->setWorldMapSize(32.0f, 512.0f);
    settings->setInformationGridDimension(0);
    settings->setSAIUpdateFrequency(-1.0f);
    EXPECT_EQ(settings->getMaxNBots(), -1);
    EXPECT_EQ(settings->getNBehaviours(), -1);
    EXPECT_EQ(settings->getNVehiclesTypes(), -1);
    EXPECT_EQ(settings->getViewDistance(), 600.0f);
    EXPECT_EQ(settings->getWorldMapSizeX(), 0.0f);
    EXPECT_EQ(settings->getInformationGridDimension(), 32);
    EXPECT_EQ(settings->getSAIUpdateFrequency(), 35.0f);
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 9u);
    // The number of sides is clamped to 0 to 2 and not refused, so 3 becomes 2 and -1 becomes 0.
    // Each still warns, which brings the total from 9 to 11.
    settings->setNSides(3);
    EXPECT_EQ(settings->getNSides(), 2);
    settings->setNSides(-1);
    EXPECT_EQ(settings->getNSides(), 0);
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 11u);
    settings->setWorldMapSize(1024.0f, 2048.0f);
    EXPECT_EQ(settings->getWorldMapSizeZ(), 2048.0f);
}

TEST_F(AISettingsTest, ACountDoesNotChangeWhileBotsExist)
{
    // Has to come before the bot is added, since afterwards the limit can no longer be changed.
    settings->setMaxNBots(4);
    vhtest::FakeAIBotManager bots;
    vhtest::FakeBot bot(0, nullptr);
    bots.bots.push_back(&bot);
    vhtest::DebugRecorder debug;
    settings->setMaxNBots(8);
    settings->setNBehaviours(5);
    EXPECT_EQ(settings->getMaxNBots(), 4);
    EXPECT_EQ(settings->getNBehaviours(), -1);
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 2u);
    // Giving the value already in force is accepted quietly even with a bot present, so the
    // warnings stay at 2.
    settings->setMaxNBots(4); // no change
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 2u);
}

TEST_F(AISettingsTest, TheViewDistanceReachesBotsAndBoundsTheDetailDistance)
{
    vhtest::FakeAIBotManager bots;
    vhtest::FakeBot awake(0, nullptr), asleep(1, nullptr);
    asleep.deactivated = true;
    bots.bots = {&awake, &asleep};
    // The distance follows the view distance up or down but never passes the one the manager was
    // created with. From 400 with a limit of 500, a view of 300 gives 300, 450 gives 450 and 800
    // gives 500.
    const struct {
        float created, current, view, expected;
    } cases[] = {{500, 400, 300, 300}, {500, 400, 450, 450}, {500, 400, 800, 500}, {500, 500, 800, 500}};
    for (const auto& c : cases) {
        // A new manager for each case, so the limit and the current distance do not carry over
        // from the case before.
        AILODManager lod(c.created, 1.0f, services);
        lod.setBasicLODDistance(c.current);
        settings->setViewDistance(c.view);
        EXPECT_EQ(lod.getBasicLODDistance(), c.expected) << c.current << " " << c.view;
    }
    // The last case left the view distance at 800. The active bot's player received it, while the
    // deactivated one still has 0.
    EXPECT_EQ(awake.player.viewDistance, 800.0f);
    EXPECT_EQ(asleep.player.viewDistance, 0.0f);
}

TEST_F(AISettingsTest, PersonalitiesAndMoraleBelongToSidesOneAndTwo)
{
    float weights[3] = {};
    EXPECT_TRUE(settings->setStandardPersonality(weights, 2));
    // Side 0 answers true although nothing is kept for it, so the result alone does not tell
    // whether the weights were stored.
    EXPECT_TRUE(settings->setStandardPersonality(weights, 0));
    // This compares addresses: the settings keep the caller's pointer and make no copy, so the
    // array has to outlive its use.
    EXPECT_EQ(settings->getStandardPersonality(2), weights);
    EXPECT_EQ(settings->getStandardPersonality(0), nullptr);
    EXPECT_EQ(settings->getStandardPersonality(1), nullptr);
}
