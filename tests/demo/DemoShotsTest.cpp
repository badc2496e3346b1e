// Shots in the hosted demo level as the AI hears of them, with the level's
// own soldiers, rifles and rounds: a player's round fired near a bot of the
// other side warns the bot of incoming fire; a bot's own round is followed
// until its time is up; and a bot whose kit is dropped and whose rifle is
// destroyed fights on without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "ai/core/Bot.h"
#include "ai/core/IAICollisionHandler.h"
#include "ai/core/IBotManager.h"
#include "ai/framework/AICollisionHandler.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/FireObject.h"
#include "ai/knowledge/IAIPlayer.h"
#include "game/GameServer.h"
#include "game/VHPlayer.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/IProjectile.h"
#include "io/Input.h"
#include "support/DemoDuel.h"
#include "world/IGame.h"
#include "world/IObject.h"
#include "world/IVHSoldier.h"

namespace {

using namespace kelv;
using vh::ai::Bot;

vh::GameServer* gameServer()
{
    auto* g = vh::game ? static_cast<vh::IGame*>(vh::game->queryInterface(vh::IID_IGame)) : nullptr;
    return dynamic_cast<vh::GameServer*>(g);
}

Bot* botOf(unsigned id)
{
    auto* bots = vh::ai::core::IBotManager::instance;
    return bots ? bots->getBot(id) : nullptr;
}

bool up(Bot* bot) { return bot && !bot->isDead() && bot->getActiveBehaviour() != nullptr; }

// The world soldier the bot plays.
sarn::world::IObject* soldierOf(Bot* bot)
{
    vh::ai::IAIObject* soldier = bot && bot->getPlayer() ? bot->getPlayer()->getSoldier() : nullptr;
    return soldier ? soldier->getObject() : nullptr;
}

const vh::ai::AICollisionHandler::BotProjectile* trackedShot(unsigned botId)
{
    auto* handler = dynamic_cast<vh::ai::AICollisionHandler*>(vh::ai::core::IAICollisionHandler::instance);
    return handler ? handler->getBotProjectile(static_cast<int>(botId)) : nullptr;
}

// The two bots face each other 20 m apart: they soon fire.
vhtest::DemoLevelOptions facing() { return vhtest::demoDuelOptions({"75/12/140", "75/12/120"}); }

// Both bots up, with the commanders off so that they fight where they stand.
void bothUp(vhtest::DemoLevel& level)
{
    ASSERT_TRUE(level.serving());
    for (int i = 0; i < 60 && !(up(botOf(0)) && up(botOf(1))); ++i)
        ASSERT_TRUE(level.run(1.0));
    ASSERT_TRUE(up(botOf(0)) && up(botOf(1)));
    level.command("AI.saiEnable 0");
}

// One step with the local player's input: it is queued afresh for every
// frame until the step has run, as a frame without a step drops it.
bool stepWith(vhtest::DemoLevel& level, vh::GameServer& server, int playerId, const sarn::io::PlayerInput& input)
{
    const auto target = level.setup().getFrameTimer().stepCount() + 1;
    while (level.setup().getFrameTimer().stepCount() < target) {
        server.addPlayerInput(playerId, input);
        if (!level.setup().runFrame())
            return false;
    }
    return true;
}

TEST(DemoShots, APlayerFiringAwayFromABotTwentyMetresBehindHimWarnsItOfIncomingFire)
{
    // Team 1 spawns facing south, team 2 facing north: the player stands 20 m
    // south of the bot, each with his back to the other, and fires south.
    // His rounds land far from the bot, so only their firing can warn it.
    vhtest::DemoLevel level(vhtest::demoDuelOptions({"75/12/140", "75/12/160"}));
    ASSERT_TRUE(level.serving());
    vh::GameServer* server = gameServer();
    ASSERT_NE(server, nullptr);
    sarn::rend::IRenderView* view = vh::GameServer::makePlayerView(300.0f);
    const int id = server->createPlayer("shooter", 1, view, sarn::Pos3{}, false);
    vh::VHPlayer* shooter = vh::getVHPlayer(server->getPlayer(id));
    ASSERT_NE(shooter, nullptr);
    shooter->adoptRenderView(view);
    shooter->m_spawnGroup = 1;
    // The fill gives the other slot to team 2.
    Bot* bot = nullptr;
    for (int i = 0; i < 60 && !(up(bot) && shooter->m_isAlive); ++i) {
        ASSERT_TRUE(level.run(1.0));
        bot = botOf(0);
    }
    ASSERT_TRUE(up(bot));
    ASSERT_EQ(bot->getSide(), 2);
    ASSERT_TRUE(shooter->m_isAlive);
    level.command("AI.saiEnable 0");
    sarn::world::IObject* own = shooter->getVehicle();
    ASSERT_NE(own, nullptr);

    sarn::io::PlayerInput fire;
    fire.setInputIsMapped(sarn::io::PIFire, true);
    fire.setInput(sarn::io::PIFire, 1.0f);
    const vh::ai::FireObject* warned = nullptr;
    // Bounded: the rifle is up and firing within a few seconds.
    for (int step = 0; step < 30 * 10 && warned == nullptr; ++step) {
        ASSERT_TRUE(stepWith(level, *server, id, fire));
        for (const vh::ai::FireObject* f : bot->getIncommingFire())
            if (!f->directHit)
                warned = f;
    }
    ASSERT_NE(warned, nullptr) << "the bot heard of no shot";
    const sarn::Pos3 from = own->getAbsolutePosition();
    EXPECT_NEAR(warned->origin.x, from.x, 2.0f);
    EXPECT_NEAR(warned->origin.z, from.z, 2.0f);
    EXPECT_LT(warned->target.z, 141.0f) << "the round left the player's rifle";
}

TEST(DemoShots, ABotsOwnRoundIsFollowedFromItsRifleUntilItsTimeIsUp)
{
    // 50 m apart: a round flies some steps before it reaches the other bot,
    // while at 20 m one that hits is gone by the step after its firing.
    vhtest::DemoLevel level(vhtest::demoDuelOptions({"75/12/155", "75/12/105"}));
    ASSERT_NO_FATAL_FAILURE(bothUp(level));

    // A round a bot's record follows in flight: it started at the bot's rifle
    // and has moved on since. Then the round's time is up: it ends as its
    // time to live ends it, and the record lets it go at once.
    bool followed = false;
    bool released = false;
    for (int step = 0; step < 30 * 10 && !followed; ++step) {
        ASSERT_TRUE(level.step());
        for (unsigned id : {0u, 1u}) {
            const auto* record = trackedShot(id);
            if (followed || record == nullptr || !record->active || record->projectile == nullptr ||
                !(record->passedPoint || (record->prePoint - record->start).length() > 1.0f))
                continue;
            followed = true;
            sarn::world::IObject* soldier = soldierOf(botOf(id));
            ASSERT_NE(soldier, nullptr);
            EXPECT_LT((record->start - soldier->getAbsolutePosition()).length(), 3.0f) << "not from the bot's rifle";
            sarn::world::IObject* round = record->projectile;
            auto* projectile = static_cast<vh::gameobjects::IProjectile*>(
                round->queryInterface(vh::gameobjects::IID_IProjectile));
            ASSERT_NE(projectile, nullptr);
            projectile->resetProjectile();
            released = !record->active || record->projectile != round;
        }
    }
    ASSERT_TRUE(followed) << "no bot's round was followed";
    EXPECT_TRUE(released) << "the record still holds a round whose flight ended";
    // Nothing reads the round after its end.
    ASSERT_TRUE(level.run(1.0));
}

vh::ai::AIObjectArmament* armamentOf(Bot* bot)
{
    vh::ai::AIObject* ai = vh::ai::AIObject::of(soldierOf(bot));
    return ai ? dynamic_cast<vh::ai::AIObjectArmament*>(ai->getAIPlugIn(vh::ai::AIOFArmament)) : nullptr;
}

TEST(DemoShots, ABotWhoseKitIsDroppedAndWhoseRifleIsDestroyedFightsOnWithoutIt)
{
    // Side 2's bot holds its fire, so that it does not kill side 1's, whose
    // kit goes, before the rifle is seen gone.
    vhtest::DemoLevelOptions options = facing();
    options.autoexec += "aiSettings.createBehaviourModifiers holdFire\n"
                        "aiSettings.setBehaviourModifier Idle 0.2\n"
                        "aiSettings.setBehaviourModifier MoveTo 1\n"
                        "aiSettings.setBehaviourModifier Fire 0\n"
                        "aiSettings.setBehaviourModifier TakeCover 0.8\n"
                        "aiSettings.setBehaviourModifier Change 1\n"
                        "aiSettings.setStandardPersonality holdFire 2\n";
    vhtest::DemoLevel level(options);
    ASSERT_NO_FATAL_FAILURE(bothUp(level));
    // Long enough for each to know the other and its rifle.
    ASSERT_TRUE(level.run(1.0));

    Bot* bot = vhtest::sideOneBot();
    ASSERT_NE(bot, nullptr);
    vh::ai::AIObjectArmament* armament = armamentOf(bot);
    ASSERT_NE(armament, nullptr);
    const std::vector<vh::ai::Weapon*> before = armament->getWeapons();
    const auto held = std::find_if(before.begin(), before.end(), [](vh::ai::Weapon* w) { return w != nullptr; });
    ASSERT_NE(held, before.end()) << "the bot holds no weapon";
    const vh::ai::Weapon* rifle = *held;
    sarn::world::IObject* rifleObject = (*held)->getObject();
    ASSERT_NE(rifleObject, nullptr);

    sarn::world::IObject* soldier = soldierOf(bot);
    auto* face = static_cast<vh::gameobjects::IVHSoldier*>(soldier->queryInterface(vh::gameobjects::IID_IVHSoldier));
    ASSERT_NE(face, nullptr);
    face->dropKit();
    sarn::world::IObject* kit = rifleObject->m_parent;
    ASSERT_NE(kit, nullptr);
    ASSERT_NE(kit, soldier);
    static_cast<vh::IGame*>(vh::game->queryInterface(vh::IID_IGame))->destroyObject(kit);
    ASSERT_TRUE(level.run(0.5));
    armament = armamentOf(bot);
    ASSERT_NE(armament, nullptr) << "the bot fell before its rifle went";
    const std::vector<vh::ai::Weapon*>& after = armament->getWeapons();
    EXPECT_EQ(std::find(after.begin(), after.end(), rifle), after.end()) << "the destroyed rifle is still held";

    // Both go on deciding, aiming and sensing, the other one still armed.
    ASSERT_TRUE(level.run(4.0));
}

} // namespace
