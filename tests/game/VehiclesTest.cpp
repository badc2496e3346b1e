/*
 * Puts players into fake vehicle positions and takes them out again through the game server's
 * enter, exit, toggle and kick calls, then checks where each player ends up and what the two fake
 * connections were handed. onFoot gives a player a soldier as its default vehicle, the place it
 * falls back to when it leaves the jeep. The toggle tests steer the entry point search by setting
 * its answers beforehand. World time, the log and the gunner position are shared by all steps of a
 * test, so loops reset them by hand between cases.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/WorldPref.h"
#include "game/GameFixture.h"
#include "game/VehicleFakes.h"
#include "multiplayer/PlayerEvents.h"

namespace vhtest::game {

namespace {

constexpr u32 c_soldierClass = 38035;
constexpr u32 c_vehicleClass = 50370;

// A jeep of two positions, driver (0, the root) and gunner (1), and a
// soldier of its own for each player.
class VehiclesTest : public GameTest {
protected:
    VehiclesTest()
    {
        // Starting at 100 leaves the toggle tests a round base to add their gaps to.
        WorldPref::mWorldTime = 100.0;
        jeep.setName("jeep");
        gunner.setName("gunner");
        // The parent link and the positions table tie the gunner to the jeep as root. Events carry
        // the gunner's own net id, 41, while the log lines name the root.
        gunner.m_parent = &jeep;
        jeep.positions = {{0, &jeep}, {1, &gunner}};
        jeep.net.id = 40;
        gunner.net.id = 41;
    }
    // World time is static and outlives the fixture, so it goes back to 0 for the tests that
    // follow.
    ~VehiclesTest() override { WorldPref::mWorldTime = 0.0; }

    // A living player on foot in its own soldier.
    VHPlayer* onFoot(const std::string& name, int id, int team = 1)
    {
        auto soldier = std::make_unique<Soldier>(log, &soldierTemplate, 0);
        soldier->setName(name + "'s soldier");
        // The two ids differ on purpose: player 1's soldier gets net id 101 and object id 201, so
        // a check tells which of them was used.
        soldier->net.id = static_cast<std::uint16_t>(100 + id);
        soldier->m_id = static_cast<u32>(200 + id);
        VHPlayer* player = human(name, id, team);
        server->enterVehicle(player, soldier.get(), true, false);
        player->m_isAlive = true;
        // A toggle time far in the past keeps the one second wait from blocking the first toggle
        // at world time 100.
        player->m_lastEntryToggleTime = -9999.0f;
        // The player holds a plain pointer to the soldier, so the vector must own it from here on.
        // Moving the unique_ptr leaves the address as it was.
        soldiers.push_back(std::move(soldier));
        // Whatever entering the soldier logged is dropped, so a test compares its own steps alone.
        log.clear();
        return player;
    }
    // The cast holds for players made by onFoot, whose default vehicle is a Soldier.
    Soldier& soldierOf(VHPlayer* player) { return *static_cast<Soldier*>(player->getDefaultVehicle()); }
    void clearQueues()
    {
        for (FakeConnection* c : {&inGame, &loading}) {
            c->sent.clear();
            c->queued.clear();
        }
    }

    // Declared ahead of the positions and soldiers that are built with it, so it exists before
    // them and is destroyed after them.
    Log log;
    VehicleTemplate soldierTemplate{c_soldierClass, "soldier"};
    VehicleTemplate jeepTemplate{c_vehicleClass, "jeep"};
    Position jeep{log, &jeepTemplate, 0};
    Position gunner{log, &jeepTemplate, 1};
    std::vector<std::unique_ptr<Soldier>> soldiers;
    FakeEntryPoints entries;
    VehicleBots bots;
    FakeConnection& inGame = server->connect(1);
    FakeConnection& loading = server->connect(2);
};

} // namespace

TEST_F(VehiclesTest, EnteringAndLeavingIsToldToTheClientsInTheGame)
{
    loading.inGame = false;
    setup.logging = true;
    VHPlayer* driver = onFoot("Driver", 1);
    clearQueues();
    // The default vehicle reaches every connection, the others only those in the game.
    EXPECT_TRUE(server->getRules().getVehicleRules().setDefaultVehicle(driver, &soldierOf(driver)));
    EXPECT_EQ(inGame.sent, types({GESetDefaultVehicle}));
    EXPECT_EQ(loading.sent, types({GESetDefaultVehicle}));
    clearQueues();

    EXPECT_TRUE(server->enterVehicle(driver, &gunner, false, false));
    EXPECT_EQ(driver->getVehicle(), &gunner);
    EXPECT_EQ(driver->getCamera(), &gunner.camera);
    ASSERT_NE(inGame.queuedEvent<SetVehicleEvent>(), nullptr);
    EXPECT_EQ(inGame.queuedEvent<SetVehicleEvent>()->playerId, 1);
    // The position's own net id is sent, 41, not the root's 40.
    EXPECT_EQ(inGame.queuedEvent<SetVehicleEvent>()->vehicleId, 41);
    EXPECT_TRUE(loading.sent.empty());

    EXPECT_TRUE(server->exitVehicle(driver, false));
    EXPECT_EQ(driver->getVehicle(), &soldierOf(driver));
    ASSERT_NE(inGame.queuedEvent<ExitVehicleEvent>(), nullptr);
    EXPECT_FALSE(inGame.queuedEvent<ExitVehicleEvent>()->flag);
    EXPECT_EQ(log, (Log{"gunner enter", "gunner exit"}));
    // The exit wrote the last line, so the entry is the one before it. It names the root, jeep,
    // and gives the position as pco_id 1.
    EXPECT_EQ(setup.log.events.at(setup.log.events.size() - 2),
              "enterVehicle Driver vehicle=jeep pco_id=1 is_default=0 is_fake=0");
    EXPECT_EQ(setup.log.events.back(), "exitVehicle Driver vehicle=jeep is_fake=0");

    // Without a network component the object is entered, but nobody is told.
    clearQueues();
    gunner.m_networkable = nullptr;
    // False does not mean that nothing changed here: the player sits in the gunner position
    // afterwards.
    EXPECT_FALSE(server->enterVehicle(driver, &gunner, false, false));
    EXPECT_EQ(driver->getVehicle(), &gunner);
    EXPECT_TRUE(inGame.sent.empty());
    EXPECT_FALSE(server->getRules().getVehicleRules().setDefaultVehicle(driver, nullptr));
    // An object that is no controllable part is refused.
    Thing rock;
    EXPECT_FALSE(server->enterVehicle(driver, &rock, false, false));
}

TEST_F(VehiclesTest, AnEmptyPositionsLeftoverIsRemovedAndALocalSoldierGoesFirstPerson)
{
    VHPlayer* driver = onFoot("Driver", 1);
    Soldier leftover(log, &soldierTemplate, 0);
    gunner.body = &leftover;
    server->enterVehicle(driver, &gunner, false, false);
    EXPECT_TRUE(leftover.destroyed);

    Soldier own(log, &soldierTemplate, 0);
    server->enterVehicle(driver, &own, true, false);
    EXPECT_EQ(driver->getDefaultVehicle(), &own);
    EXPECT_TRUE(own.firstPerson);
    Soldier remote(log, &soldierTemplate, 0);
    // The same entry as above with the player marked remote, so the missing first person view
    // comes from that flag.
    driver->setIsRemote(true);
    server->enterVehicle(driver, &remote, true, false);
    EXPECT_FALSE(remote.firstPerson);
}

// The use action: out of a vehicle or into the nearest, once a second at most.
TEST_F(VehiclesTest, TheUseActionWaitsASecondBetweenToggles)
{
    struct Case {
        double gap;
        bool second;
    };
    int id = 1;
    // The limit itself lets the toggle through: at 100.99 the player stays in the gunner position,
    // at 101.0 it gets out.
    for (const Case& c : {Case{0.5, false}, Case{0.99, false}, Case{1.0, true}, Case{3.0, true}}) {
        SCOPED_TRACE(c.gap);
        VHPlayer* player = onFoot("Walker" + std::to_string(id), id);
        ++id;
        entries.found = &gunner;
        // The previous case moved the time on, and its new player must again enter at 100.
        WorldPref::mWorldTime = 100.0;
        server->toggleEntryPoint(player, false);
        ASSERT_EQ(player->getVehicle(), &gunner);
        WorldPref::mWorldTime = 100.0 + c.gap;
        server->toggleEntryPoint(player, false);
        EXPECT_EQ(player->getVehicle() == &gunner, !c.second);
        server->exitVehicle(player, false);
        // Emptied by hand so that the next case's player finds the position free.
        gunner.occupant = nullptr;
    }
    // An unforced search uses 3 and the own radius, unlike the forced one of a bot, which uses 15.
    EXPECT_EQ(entries.searches.front(), "find 3 team 1 own radius");
}

TEST_F(VehiclesTest, ASoldierGettingOutTakesItsShareOfTheVehiclesSpeed)
{
    VHPlayer* player = onFoot("Gunner", 1);
    // Entering directly, not by a toggle, leaves the last toggle time at -9999, so the toggle
    // below is not held back.
    server->enterVehicle(player, &gunner, false, false);
    // The speed is set on the root although the player sits in the gunner position. With the
    // factor 0.5 the soldier gets 10 * 0.5 = 5 along the same axis.
    jeep.node.positionalSpeed = Vec3(10.0f, 0.0f, 0.0f);
    jeepTemplate.exitSpeedMod = 0.5f;
    server->toggleEntryPoint(player, false);
    EXPECT_EQ(player->getVehicle(), &soldierOf(player));
    EXPECT_EQ(soldierOf(player).node.positionalSpeed, Vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(player->m_lastEntryToggleTime, 100.0f);

    // A position that keeps its occupant in, or a soldier that fires, changes nothing.
    WorldPref::mWorldTime = 200.0;
    server->enterVehicle(player, &gunner, false, false);
    // At time 200 the wait since the toggle at 100 is long over, so this flag alone keeps the
    // player in.
    gunner.allowedToExit = false;
    server->toggleEntryPoint(player, false);
    EXPECT_EQ(player->getVehicle(), &gunner);
    gunner.allowedToExit = true;
    server->exitVehicle(player, false);
    gunner.occupant = nullptr;
    soldierOf(player).firing = true;
    // A position is on offer, so the firing soldier is what stops the entry. The empty search list
    // below shows that firing is tested before any search.
    entries.found = &gunner;
    server->toggleEntryPoint(player, false);
    EXPECT_EQ(player->getVehicle(), &soldierOf(player));
    EXPECT_TRUE(entries.searches.empty());
}

TEST_F(VehiclesTest, OnlyNeutralVehiclesAndThoseOfTheOwnTeamAreEntered)
{
    struct Case {
        int vehicleTeam;
        int playerTeam;
        bool enters;
    };
    const std::vector<Case> cases = {{0, 1, true}, {0, 2, true}, {1, 1, true}, {2, 2, true}, {2, 1, false},
                                     {1, 2, false}};
    int id = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vehicleTeam) + " " + std::to_string(c.playerTeam));
        VHPlayer* player = onFoot("Player" + std::to_string(id), id, c.playerTeam);
        ++id;
        // The team is the vehicle root's, whichever position is found.
        jeep.team = c.vehicleTeam;
        // The search answers with the root, and the root's preferred position sends the player on
        // to the gunner.
        entries.found = &jeep;
        jeep.preferred = &gunner;
        server->toggleEntryPoint(player, false);
        EXPECT_EQ(player->getVehicle() == &gunner, c.enters);
        // A refused attempt leaves the toggle time alone, so it does not start the one second
        // wait.
        EXPECT_EQ(player->m_lastEntryToggleTime, c.enters ? 100.0f : -9999.0f);
        server->exitVehicle(player, false);
        gunner.occupant = nullptr;
    }
}

TEST_F(VehiclesTest, AHumanAsksTheBotInTheTakenPositionToHandItOver)
{
    server->setIsAiLevel(true);
    VHPlayer* human = onFoot("Human", 1);
    VHPlayer* bot = onFoot("Bot", 2);
    bot->setIsAIPlayer(true);
    entries.occupied = &jeep;
    // The occupant is set directly, without an entry, so the bot itself still stands in its own
    // soldier.
    jeep.occupant = bot;
    server->toggleEntryPoint(human, false);
    EXPECT_EQ(bots.calls, (Log{"request Human from Bot"}));
    bots.calls.clear();
    VHPlayer* other = onFoot("Other", 3);
    // The same position held by a human: no request is made.
    jeep.occupant = other;
    server->toggleEntryPoint(human, false);
    EXPECT_TRUE(bots.calls.empty());

    // A bot asks for the vehicle reserved for it, or searches wider when forced.
    entries.searches.clear();
    jeep.occupant = nullptr;
    bots.reserved = &jeep;
    server->toggleEntryPoint(bot, false);
    EXPECT_EQ(bot->getVehicle(), &jeep);
    // The number is the bot's player id. Entering and leaving each report the change.
    EXPECT_EQ(bots.calls, (Log{"changed 2"}));
    server->exitVehicle(bot, false);
    EXPECT_EQ(bots.calls.back(), "changed 2");
    jeep.occupant = nullptr;
    // The bot toggled at 100, so time must pass before it may toggle again.
    WorldPref::mWorldTime = 200.0;
    entries.found = &gunner;
    server->toggleEntryPoint(bot, true);
    // The list was cleared before the first bot toggle, so these entries also show that taking the
    // reserved vehicle needed no search.
    EXPECT_EQ(entries.searches, (Log{"validate 15", "find 15 team 1"}));
}

TEST_F(VehiclesTest, AnOccupantOfADestroyedVehicleMayLookAtTheWreck)
{
    struct Case {
        float delayTime;
        bool looks;
    };
    for (const Case& c : {Case{0.0f, false}, Case{2.0f, true}}) {
        SCOPED_TRACE(c.delayTime);
        clearQueues();
        VHPlayer* player = onFoot("Crew", 1);
        Soldier& own = soldierOf(player);
        server->enterVehicle(player, &gunner, false, false);
        // Set to the soldier's object id, 201 here. Leaving the wreck uses it up and puts it back
        // to -1.
        player->m_returnObjectId = static_cast<int>(own.m_id);
        jeepTemplate.cameraDelayTime = c.delayTime;
        jeepTemplate.cameraDelayDistance = 3.0f;
        jeep.m_matrix.setTranslation(Vec3(10.0f, 0.0f, 0.0f));
        server->exitAndPlaceCameraIfApplicable(&jeep, player, &gunner);
        EXPECT_EQ(player->getVehicle(), &own);
        EXPECT_EQ(player->m_returnObjectId, -1);
        EXPECT_EQ(own.camera.temporarySeconds, c.looks ? 2.0f : 0.0f);
        EXPECT_EQ(inGame.queuedEvent<SetTempCameraEvent>() != nullptr, c.looks);
        // The temporary camera goes to connection 1, the player's own, and not to other clients.
        EXPECT_EQ(loading.queuedEvent<SetTempCameraEvent>(), nullptr);
        if (c.looks) {
            // Behind the wreck along its forward axis.
            EXPECT_EQ(own.camera.temporary.getTranslation(), Vec3(10.0f, 0.0f, -3.0f));
            EXPECT_EQ(inGame.queuedEvent<SetTempCameraEvent>()->value, own.net.id);
        }
        gunner.occupant = nullptr;
        // Player id 1 is used again by the next case, so this player must go first.
        server->destroyPlayer(player);
    }
}

// A dead player is taken out as a dead occupant; its body goes with it
// unless a seat holds it or it is not disabled.
TEST_F(VehiclesTest, ADeadOccupantLeavesItsBodyOnlyInASeat)
{
    VehicleTemplate seatTemplate{kelv::vh::CID_SeatObjectTemplate, "seat"};
    struct Case {
        bool seat;
        u32 bodyFlags;
        bool bodyDestroyed;
    };
    const std::vector<Case> cases = {{false, 1u, true}, {false, 0u, false}, {true, 1u, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seat) + " " + std::to_string(c.bodyFlags));
        clearQueues();
        log.clear();
        VHPlayer* player = onFoot("Dead", 1);
        server->enterVehicle(player, &gunner, false, false);
        Soldier body(log, &soldierTemplate, 0);
        body.m_flags = c.bodyFlags;
        // Placed after the entry, because entering a position destroys a body left in it.
        gunner.body = &body;
        Position seat(log, &seatTemplate, 5);
        gunner.child = c.seat ? &seat : nullptr;
        player->m_isAlive = false;
        EXPECT_TRUE(server->exitVehicle(player, false));
        EXPECT_EQ(log, (Log{"gunner enter", "gunner exitPlayer"}));
        EXPECT_EQ(body.destroyed, c.bodyDestroyed);
        ASSERT_NE(inGame.queuedEvent<ExitVehicleEvent>(), nullptr);
        // The flag marks a dead occupant's exit; a living player's exit sends it false.
        EXPECT_TRUE(inGame.queuedEvent<ExitVehicleEvent>()->flag);
        // The body and the seat are locals of this pass, so the gunner must not keep pointers to
        // them.
        gunner.body = nullptr;
        gunner.child = nullptr;
        server->destroyPlayer(player);
    }
    // Without a controllable part there is nothing to leave.
    VHPlayer* nobody = human("Nobody", 3);
    nobody->setVehicle(nullptr, -1);
    EXPECT_FALSE(server->exitVehicle(nobody, false));
}

// The others learn that a kicked player's seat is free.
TEST_F(VehiclesTest, AKickedOccupantLeavesItsVehicleForEveryone)
{
    VHPlayer* player = onFoot("Kicked", 2);
    server->enterVehicle(player, &gunner, false, false);
    player->m_isAlive = false;
    // Ties connection 2 to the kicked player, so that connection 1 stands for the others who must
    // be told.
    loading.player = player;
    clearQueues();
    log.clear();
    server->kickPlayer(2);
    server->carryOutKicks();
    // The player is dead at this point, so the exit is logged as exitPlayer, not exit.
    EXPECT_EQ(log, (Log{"gunner exitPlayer"}));
    EXPECT_NE(inGame.queuedEvent<ExitVehicleEvent>(), nullptr);
    EXPECT_EQ(server->getPlayer(2), nullptr);
}

} // namespace vhtest::game
