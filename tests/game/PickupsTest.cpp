/*
 * Checks the search for a kit lying nearby and what happens when a player picks up or drops an
 * item. Items are made through the server from named templates, then handed to the pickup and drop
 * handlers. The outcome is read from three places: the events sent to the clients, the game log
 * and the fakes' own call log. These collect entries across calls, so they are emptied before each
 * case.
 */
#include <string>

#include "game/RulesFakes.h"
#include "multiplayer/GamePlayEvents.h"
#include "multiplayer/PlayerEvents.h"

namespace vhtest::game {
namespace {

class PickupsTest : public RulesTest {
protected:
    // Besides the base's client there is one connection that is not ready and one that is not in
    // the game. The second is kept in joining, so that a test can show it is told nothing.
    PickupsTest()
    {
        picker = human("Picker", 2, 1);
        server->connect(3).ready = false;
        joining = &server->connect(4);
        joining->inGame = false;
    }
    // The cast holds only for templates whose objects are RuleObjects, so pass only names the
    // fixture has set up that way.
    RuleObject* make(const std::string& templateName, Pos3 at = {})
    {
        return static_cast<RuleObject*>(
            server->createObjectOnAllClients(templates->getTemplate(templateName), at, Vec3{}, true, 0));
    }
    VHPlayer* picker = nullptr;
    FakeConnection* joining = nullptr;
};

// The nearest kit below a squared distance of 100000 wins; of two at the
// same distance the first listed stays; other objects are passed over.
TEST_F(PickupsTest, TheNearestKitLyingAroundIsFound)
{
    RuleObject* crate = make("Crate", {1.0f, 0.0f, 0.0f});
    // 320 squared is 102400, over the limit of 100000, so this kit loses even when it is the only
    // one and the search radius is 1000. The two kits at 30 have a squared distance of 900.
    RuleObject* far = make("MedicKit", {320.0f, 0.0f, 0.0f});
    RuleObject* first = make("MedicKit", {0.0f, 30.0f, 0.0f});
    RuleObject* same = make("MedicKit", {0.0f, -30.0f, 0.0f});
    // The order matters: first stands before same, and an equal distance does not replace the kit
    // already found. The crate is nearest of all but is no kit.
    objects().grid = {crate, far, first, same};
    EXPECT_EQ(PickupRules::findKitObject(Pos3{}, 1000.0f), first);
    EXPECT_EQ(objects().radii, std::vector<float>{1000.0f});
    objects().grid = {crate, far};
    EXPECT_EQ(PickupRules::findKitObject(Pos3{}, 1000.0f), nullptr);
    objects().grid.clear();
    EXPECT_EQ(PickupRules::findKitObject(Pos3{}, 5.0f), nullptr);
}

// Kits and flags are told to the clients in the game and logged; every
// item does its own part afterwards.
TEST_F(PickupsTest, KitsAndFlagsAreToldBeforeTheItemActs)
{
    struct Case {
        const char* item;
        bool drop;
        Log sent;
        Log logged;
    };
    // Flags send the same event type both ways, but only picking one up is logged. A dropped kit
    // sends and logs nothing, and a crate does neither in either direction.
    const std::vector<Case> cases = {
        {"MedicKit", false, types({GEHandlePickup}), {"pickupKit Picker kit=MedicKit"}},
        {"RedFlag", false, types({GEFlagHolder}), {"pickupFlag Picker"}},
        {"Crate", false, {}, {}},
        {"RedFlag", true, types({GEFlagHolder}), {}},
        {"MedicKit", true, {}, {}},
        {"Crate", true, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + (c.drop ? " drop" : " pickup"));
        RuleObject* item = make(c.item);
        item->item = true;
        // Emptied after make, since creating the item can itself send events that would be
        // mistaken for the handler's.
        client->sent.clear();
        client->queued.clear();
        joining->sent.clear();
        setup.log.events.clear();
        take();
        if (c.drop)
            server->handleDrop(item, picker, nullptr, true);
        else
            server->handlePickup(item, picker, nullptr, true);
        EXPECT_EQ(client->sent, c.sent);
        EXPECT_TRUE(joining->sent.empty());
        EXPECT_EQ(setup.log.events, c.logged);
        // The item's own call is expected in all six cases, even where no client is told and
        // nothing is logged.
        EXPECT_EQ(take(), Log{std::string(c.item) + (c.drop ? " droppedBy Picker" : " pickedUpBy Picker")});
        // The lookup gives null when no such event was queued, so these checks apply only to the
        // cases that send one.
        if (auto* kit = client->queuedEvent<HandlePickupEvent>()) {
            EXPECT_EQ(kit->playerId, 2);
            EXPECT_EQ(kit->objectId, item->net.id);
        }
        if (auto* flag = client->queuedEvent<FlagHolderEvent>()) {
            EXPECT_EQ(flag->holding, !c.drop);
            EXPECT_EQ(flag->playerId, 2);
        }
    }
}

} // namespace
} // namespace vhtest::game
