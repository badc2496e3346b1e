// Damage: friendly-fire scaling and god mode, the gates and the credit of a
// hit, hit directions and strengths, the destruction of a vehicle with its
// occupants, team kills and kick-back.
#include "game/DamageFakes.h"
#include "multiplayer/GamePlayEvents.h"

namespace vhtest::game {
namespace {

// The match is on the whole entry, so "kill victim" is found only when a step reads exactly that,
// not when it is part of a longer line.
bool contains(const Log& log, const std::string& line)
{
    return std::find(log.begin(), log.end(), line) != log.end();
}

// The test sets the two splash ratios itself, 0.5 and 0.25. The direct-hit rows rest on the ratios
// already in force, 0.3 for a soldier and 0.8 for a vehicle, so changing those breaks the rows
// that expect 30 and 80.
TEST_F(DamageTest, TeamHitsAreScaledByTheRatioOfTheRootsKind)
{
    damageServer->damageRules.setSoldierFFRatioOnSplash(0.5f);
    damageServer->damageRules.setVehicleFFRatioOnSplash(0.25f);
    struct Case {
        const char* name;
        int attackerTeam;
        int targetTeam; // -1: a root that is no controllable object
        bool soldier;
        bool hitChild;
        bool splash;
        float expected;
    };
    const Case cases[] = {
        {"soldier of the team", 1, 1, true, false, false, 30.0f},
        {"soldier of the team, splash", 1, 1, true, false, true, 50.0f},
        {"vehicle of the team", 2, 2, false, false, false, 80.0f},
        {"vehicle of the team, splash", 2, 2, false, false, true, 25.0f},
        {"a part of a vehicle of the team", 1, 1, false, true, false, 80.0f},
        {"enemy vehicle", 2, 1, false, false, false, 100.0f},
        {"attacker of no team", 0, 0, false, false, false, 100.0f},
        {"attacker team 3", 3, 3, false, false, false, 100.0f},
        {"no controllable root", 1, -1, false, false, false, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Part root;
        Part turret;
        root.m_template = c.soldier ? &soldierTemplate : &vehicleTemplate;
        // A root that is never seated stays uncontrollable, so asking it for the player-control
        // interface gives null and no team can be read from it.
        if (c.targetTeam >= 0)
            seat(root, c.targetTeam);
        // The turret has neither a template nor a team of its own, so the 80 expected for a hit on
        // it can only come from the root it hangs on.
        root.attach(turret);
        EXPECT_FLOAT_EQ(damageServer->damageRules.calcDamage(c.hitChild ? &turret : &root, 100.0f, c.attackerTeam, c.splash),
                        c.expected);
    }
}

// Neither vehicle is seated, so no team ratio can change the 40 points. What differs between them
// is only whose default vehicle they are.
TEST_F(DamageTest, GodModeSparesOnlyWhatTheLocalHumanDrives)
{
    VHPlayer* local = human("local", 1);
    VHPlayer* other = human("other", 2);
    Part tank;
    Part jeep;
    tank.m_template = jeep.m_template = &vehicleTemplate;
    local->setDefaultVehicle(&tank);
    other->setDefaultVehicle(&jeep);
    players.setLocalHumanPlayer(local);
    damageServer->damageRules.setGodMode(true);
    EXPECT_EQ(damageServer->damageRules.calcDamage(&tank, 40.0f, 2, false), 0.0f);
    EXPECT_EQ(damageServer->damageRules.calcDamage(&jeep, 40.0f, 1, false), 40.0f);
    damageServer->damageRules.setGodMode(false);
    EXPECT_EQ(damageServer->damageRules.calcDamage(&tank, 40.0f, 2, false), 40.0f);
}

TEST_F(DamageTest, DamageIsDealtOnlyWhilePlayingAndOnlyToArmour)
{
    Part crate;
    Armor armor;
    armoured(crate, armor, crateTemplate);
    Part bare;
    bare.m_template = &crateTemplate;
    Part part;
    // The part gets no armour, so the last hit has to climb to the crate to find some, while the
    // bare crate has no parent to climb to.
    crate.attach(part);
    part.m_template = &crateTemplate;
    const Pos3 at;

    server->setGameStatus(GameStatus::PreGame);
    EXPECT_FALSE(server->giveDamage(crate.self(), 10.0f, -1, -1, -1, at, -1, true, true));
    EXPECT_TRUE(damageServer->damaged.empty());
    server->setGameStatus(GameStatus::Playing);
    EXPECT_FALSE(server->giveDamage(bare.self(), 10.0f, -1, -1, -1, at, -1, true, true));
    EXPECT_FALSE(server->giveDamage(nullptr, 10.0f, -1, -1, -1, at, -1, true, true));
    EXPECT_TRUE(damageServer->damaged.empty());
    // A part without armour of its own is damaged through its parent's.
    server->giveDamage(part.self(), 10.0f, -1, -1, -1, at, -1, true, true);
    ASSERT_EQ(damageServer->damaged.size(), 1u);
    // The record names the part that was struck, not the owner of the armour. The armour is looked
    // up from that part afterwards, which takes the crate from 100 to 90.
    EXPECT_EQ(damageServer->damaged[0].first, &part);
    EXPECT_FLOAT_EQ(armor.hitPoints, 90.0f);
}

// The hit carries no player and no weapon, so both are taken from what the armour remembers,
// player 3 and type 12. The AI is told of these, but the borrowed credit adds nothing to the
// shooter's bullet statistics and gives no hit indication.
TEST_F(DamageTest, UnknownAttackerIsTheArmoursLastHitter)
{
    VHPlayer* shooter = human("shooter", 3, 2);
    Part tank;
    Armor armor;
    armoured(tank, armor, vehicleTemplate);
    seat(tank, 1);
    armor.lastHitPlayer = 3;
    armor.lastHitType = 12;
    EXPECT_FALSE(server->giveDamage(tank.self(), 10.0f, -1, -1, -1, Pos3(), -1, true, true));
    EXPECT_EQ(ai.calls, Log{"damage 10 3 12"});
    EXPECT_EQ(bulletsGivingDamage(shooter, 12), 0);
    EXPECT_EQ(armor.lastHitPlayer, 3);
}

// With 1000 hit points neither vehicle comes near destruction, so the results show the indication
// alone. Of three hits only the first is indicated: the second strikes an object of team 0 and the
// third has no weapon. All three still deal their damage.
TEST_F(DamageTest, HitIndicationCountsHitsOnTeamObjectsOnce)
{
    VHPlayer* shooter = human("shooter", 3, 2);
    Part tank;
    Armor armor;
    armoured(tank, armor, vehicleTemplate, 1000.0f);
    Part wreck;
    Armor wreckArmor;
    armoured(wreck, wreckArmor, vehicleTemplate, 1000.0f);
    seat(tank, 1);
    seat(wreck, 0);
    const Pos3 at(1.0f, 2.0f, 3.0f);

    EXPECT_TRUE(server->giveDamage(tank.self(), 10.0f, 3, 2, 5, at, 4, true, true));
    EXPECT_FALSE(server->giveDamage(wreck.self(), 10.0f, 3, 2, 5, at, 4, true, true));
    EXPECT_FALSE(server->giveDamage(tank.self(), 10.0f, 3, 2, -1, at, 4, true, true));
    EXPECT_EQ(damageServer->calls, Log{"special 1 shooter"});
    EXPECT_EQ(bulletsGivingDamage(shooter, 5), 1);
    // The hit is recorded on the armour relative to the root.
    EXPECT_EQ(armor.lastHitPlayer, 3);
    // The last hit on the tank came without a weapon, and it overwrote the 5 left by the first
    // one.
    EXPECT_EQ(armor.lastHitType, -1);
    EXPECT_EQ(armor.lastHitPlace, Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(damageServer->damaged.size(), 3u);
}

// Directions are eight sectors counted from +z towards +x, so +x is 2, -z is 4 and -x is 6; height
// plays no part. Strength fits the damage over the 200 maximum hit points, times 255 and cut to a
// whole number: 100 gives 127 and 20 gives 25. It stops at 191, where 190 would give 242, and
// negative damage gives 0.
TEST_F(DamageTest, OccupantsAreToldTheDirectionAndStrengthOfAHit)
{
    VHPlayer* driver = human("driver", 4, 1);
    VHPlayer* gunner = human("gunner", 5, 1);
    FakeConnection& driverClient = server->connect(4);
    FakeConnection& gunnerClient = server->connect(5);
    Part tank;
    Armor armor;
    armoured(tank, armor, vehicleTemplate, 200.0f);
    Part gun;
    seat(tank, 1, driver);
    gun.controllable = true;
    gun.occupant = gunner;
    // The gun is not attached as a child, so its occupant is reached through the tank's map of
    // positions.
    tank.positions[1] = &gun;
    struct Case {
        Pos3 from;
        float damage;
        int direction;
        int strength;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 10.0f}, 100.0f, 0, 127}, {{7.0f, 0.0f, 7.0f}, 20.0f, 1, 25},
        {{10.0f, 0.0f, 0.0f}, 2.0f, 2, 2},     {{7.0f, 0.0f, -7.0f}, 2.0f, 3, 2},
        {{0.0f, 3.0f, -10.0f}, 190.0f, 4, 191}, {{-7.0f, 0.0f, -7.0f}, -30.0f, 5, 0},
        {{-10.0f, 0.0f, 0.0f}, 0.0f, 6, 0},    {{-7.0f, 0.0f, 7.0f}, 150.0f, 7, 191},
    };
    std::size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        // Refilled for each case, since 200 points would be used up by the fifth hit and the tank
        // destroyed. The maximum stays at 200, and it is the maximum that the strengths are
        // measured against.
        armor.hitPoints = 1000.0f;
        damageServer->damageRules._giveDamage(&tank, c.damage, -1, -1, -1, c.from, -1, false, true, true);
        for (FakeConnection* client : {&driverClient, &gunnerClient}) {
            // The queues are not emptied between cases, so the n-th event belongs to the n-th hit.
            const HitFromPosEvent* hit = client->queuedEvent<HitFromPosEvent>(n);
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->direction, c.direction);
            EXPECT_EQ(hit->strength, c.strength);
        }
        ++n;
    }
    // The server's own player has no connection to tell.
    players.setLocalHumanPlayer(gunner);
    damageServer->damageRules._giveDamage(&tank, 1.0f, -1, -1, -1, Pos3(), -1, false, true, true);
    EXPECT_NE(driverClient.queuedEvent<HitFromPosEvent>(n), nullptr);
    EXPECT_EQ(gunnerClient.queuedEvent<HitFromPosEvent>(n), nullptr);
}

