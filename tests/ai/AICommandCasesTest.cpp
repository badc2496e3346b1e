// The settings, strategy and AI groups through the console's interpreter:
// refusals, each type text read and written, results that are never given,
// and what the commands answer before the AI starts, while it runs and once
// it is gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/commands/AICodecs.h"
#include "ai/commands/AIModule.h"
#include "ai/core/IAISettings.h"
#include "ai/framework/AIServices.h"
#include "ai/framework/StrategyManager.h"
#include "ai/interpreter/BAPInterpreter.h"
#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "support/DebugRecorder.h"
#include "support/FakeBAPEntries.h"
#include "support/FakeStrategies.h"

using namespace kelv;

namespace {

// Known commands give this reply too when what they act on is not there, such as
// aiStrategy.aggression while no strategy is active.
constexpr const char* c_unknown = "Unknown object or method!";

// One typed line with the reply and the number of warnings it must cause. With the count left out,
// the line must cause none.
struct Case {
    const char* line;
    std::string answer;
    int warnings = 0;
};

class AICommandCasesTest : public ::testing::Test {
protected:
    // The test's own strategy manager becomes the instance before the module is reset and its
    // managers are made, and the commands are registered after that. The earlier instance is kept
    // for the destructor.
    AICommandCasesTest() : m_previous(vh::ai::StrategyManager::m_instance)
    {
        vh::ai::StrategyManager::setInstance(&m_strategies);
        vh::ai::Module::reset();
        vh::ai::Module::createManagers();
        m_commands.registerConsoleObjects(vh::ai::aiCommands());
    }
    ~AICommandCasesTest() override
    {
        // The module is reset while the test's strategy manager is still the instance. The earlier
        // one is put back before the members are destroyed, so the static pointer is not left on a
        // dead object.
        vh::ai::Module::reset();
        vh::ai::StrategyManager::setInstance(m_previous);
    }

    std::string run(const std::string& line)
    {
        std::string result;
        // Full access is given, so a refusal seen in these tests comes from the command or its
        // arguments.
        m_console.handleCommand(line, result, static_cast<sarn::AccessType>(sarn::fullAccess));
        return result;
    }

    // The lines run in order on one console and build on each other, so moving a line changes the
    // replies after it. Warnings are cleared before each line and counted for that line alone.
    void runAll(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            m_debug.clear();
            EXPECT_EQ(run(c.line), c.answer) << c.line;
            const std::vector<std::string> warnings = m_debug.texts(sarn::c_DTWarning);
            EXPECT_EQ(warnings.size(), static_cast<std::size_t>(c.warnings))
                << c.line << (warnings.empty() ? "" : ": " + warnings.front());
        }
    }

    // The order of the members matters: the strategy manager takes the maker's address and the
    // console takes the command table.
    vhtest::FakeStrategies m_maker;
    vh::ai::StrategyManager m_strategies{&m_maker};
    vh::ai::StrategyManager* m_previous;
    vhtest::DebugRecorder m_debug;
    sarn::ConsoleObjects m_commands;
    sarn::io::OldConsole m_console{true, m_commands};
};

} // namespace

