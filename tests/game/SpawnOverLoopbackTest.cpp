// A client over loopback sees its own spawn and death: it joins, picks its
// team and spawn group, and the console's spawn and kill commands run the
// real rules, whose events and player state reach it through the server's
// real packet cycle.
#include <memory>
#include <string>
#include <vector>

#include "game/CycleFixture.h"
#include "game/RoundRuleValues.h"
#include "game/RulesFakes.h"
#include "game/commands/RuleConsole.h"
#include "multiplayer/SessionStateEvents.h"

namespace vhtest::game {
namespace {

// Networked rule objects on the camera shelf: soldiers, kits, or death cameras.
template <u32 ClassId>
class ShelfTemplate : public vhtest::world::TestTemplate<ClassId> {
public:
    world::IObject* createObject() override
    {
        CameraShelf* shelf = CameraShelf::current();
        if (shelf == nullptr)
            return nullptr;
        auto made = std::make_unique<RuleObject>(shelf->log, this->getName());
        RuleObject* object = made.get();
        shelf->made.push_back(std::move(made));
        object->m_template = this;
        object->soldier = ClassId == c_soldierClass;
        object->item = ClassId == c_kitClass;
        object->deathCamera = ClassId == c_cameraTemplateClass;
        // A view at the origin, so that scoping runs for its player.
        object->hasView = true;
        return object;
    }
};

// Registry ids of their own; the templates report the classes the rules know.
constexpr u32 c_soldierMaker = 38170;
constexpr u32 c_kitMaker = 38171;
constexpr u32 c_cameraMaker = 38172;

// Real receive, state-mask and send steps.
class SpawnServer : public TestServer {
protected:
    void receivePackets(int ticks) override { GameServer::receivePackets(ticks); }
    void sendPackets(float seconds) override { GameServer::sendPackets(seconds); }
    void updateStateMasks() override { GameServer::updateStateMasks(); }
};

class SpawnOverLoopbackTest : public CycleTest<SpawnServer> {
protected:
    SpawnOverLoopbackTest()
    {
        static const bool once = [] {
            classManager.registerClass(
                {c_soldierMaker, "test.Template.ShelfSoldier", &ClassFactory<ShelfTemplate<c_soldierClass>>::create});
            classManager.registerClass(
                {c_kitMaker, "test.Template.ShelfKit", &ClassFactory<ShelfTemplate<c_kitClass>>::create});
            classManager.registerClass({c_cameraMaker, "test.Template.ShelfCamera",
                                        &ClassFactory<ShelfTemplate<c_cameraTemplateClass>>::create});
            return true;
        }();
        (void)once;
        // A player's camera is a networked death camera.
        templates->deleteTemplate("MultiPlayerFreeCamera");
        for (auto [maker, name] : {std::pair{c_soldierMaker, "ShelfSoldier"}, {c_kitMaker, "ShelfKit"},
                                   {c_cameraMaker, "ShelfCamera"}})
            templates->registerTemplateClass(maker, name);
        templates->createTemplate("ShelfCamera", "MultiPlayerFreeCamera");
        templates->createTemplate("ShelfSoldier", "USSoldier");
        templates->createTemplate("ShelfKit", "MedicKit");
        kelv::vh::roundRules = cycle;
        spawnPoints.groupsForTeam = {0, 0};
        rules::vhSpawnPointManager = &spawnPoints;
        point.spawnPoint = true;
        point.m_position = Pos3{10.0f, 0.0f, 20.0f};
        spawnPoints.groups[c_group].team = 1;
        spawnPoints.groups[c_group].point = &point;
    }
    ~SpawnOverLoopbackTest() override
    {
        rules::vhSpawnPointManager = nullptr;
        kelv::vh::roundRules = server;
    }

