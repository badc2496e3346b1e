// The AI console object over a fake game, fake bots, fake interpreter
// entries and fake path maps: its set-up order, interpreter entries and
// behaviour-modifier sets, its pathfinding and strategic set-up, and its bot
// operations with their reply texts.
#include <gtest/gtest.h>

#include "ai/bot/BotOrder.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/framework/AIConsole.h"
#include "ai/framework/AIMain.h"
#include "ai/framework/BotBehaviourManager.h"
#include "ai/framework/BotManager.h"
#include "ai/interpreter/BAPInterpreter.h"
#include "support/DebugRecorder.h"
#include "support/FakeBAPEntries.h"
#include "support/FakePathMaps.h"
#include "support/FakeSAI.h"

#include "AIFixture.h"

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;

namespace {

// Builds a real AI console on fake services and checks it through its return values and through
// what the fakes recorded. The base fixture prepares the map sizes, the settings and the service
// pointers before it makes the console, and a second fixture adds behaviours, the AI main object
// and two players for the bot tests. Many tests first call the console too early or with bad
// names, then repeat the call correctly, so the order of calls matters. This list collects the
// strategic AIs made by the creator function below, without owning them.
std::vector<vhtest::FakeSAI*> g_sais;

// Makes a strategic AI for side 1 and returns null for other sides, which gives a game with one
// side missing. It is handed over by address as a plain function, so it records what it made in
// the global list.
ISAI* firstSideOnly(int side, int, int, kelv::sarn::Vec2, kelv::sarn::Vec2)
{
    if (side != 1)
        return nullptr;
    g_sais.push_back(new vhtest::FakeSAI(side));
    return g_sais.back();
}

class AIConsoleTest : public vhtest::AIFixture {
protected:
    AIConsoleTest()
    {
        // The map position sizes are static state shared by the whole program. They are set before
        // the console is made and put back to zero in the destructor, so that they don't leak into
        // other tests.
        kelv::vh::ai::MapPos::setSizeInBits(8, 32, 8);
        // The services must be complete before the console is constructed, because its constructor
        // already creates the interpreter entries through them.
        services.entries = &entries;
        services.pathMaps = &maps;
        makeSettings(8);
        settings->setWorldMapSize(256.0f, 256.0f);
        // The count comes before the names, as the two setVehicle calls fill slots 0 and 1.
        settings->setNVehiclesTypes(2);
        settings->setVehicle(0, "Soldier");
        settings->setVehicle(1, "Plane");
        console = std::make_unique<AIConsole>(services);
    }
    ~AIConsoleTest() override
    {
        // Destroys the console by hand while the map sizes are still set. Left to the member
        // destructors, it would go after the reset on the next line.
        console.reset();
        kelv::vh::ai::MapPos::setSizeInBits(0, 0, 0);
    }

    // Behaviours named Idle and Fire, and a modifier set.
    void behaviours()
    {
        // The order matters: a modifier set holds one factor per behaviour, so the count must
        // stand before the set is made, and it can't be changed afterwards. The new set also
        // becomes the active one.
        settings->setNBehaviours(2);
        names.setBehaviourName(0, "Idle");
        names.setBehaviourName(1, "Fire");
        console->createBehaviourModifiers("calm");
    }

    // Adds a connected player seated in the shared soldier. The fixture owns the player and the
    // game gets a bare pointer. Since each one is allocated separately, the returned reference
    // stays valid when the vector grows.
    vhtest::AITestPlayer& player(int id, const std::string& name)
    {
        players.push_back(std::make_unique<vhtest::AITestPlayer>(id, name));
        players.back()->vehicle = &soldier;
        game.players.push_back(players.back().get());
        return *players.back();
    }