// A text that does not convert causes one warning and leaves the setting as it was: after "abc"
// the limit is still 12, and 1e400, too large for a float, leaves the skill at 0.75. Whole numbers
// are cut, 2.9 to 2. A switch takes 0 or 01 but refuses "true". A wrong number of arguments is
// answered in the reply, without a warning.
TEST_F(AICommandCasesTest, SettingsConvertEachTypeBothWaysAndRefuseWhatDoesNotConvert)
{
    // Groups are numbered in the order they are made, Land 0 and Sea 1, so vehicle 0 answers 1. An
    // index past the end gives -1 or an empty name. An unknown modifier name leaves "calm" active.
    // After AI.kill the settings commands are unknown; AI.reset brings them back with defaults, so
    // the view distance is 600 again and not the 1000000 set earlier.
    runAll({
        {"aiSettings.setMaxNBots abc", "", 1},
        {"aiSettings.setMaxNBots 12", ""},
        {"aiSettings.setMaxNBots abc", "", 1},
        {"aiSettings.setWorldMapSize 1024.5 2048", ""},
        {"aiSettings.showAISettings",
         "Number of vehicle types: -1\nMaximum number of bots: 12\nNumber of behaviours: -1\n"
         "World size (x,z): (1024, 2048)\n"},
        {"aiSettings.getViewDistance", "600"},
        {"aiSettings.setViewDistance 1000000", ""},
        {"aiSettings.getViewDistance", "1e+06"},
        {"aiSettings.setStatsViewDistance .25", ""},
        {"aiSettings.getStatsViewDistance", "0.25"},
        {"aiSettings.setRespawnAllowed 0", ""},
        {"aiSettings.setRespawnAllowed true", "", 1},
        {"aiSettings.isRespawnAllowed", "0"},
        {"aiSettings.setRespawnAllowed 01", ""},
        {"aiSettings.isRespawnAllowed", "1"},
        {"aiSettings.setNSides 2.9", ""},
        {"aiSettings.getNSides", "2"},
        {"aiSettings.setSAIUpdateFrequency 0.5", ""},
        {"aiSettings.getSAIUpdateFrequency", "0.5"},
        {"aiSettings.getVehicle 0", ""},
        {"aiSettings.setNVehiclesTypes 233333333", "", 1},
        {"aiSettings.setNVehiclesTypes 2", ""},
        {"aiSettings.setVehicle 0 Soldier", ""},
        {"aiSettings.getVehicle 0", "Soldier"},
        {"aiSettings.createVehicleGroup Land", ""},
        {"aiSettings.createVehicleGroup Sea", ""},
        {"aiSettings.addVehicleToVehicleGroup 0 Sea", ""},
        {"aiSettings.getVehicleGroup 0", "1"},
        {"aiSettings.getVehicleGroup 2", "-1"},
        {"aiSettings.getVehicleGroupName 1", "Sea"},
        {"aiSettings.getVehicleGroupName 2", ""},
        {"aiSettings.getNumberOfVehicleGroups", "2"},
        {"aiSettings.setNBehaviours 2", ""},
        {"aiSettings.setBehaviour 0 Idle", ""},
        {"aiSettings.setBehaviour 1 Fire", ""},
        {"aiSettings.getBehaviour 1", "Fire"},
        {"aiSettings.activeBehaviourModifiers", ""},
        {"aiSettings.createBehaviourModifiers calm", ""},
        {"aiSettings.setBehaviourModifier Fire 0.5", ""},
        {"aiSettings.getBehaviourModifier Fire", "0.5"},
        {"aiSettings.listBehaviourModifiers", "Idle = 0.000000\nFire = 0.500000\n"},
        {"aiSettings.activeBehaviourModifiers nothing", ""},
        {"aiSettings.activeBehaviourModifiers", "calm"},
        {"aiSettings.activeBehaviourModifiers calm calm", "Properties only takes one argument!"},
        {"aiSettings.addInterpreterEntry Soldier", "Too few arguments, the min no of arguments is 2!"},
        {"aiSettings.addInterpreterEntry Soldier InfanteryMoveTo Medium Light",
         "Too many arguments, the max no of arguments is 3!"},
        {"aiSettings.setBotSkill 1e400", "", 1},
        {"aiSettings.getBotSkill", "0.75"},
        {"AI.kill", "AI shut down."},
        {"aiSettings.setMaxNBots 4", c_unknown},
        {"aiSettings.getViewDistance", c_unknown},
        {"aiSettings.listBehaviourModifiers", c_unknown},
        {"AI.reset", "AI reseted."},
        {"aiSettings.getViewDistance", "600"},
    });
}

