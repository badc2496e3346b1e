// The collision feedback over fake bots, knowledge and a fake game: who is
// warned of incoming fire and of impacts, what a hit bot and a shooting bot
// are told, the shot statistics, and the shots bots follow.
#include <gtest/gtest.h>

#include "ai/framework/AICollisionHandler.h"
#include "ai/framework/AISettings.h"
#include "ai/framework/AITemplateManager.h"
#include "support/FakeAIBot.h"
#include "support/FakeAIBotManager.h"
#include "support/FakeAITimer.h"
#include "support/FakeGameLink.h"
#include "support/FakeShot.h"

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;

namespace {

using Shot = vhtest::FakeShot;

// A player of the game with its vehicle, the AI object of that vehicle, and
// what each side knows of it; when it is a bot, the bot.
struct Actor {
    // The constructor gives out addresses of the actor's own members to the game, the bot and the
    // information records, so an Actor must not be copied or moved once built. The actor() helper
    // makes it on the heap and passes on only the pointer.
    Actor(int id, int team, Pos3 at, vhtest::FakeGameLink& game, std::vector<std::string>* log)
        : player(id), object(&ai), bot(static_cast<unsigned>(id), log), known(&ai, at), atThem(&ai, at)
    {
        ai.position = at;
        ai.object = &object;
        object.setAbsolutePosition(at);
        player.vehicle = &object;
        game.players.push_back(&player);
        game.teams[&player] = team;
        known.plugIns[IPKUnit] = &unit;
        // This strength of 7 against kind 0 is the number that turns up in the battle strengths of
        // a warning about this actor's shot.
        unit.setBattleStrength(0, 7.0f);
        atThem.plugIns[IPKPhysical] = &physical;
        // Both sides start with the same handle for this actor. A test that wants side 1 to find
        // the other record, the one with the physical plug-in, overwrites entry 1 with
        // atThem.handle.
        ai.information[1] = ai.information[2] = known.handle;
        bot.player.player = &player;
        bot.player.vehicle = &ai;
        bot.side = team;
        bot.equipment = atThem.handle;
    }
    vhtest::AITestPlayer player;
    vhtest::FakeAIObject ai;
    vhtest::AITestObject object;
    vhtest::FakeBot bot;
    vhtest::FakePIUnit unit;
    vhtest::FakePIPhysical physical;
    // What every side knows of it (the shooter's strengths), and what its own side sees of it.
    vhtest::FakeInformation known;
    vhtest::FakeInformation atThem;
};

class AICollisionHandlerTest : public ::testing::Test {
protected:
    AICollisionHandlerTest()
    {
        services.game = &game;
        // The limit has to be set before the handler is built, because the handler takes its
        // number of slots from it.
        settings.setMaxNBots(8);
        timer.gameTime = 12.5f;
        handler = std::make_unique<AICollisionHandler>(services);
    }

    // Each actor has a bot member, but only with isBot does the bot manager know it. The manager
    // gets a plain pointer, so the test must hold the returned actor for as long as it calls the
    // handler.
    std::unique_ptr<Actor> actor(int id, int team, Pos3 at, bool isBot)
    {
        auto a = std::make_unique<Actor>(id, team, at, game, &log);
        if (isBot)
            bots.bots.push_back(&a->bot);
        return a;
    }

