/*
 * Checks how a player on foot changes kits, either by asking for a kit number or by triggering
 * drop beside a kit in the grid. The fixture seats a human of team 1 in a fake soldier that
 * carries kit 55, and the tests then drive the server's trigger checks. Results are read from the
 * shared event log through take(), from the player's kit number and from the debug output.
 */
#include <string>

#include <gtest/gtest.h>

#include "base/WorldPref.h"
#include "game/RulesFakes.h"
#include "multiplayer/PlayerEvents.h"

namespace vhtest::game {

namespace {

class KitChangeTest : public RulesTest {
protected:
    KitChangeTest()
    {
        server->setKit(1, 2, "MedicKit");
        // Slot 4 names a template that is not registered, so a change to it fails when the kit is
        // created and leaves a warning.
        server->setKit(1, 4, "NoSuchKit");
        player = human("Medic", 1, 1);
        soldier.soldier = true;
        soldier.m_template = templates->getTemplate("USSoldier");
        oldKit.m_id = 55;
        // The soldier knows its kit only by number, so this must equal the id of oldKit for the
        // old kit to be destroyed on a change.
        soldier.kitId = 55;
        objects().noCollision.push_back(&oldKit);
        player->setDefaultVehicle(&soldier);
        player->setVehicle(&soldier, -1);
        // Drops what the set-up logged, so that each test compares only its own events.
        take();
    }

    RuleObject soldier{log, "Soldier"};
    RuleObject oldKit{log, "OldKit"};
    VHPlayer* player = nullptr;
};

} // namespace

TEST_F(KitChangeTest, ASoldierTakesTheNewKitAndLeavesTheOld)
{
    server->getPlayerTriggers().changeKit(player, 2);
    // The new kit is created and picked up before the old one goes.
    EXPECT_EQ(take(), (Log{"create MedicKit", "MedicKit pickedUpBy Medic", "destroy OldKit"}));
    EXPECT_EQ(player->m_kit, 2);
    ASSERT_NE(client->queuedEvent<HandlePickupEvent>(), nullptr);
}

TEST_F(KitChangeTest, NothingChangesWithoutAKitOrASoldier)
{
    struct Case {
        const char* name;
        int kit;
        bool onFoot;
        bool warns;
    };
    const std::vector<Case> cases = {
        {"no kit of that number", 3, true, false},
        {"a kit template that does not exist", 4, true, true},
        {"a player in its free camera", 2, false, false},
    };
    RuleObject camera(log, "Camera");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        debug.clear();
        player->setVehicle(c.onFoot ? static_cast<world::IObject*>(&soldier) : &camera, -1);
        take();
        server->getPlayerTriggers().changeKit(player, static_cast<std::uint8_t>(c.kit));
        EXPECT_EQ(take(), Log{});
        EXPECT_EQ(player->m_kit, 0);
        EXPECT_EQ(debug.contains(c_DTWarning, "Unable to create the requested kit! NoSuchKit"), c.warns);
    }
}

// The wait runs from the last successful pickup and must be exceeded: after the pickup at 100.0,
// the try at exactly 102.0 still fails. Refused tries do not restart it, so 102.5 succeeds only
// half a second after a refusal.
TEST_F(KitChangeTest, AKitAtTheFeetIsPickedUpOnceEachTwoSeconds)
{
    RuleObject kit(log, "Kit");
    kit.item = true;
    kit.m_template = templates->getTemplate("MedicKit");
    objects().grid.push_back(&kit);
    io::PlayerInput drop;
    drop.setInputIsMapped(io::PIDrop, true);
    drop.values[io::PIDrop] = 1.0f;
    struct Case {
        double time;
        bool picks;
    };
    for (const Case& c : {Case{100.0, true}, Case{101.5, false}, Case{102.0, false}, Case{102.5, true}}) {
        SCOPED_TRACE(c.time);
        WorldPref::mWorldTime = c.time;
        take();
        server->checkPlayerTriggers(player, drop);
        EXPECT_EQ(take() == Log{"Kit pickedUpBy Medic"}, c.picks);
    }
    EXPECT_EQ(objects().radii.back(), 1.1f);
    // The world time is global and would otherwise carry over into later tests.
    WorldPref::mWorldTime = 0.0;
}

} // namespace vhtest::game
