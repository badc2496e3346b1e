#include <string>

#include "game/RulesFakes.h"
#include "multiplayer/PlayerEvents.h"
#include "multiplayer/SessionStateEvents.h"

namespace vhtest::game {
namespace {

class SpawnTest : public RulesTest {};

// Every refusal before the soldier is made leaves the world alone; those
// about the group also clear the player's choice.
TEST_F(SpawnTest, RefusalsLeaveNoSoldier)
{
    struct Case {
        const char* name;
        std::function<void(VHPlayer*)> arrange;
        bool groupCleared;
        bool kicked;
    };
    const std::vector<Case> cases = {
        {"pre-game human", [this](VHPlayer*) { server->setGameStatus(GameStatus::PreGame); }, false, false},
        {"team kills to kick", [this](VHPlayer* p) {
             server->setNrOfTKToKick(2.0f);
             p->m_teamKillCount = 2;
         }, false, true},
        {"no group chosen", [](VHPlayer* p) { p->m_spawnGroup = 0; }, false, false},
        {"no team", [](VHPlayer* p) { p->setTeam(0); p->m_spawnGroup = 5; }, false, false},
        {"conquest without tickets", [this](VHPlayer*) {
             server->setGamePlayMode(GPM_CQ);
             scores.teams[1].tickets = 0;
         }, false, false},
        {"unknown group", [](VHPlayer* p) { p->m_spawnGroup = 9; }, true, false},
        {"inactive group", [this](VHPlayer* p) { spawnPoints.groups[p->m_spawnGroup].active = false; },
         true, false},
        {"group of the other team", [this](VHPlayer* p) { spawnPoints.groups[p->m_spawnGroup].team = 2; },
         true, false},
        {"group without a point", [this](VHPlayer* p) {
             spawnPoints.groups[p->m_spawnGroup].point = nullptr;
         }, true, false},
        {"group held by the other team", [this](VHPlayer* p) {
             auto& point = *points.back();
             point.controlPoint = true;
             point.team = 2;
             point.spawnGroupId = p->m_spawnGroup;
             objects().controlPoints = {&point};
         }, true, false},
        {"no soldier template", [this](VHPlayer*) { server->setTeamSkin(1, "NoSuchSoldier"); }, true,
         false},
        {"no soldier made", [this](VHPlayer*) { rules->refuse.insert("USSoldier"); }, true, false},
    };
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        debug.clear();
        VHPlayer* p = ready("P" + std::to_string(id), id);
        c.arrange(p);
        const int group = p->m_spawnGroup;
        take();
        EXPECT_FALSE(server->spawnPlayer(p));
        EXPECT_FALSE(p->m_isAlive);
        EXPECT_EQ(p->getDefaultVehicle(), p->getDefaultCamera());
        EXPECT_EQ(p->m_spawnGroup, c.groupCleared ? 0 : group);
        const Log happened = take();
        EXPECT_EQ(std::count(happened.begin(), happened.end(), "kick " + std::to_string(id)), c.kicked ? 1 : 0);
        EXPECT_TRUE(debug.texts(c_DTError).empty());
        server->setNrOfTKToKick(0.0f);
        server->setGamePlayMode(GPM_CTF);
        objects().controlPoints.clear();
        rules->refuse.clear();
        ++id;
    }
    EXPECT_TRUE(debug.contains(c_DTWarning, "failed to spawn player"));
}

// What does not stop a spawn: a bot before the round, an own control point
// on the group, a second spawn group id, tickets outside the ticket modes.
TEST_F(SpawnTest, SpawnsThatGoAhead)
{
    struct Case {
        const char* name;
        std::function<void(VHPlayer*)> arrange;
    };
    const std::vector<Case> cases = {
        {"bot in pre-game", [this](VHPlayer* p) {
             server->setGameStatus(GameStatus::PreGame);
             p->setIsAIPlayer(true);
         }},
        {"own control point", [this](VHPlayer* p) {
             auto& point = *points.back();
             point.controlPoint = true;
             point.team = 1;
             point.spawnGroupId = p->m_spawnGroup;
             objects().controlPoints = {&point};
         }},
        {"deathmatch without tickets", [this](VHPlayer*) {
             server->setGamePlayMode(GPM_TDM);
             scores.teams[1].tickets = 0;
         }},
        {"conquest with a ticket", [this](VHPlayer*) {
             server->setGamePlayMode(GPM_CQ);
             scores.teams[1].tickets = 1;
         }},
        {"team kills below the kick", [this](VHPlayer* p) {
             server->setNrOfTKToKick(2.0f);
             p->m_teamKillCount = 1;
         }},
    };
    server->setKit(1, 0, "MedicKit");
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VHPlayer* p = ready("P" + std::to_string(id), id);
        c.arrange(p);
        EXPECT_TRUE(server->spawnPlayer(p));
        EXPECT_TRUE(p->m_isAlive);
        EXPECT_EQ(p->m_spawnGroup, 0);
        objects().controlPoints.clear();
        server->setNrOfTKToKick(0.0f);
        ++id;
    }
}