// Before AI.init some commands are unknown while others give a placeholder such as "NoBot" or
// 0/0/0. After it they answer from the running AI, and after AI.kill most are unknown again,
// though getAllBots and a second kill still answer.
TEST_F(AICommandCasesTest, AIAnswersItsPlaceholdersBeforeItStartsAndItsDefaultsOnceItRuns)
{
    // The two quotients are shares of one whole: 3 and 1 become 0.75 and 0.25, and 0 with 0 leaves
    // them as they were. An update speed of -2 is kept as 2. Setting showAll to 0 also turns
    // showStrategies off, and showBot 1 turns the urgencies on. The camera stays at 0 because
    // there is no bot to attach it to.
    runAll({
        {"AI.aiSystemQuotient", c_unknown},
        {"AI.getBotCount", c_unknown},
        {"AI.checkStrategicPositionForAll 1/1/1", c_unknown},
        {"AI.saiEnable", c_unknown},
        {"AI.getNSearchMaps", "0"},
        {"AI.numAStarResources", "0"},
        {"AI.addSearchType boat -1", "0"},
        {"AI.getBotKit 5", "KTScout"},
        {"AI.getBotVehicle 0", "NoBot"},
        {"AI.getBotPosition 0", "0/0/0"},
        {"AI.getStrategyHeat 0 1", "0/0"},
        {"AI.listSAIStrategies 0", "0"},
        {"AI.getAllBots", ""},
        {"AI.killBotId 7", "No active BotManager found."},
        {"AI.addBot Sam 1 default calm NoEquipment", "-1"},
        {"AI.getRendCameraPosition", "0/0/0"},
        {"AI.spawnBot 1", "0"},
        {"aiSettings.setMaxNBots 4", ""},
        {"AI.init 0", ""},
        {"AI.aiSystemQuotient", "0.2"},
        {"AI.getBotManagerQuotient", "0.875"},
        {"AI.getSAIQuotient", "0.125"},
        {"AI.setAISystemComponentsQuotient 3 1", ""},
        {"AI.getBotManagerQuotient", "0.75"},
        {"AI.setAISystemComponentsQuotient 0 0", ""},
        {"AI.getSAIQuotient", "0.25"},
        {"AI.botStatisticUpdateSpeed -2", ""},
        {"AI.botStatisticUpdateSpeed", "2"},
        {"AI.getBotCount", "0"},
        {"AI.deactivateBot 3", "0"},
        {"AI.killBotId 7", "Failed to find bot with id: 7."},
        {"AI.killBotName \"Sam Two\"", "Failed to find bot with name: Sam Two. Check caps."},
        {"AI.addBot Sam 3 default calm NoEquipment", "-1"},
        {"AI.getBehaviourInfo 0 0", "NoBot"},
        {"AI.saiEnable", "0"},
        {"AI.saiMapXDimension", "32"},
        {"AI.saiMapYDimension 64", ""},
        {"AI.saiMapYDimension", "64"},
        {"AI.renderSide", "1"},
        {"AI.showStrategies", "1"},
        {"AI.showAll 0", ""},
        {"AI.showStrategies", "0"},
        {"AI.showBot 1", ""},
        {"AI.showBotUrgencies", "1"},
        {"AI.showSAIStats", "0"},
        {"AI.attachCamera 1", ""},
        {"AI.attachCamera", "0"},
        {"AI.showBotSense 1", ""},
        {"AI.showBotSense", "1"},
        {"AI.addSAIStrategy 1 attack", ""},
        {"AI.kill", "AI shut down."},
        {"AI.getAllBots", ""},
        {"AI.getNSearchMaps", c_unknown},
        {"AI.showBotSense", c_unknown},
        {"AI.kill", "AI shut down."},
    });
}

