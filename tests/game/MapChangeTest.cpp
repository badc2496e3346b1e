// Changes of map by index and by name, the network server's passwords and
// the tagged player.
#include <string>

#include "game/GameFixture.h"
#include "game/RoundFakes.h"

namespace vhtest::game {
namespace {

// The fixture's two-entry list makes 0 and 1 the usable indexes. The global mapChange points at
// the recording fake, so a test reads off which level was asked for and whether the round was told
// to end.
class MapChangeTest : public GameTest {
protected:
    MapChangeTest()
    {
        // The middle number picks the game mode: entry 0 with 2 is logged as GPM_CQ, entry 1 with
        // 1 as GPM_CTF.
        setup.mapList = {{"alpha", 2, "m"}, {"beta", 1, "n"}};
        mapChange = &maps;
    }
    // maps dies with the fixture, so the global must not keep its address for the next test.
    ~MapChangeTest() override { mapChange = nullptr; }

    RoundMapChange maps;
};

TEST_F(MapChangeTest, AnIndexInsideTheListEndsTheRoundEvenWhenItsLevelIsRefused)
{
    // Index 2 is one past the end and -1 lies below the start; neither may even reach the fake.
    server->changeMap(2);
    server->changeMap(-1);
    EXPECT_TRUE(maps.calls.empty());
    server->changeMap(1);
    EXPECT_EQ(maps.calls, (Log{"next beta GPM_CTF n", "runNextLevel"}));

    maps.calls.clear();
    maps.acceptLevel = false;
    server->changeMap(0);
    EXPECT_EQ(maps.calls, (Log{"next alpha GPM_CQ m", "runNextLevel"}));
    // By name a refused level changes nothing.
    maps.calls.clear();
    server->changeMap("nowhere", "GPM_CQ", "m");
    EXPECT_EQ(maps.calls, (Log{"next nowhere GPM_CQ m"}));
    maps.acceptLevel = true;
    maps.calls.clear();
    server->changeMap("gamma", "GPM_TDM", "m");
    EXPECT_EQ(maps.calls, (Log{"next gamma GPM_TDM m", "runNextLevel"}));
}

TEST_F(MapChangeTest, PasswordsOfUpTo32CharactersReachTheNetworkServer)
{
    EXPECT_FALSE(server->getAdmin().setPassword("early")) << "no network server yet";
    EXPECT_EQ(server->getAdmin().getPassword(), "");
    ASSERT_TRUE(server->startServer("127.0.0.1", 0, "", 0));
    // Exactly 32 characters is the longest password accepted. The 33-character one is refused and
    // leaves the earlier password in place, which the following getPassword confirms.
    const std::string longest(32, 'p');
    EXPECT_TRUE(server->getAdmin().setPassword(longest));
    EXPECT_FALSE(server->getAdmin().setPassword(longest + "q"));
    EXPECT_EQ(server->getAdmin().getPassword(), longest);
    EXPECT_TRUE(server->getAdmin().setReservedPassword(longest, 2));
    EXPECT_FALSE(server->getAdmin().setReservedPassword(longest + "q", 2));
    server->disconnect(0);
}

TEST_F(MapChangeTest, TaggingMarksOneConnectedPlayerAtATime)
{
    VHPlayer* five = human("five", 5);
    VHPlayer* seven = human("seven", 7);
    // This player gets no connect call, so id 9 names a player without a client.
    human("bot", 9);
    server->connect(5).player = five;
    server->connect(7).player = seven;

    server->setTagPlayerId(5);
    EXPECT_TRUE(five->m_hasFlag);
    server->setTagPlayerId(7);
    EXPECT_FALSE(five->m_hasFlag);
    EXPECT_TRUE(seven->m_hasFlag);
    EXPECT_EQ(server->getTagPlayerId(), 7);

    // An id without a client connection is stored but marks nobody.
    server->setTagPlayerId(9);
    EXPECT_FALSE(seven->m_hasFlag);
    EXPECT_EQ(server->getTagPlayerId(), 9);
    // The tag now sits on id 9, so a flag on player five has nothing to do with tagging and must
    // survive the untagging.
    five->m_hasFlag = true; // a real flag
    server->setTagPlayerId(-1);
    EXPECT_TRUE(five->m_hasFlag) << "untagging an unconnected id clears nothing";
    EXPECT_EQ(server->getTagPlayerId(), -1);
}

} // namespace
} // namespace vhtest::game