    vhtest::ScopedInformationPool pool;
    vhtest::FakeGameLink game;
    AIServices services;
    AISettings settings{services};
    vhtest::FakeAIBotManager bots;
    vhtest::FakeAITimer timer;
    std::unique_ptr<AICollisionHandler> handler; // one slot per bot of the limit
    std::vector<std::string> log;
};

// The limit is strict: 49.9 metres is warned and exactly 50 is not. The bot of team 1 stands
// closest, yet hears nothing because the shooter is on its side.
TEST_F(AICollisionHandlerTest, EnemyBotsNearerThan50MetresAreWarnedOfAShot)
{
    auto shooter = actor(1, 1, Pos3(0, 0, 0), false);
    auto near = actor(2, 2, Pos3(49.9f, 0, 0), true);
    auto far = actor(3, 2, Pos3(0, 0, 50.0f), true);
    auto friendly = actor(4, 1, Pos3(1, 0, 1), true);
    handler->handleProjectileFire(Pos3(1, 2, 3), nullptr, &shooter->player);
    ASSERT_EQ(near->bot.fires.size(), 1u);
    EXPECT_TRUE(far->bot.fires.empty());
    EXPECT_TRUE(friendly->bot.fires.empty());
    const FireObject& fire = *near->bot.fires[0].first;
    EXPECT_EQ(near->bot.fires[0].second, ~0u) << "a warning names no information";
    EXPECT_EQ(fire.origin, Pos3(0, 0, 0));
    EXPECT_EQ(fire.target, Pos3(1, 2, 3));
    EXPECT_EQ(fire.battleStrengths[0], 7.0f);
    EXPECT_FALSE(fire.directHit);
    EXPECT_EQ(fire.time, 12.5f);
    EXPECT_EQ(fire.weight, 1.0f);
    // The shot is noted once, at the game time, in the information about the shooter, although
    // both sides refer to that same record.
    EXPECT_EQ(shooter->known.times, (std::vector<float>{12.5f}));

    // Only shots of the projectile template class are heard of.
    Shot shot;
    // In this form the shooter is found by the player id that the shot carries. With another class
    // id the count stays at 1; with the projectile class the same shot raises it to 2.
    shot.attackerId = 1;
    shot.shape.classId = 38014;
    handler->handleProjectileFire(&shot);
    EXPECT_EQ(near->bot.fires.size(), 1u);
    shot.shape.classId = kelv::sarn::world::CID_ProjectileTemplate;
    handler->handleProjectileFire(&shot);
    EXPECT_EQ(near->bot.fires.size(), 2u);
}

// The fire line runs along x from 0 to 100. The bot at z 9.9 is within 10 metres although it is 30
// up, and z -10.1 is outside. Past the end the distance is taken to the impact, so x 109 gives 9
// and is warned, while x 111 gives 11 and is not.
TEST_F(AICollisionHandlerTest, AnImpactWarnsEnemiesWithin10MetresOfTheFireLine)
{
    auto shooter = actor(1, 1, Pos3(0, 0, 0), false);
    auto beside = actor(2, 2, Pos3(50, 30, 9.9f), true);
    auto outside = actor(3, 2, Pos3(50, 0, -10.1f), true);
    auto beyond = actor(4, 2, Pos3(109, 0, 0), true);
    auto wellBeyond = actor(5, 2, Pos3(111, 0, 0), true);
    handler->handleIndirectProjectileHit(&shooter->player, &shooter->ai, Pos3(100, 0, 0), -1);
    EXPECT_EQ(beside->bot.fires.size(), 1u) << "heights do not count";
    EXPECT_TRUE(outside->bot.fires.empty());
    EXPECT_EQ(beyond->bot.fires.size(), 1u) << "measured to the impact itself";
    EXPECT_TRUE(wellBeyond->bot.fires.empty());
    // The point lies before the start of the line, so the nearest point is the start itself: the
    // root of 9 + 16 is 5. An endless line would have given 4.
    EXPECT_FLOAT_EQ(AICollisionHandler::horizontalDistanceToLine(Vec3(-3, 0, 4), Vec3(0, 0, 0), Vec3(10, 0, 0)), 5.0f);
}

TEST_F(AICollisionHandlerTest, AHitTellsTheHitBotWhoShotAndTheShooterItsHit)
{
    auto shooter = actor(1, 1, Pos3(0, 0, 0), true);
    auto target = actor(2, 2, Pos3(20, 0, 0), true);
    // The hit is counted in the record that the shooter keeps of the target, filed under the
    // handle its side has for that target.
    shooter->bot.spotted[target->known.handle] = {};
    Shot shot;
    shot.attackerId = 1;
    shot.m_id = 77;
    shot.setAbsolutePosition(Pos3(19, 1, 0));
    handler->handleCollision(&shot, &target->object, Vec3(19, 1, 0));
    ASSERT_EQ(target->bot.fires.size(), 2u) << "the direct hit, then the impact nearby";
    EXPECT_TRUE(target->bot.fires[0].first->directHit);
    // A direct hit names the shooter's information, unlike the mere warning, which carries ~0u.
    EXPECT_EQ(target->bot.fires[0].second, shooter->known.handle);
    EXPECT_EQ(target->bot.fires[0].first->target, Pos3(19, 1, 0));
    EXPECT_FALSE(target->bot.fires[1].first->directHit);
    EXPECT_EQ(shooter->bot.spotted[target->known.handle].hits, 1);
    handler->handleProjectileMiss(1, 78, Vec3());
    handler->handleProjectileTimeout(&shot);
    // Once deactivated, the shooter is told nothing more, which is why shot 79 does not appear in
    // the log.
    shooter->bot.setAsDeactivated(true);
    handler->handleProjectileMiss(1, 79, Vec3());
    EXPECT_EQ(log, (std::vector<std::string>{"1 hit 77", "1 missed 78", "1 timed out 77"}));
}

TEST_F(AICollisionHandlerTest, AShooterCountsTheStrengthItFiresAtItsTargetByTheTargetsKind)
{
    auto shooter = actor(1, 1, Pos3(0, 0, 0), true);
    auto target = actor(2, 2, Pos3(200, 0, 0), false);
    WeaponTemplate rifle(6);
    // The strengths are 1, 2, 4, 8, 16 and 32, so a sum shows exactly which kinds were added. For
    // light armour 2 + 4 + 8 means kinds 1, 2 and 3.
    for (int k = 0; k < 6; ++k)
        rifle.setStrength(k, 1 << k);
    vhtest::FakeAIWeapon weapon;
    weapon.weaponTemplate = &rifle;
    vhtest::FakePIArmament armament;
    // The active weapon's index is also the slot of the record that the strength goes to, so the
    // checks read firedStrength[2].
    armament.active = 2;
    armament.weapon = &weapon;
    shooter->atThem.plugIns[IPKArmament] = &armament;
    shooter->bot.firingTarget = target->atThem.handle;
    BotSpottedObject& record = shooter->bot.spotted[target->atThem.handle];
    const std::pair<int, float> kinds[] = {{CSTLightArmour, 2 + 4 + 8}, {CSTSubmarine, 16}, {CSTAir, 4 + 8 + 32}};
    for (const auto& [kind, strength] : kinds) {
        target->physical.strengthType = kind;
        // The fired strength adds up from shot to shot, so it is cleared to see one shot at a
        // time.
        record = {};
        handler->handleProjectileFire(Pos3(), nullptr, &shooter->player);
        EXPECT_EQ(record.firedStrength[2], strength) << kind;
    }
    // A target that is part of another object counts for the whole.
    vhtest::FakeAIObject turret;
    turret.primary = &target->ai;
    vhtest::FakeInformation turretSeen(&turret);
    shooter->bot.firingTarget = turretSeen.handle;
    // The bot aims at the turret, whose primary is the target. The handler goes from there to what
    // side 1 knows of the target, so the strength lands in the target's record and follows the
    // target's kind, infantry.
    target->ai.information[1] = target->atThem.handle;
    record = {};
    target->physical.strengthType = CSTInfantry;
    handler->handleProjectileFire(Pos3(), nullptr, &shooter->player);
    EXPECT_EQ(record.firedStrength[2], 1 + 2 + 4 + 8);
}

TEST_F(AICollisionHandlerTest, DamageCountsAHitOnlyUpToWhatWasFiredAndNeedsAWeaponTemplate)
{
    WeaponTemplateManager weapons(6);
    weapons.create("cannon");
    weapons.getTemplate("cannon")->setStrength(CSTHeavyArmour, 5);
    // The damage call carries a template id. The game turns 9 into the name "cannon", and the
    // weapon template of that name supplies the strength of 5 against heavy armour. The damage of
    // 40 does not enter the count.
    game.aiTemplateNames[9] = "cannon";
    auto shooter = actor(1, 1, Pos3(0, 0, 0), true);
    auto target = actor(2, 2, Pos3(9, 0, 0), false);
    vhtest::FakeAIObjectArmament armament;
    armament.weaponIndex = 3;
    shooter->ai.plugIns[AIOFArmament] = &armament;
    vhtest::FakeAIObjectPhysical physical;
    physical.strengthType = CSTHeavyArmour;
    target->ai.plugIns[AIOFPhysical] = &physical;
    // Side 1 must find the target under the handle that the record below is filed under.
    target->ai.information[1] = target->atThem.handle;
    BotSpottedObject& record = shooter->bot.spotted[target->atThem.handle];
    record.firedStrength[3] = 8.0f;
    handler->handleProjectileDamage(&target->object, 40.0f, 1, ~0u, Vec3());
    EXPECT_EQ(record.hitStrength[3], 0.0f) << "no weapon template";
    handler->handleProjectileDamage(&target->object, 40.0f, 1, 9, Vec3());
    EXPECT_EQ(record.hitStrength[3], 5.0f);
    handler->handleProjectileDamage(&target->object, 40.0f, 1, 9, Vec3());
    EXPECT_EQ(record.hitStrength[3], 5.0f) << "10 would be more than the 8 fired";
    armament.weaponIndex = 8;
    // With 100 fired, the cap cannot be what keeps the hit strength at 5; it stays because index 8
    // is skipped.
    record.firedStrength[3] = 100.0f;
    handler->handleProjectileDamage(&target->object, 40.0f, 1, 9, Vec3());
    EXPECT_EQ(record.hitStrength[3], 5.0f) << "a weapon slot past 8 is skipped";
}

// The aim point is 50 metres away on the ground. The samples lie at 25, 45, about 51.4 and about
// 64, so the second is the last before the target's distance and the third the first beyond it.
// The greatest height, 9, comes from the first sample.
TEST_F(AICollisionHandlerTest, ATrackedShotRecordsWhereItPassedTheTargetsDistance)
{
    auto shooter = actor(1, 1, Pos3(0, 0, 0), true);
    shooter->bot.trackShots = true;
    shooter->bot.aimPoint = Vec3(30, 0, 40);
    Shot shot;
    shot.attackerId = 1;
    shot.setAbsolutePosition(Pos3(0, 2, 0));
    handler->handleProjectileFire(Pos3(0, 2, 0), &shot, &shooter->player);
    EXPECT_EQ(handler->botProjectileTargetPoint(1), Vec3(30, 0, 40));
    for (const Pos3& at : {Pos3(15, 9, 20), Pos3(27, 6, 36), Pos3(31, 3, 41), Pos3(40, 1, 50)}) {
        // The update takes no argument and reads the position from the shot itself, so the shot
        // has to live as long as it is tracked.
        shot.setAbsolutePosition(at);
        handler->updateBotProjectiles();
    }
    EXPECT_TRUE(handler->botProjectilePassedPoint(1));
    EXPECT_EQ(handler->botProjectilePrePoint(1), Vec3(27, 6, 36));
    EXPECT_EQ(handler->botProjectilePostPoint(1), Vec3(31, 3, 41)) << "not updated once passed";
    EXPECT_EQ(handler->botProjectileMaxHeight(1), 9.0f);
    // Freeing the slot also clears its passed mark.
    handler->removeBotProjectile(1);
    EXPECT_FALSE(handler->botProjectilePassedPoint(1));
    EXPECT_FALSE(handler->botProjectilePassedPoint(99)) << "an id past the slots";
    EXPECT_EQ(handler->getSlotCount(), 8);
}

TEST_F(AICollisionHandlerTest, ShotsStayTrackedWhileAnotherHasPassedAndAfterAllHave)
{
    auto first = actor(1, 1, Pos3(0, 0, 0), true);
    auto second = actor(2, 1, Pos3(0, 0, 0), true);
    first->bot.trackShots = second->bot.trackShots = true;
    first->bot.aimPoint = Vec3(3, 0, 0);
    second->bot.aimPoint = Vec3(30, 0, 0);
    Shot near, far;
    near.attackerId = 1;
    far.attackerId = 2;
    near.setAbsolutePosition(Pos3(0, 0, 0));
    far.setAbsolutePosition(Pos3(0, 0, 0));
    handler->handleProjectileFire(Pos3(0, 0, 0), &near, &first->player);
    handler->handleProjectileFire(Pos3(0, 0, 0), &far, &second->player);
    // The first shot is now at 5 metres with its target at 3, so it has passed. The second is at
    // 10 of 30 and must go on being followed.
    near.setAbsolutePosition(Pos3(5, 0, 0));
    far.setAbsolutePosition(Pos3(10, 0, 0));
    handler->updateBotProjectiles();
    EXPECT_TRUE(handler->botProjectilePassedPoint(1));
    EXPECT_FALSE(handler->botProjectilePassedPoint(2));
    far.setAbsolutePosition(Pos3(35, 0, 0));
    handler->updateBotProjectiles();
    EXPECT_TRUE(handler->botProjectilePassedPoint(2)) << "followed while the other had passed";
    // This update runs with every tracked shot already past its target. Tracking must still start
    // again for the next shot.
    handler->updateBotProjectiles();
    // A new shot after every tracked one has passed is followed again.
    near.setAbsolutePosition(Pos3(0, 0, 0));
    // Firing again reuses the slot of bot 1 and clears its passed mark. At 1 metre of 3 the new
    // shot is still on its way, so the sample becomes the point before the target, and the
    // greatest height is that of the new shot.
    handler->handleProjectileFire(Pos3(0, 0, 0), &near, &first->player);
    EXPECT_FALSE(handler->botProjectilePassedPoint(1));
    near.setAbsolutePosition(Pos3(1, 4, 0));
    handler->updateBotProjectiles();
    EXPECT_EQ(handler->botProjectilePrePoint(1), Vec3(1, 4, 0));
    EXPECT_EQ(handler->botProjectileMaxHeight(1), 4.0f);
}

} // namespace