// The world size is set before AI.init and the maps are added after it. Clearing the maps removes
// the vehicles as well, so both counts end at 0.
TEST_F(AICommandCasesTest, PathMapCommandsAddMapsAndVehiclesAndAnswerTheirValues)
{
    // The map is added with 45 and answers 0.785398, which is 45 degrees in radians, while
    // setSearchMapMaxSlope keeps its number as typed. Vehicle ids follow the order of adding,
    // unused ones included: boat 0, tank 1, jeep 2. The jeep has the tank's numbers and shares its
    // map, so there is one search type for three vehicles. Asking for the depth of map 1 or -1
    // gives 0, as only map 0 exists.
    runAll({
        {"aiSettings.setWorldMapSize 256 256", ""},
        {"AI.init 0", ""},
        {"AI.checkStrategicPositionForAll 3.9/2/-1.7", "1"},
        {"AI.addSearchMap land 0 0 45 2 0 0", "Too few arguments, the min no of arguments is 8!"},
        {"AI.addSearchMap land 0 0 45 2 0 0 1", ""},
        {"AI.getNSearchMaps", "1"},
        {"AI.getWaterCutOffDepth 0", "1e+09"},
        {"AI.getWaterCutOffDepth 1", "0"},
        {"AI.getWaterCutOffDepth -1", "0"},
        {"AI.getSearchMapMaxSlope 0", "0.785398"},
        {"AI.setSearchMapMaxSlope 0 45", ""},
        {"AI.getSearchMapMaxSlope 0", "45"},
        {"AI.addSearchType boat -1", "0"},
        {"AI.getVehicleName 0", "boat (Not used)"},
        {"AI.getVehicleLocalMapName 0", "Vehicle is not used"},
        {"AI.addSearchType tank 0 0", "1"},
        {"AI.addSearchType jeep 0 0", "0"},
        {"AI.getNSearchTypes", "1"},
        {"AI.getNVehicles", "3"},
        {"AI.getVehicleStrategicMapName 2", "tank"},
        {"AI.getVehicleName 9", "Invalid vehicle id"},
        {"AI.getSmoothing 1", "5"},
        {"AI.getSmoothing 0", "0"},
        {"AI.setSmoothingLevel 1 9", ""},
        {"AI.getSmoothingLevel 1", "0"},
        {"AI.numAStarResources 4", ""},
        {"AI.numAStarResources", "4"},
        {"AI.pathfindingDebugLevel 2", ""},
        {"AI.pathfindingDebugLevel", "2"},
        {"AI.mapFloodingRendering", "1"},
        {"AI.mapObjectLocalRendering", "0"},
        {"AI.clearMaps", ""},
        {"AI.getNSearchMaps", "0"},
        {"AI.getNVehicles", "0"},
    });
}