TEST_F(DamageTest, AHitWithinAThousandthOfTheHitPointsDestroysAndIsLogged)
{
    setup.logging = true;
    human("shooter", 3, 2);
    VHPlayer* driver = human("driver", 4, 1);
    // He has to be alive before the hit, because a dead occupant is only made to leave the vehicle
    // and is neither scored nor killed.
    driver->m_isAlive = true;
    Part tank;
    Armor armor;
    armoured(tank, armor, vehicleTemplate);
    tank.m_position = Pos3(1.0f, 2.0f, 3.0f);
    seat(tank, 1, driver);

    // This leaves about 0.1 hit points, which is enough to survive.
    damageServer->damageRules._giveDamage(&tank, 99.9f, 3, 2, 5, Pos3(), 2, false, true, true);
    EXPECT_TRUE(setup.log.events.empty());
    EXPECT_TRUE(driver->m_isAlive);
    // Filled up again so that the next hit leaves about 0.001, the remainder that already counts
    // as destroyed. From the 0.1 left over, it would overshoot zero and the edge would go
    // untested.
    armor.hitPoints = 100.0f;
    damageServer->damageRules._giveDamage(&tank, 99.999f, 3, 2, 5, Pos3(), 2, false, true, true);
    EXPECT_EQ(setup.log.events,
              Log{"destroyVehicle shooter vehicle=tank vehicle_pos=1.000000/2.000000/3.000000"});
    EXPECT_FALSE(driver->m_isAlive);
    // The entry reads scorer, kind, victim, weapon, material. The log was not cleared after the
    // first hit, so this also shows that the survived hit scored nothing.
    EXPECT_EQ(damageServer->calls, Log{"score shooter 3 driver 5 2"});

    // A destroyed armour takes nothing more.
    armor.destroyed = true;
    damageServer->damaged.clear();
    damageServer->damageRules._giveDamage(&tank, 10.0f, 3, 2, 5, Pos3(), 2, false, true, true);
    EXPECT_TRUE(damageServer->damaged.empty());
}