    vhtest::FakeBAPEntries entries;
    vhtest::FakePathMaps maps;
    BotBehaviourManager names{services};
    std::unique_ptr<AIConsole> console;
    std::vector<std::unique_ptr<vhtest::AITestPlayer>> players;
    // Declared before the soldier, which is given its address; the jeep further down follows the
    // same order.
    vhtest::FakeAIObject soldierAI;
    vhtest::AITestObject soldier{&soldierAI};
};

TEST_F(AIConsoleTest, TheCodeWordsObjectIsThereOnlyOnAnAILevelThatIsNotCooperative)
{
    // Both conditions are needed: without an AI level there is no instance, and with one, play
    // mode 4 still gives null. Mode 1 returns the console.
    game.aiLevel = false;
    EXPECT_EQ(AIConsole::getSinglePlayerInstance(), nullptr);
    game.aiLevel = true;
    game.gamePlayMode = 4;
    EXPECT_EQ(AIConsole::getSinglePlayerInstance(), nullptr);
    game.gamePlayMode = 1;
    EXPECT_EQ(AIConsole::getSinglePlayerInstance(), console.get());
    console->init(0);
    AIMain* first = AIConsole::getActiveAIMain();
    // A second init keeps the existing main object, so pointers to it stay good.
    console->init(0);
    EXPECT_EQ(AIConsole::getActiveAIMain(), first);
}

TEST_F(AIConsoleTest, InterpreterEntriesAreFoundByTheirExactNames)
{
    // No call has been made yet, so these 39 entries come from the console's constructor, and in a
    // fixed order.
    ASSERT_EQ(entries.made.size(), 39u);
    EXPECT_EQ(entries.made.front(), "EntryTankMoveTo");
    EXPECT_EQ(entries.made.back(), "EntryInfoWrapper");
    EXPECT_EQ(console->getBAPEntryFromName("PlaneRoll")->getTargetId(), BAPSTRoll3d);
    EXPECT_EQ(console->getBAPEntryFromName("PlaneResetControls")->getTargetId(), BAPSTResetControls);
    EXPECT_EQ(console->getBAPEntryFromName("planeRoll"), nullptr);
    behaviours();
    console->addInterpreterEntry("Plane", "PlaneRoll");
    // The wrong case and the unknown name below add nothing. A level left out, as in the line
    // above, means BLLFull.
    console->addInterpreterEntry("Plane", "planeRoll", BLLMedium);
    console->addInterpreterEntry("Plane", "Jump");
    BAPInterpreter* interpreter = settings->getPlanInterpreter(1);
    ASSERT_NE(interpreter, nullptr);
    EXPECT_EQ(interpreter->getEntry(BAPSTRoll3d, BLLFull), console->getBAPEntryFromName("PlaneRoll"));
    // The mask has one bit per entry, at the position of its target id. Exactly one bit is set, so
    // the two failed names left no trace.
    EXPECT_EQ(interpreter->getMask(BLLFull), 1u << BAPSTRoll3d);
}

TEST_F(AIConsoleTest, ModifierSetsHoldAFactorPerBehaviourAndTheActiveOneIsEdited)
{
    // With no set made yet, reading a factor gives 0 and the active name is empty; neither call
    // fails.
    EXPECT_EQ(console->getBehaviourModifier("Idle"), 0.0f);
    EXPECT_EQ(console->getActiveBehaviourModifiers(), "");
    behaviours();
    EXPECT_EQ(console->getActiveBehaviourModifiers(), "calm");
    console->setBehaviourModifier("Fire", 0.75f);
    // An unknown behaviour is ignored, and the list below shows no third row for it.
    console->setBehaviourModifier("Nothing", 9.0f);
    // A new set becomes active at once, so the 2.0 on the next line goes to bold. Calm keeps its
    // 0.75, which is read back after it is made active again.
    console->createBehaviourModifiers("bold");
    console->setBehaviourModifier("Fire", 2.0f);
    console->createBehaviourModifiers("calm");
    EXPECT_EQ(console->getActiveBehaviourModifiers(), "bold") << "a second set of one name changes nothing";
    console->setActiveBehaviourModifiers("calm");
    EXPECT_EQ(console->getBehaviourModifier("Fire"), 0.75f);
    // Idle was never set: factors start at zero.
    EXPECT_EQ(console->listBehaviourModifiers(), "Idle = 0.000000\nFire = 0.750000\n");
    console->setBasicBotWeights("calm");
    EXPECT_EQ(settings->getBasicBotWeights(), console->getBehaviourModifiers("calm"));

    vhtest::DebugRecorder debug;
    // Two sets of two factors already exist, so a count of 5 is refused and 2 stays.
    settings->setNBehaviours(5);
    EXPECT_EQ(settings->getNBehaviours(), 2) << "the sets are sized by the count";
}

TEST_F(AIConsoleTest, ABehaviourNeedsItsModifierSetAndTheDefaultMoraleAdministratorIsNewEachTime)
{
    behaviours();
    // Neither the NULL behaviour nor a real one is stored when the named modifier set does not
    // exist, so the slot stays empty.
    console->setVehicleBehaviour("Soldier", "NULL", "BBIdle", "", 0, 0, "", "missing");
    console->setVehicleBehaviour("Soldier", "Idle", "BBIdle", "", 0, 0, "", "missing");
    EXPECT_EQ(settings->getBehaviour(0, 0), nullptr);
    // Each request makes a separate administrator, and the name must match in case. An unknown
    // name gives null.
    BotMoralAdmin* one = console->getMoralAdminFromName("default");
    BotMoralAdmin* two = console->getMoralAdminFromName("default");
    EXPECT_NE(one, nullptr);
    EXPECT_NE(one, two);
    EXPECT_EQ(console->getMoralAdminFromName("Default"), nullptr);
    // The behaviour count is read from the very start of the object, so this check holds only
    // while the count is stored first.
    EXPECT_EQ(*reinterpret_cast<int*>(one), 2) << "a factor per behaviour";
}

TEST_F(AIConsoleTest, PathfindingSetUpChecksVehiclesAndMapsBeforeItPassesOn)
{
    // Before init the call is dropped. The same call after init counts, giving one search map with
    // number 0.
    console->addSearchMap("land", false, 0, 0, 1, 0, 0, false, 0, 2);
    EXPECT_EQ(console->getNSearchMaps(), 0u) << "no AI main object yet";
    console->init(0);
    console->addSearchMap("land", false, 0, 0, 1, 0, 0, false, 0, 2);
    EXPECT_TRUE(console->addSearchType("tank", 0, 1));
    // Map numbers run from 0, so with one map 1 is already out of range. The refused boat takes no
    // vehicle number, which is why walker gets 1.
    EXPECT_FALSE(console->addSearchType("boat", 1, 0)) << "map number at the count";
    // A map number of ~0u registers the vehicle as not used. It still counts and keeps its name,
    // but has no maps and its smoothing reads 0.
    console->addSearchType("walker", ~0u, 0);
    EXPECT_EQ(console->getNVehicles(), 2u);
    EXPECT_EQ(console->getVehicleName(~0u), "Invalid vehicle id");
    EXPECT_EQ(console->getVehicleName(1), "walker (Not used)");
    EXPECT_EQ(console->getVehicleLocalMapName(1), "Vehicle is not used");
    EXPECT_EQ(console->getVehicleStrategicMapName(0), "tank");
    console->setSmoothingLevel(0, 0);
    // Levels 0 and 3 are both refused and leave the level at 1, while 2 is taken.
    console->setSmoothingLevel(0, 3);
    EXPECT_EQ(console->getSmoothingLevel(0), 1u);
    console->setSmoothingLevel(0, 2);
    EXPECT_EQ(console->getSmoothingLevel(0), 2u);
    EXPECT_EQ(console->getSmoothing(1), 0u) << "a vehicle not used";

    vhtest::DebugRecorder debug;
    vhtest::AITestPlayer& human = player(3, "human");
    console->createAllSearchMaps();
    EXPECT_EQ(maps.localMaps.at(0)->calls.size(), 0u) << "refused while a player is connected";
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning),
              (std::vector<std::string>{"AI.createAllSearchMaps: maps are not built while players are connected"}));
    // The player stays in the game's list and is only marked as disconnected. That is enough for
    // the maps to be built.
    game.disconnected.insert(&human);
    console->createMaps(0);
    EXPECT_EQ(maps.localMaps.at(0)->calls.size(), 4u) << "built, and kept as built for the strategic map";
}