// The soldier takes the team's skin (or the default), the player's name, the
// point's place; the clients hear of it; the kit is made and picked up.
TEST_F(SpawnTest, ASpawnMakesTheSoldierAndHandsItTheKit)
{
    server->setKit(2, 3, "MedicKit");
    server->setTeamSkin(2, "Ranger");
    VHPlayer* ann = ready("Ann", 5, 2);
    ann->m_kit = 3;
    ann->m_timeToSpawn = 4.0f;
    client->sent.clear();
    take();
    ASSERT_TRUE(server->spawnPlayer(ann));

    RuleObject* soldier = soldierOf(ann);
    ASSERT_NE(soldier, ann->getDefaultCamera());
    EXPECT_EQ(soldier->getName(), "AnnRanger");
    EXPECT_EQ(ann->m_spawnTemplateName, "Ranger");
    EXPECT_EQ(ann->getVehicle(), soldier);
    // Raised one unit above the point, with the point's (still) motion.
    EXPECT_EQ(soldier->getAbsolutePosition(), (Pos3{10.0f, 1.0f, 20.0f}));
    EXPECT_EQ(rules->nodes[0]->positionalSpeed, (Vec3{0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(steps(), (Log{"create MedicKit", "create Ranger", "AnnRanger enter", "AnnRanger firstPerson",
                            "MedicKit pickedUpBy Ann", "AnnCam deathCamera off -"}));
    EXPECT_EQ(client->sent, types({GESetDefaultVehicle, GEScoreMsg, GEHandlePickup}));
    EXPECT_EQ(client->queuedEvent<SetDefaultVehicleEvent>()->vehicleId, soldier->net.id);
    EXPECT_EQ(client->queuedEvent<ScoreMsgEvent>()->kind, 7);
    EXPECT_EQ(setup.log.events, (Log{"spawnEvent Ann team=2", "pickupKit Ann kit=MedicKit"}));
    EXPECT_EQ(ann->m_timeToSpawn, -9999.0f);
    EXPECT_EQ(ann->m_lastEntryToggleTime, -9999.0f);
    EXPECT_EQ(soldier->armor->lastHeight, 0.0f);

    // A team without a skin spawns the default soldier.
    server->setKit(1, 0, "MedicKit");
    VHPlayer* bob = ready("Bob", 6, 1);
    take();
    server->spawnPlayer(bob);
    EXPECT_EQ(soldierOf(bob)->getName(), "BobUSSoldier");
}

// A spawn is whole or nothing: a kit that is missing or cannot be made
// refuses it before any soldier exists, and a soldier that cannot be made
// takes back the kit made for it. Only a kit template of the kit class may
// make no object, and the soldier then goes without one.
TEST_F(SpawnTest, ASpawnGetsItsKitOrDoesNotHappen)
{
    struct Case {
        const char* name;
        const char* kit;     // the team's kit template; null: the player's kit has no entry
        const char* refused; // the template whose object is not made
        bool spawned;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"no entry for the kit", nullptr, "", false, "Unable to create the requested kit!"},
        {"unknown kit template", "NoSuchKit", "", false, "Unable to create the requested kit! NoSuchKit"},
        {"kit of another class not made", "Crate", "Crate", false, "Unable to create the requested kit!"},
        {"soldier not made", "MedicKit", "USSoldier", false, "failed to spawn player"},
        {"kit template makes no kit", "MedicKit", "MedicKit", true, nullptr},
    };
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        debug.clear();
        // Each case its own kit number, as the table keeps a kit's first template.
        if (c.kit)
            server->setKit(1, id, c.kit);
        rules->refuse = {c.refused};
        VHPlayer* p = ready("P" + std::to_string(id), id);
        p->m_kit = id;
        take();
        EXPECT_EQ(server->spawnPlayer(p), c.spawned);
        EXPECT_EQ(p->m_isAlive, c.spawned);
        EXPECT_EQ(p->getDefaultVehicle() != p->getDefaultCamera(), c.spawned);
        // A refused spawn is a refused request: the player chooses again.
        EXPECT_EQ(p->m_spawnGroup, 0);
        const Log happened = take();
        const bool kitMade = c.kit && std::string(c.kit) == "MedicKit" && std::string(c.refused) != "MedicKit";
        EXPECT_EQ(std::count(happened.begin(), happened.end(), "destroy MedicKit"), c.spawned ? 0 : kitMade);
        EXPECT_EQ(std::count(happened.begin(), happened.end(), "create USSoldier"),
                  c.spawned || std::string(c.refused) == "USSoldier");
        if (c.warning) {
            EXPECT_TRUE(debug.contains(c_DTWarning, c.warning));
        }
        for (auto& t : debug.texts(c_DTError))
            ADD_FAILURE() << t;
        ++id;
    }
}

// The point's template options, in their order of precedence.
TEST_F(SpawnTest, SpawnPointOptionsPlaceTheSoldier)
{
    struct Case {
        const char* name;
        bool hasOptions;
        rules::SpawnPointOptions options;
        bool ai;
        Log expected;
        Pos3 at;
        Vec3 speed;
    };
    const Pos3 point{10.0f, 0.0f, 20.0f};
    const Pos3 raised{10.0f, 1.0f, 20.0f};
    const Vec3 still{0.0f, 0.0f, 0.0f};
    const std::vector<Case> cases = {
        {"no template", false, {}, false, {}, raised, still},
        {"no option", true, {}, false, {}, raised, still},
        {"paratrooper", true, {false, false, true}, false, {"%sUSSoldier parachute"}, point, {0.0f, -3.0f, 0.0f}},
        {"paratrooper before entering", true, {true, true, true}, false, {"%sUSSoldier parachute"}, point,
         {0.0f, -3.0f, 0.0f}},
        {"enter on spawn", true, {true, false, false}, false, {"toggle %s forced"}, point, still},
        {"bots enter", true, {false, true, false}, true, {"toggle %s forced"}, point, still},
        {"humans do not", true, {false, true, false}, false, {}, raised, still},
    };
    server->setKit(1, 0, "MedicKit");
    int id = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "P" + std::to_string(id);
        VHPlayer* p = ready(name, id);
        p->setIsAIPlayer(c.ai);
        points.back()->hasOptions = c.hasOptions;
        points.back()->options = c.options;
        ASSERT_TRUE(server->spawnPlayer(p));
        Log happened;
        for (const std::string& line : take())
            if (line.find("parachute") != std::string::npos || line.rfind("toggle", 0) == 0)
                happened.push_back(line);
        Log expected;
        for (std::string line : c.expected) {
            if (const auto at = line.find("%s"); at != std::string::npos)
                line.replace(at, 2, name);
            expected.push_back(line);
        }
        EXPECT_EQ(happened, expected);
        EXPECT_EQ(soldierOf(p)->getAbsolutePosition(), c.at);
        EXPECT_EQ(static_cast<FakePhysicsNode*>(soldierOf(p)->m_physicsNode)->positionalSpeed, c.speed);
        ++id;
    }
}

