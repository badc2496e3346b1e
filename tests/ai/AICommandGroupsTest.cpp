// The AI's command groups of the bot manager, strategic areas, landing
// zones, radio and code words through the real interpreter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "ai/core/IBotManager.h"
#include "ai/framework/AIConsole.h"
#include "ai/framework/AIRadio.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "support/AICommandRun.h"
#include "support/FakeAIKnowledge.h"

using namespace kelv::vh::ai;

namespace vhtest {
namespace {

// Sends console lines as text and compares the reply strings, going behind the text to the live
// objects where a reply can't show the effect. The fixture holds one runner, and most lines act on
// whatever area or zone an earlier line left active, so the order of lines inside a test is part
// of what is tested. Tables of line and answer are walked in a loop, with the line printed on a
// mismatch. The reply below is what a command gives while its object does not exist or nothing is
// active for it, which is how the tests tell a missing object from a failed call.
constexpr const char* c_unknown = "Unknown object or method!";

// Lower-cases the copy it was handed, so that group names can be compared by prefix whatever their
// case. The lambda takes unsigned char because std::tolower is undefined for negative values other
// than EOF, which a plain char may hold.
std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

class AICommandGroupsTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with its own runner. It is
    // called like a function with the console line, and optionally an access level, and returns
    // the reply.
    AICommandRun run;
};

// ---- bot manager ------------------------------------------------------------------------

TEST_F(AICommandGroupsTest, TheBotManagerIsTunedOnlyWhileTheAIRuns)
{
    // Before AI.init the getter is answered as if it did not exist, though the name is right. The
    // same getter works after the next line.
    EXPECT_EQ(run("AIBotManager.getLodLevelFullTicks"), c_unknown);
    run("AI.init 0");
    // These are the values straight after init, before any setter. Some cases further down lean on
    // them: the medium ticks, for one, still have to read 2 after a line with a bad number.
    const std::pair<const char*, const char*> fresh[] = {
        {"getLodLevelFullTicks", "3"},
        {"getLodLevelMediumTicks", "2"},
        {"getLodLevelLightTicks", "1"},
        {"getLodLevelFullPriority", "3"},
        {"getLodLevelLightPriority", "1"},
        {"getPlannedDecisionMakingThresholdFull", "0.5"},
        {"getPlannedDecisionMakingThresholdLight", "3"},
        {"getUnplannedDecisionMakingThresholdFull", "0.3"},
        {"getUnplannedDecisionMakingThresholdMedium", "0.8"},
        {"getPlannedDecisionMakingInterleave", "2"},
        {"getUnplannedDecisionMakingInterleave", "2"},
        {"getSensingQuotient", "0.5"},
        {"getMemoryUpdateQuotient", "0.5"},
        {"getSystemDecisionMakingQuotient", "0.2"},
        {"getSystemPathfindingQuotient", "0.4"},
        {"getSystemSensingQuotient", "0.4"},
    };
    for (const auto& [command, value] : fresh)
        EXPECT_EQ(run(std::string("AIBotManager.") + command), value) << command;

    // (commands, getter, value after them)
    const std::vector<std::tuple<std::vector<std::string>, std::string, std::string>> cases = {
        {{"setPlannedDecisionMakingThreshold -1 2 -0.25"}, "getPlannedDecisionMakingThresholdFull", "1"},
        {{}, "getPlannedDecisionMakingThresholdLight", "0.25"},
        {{"setSensingQuotient 3 1"}, "getSensingQuotient", "0.75"},
        {{"setSensingQuotient 0 0"}, "getMemoryUpdateQuotient", "0.25"},
        {{"setSystemQuotient 1 1 2"}, "getSystemSensingQuotient", "0.5"},
        {{"setSystemQuotient 0 0 0"}, "getSystemDecisionMakingQuotient", "0.25"},
        {{"setSystemQuotient 0 0 5"}, "getSystemSensingQuotient", "1"},
        {{"setLodLevelTicks 7 abc 5"}, "getLodLevelMediumTicks", "2"},
        {{"setDecisionMakingInterleave 4 9"}, "getUnplannedDecisionMakingInterleave", "9"},
    };
    // The rows run in order on one manager, and a row without commands reads another effect of the
    // row before. Thresholds lose their sign, so -1 reads 1. Quotients are shares of a sum: 3 and
    // 1 give 3/4 = 0.75 for sensing, and 1 1 2 gives 2/4 = 0.5 for the third. A sum of zero
    // changes nothing, so memory keeps 1/4 after "0 0" and decision making keeps its 0.25 after "0
    // 0 0".
    for (const auto& [commands, getter, value] : cases) {
        for (const std::string& line : commands)
            run("AIBotManager." + line);
        EXPECT_EQ(run("AIBotManager." + getter), value) << getter;
    }
    // A line with too few arguments is answered with the count the command needs, two here, and
    // not with the unknown-method text.
    EXPECT_EQ(run("AIBotManager.setSensingQuotient 1"), "Too few arguments, the min no of arguments is 2!");
    run("AIBotManager.enableBotScriptDebugger 1");
    run("AI.kill");
    // The manager goes away with the AI: its commands are unknown again and the static pointer is
    // null. A pointer taken from it must not be kept across AI.kill.
    EXPECT_EQ(run("AIBotManager.getSensingQuotient"), c_unknown);
    EXPECT_EQ(IBotManagerModifier::instance, nullptr);
}

// ---- strategic areas ----------------------------------------------------------------------

TEST_F(AICommandGroupsTest, AFreshAreaReadsItsMakingAndATakenNameLeavesNoneActive)
{
    // A successful create answers 1 and makes the new area the active one, which is why the lines
    // after it name no area.
    EXPECT_EQ(run("AIStrategicArea.create A1 100/100 200/200 10"), "1");
    // What create alone sets. The last argument, 10, becomes the temperature of both sides and the
    // basic one. The second vector is the position and the first the top left corner. The search
    // radius is the distance between them: from 100/100 to 200/200 is the root of 100² + 100²,
    // 141.421.
    const std::pair<const char*, const char*> fresh[] = {
        {"getActive", "A1"},
        {"getTemperature 1", "10"},
        {"getTemperature 2", "10"},
        {"getBasicTemperature", "10"},
        {"vehicleSearchRadius", "141.421"},
        {"category", "0"},
        {"getObjectTypeFlags", "0"},
        {"getStatus 1", "Neutral"},
        {"getStatus 2", "Neutral"},
        {"getSide", "0"},
        {"isTakeable 1", "1"},
        {"isTakeable 2", "1"},
        {"showNeighbours", "0"},
        {"getNeighbours", ""},
        {"listLandingZones", ""},
        {"getPosition", "200/200"},
        {"getTopLeftCorner", "100/100"},
        {"getNumberOfPresentUnits 1", "0"},
    };
    for (const auto& [command, value] : fresh)
        EXPECT_EQ(run(std::string("AIStrategicArea.") + command), value) << command;
    run("AIStrategicArea.setPosition 0/0");
    EXPECT_EQ(run("AIStrategicArea.vehicleSearchRadius"), "141.421");
    // The name is taken, so create answers 0, and it also drops the active area instead of keeping
    // the old one.
    EXPECT_EQ(run("AIStrategicArea.create A1 100/100 200/200 10"), "0");
    // With no area active the commands differ in how they fail: getSide is unknown to the
    // interpreter, the flag commands answer -1, the lists are empty and addNeighbour gives 0 even
    // for A1, which still exists.
    EXPECT_EQ(run("AIStrategicArea.getSide"), c_unknown);
    EXPECT_EQ(run("AIStrategicArea.getActive"), "");
    EXPECT_EQ(run("AIStrategicArea.getObjectTypeFlags"), "-1");
    EXPECT_EQ(run("AIStrategicArea.addObjectTypeFlag Base"), "-1");
    EXPECT_EQ(run("AIStrategicArea.getNeighbours"), "");
    EXPECT_EQ(run("AIStrategicArea.addNeighbour A1"), "0");
    EXPECT_EQ(run("AIStrategicArea.listOrderPositions"), "");
    EXPECT_EQ(run("AIStrategicArea.setActive A1"), "1");
    // Names are matched with their case. The failed choice also clears the selection, so A1 is no
    // longer active afterwards.
    EXPECT_EQ(run("AIStrategicArea.setActive a1"), "0");
    EXPECT_EQ(run("AIStrategicArea.getActive"), "");
}

TEST_F(AICommandGroupsTest, AreaFlagsSidesAndStatusesFollowTheirWords)
{
    // Categories are numbered from 0 in the order they are made: Coast is 0 and Hills is 1. They
    // are made before the area, whose last argument names one of them.
    run("AIStrategicArea.createNewCategory Coast");
    run("AIStrategicArea.createNewCategory Hills");
    run("AIStrategicArea.create B 0/0 10/10 5 Hills");
    // (line, answer), in order on one area
    const std::pair<const char*, const char*> steps[] = {
        {"category", "1"},
        {"getCategoryName 0", "Coast"},
        {"getCategoryFromName Hills", "1"},
        {"addObjectTypeFlag Base", "8"},
        {"removeObjectTypeFlag Base", "0"},
        {"removeObjectTypeFlag Base", "0"},
        {"addObjectTypeFlag Harbour", "-1"},
        {"getObjectTypeFlags", "0"},
        {"setObjectTypeFlags 65536", "65536"},
        {"removeAllObjectTypeFlags", ""},
        {"getObjectTypeFlags", "0"},
        {"setSide 2", ""},
        {"getStatus 1", "Hostile"},
        {"getStatus 2", "Owned"},
        {"getSide", "2"},
        {"setSide 0", ""},
        {"getStatus 2", "Owned"},
        {"getSide", "0"},
        {"setStatus 1 Owned", "Owned"},
        {"getSide", "1"},
        {"setStatus 1 Captured", "Unknown"},
        {"getStatus 1", "Unknown"},
        // Sides other than 1 and 2 reach nothing.
        {"setStatus 3 Owned", "Owned"},
        {"getStatus 3", "Unknown"},
        {"getStatus 0", "Unknown"},
        {"getTemperature 3", "0"},
        {"setTakeable 3 0", ""},
        {"isTakeable 3", "0"},
        {"getNumberOfAssignedUnits -1", "0"},
        {"setTakeable 2 0", ""},
        {"isTakeable 2", "0"},
        {"enableDebug 1", "1"},
        {"drawVehicleSearchRadi 1", ""},
        {"drawVehicleSearchRadi", "1"},
    };
    // Each row builds on the state left by those before it. Setting side 2 makes side 2 Owned and
    // side 1 Hostile, while setting side 0 leaves both statuses alone. In the other direction,
    // giving side 1 the status Owned makes getSide answer 1. An unknown flag word answers -1 and
    // leaves the mask, but an unknown status word is stored as Unknown. For side 3 setStatus
    // repeats the word, yet nothing is kept.
    for (const auto& [line, answer] : steps)
        EXPECT_EQ(run(std::string("AIStrategicArea.") + line), answer) << line;
    // The mapping has one line per flag, each ending in a newline, so counting newlines counts
    // flags. The first and last lines are both 8 characters long with their newline, hence the two
    // substr calls. A flag added at either end changes these checks.
    const std::string mapping = run("AIStrategicArea.getObjectTypeFlagMapping");
    EXPECT_EQ(std::count(mapping.begin(), mapping.end(), '\n'), 20);
    EXPECT_EQ(mapping.substr(0, 8), "1 Flank\n");
    EXPECT_EQ(mapping.substr(mapping.size() - 8), "20 East\n");
}

TEST_F(AICommandGroupsTest, TheControlPointFlagLooksUpTheControlPointInsideTheArea)
{
    // The fake world answers the control point lookup with the number set in it and records the
    // box it was asked about.
    FakeAIEnvironment world;
    world.controlPoint = 3;
    run("AIStrategicArea.create C 10/20 40/60 1");
    const AIStrategicArea* area = AIStrategicObjectManager::getInstance()->getActiveArea();
    // Making an area does not look for a control point, so the number stays at -1 although the
    // world would already answer 3.
    EXPECT_EQ(area->getControlPoint(), -1);
    EXPECT_EQ(run("AIStrategicArea.addObjectTypeFlag ControlPoint"), "65536");
    EXPECT_EQ(area->getControlPoint(), 3);
    // The lookup is given the area's top left corner and its position, the same two vectors create
    // received, and not two opposite corners.
    EXPECT_EQ(world.controlPointBox.first, kelv::sarn::Vec2(10, 20));
    EXPECT_EQ(world.controlPointBox.second, kelv::sarn::Vec2(40, 60)) << "the centre";
    // The world's answer changes so that a new lookup would show. Removing the flag neither looks
    // again nor clears the number, which stays 3.
    world.controlPoint = 1;
    run("AIStrategicArea.removeObjectTypeFlag ControlPoint");
    EXPECT_EQ(area->getControlPoint(), 3);
    // 65544 is 65536 + 8, the ControlPoint and Base flags together. Setting the whole mask
    // triggers the lookup just as adding the single flag does, so the area now picks up 1.
    run("AIStrategicArea.setObjectTypeFlags 65544");
    EXPECT_EQ(area->getControlPoint(), 1);
}

TEST_F(AICommandGroupsTest, NeighboursRepeatAndRemovingThemDropsTheLandingZonesToo)
{
    run("AILandingZone.createLandingZone Beach 0/0 10/10 XMin");
    run("AIStrategicArea.create N 0/0 1/1 1");
    // M is made last and is therefore the active area: the neighbours and landing zones below are
    // attached to M, not to N.
    run("AIStrategicArea.create M 0/0 1/1 1");
    EXPECT_EQ(run("AIStrategicArea.addNeighbour N"), "1");
    // A neighbour added twice is accepted twice and listed twice; there is no check for
    // duplicates. An unknown name answers 0 and adds nothing.
    EXPECT_EQ(run("AIStrategicArea.addNeighbour N"), "1");
    EXPECT_EQ(run("AIStrategicArea.addNeighbour Nowhere"), "0");
    EXPECT_EQ(run("AIStrategicArea.getNeighbours"), "N\nN\n");
    run("AIStrategicArea.attachLandingZone Beach");
    // An unknown zone is dropped without a trace in the reply, so the list below shows Beach
    // alone.
    run("AIStrategicArea.attachLandingZone Nowhere");
    EXPECT_EQ(run("AIStrategicArea.listLandingZones"), "Beach\n");
    // The areas are listed by name and not in the order they were made, which was N and then M.
    EXPECT_EQ(run("AIStrategicArea.list"), "M\nN\n");
    run("AIStrategicArea.removeAllNeighbours");
    EXPECT_EQ(run("AIStrategicArea.getNeighbours"), "");
    EXPECT_EQ(run("AIStrategicArea.listLandingZones"), "");
    // The links back go too, so a neighbour added again is linked once.
    const AIStrategicArea* n = AIStrategicObjectManager::getInstance()->getStrategicArea("N");
    EXPECT_TRUE(n->getNeighbouringObjects().empty());
    // Adding N to M also writes M into N's own list, so the link is checked from the far side. A
    // leftover link would make the size 2.
    run("AIStrategicArea.addNeighbour N");
    EXPECT_EQ(n->getNeighbouringObjects().size(), 1u);
}

TEST_F(AICommandGroupsTest, ObjectiveRelationsRaiseAndLowerTheAreaByTheFirstWeight)
{
    run("AIStrategicArea.create Hill 0/0 1/1 1");
    run("AIStrategicArea.setAreaObjectiveRelation Flag 2.5 Hill");
    // A second relation for the same objective and area is ignored. Activating Flag gives 2.5, and
    // neither 9 nor the sum 11.5.
    run("AIStrategicArea.setAreaObjectiveRelation Flag 9 Hill");
    AIStrategicObjectManager* areas = AIStrategicObjectManager::getInstance();
    // The game object code reaches the manager through its own global pointer, which has to be the
    // same object as the singleton.
    ASSERT_EQ(kelv::vh::gameobjects::aiStrategicObjectManager, areas);
    areas->objectiveActivated("Flag");
    // No area has a relation to this objective, so activating it must leave Hill at 2.5.
    areas->objectiveActivated("Other");
    EXPECT_FLOAT_EQ(areas->getStrategicArea("Hill")->getObjectiveValue(), 2.5f);
    // Deactivating takes away what activating added: 2.5 - 2.5 leaves 0.
    areas->objectiveDeactivated("Flag");
    EXPECT_FLOAT_EQ(areas->getStrategicArea("Hill")->getObjectiveValue(), 0.0f);
}

TEST_F(AICommandGroupsTest, TheUnitListsAndSavingNeedTheAIConsole)
{
    run("AIStrategicArea.create K 0/0 1/1 1");
    run("AI.kill");
    // These four need the AI console, so they are unknown once it is killed, while list and create
    // below still answer.
    for (const char* line : {"AIStrategicArea.addAllowedUnit Tank", "AIStrategicArea.addExpelledUnit Tank",
                             "AIStrategicArea.addLandingZoneUnit Tank", "AIStrategicArea.saveAll"})
        EXPECT_EQ(run(line), c_unknown) << line;
    // The kill also drops the areas. The list is empty and K is free again, so create answers 1
    // where a taken name would give 0.
    EXPECT_EQ(run("AIStrategicArea.list"), "");
    EXPECT_EQ(run("AIStrategicArea.create K 0/0 1/1 1"), "1");
}

// ---- landing zones, radio, code words -------------------------------------------------------

TEST_F(AICommandGroupsTest, LandingZonesOrderTheirCornersOnceAndTheFirstOfANameIsFound)
{
    // With no zone active, activeZone explains itself in words, while the commands that read a
    // zone are unknown.
    EXPECT_EQ(run("AILandingZone.activeZone"), "No valid zone is active");
    EXPECT_EQ(run("AILandingZone.minCorner"), c_unknown);
    // The corners are sorted for each coordinate on its own. From 100/50 and 20/80 the smaller
    // values give 20/50 and the larger ones 100/80, neither of which was typed.
    run("AILandingZone.createLandingZone Z 100/50 20/80 ZMax");
    EXPECT_EQ(run("AILandingZone.minCorner"), "20/50");
    EXPECT_EQ(run("AILandingZone.maxCorner"), "100/80");
    // A corner set later is taken as it stands, so the minimum may now lie beyond the maximum of
    // 100/80.
    run("AILandingZone.minCorner 200/200");
    EXPECT_EQ(run("AILandingZone.minCorner"), "200/200");
    // A direction may be given as the short word, the word with its LZ prefix or its number. It
    // reads back in the prefixed form.
    for (const char* word : {"ZMax", "LZZMax", "3"}) {
        run(std::string("AILandingZone.beachDirection ") + word);
        EXPECT_EQ(run("AILandingZone.beachDirection"), "LZZMax") << word;
    }
    // A second zone may carry the same name and becomes active. Its unknown direction word is
    // stored as LZUndefined, shown as 4 in the list.
    run("AILandingZone.createLandingZone Z 0/0 1/1 Seaward");
    EXPECT_EQ(run("AILandingZone.beachDirection"), "LZUndefined");
    EXPECT_EQ(run("AILandingZone.listZones"), "Z 200/200 100/80 3\nZ 0/0 1/1 4\n");
    // Choosing by name stops at the first match, so the corner below is that of the older zone,
    // not 0/0.
    EXPECT_EQ(run("AILandingZone.activeZone Z"), "Z");
    EXPECT_EQ(run("AILandingZone.minCorner"), "200/200");
    // A failed choice clears the active zone, as it does for areas, and so the corner commands
    // become unknown.
    EXPECT_EQ(run("AILandingZone.activeZone Y"), "No valid zone is active");
    EXPECT_EQ(run("AILandingZone.maxCorner"), c_unknown);
    run("AI.reset");
    EXPECT_EQ(run("AILandingZone.listZones"), "");
}

TEST_F(AICommandGroupsTest, RadioSubscriptionsTakeTheirCountAndNoMessagePastTheTable)
{
    // The radio does not exist until the number of bots is set two lines down, so its command is
    // unknown at first.
    EXPECT_EQ(run("AIRadio.subscribeToMessage RMLocalMedic"), c_unknown);
    run("aiSettings.setMaxNBots 2");
    ASSERT_NE(AIRadio::m_instance, nullptr);
    // (line, message, gain a first hearing gives)
    const std::tuple<const char*, kelv::vh::menu::RadioMessage, float> cases[] = {
        {"RMLocalMedic", kelv::vh::menu::RMLocalMedic, 0.5f},
        {"RMLocalFire 20", kelv::vh::menu::RMLocalFire, 0.5f},
        {"RMLocalGo 20 0.8", kelv::vh::menu::RMLocalGo, 0.8f},
        {"RMShipSpotted", kelv::vh::menu::RMUnitSpotted, 0.5f},
        {"NoSuchMessage", kelv::vh::menu::RMNone, 0.5f},
    };
    // Each message is received once at strength 1.0, so the strength read back is the gain itself:
    // 0.5 when the line gives none, or 0.8 when it is the third argument. The word RMShipSpotted
    // subscribes to RMUnitSpotted, and a word that is not in the table ends up as RMNone, which
    // can be subscribed to like the others.
    for (const auto& [line, message, gain] : cases) {
        EXPECT_EQ(run(std::string("AIRadio.subscribeToMessage ") + line), "") << line;
        EXPECT_TRUE(AIRadio::m_instance->isSubscribed(message)) << line;
        AIRadio::m_instance->receiveMessage(message, 1.0f, 1);
        EXPECT_FLOAT_EQ(AIRadio::m_instance->getMessageStrength(message, 1), gain) << line;
    }
    // This word names the size of the table, one past the last message, so the subscription has to
    // be refused.
    run("AIRadio.subscribeToMessage RMNumberOfRadioMessages");
    EXPECT_FALSE(AIRadio::m_instance->isSubscribed(kelv::vh::menu::RMNumberOfRadioMessages));
    EXPECT_EQ(run("AIRadio.subscribeToMessage RMRoger 1 2 3"), "Too many arguments, the max no of arguments is 3!");
}

TEST_F(AICommandGroupsTest, EndUsersReachOnlyTheCodeWords)
{
    // Each of these four lines brings one group to life: the bot manager, the radio, an area and a
    // zone. Without one of them its commands would be inactive and missing from the total at the
    // end.
    run("AI.init 0");
    run("aiSettings.setMaxNBots 2");
    run("AIStrategicArea.create E 0/0 1/1 1");
    run("AILandingZone.createLandingZone L 0/0 1/1 XMin");
    int refused = 0;
    for (kelv::sarn::ConsoleObject* command : aiCommands()) {
        const std::string group = command->getObjectName();
        // rfind with position 0 matches only at the start, so this is a prefix test. A group
        // passes if its lower-cased name begins with one of the four prefixes, or if it is exactly
        // aiCheats.
        if (lowered(group).rfind("aibotmanager", 0) != 0 && lowered(group).rfind("aistrategicarea", 0) != 0 &&
            lowered(group).rfind("ailandingzone", 0) != 0 && lowered(group).rfind("airadio", 0) != 0 &&
            group != "aiCheats")
            continue;
        if (!command->isActive())
            continue;
        const std::string line = group + "." + command->getFunctionName();
        // The line carries no arguments, even for commands that need some. The refusal must
        // therefore come before the argument count is looked at.
        const std::string answer = run(line, kelv::sarn::endUserAccess);
        // Here it only matters that access is granted; what the command says to a missing code
        // word is left open.
        if (group == "aiCheats")
            EXPECT_NE(answer, "Unauthorised method!");
        else {
            EXPECT_EQ(answer, "Unauthorised method!") << line;
            ++refused;
        }
    }
    // The terms are the bot manager, area, landing zone and radio commands, 82 in all. A command
    // added to one of these groups has to be added to its term; aiCheats is not counted.
    EXPECT_EQ(refused, 27 + 48 + 6 + 1);
}

} // namespace
} // namespace vhtest