// A living occupant with an object to return to is first asked to leave, and he dies only if he is
// still in the seat afterwards. An enemy's kill scores kind 3 and a team kill kind 6. With team
// kills off the mate still dies, but nobody is scored or blamed. Punish mode keeps the score and
// the reference to the killer but leaves both counters at 0.
TEST_F(DamageTest, OccupantsOfADestroyedVehicleLeaveOrDieByWhoDestroyedIt)
{
    struct Case {
        const char* name;
        int attackerTeam; // 0: no attacker
        bool alive;
        bool returnObject;
        bool thrownClear;
        bool canTeamKill;
        bool punishMode;
        Log calls;
        bool killed;
        int teamKillerRef;
        int attackerTeamKills;
    };
    const Case cases[] = {
        {"dead occupant", 2, false, false, false, true, false, {"exit victim"}, false, -1, 0},
        {"no attacker", 0, true, false, false, true, false, {}, true, -1, 0},
        {"enemy", 2, true, false, false, true, false, {"score attacker 3 victim 5 2"}, true, -1, 0},
        {"team mate, no team kills", 1, true, false, false, false, false, {}, true, -1, 0},
        {"team kill", 1, true, false, false, true, false, {"score attacker 6 victim 5 2"}, true, 259, 1},
        {"team kill in punish mode", 1, true, false, false, true, true, {"score attacker 6 victim 5 2"}, true, 259,
         0},
        {"stays in the seat", 2, true, true, false, true, false,
         {"exit victim", "score attacker 3 victim 5 2"}, true, -1, 0},
        {"thrown clear", 2, true, true, true, true, false, {"exit victim"}, false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Player 3 exists even in the row without an attacker, on team 2, so his counters can be
        // checked there too. The hit itself then names player -1.
        VHPlayer* attacker = human("attacker", 3, c.attackerTeam == 0 ? 2 : c.attackerTeam);
        VHPlayer* victim = human("victim", 4, 1);
        victim->m_isAlive = c.alive;
        victim->m_returnObjectId = c.returnObject ? 77 : -1;
        server->setTKPunishMode(c.punishMode);
        damageServer->thrownClear = c.thrownClear;
        damageServer->calls.clear();
        server->steps.clear();
        Part tank;
        Armor armor;
        armoured(tank, armor, vehicleTemplate);
        seat(tank, 1, victim);
        tank.cameras.push_back(cameraOf(victim));
        victim->setVehicle(&tank, 0);

        // 150 points against 100 destroy the tank in every row, so the rows differ only in what
        // becomes of the victim.
        damageServer->damageRules._giveDamage(&tank, 150.0f, c.attackerTeam == 0 ? -1 : 3, c.attackerTeam, 5, Pos3(), 2, false, true,
                            c.canTeamKill);
        EXPECT_EQ(damageServer->calls, c.calls);
        EXPECT_EQ(contains(server->steps, "kill victim"), c.killed);
        EXPECT_EQ(victim->m_teamKillerRef, c.teamKillerRef);
        EXPECT_EQ(attacker->m_teamKillCount, c.attackerTeamKills);
        EXPECT_EQ(attacker->m_teamKillPunishCount, c.attackerTeamKills);
        // The tank lives only as long as this pass of the loop, so the victim is taken out of it
        // first. Both players then go, because the next pass creates them again under the same
        // ids.
        victim->setVehicle(nullptr, -1);
        server->destroyPlayer(attacker);
        server->destroyPlayer(victim);
    }
}

// The limit is 2 and the attacker starts with one team kill, so this one reaches it. The order of
// the steps is part of the check: the killer dies before his victim.
TEST_F(DamageTest, TheTeamKillThatReachesTheLimitKillsTheKiller)
{
    VHPlayer* attacker = human("attacker", 3, 1);
    VHPlayer* victim = human("victim", 4, 1);
    VHPlayer* bot = server->createPlayer("bot", 1, 9, Pos3(), Vec3(), true);
    bot->setIsAIPlayer(true);
    attacker->m_isAlive = victim->m_isAlive = bot->m_isAlive = true;
    server->setNrOfTKToKick(2.0f);
    attacker->m_teamKillCount = 1;
    Part tank;
    Armor armor;
    armoured(tank, armor, vehicleTemplate);
    seat(tank, 1, victim);
    damageServer->damageRules._giveDamage(&tank, 150.0f, 3, 1, 5, Pos3(), 2, false, true, true);
    EXPECT_EQ(server->steps, (Log{"kill attacker", "kill victim"}));

    // A bot's team kill is scored but never counted toward a kick.
    server->steps.clear();
    Part jeep;
    Armor jeepArmor;
    armoured(jeep, jeepArmor, vehicleTemplate);
    seat(jeep, 1, victim);
    // The first half left the victim dead and marked with his killer. Both are undone, or he would
    // not be killed again and the check for -1 below would fail.
    victim->m_isAlive = true;
    victim->m_teamKillerRef = -1;
    damageServer->damageRules._giveDamage(&jeep, 150.0f, 9, 1, 5, Pos3(), 2, false, true, true);
    EXPECT_EQ(server->steps, Log{"kill victim"});
    EXPECT_EQ(victim->m_teamKillerRef, -1);
    EXPECT_EQ(bot->m_teamKillCount, 0);
}

// Kick-back is the damage times the ratio for its kind: 10 direct gives 10 * 0.5 = 5 and 10 of
// splash gives 10 * 2 = 20. A hit of 0.02 would return 0.01, which is too little to be dealt.
TEST_F(DamageTest, TeamDamageKicksBackOnTheAttackersOwnVehicle)
{
    VHPlayer* attacker = human("attacker", 3, 1);
    VHPlayer* driver = human("driver", 4, 1);
    Part own;
    Armor ownArmor;
    armoured(own, ownArmor, soldierTemplate);
    seat(own, 1, attacker);
    attacker->setDefaultVehicle(&own);
    Part tank;
    Armor armor;
    armoured(tank, armor, vehicleTemplate, 1000.0f);
    seat(tank, 1, driver);
    damageServer->damageRules.setKickBack(0.5f);
    damageServer->damageRules.setKickBackOnSplash(2.0f);
    struct Case {
        float damage;
        bool splash;
        bool kickBackAllowed;
        float kickedBack;
    };
    const Case cases[] = {
        {10.0f, false, true, 5.0f},
        {10.0f, true, true, 20.0f},
        {0.02f, false, true, 0.0f},
        {10.0f, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // Refilled so that the loss read below belongs to this case alone.
        ownArmor.hitPoints = 100.0f;
        damageServer->damaged.clear();
        damageServer->damageRules._giveDamage(&tank, c.damage, 3, 1, 5, Pos3(), 2, c.splash, c.kickBackAllowed, true);
        // The target comes last on the record, so any kick-back has been dealt before the damage
        // that caused it.
        EXPECT_EQ(damageServer->damaged.back().first, &tank);
        EXPECT_FLOAT_EQ(100.0f - ownArmor.hitPoints, c.kickedBack);
    }
    // The kick-back is the attacker's own doing, never a hit of his own.
    EXPECT_EQ(ownArmor.lastHitPlayer, -1);
}

} // namespace
} // namespace vhtest::game