TEST_F(AIConsoleTest, TheFastThresholdNeedsTheStrategicAIsOfBothSides)
{
    services.createSAI = &firstSideOnly;
    settings->setNSides(2);
    console->init(0);
    // While no strategic AI exists the getter answers -1. Once side 1 has one it reads 0, and the
    // 4.0 is not stored because the setter wants both sides.
    EXPECT_EQ(console->getFastThreshold(), -1.0f);
    console->getAIMain()->createSAI();
    console->setFastThreshold(4.0f);
    EXPECT_EQ(console->getFastThreshold(), 0.0f) << "side 2 has none, so nothing changes";
    // The list is global, so it is emptied here to keep pointers from this test out of later ones.
    g_sais.clear();
}

// ---- bots ---------------------------------------------------------------------------------

class AIConsoleBotsTest : public AIConsoleTest {
protected:
    AIConsoleBotsTest()
    {
        // The behaviours come first because adding a bot needs the calm set. The players follow
        // with ids 1 and 2, and the jeep can be found by its name.
        behaviours();
        console->init(0);
        player(1, "Ann");
        player(2, "Bob");
        game.namedObjects["jeep"] = &jeep;
    }

    // The id must belong to a bot already added, since the pointer is used without a check. The
    // cast relies on the bots here being fakes.
    vhtest::FakeBot& bot(int id) { return *static_cast<vhtest::FakeBot*>(console->getBotFromId(id)); }