// Creating a strategy or a prerequisite also makes it active, but a condition has to be chosen
// with setActiveCondition first. Creating "attack" a second time leaves no strategy active; the
// first one is kept and can be chosen again.
TEST_F(AICommandCasesTest, StrategiesAreEditedThroughTheActiveOneAndGoneAfterKill)
{
    // A modifier set without an owner goes to all three kinds, and one read without an owner is
    // their average: 2, 2 and the 4 for Owned give 8 / 3 = 2.66667. An unknown tree node is
    // ignored without a warning. An unknown condition strength is ignored in silence too, but the
    // strength then reads as empty text. A second condition or preceding strategy of the same name
    // answers 0.
    runAll({
        {"aiStrategy.getActiveStrategyName", "No Strategiws"},
        {"aiStrategy.aggression", c_unknown},
        {"aiStrategy.createStrategy attack", ""},
        {"aiStrategy.aggression", "0.5"},
        {"aiStrategy.timeLimit", "1e+09"},
        {"aiStrategy.getPrerequisiteWeight", "1"},
        {"aiStrategy.setTreeModifier TTNHostile 2", ""},
        {"aiStrategy.getTreeModifier TTNHostile", "2"},
        {"aiStrategy.setTreeModifier TTNNothing 3", ""},
        {"aiStrategy.getTreeModifier TTNTop", "1"},
        {"aiStrategy.setTreeModifierCombatStrength TTNTop All 4", ""},
        {"aiStrategy.getTreeModifierCombatStrength TTNTop CSTAir", "4"},
        {"aiStrategy.setStrategicObjectsModifier Flank 2", ""},
        {"aiStrategy.getStrategicObjectsModifier Flank Hostile", "2"},
        {"aiStrategy.setStrategicObjectsModifier Flank 4 Owned", ""},
        {"aiStrategy.getStrategicObjectsModifier Flank", "2.66667"},
        {"aiStrategy.numberOfAttacks 3", ""},
        {"aiStrategy.numberOfAttacks", "3"},
        {"aiStrategy.aggression 1 2", "Properties only takes one argument!"},
        {"aiStrategy.createStrategy attack", ""},
        {"aiStrategy.getActiveStrategyName", "NULL"},
        {"aiStrategy.aggression", c_unknown},
        {"aiStrategy.setActiveStrategy attack", ""},
        {"aiStrategy.aggression", "0.5"},
        {"aiStrategy.listStrategies", "attack\n"},
        {"aiStrategy.forceStrategy attack 3", "Side must be 1 or 2, current side: 3"},
        {"aiStrategy.forceStrategy attack 1", "Strategy is activated : attack"},
        {"aiStrategy.forceStrategy none 2", "No active strategy chosen : none"},
        {"aiStrategy.addRequiredPrecedingStrategy attack", "1"},
        {"aiStrategy.addRequiredPrecedingStrategy attack", "0"},
        {"aiStrategy.createConstantCondition many Crisp >= Friendly Infantry 5", "1"},
        {"aiStrategy.createConstantCondition many Crisp >= Friendly Infantry 5", "0"},
        {"aiStrategy.getConditionStrength", c_unknown},
        {"aiStrategy.setActiveCondition many", ""},
        {"aiStrategy.getConditionStrength", "Required"},
        {"aiStrategy.setConditionStrength Advisory", ""},
        {"aiStrategy.getConditionStrength", "Advisory"},
        {"aiStrategy.setConditionStrength Bogus", ""},
        {"aiStrategy.getConditionStrength", ""},
        {"aiStrategy.targetValue 0.25", ""},
        {"aiStrategy.targetValue", "0.25"},
        {"aiStrategy.setIsAbortCondition true", "", 1},
        {"aiStrategy.isAbortCondition", "0"},
        {"aiStrategy.createPrerequisite need", ""},
        {"aiStrategy.addCondition many", ""},
        {"aiStrategy.addCondition many 0.5", ""},
        {"aiStrategy.getActivePrerequisiteName", "need"},
        {"aiStrategy.thresholdSpeed", "-1"},
        {"aiStrategy.enableDebug 1", ""},
        {"aiStrategy.enableDebug", "1"},
    });
    auto* need = static_cast<vhtest::FakePrerequisite*>(m_strategies.getPrerequisite("need"));
    ASSERT_NE(need, nullptr);
    // The same condition was added twice and stays as two entries. The first was given no weight
    // and gets 1.
    ASSERT_EQ(need->conditions.size(), 2u);
    EXPECT_EQ(need->conditions[0].second, 1.0f);
    EXPECT_EQ(need->conditions[1].second, 0.5f);
    // After the kill the two name commands still answer with their texts for an empty manager,
    // while those that need an active strategy or prerequisite are unknown.
    runAll({
        {"AI.kill", "AI shut down."},
        {"aiStrategy.getActiveStrategyName", "No Strategiws"},
        {"aiStrategy.getActivePrerequisiteName", "No Prerequisites"},
        {"aiStrategy.aggression", c_unknown},
        {"aiStrategy.thresholdSpeed", c_unknown},
        {"aiStrategy.listStrategies", ""},
    });
}

