// The session, console, player and menu commands through the real
// interpreter on a real start-up object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/WorldPref.h"
#include "game/VHPlayer.h"
#include "game/commands/GameSetupFixture.h"
#include "support/DebugRecorder.h"
#include "world/player/PlayerManager.h"

using namespace kelv;

namespace {

struct Case {
    std::string line;
    std::string answer;
};

void runCases(vhtest::GameSetupFixture& f, const std::vector<Case>& cases)
{
    for (const Case& c : cases)
        EXPECT_EQ(f.run(c.line), c.answer) << c.line;
}

} // namespace

TEST(SessionCommands, StartUpValuesAndTheWorldSizeInItsRange)
{
    vhtest::GameSetupFixture f;
    vhtest::DebugRecorder rec;
    // The world size is static and outlives the test. One value is saved for the floats and one
    // for the integers, and each is put back on both axes, so this relies on X and Z being equal
    // at the start.
    const float sizeX = sarn::WorldPref::mWorldMapSizeX;
    const int intSizeZ = sarn::WorldPref::mWorldMapIntSizeZ;
    // Sizes 63 and 65537 are refused and leave 2048 standing. The first intro path for a name is
    // kept, and names match without regard to case, so "INTRO" does not replace "Intro".
    runCases(f, {
        {"console.engineSpeed", "1"}, {"console.engineSpeed 0.5", ""}, {"console.engineSpeed", "0.5"},
        {"console.worldsize", "4096"},
        {"console.worldsize 2048", ""}, {"console.worldsize", "2048"},
        {"console.worldsize 63", ""}, {"console.worldsize 65537", ""}, {"console.worldsize", "2048"},
        {"console.debugOutputOnlyToFile 1", ""}, {"console.debugOutputOnlyToFile", "1"},
        {"menu.setIntroMoviePath Intro a.bik", ""}, {"menu.setIntroMoviePath INTRO b.bik", ""},
        {"menu.getIntroMoviePath intro", "a.bik"}, {"menu.getIntroMoviePath outro", ""},
        {"game.setBeforeSpawnCameraPosition 0 1/2/3", ""}, {"game.setBeforeSpawnCameraPosition 7 4/5/6", ""},
        {"game.joinServer 10.0.0.1 1", ""}, {"game.showVersion", ""},
        // Only scripts read from archives may touch the view distance.
        {"game.viewDistance 800", "Unauthorised method!"},
        {"Debug.speak 1 abc def", ""},
        {"Vars.set cmdTestVar 12", ""}, {"Vars.get cmdTestVar", "12"},
    });
    EXPECT_NE(f.run("Vars.list").find("cmdTestVar 12\n"), std::string::npos);
    EXPECT_EQ(sarn::WorldPref::mWorldMapIntSizeZ, 2048);
    EXPECT_EQ(rec.texts(sarn::c_DTWarning).size(), 2u);
    const vh::ClientOptions& o = f.setup.getClientOptions();
    // The text "1/2/3" is split at the slashes into x, y and z. There are two camera positions in
    // use here: index 0 fills the first, and index 7 ends up in the second.
    EXPECT_EQ(o.beforeSpawnCameraPositions[0].y, 2.0f);
    EXPECT_EQ(o.beforeSpawnCameraPositions[1].z, 6.0f);
    // joinServer leaves its request in the client options, where the test can read it; its second
    // argument, 1, asks for a join over the internet.
    EXPECT_TRUE(o.joinRequested);
    EXPECT_TRUE(o.joinOverInternet);
    EXPECT_EQ(o.joinAddress, "10.0.0.1");
    sarn::WorldPref::mWorldMapSizeX = sarn::WorldPref::mWorldMapSizeZ = sizeX;
    sarn::WorldPref::mWorldMapIntSizeX = sarn::WorldPref::mWorldMapIntSizeZ = intSizeZ;
}

TEST(SessionCommands, PlayerGroupActsOnTheActivePlayerOnly)
{
    // Without a start-up object there is no variable store.
    EXPECT_EQ(vhtest::runGameLine("Vars.list"), "Unknown object or method!");
    sarn::world::PlayerManager players;
    sarn::world::IPlayerManager* previous = std::exchange(sarn::world::playerManager, &players);
    // A player manager alone is not enough: the group is unknown until a player is active.
    EXPECT_EQ(vhtest::runGameLine("player.kit"), "Unknown object or method!");
    vh::VHPlayer player;
    players.setActivePlayer(&player);
    player.m_spawnGroup = 3;
    EXPECT_EQ(vhtest::runGameLine("player.team"), "-1");
    EXPECT_EQ(vhtest::runGameLine("player.spawnGroup"), "3");
    // A new team clears the spawn group.
    vhtest::runGameLine("player.team 2");
    EXPECT_EQ(vhtest::runGameLine("player.spawnGroup"), "0");
    vhtest::runGameLine("player.kit 9");
    vhtest::runGameLine("player.isAlive 1");
    EXPECT_EQ(player.m_kit, 9);
    EXPECT_TRUE(player.m_isAlive);
    // Nothing controlled, so no armour: -1, and setting changes nothing.
    EXPECT_EQ(vhtest::runGameLine("player.vehicleHp"), "-1");
    // The empty answer does not mean success; the next read shows that the value is still -1.
    EXPECT_EQ(vhtest::runGameLine("player.vehicleHp 0.5"), "");
    EXPECT_EQ(vhtest::runGameLine("player.vehicleHp"), "-1");
    // The manager holds the address of a local player, which is destroyed before the manager is,
    // so the pointer is cleared first.
    players.setActivePlayer(nullptr);
    sarn::world::playerManager = previous;
}