    vhtest::FakeAIObject jeepAI;
    vhtest::AITestObject jeep{&jeepAI};
};

TEST_F(AIConsoleBotsTest, AddingABotNeedsASideAPlayerAVehicleTheDefaultAdministratorAndASet)
{
    // Each failing call differs from the good one below in one argument: the side, the player, the
    // vehicle word, the administrator or the modifier set.
    EXPECT_EQ(console->addBot("ann", 3, "default", "calm", "NoEquipment"), -1);
    EXPECT_EQ(console->addBot("ann", -1, "default", "calm", "NoEquipment"), -1);
    EXPECT_EQ(console->addBot("nobody", 1, "default", "calm", "NoEquipment"), -1);
    EXPECT_EQ(console->addBot("ann", 1, "default", "calm", "noequipment"), -1) << "looked up as an object";
    EXPECT_EQ(console->addBot("ann", 1, "strict", "calm", "NoEquipment"), -1);
    EXPECT_EQ(console->addBot("ann", 1, "default", "wild", "NoEquipment"), -1);
    // The wild call is the one failure that got as far as making an administrator. The others
    // stopped earlier and had nothing to free.
    EXPECT_EQ(factory.freedAdmins.size(), 1u) << "the administrator made for a failed add is freed";
    // Bot numbers start at 0 and failed adds use none up. Player and vehicle names match in any
    // case here, as BOB and JEEP show below.
    EXPECT_EQ(console->addBot("ann", 1, "default", "calm", "NoEquipment"), 0);
    EXPECT_EQ(console->addBot("BOB", 2, "default", "calm", "JEEP"), 1);
    // Bob was given a vehicle to enter; Ann, added with NoEquipment, was not.
    EXPECT_EQ(game.entered, (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(console->addUnspawnedBot("bob", 0, "default", "calm"), 2);
    EXPECT_EQ(bot(0).personality, console->getBehaviourModifiers("calm"));
}

TEST_F(AIConsoleBotsTest, KillingABotAnswersWhatHappened)
{
    ASSERT_EQ(console->addBot("Ann", 1, "default", "calm", "NoEquipment"), 0);
    // Killing by name respects case, unlike adding, so ann is not found although the bot was added
    // from that player.
    EXPECT_EQ(console->killBotName("ann"), "Failed to find bot with name: ann. Check caps.");
    EXPECT_EQ(console->killBotName("Ann"), "Bot Ann id: 0 has been killed.");
    EXPECT_EQ(console->killBotId(7), "Failed to find bot with id: 7.");
    // The bot can still be found after it was killed, so the game can now refuse a second kill and
    // the reply names the failure.
    game.killWorks = false;
    EXPECT_EQ(console->killBotId(0), "Failed to kill bot Ann id: 0.");
    console->killAllBots();
    // The three records are the kill by name, the refused kill and the one from killAllBots. They
    // hold the player's id, 1, not the bot's 0. The calls that found no bot never reached the
    // game.
    EXPECT_EQ(game.killed, (std::vector<int>{1, 1, 1}));
    // The old console is destroyed first, so that two don't exist at once. The new one is not
    // initialised and thus has no bot manager, which gives its own reply.
    console.reset();
    AIConsole bare(services);
    EXPECT_EQ(bare.killBotName("Ann"), "No active BotManager found.");
    EXPECT_EQ(bare.killBotId(0), "No active BotManager found.");
}

TEST_F(AIConsoleBotsTest, SteeringGivesBotsTheWaypointListsAndOrdersTheirVehiclesTake)
{
    ASSERT_EQ(console->addBot("Ann", 1, "default", "calm", "NoEquipment"), 0);
    vhtest::FakeInformation aircraft;
    // The types are a bit mask. With the ITAir bit set, this equipment makes the same bot count as
    // flying from the point where it is assigned.
    aircraft.types = 1u << ITAir;
    console->botFlyTo(0, 1, 2, 3, Pos3(5, 5, 5));
    EXPECT_TRUE(factory.made.empty()) << "a soldier does not fly";
    console->botMoveTo(4.0f, Pos3(1, 2, 3), 0);
    bot(0).equipment = aircraft.handle;
    // The same call now makes an altitude move, and the 6.0 is used for the radius and for both
    // altitude values.
    console->botMoveTo(6.0f, Pos3(1, 2, 3), 0);
    // The number before the points says how many to use: 2 drops the third point. In the calls
    // below 0 makes no order at all, and 7 is cut to the three points given, so four orders exist
    // in the end.
    console->botSetWaypoints_Patrol(0, 5.0f, 2, Pos3(1, 0, 0), Pos3(2, 0, 0), Pos3(3, 0, 0));
    console->botSetWaypoints_Patrol3d(0, 5.0f, 0, Pos3(1, 0, 0), Pos3(2, 0, 0), Pos3(3, 0, 0));
    console->botSetWaypoints_Patrol3d(0, 5.0f, 7, Pos3(1, 0, 0), Pos3(2, 0, 0), Pos3(3, 0, 0));
    ASSERT_EQ(factory.made.size(), 4u);
    EXPECT_EQ(factory.made[0].kind, "move");
    EXPECT_EQ(factory.made[1].kind, "altitude move");
    EXPECT_EQ((std::vector<float>{factory.made[1].radius, factory.made[1].a, factory.made[1].b}),
              (std::vector<float>{6, 6, 6}));
    EXPECT_EQ(factory.made[2].kind, "patrol");
    EXPECT_EQ(factory.made[2].count, 3u);
    EXPECT_EQ(factory.made[2].points, (std::list<Pos3>{Pos3(1, 0, 0), Pos3(2, 0, 0)}));
    EXPECT_EQ(factory.made[3].kind, "altitude patrol") << "an empty patrol is ignored";
    EXPECT_EQ((std::vector<float>{factory.made[3].a, factory.made[3].b}), (std::vector<float>{10.0f, 8.0f}));
    EXPECT_EQ(factory.made[3].points.size(), 3u);

    const BotOrder* standing = bot(0).order.get();
    // An unknown behaviour and an unknown modifier set both leave the standing order in place,
    // which comparing the pointers shows.
    console->botGiveOrder(0, "Jump", "calm");
    console->botGiveOrder(0, "Fire", "wild");
    EXPECT_EQ(bot(0).order.get(), standing);
    console->botGiveOrder(0, "Fire", "calm");
    ASSERT_NE(bot(0).order.get(), standing);
    // Fire was named second and so has id 1. The order carries one weight per behaviour, two here.
    EXPECT_EQ(bot(0).order->behaviourId, 1);
    EXPECT_EQ(bot(0).order->weights.size(), 2u);
    EXPECT_EQ(console->getRendCameraPosition(), Vec3()) << "the first player has no camera";
}

} // namespace