// A point on a moving object hands its motion on.
TEST_F(SpawnTest, APointOnAMovingObjectHandsOnItsMotion)
{
    server->setKit(1, 0, "MedicKit");
    VHPlayer* ann = ready("Ann", 5);
    FakePhysicsNode carrier;
    carrier.positionalSpeed = Vec3{4.0f, 0.0f, 2.0f};
    RuleObject ship(log, "Ship");
    ship.m_physicsNode = &carrier;
    points.back()->m_parent = &ship;
    server->spawnPlayer(ann);
    points.back()->m_parent = nullptr;
    EXPECT_EQ(static_cast<FakePhysicsNode*>(soldierOf(ann)->m_physicsNode)->positionalSpeed, (Vec3{4.0f, 0.0f, 2.0f}));
    EXPECT_EQ(soldierOf(ann)->getAbsolutePosition(), (Pos3{10.0f, 1.0f, 20.0f}));
}

TEST_F(SpawnTest, SpawnsByConnectionAndMovesOfTheLiving)
{
    server->setKit(1, 0, "MedicKit");
    EXPECT_FALSE(rules->spawnPlayer(7));
    VHPlayer* ann = ready("Ann", 1);
    client->player = ann;
    ann->m_spawnGroup = 0;
    // Refused, yet the connection was there.
    EXPECT_TRUE(rules->spawnPlayer(1));
    EXPECT_FALSE(ann->m_isAlive);

    // A dead player is not moved.
    ann->m_spawnGroup = 1;
    EXPECT_FALSE(rules->getSpawnRules().reSpawnPlayer(ann));
    EXPECT_EQ(ann->m_spawnGroup, 1);

    server->spawnClientPlayer(1);
    ASSERT_TRUE(ann->m_isAlive);
    RuleObject* soldier = soldierOf(ann);
    group(2, 1, {50.0f, 5.0f, 60.0f});
    ann->m_spawnGroup = 2;
    client->sent.clear();
    setup.log.events.clear();
    EXPECT_TRUE(rules->getSpawnRules().reSpawnPlayer(ann));
    EXPECT_TRUE(ann->m_isAlive);
    EXPECT_EQ(soldierOf(ann), soldier);
    EXPECT_EQ(soldier->getAbsolutePosition(), (Pos3{50.0f, 5.0f, 60.0f}));
    EXPECT_EQ(ann->m_spawnGroup, 0);
    EXPECT_EQ(client->sent, types({GEScoreMsg}));
    EXPECT_EQ(setup.log.events, Log{"reSpawnEvent Ann team=1"});

    // A group of the other team clears the choice.
    group(3, 2);
    ann->m_spawnGroup = 3;
    EXPECT_FALSE(rules->getSpawnRules().reSpawnPlayer(ann));
    EXPECT_EQ(ann->m_spawnGroup, 0);
}