TEST(AICommandTexts, MapPositionsAreCutTowardZeroAndListsEndAtTheFirstBadItem)
{
    vh::ai::MapPos at;
    // Cutting differs from rounding down for negative numbers: -1.7 becomes -1, not -2.
    sarn::ConsoleCodec<vh::ai::MapPos>::read("3.9/2/-1.7", at);
    EXPECT_EQ(at.x, 3);
    EXPECT_EQ(at.y, 2);
    EXPECT_EQ(at.z, -1);
    // A number too large for an int is held at its maximum, while nan and the empty last part
    // become 0. The values from the first reading are all replaced.
    sarn::ConsoleCodec<vh::ai::MapPos>::read("1e30/nan/", at);
    EXPECT_EQ(at.x, 2147483647);
    EXPECT_EQ(at.y, 0);
    EXPECT_EQ(at.z, 0);

    // Reading replaces the old contents, so the 7 is gone. The bad item "x" is itself stored as 0
    // and ends the list, so the 6 after it is not read.
    std::vector<unsigned> costs{7};
    sarn::ConsoleCodec<std::vector<unsigned>>::read("9,8,x,6", costs);
    EXPECT_EQ(costs, (std::vector<unsigned>{9, 8, 0}));
    sarn::ConsoleCodec<std::vector<unsigned>>::read("abc", costs);
    EXPECT_EQ(costs, (std::vector<unsigned>{0}));

    std::list<sarn::Vec2> points;
    // Commas separate the points and the blank ends the list, so 5/5 is left out.
    sarn::ConsoleCodec<std::list<sarn::Vec2>>::read("120/480,700/64 5/5", points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points.back(), sarn::Vec2(700.0f, 64.0f));
}

TEST_F(AICommandCasesTest, InterpreterEntriesGoToTheLevelTheCountNames)
{
    vhtest::FakeBAPEntries entries;
    vh::ai::AIServices& services = vh::ai::AIServices::process();
    vh::ai::IBAPEntryMaker* const before = services.entries;
    // The fake is in place just while the module resets, which is when the maker is picked up. The
    // services belong to the whole process, so the old maker goes back at once.
    services.entries = &entries;
    vh::ai::Module::reset();
    services.entries = before;
    runAll({
        {"aiSettings.setMaxNBots 4", ""},
        {"aiSettings.setNVehiclesTypes 1", ""},
        {"aiSettings.setNBehaviours 1", ""},
        {"aiSettings.setVehicle 0 Soldier", ""},
        {"aiSettings.addInterpreterEntry Soldier InfanteryMoveTo Medium", ""},
        {"aiSettings.activateDefaultInterpreter Soldier AImAt Light", ""},
    });
    auto* interpreter =
        dynamic_cast<vh::ai::BAPInterpreter*>(vh::ai::core::IAISettings::instance->getPlanInterpreter(0));
    ASSERT_NE(interpreter, nullptr);
    // The entry was added for Medium alone, so the full level is still empty.
    EXPECT_EQ(interpreter->getEntry(vh::ai::BAPSTMoveTo, vh::ai::BLLFull), nullptr);
    EXPECT_NE(interpreter->getEntry(vh::ai::BAPSTMoveTo, vh::ai::BLLMedium), nullptr);
    EXPECT_NE(interpreter->getMask(vh::ai::BLLLight) & (1u << vh::ai::BAPSTAimAt), 0u);
    // Without a level the entry goes to the full one.
    run("aiSettings.addInterpreterEntry Soldier InfanteryMoveTo");
    EXPECT_NE(interpreter->getEntry(vh::ai::BAPSTMoveTo, vh::ai::BLLFull), nullptr);
    // The level is accepted with its prefix here and without it above. Removing touches that level
    // only, so the full entry stays.
    run("aiSettings.removeInterpreterEntry Soldier InfanteryMoveTo BLLMedium");
    EXPECT_EQ(interpreter->getEntry(vh::ai::BAPSTMoveTo, vh::ai::BLLMedium), nullptr);
    EXPECT_NE(interpreter->getEntry(vh::ai::BAPSTMoveTo, vh::ai::BLLFull), nullptr);
}
