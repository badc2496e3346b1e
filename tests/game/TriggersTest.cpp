/*
 * Feeds hand-built inputs to the server's checkPlayerTriggers, one call standing for one tick, and
 * checks what comes of them. The fixture puts a player in a soldier at a fixed world time, and
 * drive() moves it into a three-seat jeep for the tests that need a vehicle. Results are read from
 * the player's vehicle and flags, from the message list of each position, from the camera's list
 * of requests and from the log the positions share. Since entering leaves traces of its own in
 * these, they are cleared before the input under test is sent.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/WorldPref.h"
#include "game/GameFixture.h"
#include "game/VehicleFakes.h"

namespace vhtest::game {

namespace {

using kelv::sarn::io::PlayerInput;
using kelv::sarn::io::PlayerInputMap;

// Gives each listed channel both halves of a press, the value and the mask bit. Channels not
// listed keep what a new PlayerInput holds.
PlayerInput held(std::initializer_list<PlayerInputMap> channels, float value = 1.0f)
{
    PlayerInput input;
    for (PlayerInputMap c : channels) {
        input.values[c] = value;
        input.setInputIsMapped(c, true);
    }
    return input;
}

// A player in the driver's seat (0) of a vehicle with positions 0, 1 and 2,
// with a soldier of its own to go back to.
class TriggersTest : public GameTest {
protected:
    TriggersTest()
    {
        // The world time is a global, so it is pinned here for stamps such as 99.5 to lie half a
        // second in the past, and the destructor puts it back to 0 for the tests that follow.
        WorldPref::mWorldTime = 100.0;
        jeep.setName("jeep");
        for (Position* p : {&gunner, &rear})
            p->m_parent = &jeep;
        // The jeep is both the root and its own position 0. The map sits on the root alone, and
        // the other two seats lead to it through m_parent.
        jeep.positions = {{0, &jeep}, {1, &gunner}, {2, &rear}};
        soldier.setName("soldier");
        player = human("Driver", 1);
        server->enterVehicle(player, &soldier, true, false);
        player->m_isAlive = true;
        // Entering the soldier can itself send messages, which would otherwise show up in the
        // first list a test compares.
        soldier.messages.clear();
    }
    ~TriggersTest() override { WorldPref::mWorldTime = 0.0; }

    // Moves the player from what it controls now into the jeep. The soldier's messages are left
    // alone; only the jeep's list and the shared log start empty.
    void drive()
    {
        server->enterVehicle(player, &jeep, false, false);
        jeep.messages.clear();
        log.clear();
    }

    // Declared ahead of the positions because each of them keeps a reference to it, so it is built
    // before them and destroyed after them.
    Log log;
    // The two templates differ in class number, and queryImplementation answers only to its own,
    // which is how a soldier can be told from a jeep.
    VehicleTemplate soldierTemplate{38035, "soldier"};
    VehicleTemplate jeepTemplate{50370, "jeep"};
    Soldier soldier{log, &soldierTemplate, 0};
    Position jeep{log, &jeepTemplate, 0};
    Position gunner{log, &jeepTemplate, 1};
    Position rear{log, &jeepTemplate, 2};
    FakeEntryPoints entries;
    FakeBots bots;
    VHPlayer* player = nullptr;
};

} // namespace

// Pressed means mask bit set and a value above 0.5; held down, it acts every tick.
TEST_F(TriggersTest, AChannelActsWhileItIsHeld)
{
    struct Case {
        const char* name;
        PlayerInput input;
        std::vector<int> messages;
    };
    // Built by hand because held() cannot make a value without its mask bit.
    PlayerInput unmapped;
    unmapped.values[kelv::sarn::io::PIFire] = 1.0f;
    // Menu select n arrives on foot as message 9 + n, so 3 gives 12 and 5 gives 14. Two channels
    // held in the same tick both act.
    const std::vector<Case> cases = {
        {"value without its mask bit", unmapped, {}},
        {"exactly 0.5", held({kelv::sarn::io::PIFire}, 0.5f), {}},
        {"fire", held({kelv::sarn::io::PIFire}), {6}},
        {"alt fire and reload", held({kelv::sarn::io::PIAltFire, kelv::sarn::io::PIReload}), {7, 9}},
        {"menu selects 3 and 5 on foot",
         held({kelv::sarn::io::PIMenuSelect3, kelv::sarn::io::PIMenuSelect5}),
         {12, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        soldier.messages.clear();
        server->checkPlayerTriggers(player, c.input);
        EXPECT_EQ(soldier.messages, c.messages);
    }
    // Two ticks without a release between them: the first sends 6, the second sends 6 again for
    // the fire still held and 7 for the alt fire that joined it.
    soldier.messages.clear();
    server->checkPlayerTriggers(player, held({kelv::sarn::io::PIFire}));
    server->checkPlayerTriggers(player, held({kelv::sarn::io::PIFire, kelv::sarn::io::PIAltFire}));
    EXPECT_TRUE(player->m_fireDown);
    EXPECT_TRUE(player->m_altFireDown);
    EXPECT_EQ(soldier.messages, (std::vector<int>{6, 6, 7}));
    // An input with nothing held must clear both flags, not merely leave them unset.
    server->checkPlayerTriggers(player, PlayerInput());
    EXPECT_FALSE(player->m_fireDown);
    EXPECT_FALSE(player->m_altFireDown);
}

TEST_F(TriggersTest, AMenuSelectInAVehicleChangesPosition)
{
    struct Case {
        const char* name;
        PlayerInput input;
        std::vector<int> allowed;
        Position* ends;
    };
    // Menu select n asks for position n - 1. With 3 and 5 held, position 2 is taken and the 4 that
    // the jeep lacks changes nothing. An empty allowed list restricts nothing, while {1} turns
    // down position 2 and lets position 1 through. Select 9 asks for position 8, which is not in
    // the map.
    const std::vector<Case> cases = {
        {"3 and 5 ask for position 2", held({kelv::sarn::io::PIMenuSelect3, kelv::sarn::io::PIMenuSelect5}), {},
         &rear},
        {"the driver asking for 0 stays", held({kelv::sarn::io::PIMenuSelect1}), {}, &jeep},
        {"a position outside the allowed list", held({kelv::sarn::io::PIMenuSelect3}), {1}, &jeep},
        {"a position in the allowed list", held({kelv::sarn::io::PIMenuSelect2}), {1}, &gunner},
        {"no such position", held({kelv::sarn::io::PIMenuSelect9}), {}, &jeep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drive();
        jeep.allowedPositions = c.allowed;
        // Set to something other than 0 so that the check below can tell a reset from a stamp left
        // untouched.
        player->m_lastEntryToggleTime = 99.5f;
        server->checkPlayerTriggers(player, c.input);
        EXPECT_EQ(player->getVehicle(), c.ends);
        // No menu message: those are for a soldier on foot.
        EXPECT_EQ(std::count_if(jeep.messages.begin(), jeep.messages.end(), [](int m) { return m >= 10; }), 0);
        // A change of position never holds back the next use action.
        EXPECT_EQ(player->m_lastEntryToggleTime, c.ends == &jeep ? 99.5f : 0.0f);
        server->exitVehicle(player, false);
        // The positions live through all the cases, so every seat is emptied by hand; one still
        // marked as occupied would count as taken in the next case.
        for (Position* p : {&jeep, &gunner, &rear})
            p->occupant = nullptr;
    }
}

TEST_F(TriggersTest, ATakenPositionIsAskedOfItsBotOnAnAiLevel)
{
    server->setIsAiLevel(true);
    VHPlayer* bot = human("Bot", 2);
    bot->setIsAIPlayer(true);
    drive();
    // Only the seat is told of its occupant; the bot itself is never put in a vehicle. That is
    // enough, as the position reports being taken through this pointer.
    gunner.occupant = bot;
    server->checkPlayerTriggers(player, held({kelv::sarn::io::PIMenuSelect2}));
    EXPECT_EQ(player->getVehicle(), &jeep);
    EXPECT_EQ(bots.calls, (Log{"request Driver from Bot"}));
    // The same key now meets a human in the seat. The calls are not cleared, so a size still at 1
    // means that no second request was made.
    gunner.occupant = human("Human", 3);
    server->checkPlayerTriggers(player, held({kelv::sarn::io::PIMenuSelect2}));
    EXPECT_EQ(bots.calls.size(), 1u);
}

TEST_F(TriggersTest, UseFromTheFreeCameraNeedsTheDebugSetting)
{
    // A dead player: its free camera is what it controls and its default vehicle.
    world::IObject* camera = player->getDefaultCamera();
    player->setVehicle(camera, 0);
    player->setDefaultVehicle(camera);
    player->m_isAlive = false;
    // The search has a jeep to offer from the start, so staying in the camera on the first press
    // is due to the setting, and the empty search list shows that nobody even looked.
    entries.found = &jeep;
    server->checkPlayerTriggers(player, held({kelv::sarn::io::PIUse}));
    EXPECT_EQ(player->getVehicle(), camera);
    EXPECT_TRUE(entries.searches.empty());
    server->setDebugFreeCameraEnter(true);
    // Nothing but the setting has changed since the first press, the world time included.
    server->checkPlayerTriggers(player, held({kelv::sarn::io::PIUse}));
    EXPECT_EQ(player->getVehicle(), &jeep);
}

// The view mode cycle tries each mode after the current one, the current
// one last, and gives up after 19 tries.
TEST_F(TriggersTest, TheViewModeCycleEndsAfterNineteenTries)
{
    struct Case {
        const char* name;
        int from;
        std::set<int> accepted;
        int tries;
        int ends;
    };
    // The cycle runs through the 19 modes 0 to 18. From 3, the modes 4 to 12 make 9 tries. From
    // 17, 18 is refused and 0 taken, which makes 2. From 12, the six modes 13 to 18 and the
    // thirteen from 0 to 12 make 19, the last being the current mode itself. When all 19 are
    // refused the mode stays as it was.
    const std::vector<Case> cases = {
        {"the next offered mode", 3, {3, 12}, 9, 12},
        {"after 18 comes 0", 17, {0, 17}, 2, 0},
        {"only the current mode", 12, {12}, 19, 12},
        {"no mode at all", 14, {}, 19, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drive();
        // Written straight to the field, so that setting the start does not count as a request.
        jeep.camera.viewMode = c.from;
        jeep.camera.accepted = c.accepted;
        jeep.camera.requests.clear();
        server->checkPlayerTriggers(player, held({kelv::sarn::io::PIToggleCameraMode}));
        EXPECT_EQ(static_cast<int>(jeep.camera.requests.size()), c.tries);
        EXPECT_EQ(jeep.camera.viewMode, c.ends);
        server->exitVehicle(player, false);
        jeep.occupant = nullptr;
    }
}

TEST_F(TriggersTest, TheViewModeKeysAndTheOutsideHudOffset)
{
    drive();
    ViewCamera& camera = jeep.camera;
    struct Case {
        const char* name;
        PlayerInputMap key;
        int mode;
        bool outsideHud;
    };
    // The rows run in order on one camera that is not reset between them. Row two needs the 12
    // left by row one, and the two toggles need the 3 left by the row before each.
    const std::vector<Case> cases = {
        {"chase", kelv::sarn::io::PICameraMode2, 12, false},
        {"inside, from another mode", kelv::sarn::io::PICameraMode1, 3, false},
        {"inside again toggles the offset", kelv::sarn::io::PICameraMode1, 3, true},
        {"and back", kelv::sarn::io::PICameraMode1, 3, false},
        {"front chase", kelv::sarn::io::PICameraMode3, 13, false},
        {"fly-by", kelv::sarn::io::PICameraMode4, 14, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server->checkPlayerTriggers(player, held({c.key}));
        EXPECT_EQ(camera.viewMode, c.mode);
        EXPECT_EQ(camera.useOutsideHud, c.outsideHud);
    }
    // With external views off the vehicle's camera still changes, its view mode does not.
    server->setExternalViews(false);
    camera.requests.clear();
    // Three keys in one tick: the camera change reaches the vehicle as nextCamera, while neither
    // the cycle nor the direct key gets as far as a mode request.
    server->checkPlayerTriggers(player, held({kelv::sarn::io::PIToggleCamera, kelv::sarn::io::PIToggleCameraMode,
                                              kelv::sarn::io::PICameraMode2}));
    EXPECT_EQ(log, (Log{"jeep nextCamera"}));
    EXPECT_TRUE(camera.requests.empty());
}

} // namespace vhtest::game