TEST_F(SpawnTest, AMoveTestsTheGroupAsForThePlayerItMoves)
{
    // A group kept for bots takes a bot and refuses a human, and one kept
    // for humans the other way round.
    const struct {
        bool ai, groupForHumans, groupForBots, moved;
    } cases[] = {{true, false, true, true}, {false, false, true, false}, {false, true, false, true},
                 {true, true, false, false}};
    server->setKit(1, 0, "MedicKit");
    int id = 1;
    for (const auto& c : cases) {
        VHPlayer* p = ready("P" + std::to_string(id), id);
        client->player = p;
        server->spawnClientPlayer(1);
        ASSERT_TRUE(p->m_isAlive);
        p->setIsAIPlayer(c.ai);
        const int to = 10 + id;
        group(to, 1, {50.0f, 5.0f, 60.0f});
        spawnPoints.groups[to].active = c.groupForHumans;
        spawnPoints.groups[to].activeForAI = c.groupForBots;
        p->m_spawnGroup = to;
        EXPECT_EQ(rules->getSpawnRules().reSpawnPlayer(p), c.moved) << "ai " << c.ai << " humans " << c.groupForHumans;
        EXPECT_EQ(soldierOf(p)->getAbsolutePosition() == (Pos3{50.0f, 5.0f, 60.0f}), c.moved);
        EXPECT_EQ(p->m_spawnGroup, 0);
        ++id;
    }
}

} // namespace
} // namespace vhtest::game