    // Serves the client until an event of the type has come (bounded); every
    // event that came meanwhile is added to the list in order.
    static bool collectUntil(SessionClient& c, GameEventType last, std::vector<EventPtr>& into)
    {
        for (int i = 0; i < 200; ++i) {
            for (EventPtr& e : c.takeEvents())
                into.push_back(std::move(e));
            for (const EventPtr& e : into)
                if (e->getType() == last)
                    return true;
            c.pump(1);
        }
        return false;
    }
    static constexpr int c_group = 3;
    FakeSpawnPoints spawnPoints;
    RuleObject point{shelf.log, "Point"};
};

// What the client was told, one line per event of the spawn and death rules.
Log described(const std::vector<EventPtr>& events)
{
    Log out;
    for (const EventPtr& e : events) {
        if (auto* create = dynamic_cast<const CreateObjectEvent*>(e.get()))
            out.push_back("create " + std::to_string(create->templateId) + " as " + std::to_string(create->objectId));
        else if (auto* exit = dynamic_cast<const ExitVehicleEvent*>(e.get()))
            out.push_back("exit " + std::to_string(exit->playerId) + (exit->flag ? " dead" : ""));
        else if (auto* seat = dynamic_cast<const SetDefaultVehicleEvent*>(e.get()))
            out.push_back("default " + std::to_string(seat->playerId) + " " + std::to_string(seat->vehicleId));
        else if (auto* vehicle = dynamic_cast<const SetVehicleEvent*>(e.get()))
            out.push_back("vehicle " + std::to_string(vehicle->playerId) + " " + std::to_string(vehicle->vehicleId));
        else if (auto* score = dynamic_cast<const ScoreMsgEvent*>(e.get()))
            out.push_back("score " + std::to_string(score->kind) + " " + std::to_string(score->playerId));
        else if (auto* pickup = dynamic_cast<const HandlePickupEvent*>(e.get()))
            out.push_back("pickup " + std::to_string(pickup->playerId) + " " + std::to_string(pickup->objectId));
        else if (auto* team = dynamic_cast<const SetTeamEvent*>(e.get()))
            out.push_back("team " + std::to_string(team->playerId) + " " + std::to_string(team->team));
    }
    return out;
}

TEST_F(SpawnOverLoopbackTest, TheClientSeesItsOwnSpawnAndDeathInOrder)
{
    ASSERT_TRUE(started);
    auto c = client();
    const int id = joined(*c, "tester", 2);
    ASSERT_GE(id, 0);
    VHPlayer* player = getVHPlayer(cycle->getPlayer(id));
    ASSERT_NE(player, nullptr);
    const auto own = static_cast<std::uint16_t>(2 * id + 1);
    const std::uint16_t cameraId = player->getDefaultCamera()->m_networkable->getNetworkableId();
    ASSERT_NE(cameraId, 0);
    ASSERT_TRUE(c->waitForGhost(own));
    c->takeEvents();

    // A team past the two is ignored; then the client moves to the group's team.
    SetTeamEvent noTeam(0, 3);
    SetTeamEvent team(0, 1);
    SpawnRequestEvent request(c_group, 0);
    c->send({&noTeam, &team, &request});
    std::vector<EventPtr> events;
    ASSERT_TRUE(collectUntil(*c, GESetTeam, events));
    const std::string idText = std::to_string(id);
    EXPECT_EQ(described(events), Log{"team " + idText + " 1"});
    ASSERT_TRUE(until(*c, [&] { return player->m_spawnGroup == c_group; }));
    EXPECT_EQ(player->getTeam(), 1);

    cycle->setKit(1, 0, "MedicKit");
    // A fixed wait instead of the next wave.
    EXPECT_EQ(runRuleLine("game.spawnWaves 0"), "");
    EXPECT_EQ(runRuleLine("game.spawnDelay 12"), "");
    cycle->setGameStatus(GameStatus::Playing);
    events.clear();
    EXPECT_EQ(runRuleLine("game.spawnPlayer " + idText), "");
    ASSERT_TRUE(player->m_isAlive);
    ASSERT_TRUE(collectUntil(*c, GEHandlePickup, events));
    world::IObject* soldier = player->getDefaultVehicle();
    ASSERT_EQ(player->getVehicle(), soldier);
    ASSERT_NE(soldier, player->getDefaultCamera());
    const std::string soldierId = std::to_string(soldier->m_networkable->getNetworkableId());
    // The kit is made just before its soldier.
    const std::string kitId =
        std::to_string(shelf.made[shelf.made.size() - 2]->m_networkable->getNetworkableId());
    const std::string usSoldier = std::to_string(templates->getTemplate("USSoldier")->getId());
    const std::string medicKit = std::to_string(templates->getTemplate("MedicKit")->getId());
    // The kit is made first, so that a spawn is whole or nothing.
    EXPECT_EQ(described(events), (Log{"create " + medicKit + " as " + kitId,
                                      "create " + usSoldier + " as " + soldierId,
                                      "default " + idText + " " + soldierId,
                                      "score " + std::to_string(rulevalues::SMSpawned) + " " + idText,
                                      "pickup " + idText + " " + kitId}));
    // The soldier reaches the client as a ghost too.
    ASSERT_TRUE(c->waitForGhost(soldier->m_networkable->getNetworkableId()));

    events.clear();
    EXPECT_EQ(runRuleLine("game.killPlayer " + idText), "");
    EXPECT_FALSE(player->m_isAlive);
    ASSERT_TRUE(collectUntil(*c, GESetDefaultVehicle, events));
    EXPECT_EQ(described(events),
              (Log{"score " + std::to_string(rulevalues::SMDeath) + " " + idText, "exit " + idText + " dead",
                   "default " + idText + " " + std::to_string(cameraId)}));
    EXPECT_EQ(player->getVehicle(), player->getDefaultCamera());
    EXPECT_TRUE(static_cast<RuleObject*>(player->getDefaultCamera())->deathCameraOn);

    // The countdown reaches the client in its player's ghost.
    VHPlayer seen;
    ASSERT_TRUE(until(*c, [&] {
        replay(*c, own, seen);
        return seen.m_timeToSpawn == 12.0f;
    }));
    EXPECT_EQ(c->unreadableGhostBlocks(), 0);
    EXPECT_TRUE(debug.texts(c_DTError).empty());
}

} // namespace
} // namespace vhtest::game
