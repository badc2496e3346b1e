// The spawn groups' replicated block: what the server writes, read back bit
// by bit here, and what a client makes of it.
#include <vector>

#include "SpawnFixture.h"
#include "net/BitStream.h"

namespace vhtest::rules {
namespace {

using kelv::sarn::io::BitStream;

// Reads the written bits least significant first, as the wire has them.
class BitReader {
public:
    explicit BitReader(const BitStream& s) : m_bytes(s.getBuffer()), m_size(s.getBitSize()) {}
    unsigned take(unsigned n)
    {
        unsigned v = 0;
        for (unsigned i = 0; i < n; ++i, ++m_pos) {
            EXPECT_LT(m_pos, m_size);
            v |= ((static_cast<unsigned>(m_bytes[m_pos / 8]) >> (m_pos % 8)) & 1u) << i;
        }
        return v;
    }
    unsigned left() const { return m_size - m_pos; }

private:
    const unsigned char* m_bytes;
    unsigned m_size;
    unsigned m_pos = 0;
};

class SpawnReplicationTest : public SpawnTest {
protected:
    // Groups 2, 5 and 9 as the server knows them.
    void serverGroups()
    {
        for (unsigned g : {2u, 5u, 9u})
            m_spawns->setGroup(g);
        m_spawns->getSpawnGroup(2)->m_team = 1;
        m_spawns->getSpawnGroup(2)->setPos({100, 0, 50}); // x at the terrain's size
        m_spawns->getSpawnGroup(5)->setPos({-3, 0, 400}); // team -1, x below 0, z past the size
        m_spawns->getSpawnGroup(9)->m_team = 2;
        m_spawns->getSpawnGroup(9)->setPos({50, 0, 100});
    }
};

TEST_F(SpawnReplicationTest, TheBlockCarriesTheChangedGroups)
{
    serverGroups();
    // On the server a group is where its points are: 2 at the terrain's x size, 5 has none.
    ASSERT_NE(place(makeTemplate("two", 2), {100, 1, 50}), nullptr);
    ASSERT_NE(place(makeTemplate("nine", 9), {50, 1, 100}), nullptr);
    ASSERT_TRUE(m_spawns->init(nullptr));
    unsigned mask = 0;
    m_spawns->updateStateMask(&mask);
    EXPECT_EQ(mask, 0u);
    m_spawns->getSpawnGroup(9)->m_team = 1;
    m_spawns->updateStateMask(&mask);
    EXPECT_EQ(mask, 0b100u);

    BitStream stream(64);
    ASSERT_TRUE(m_spawns->getNetUpdate(stream, nullptr, 0b111u, 0, false));
    BitReader r(stream);
    EXPECT_EQ(r.take(3), 0b111u);
    const struct {
        unsigned team, active, x, z;
    } expected[] = {{1, 1, 255, 63}, {15, 0, 0, 0}, {1, 1, 127, 127}};
    for (const auto& e : expected) {
        EXPECT_EQ(r.take(4), e.team);
        EXPECT_EQ(r.take(1), e.active);
        EXPECT_EQ(r.take(8), e.x);
        EXPECT_EQ(r.take(8), e.z);
    }
    EXPECT_EQ(r.left(), 0u);
}

TEST_F(SpawnReplicationTest, QuantisationClampsToTheTerrain)
{
    m_spawns->setGroup(0);
    VHSpawnGroup& g = *m_spawns->getSpawnGroup(0);
    m_host.isServer = false; // the stored position is what is read
    const struct {
        float x;
        unsigned code;
    } cases[] = {{0, 0}, {-0.5f, 0}, {50, 127}, {99.9f, 254}, {100, 255}, {100.5f, 255}};
    for (const auto& c : cases) {
        g.setPos({c.x, 0, 0});
        EXPECT_EQ(VHSpawnPointManager::recordOf(g).x, c.code) << c.x;
    }
    m_terrain.sizeX = 0;
    g.setPos({50, 0, 0});
    EXPECT_EQ(VHSpawnPointManager::recordOf(g).x, 0u);
}

TEST_F(SpawnReplicationTest, TooLittleRoomWritesNothing)
{
    serverGroups();
    ASSERT_TRUE(m_spawns->init(nullptr));
    BitStream stream(64);
    stream.setByteSizeLimit(3); // 24 bits: the mask and one group
    EXPECT_FALSE(m_spawns->getNetUpdate(stream, nullptr, 0b11u, 0, false));
    EXPECT_EQ(stream.getBitPosition(), 0u);
    EXPECT_TRUE(m_spawns->getNetUpdate(stream, nullptr, 0b1u, 0, false));
    EXPECT_EQ(stream.getBitPosition(), 24u);
}

TEST_F(SpawnReplicationTest, AClientTakesTheBlock)
{
    serverGroups();
    m_host.isServer = false;
    ASSERT_TRUE(m_spawns->init(nullptr));
    BitStream stream(64);
    ASSERT_TRUE(m_spawns->getNetUpdate(stream, nullptr, 0b111u, 0, false));

    // The client's level made the same groups; 5 may not change team.
    auto* client = new VHSpawnPointManager;
    for (unsigned g : {2u, 5u, 9u})
        client->setGroup(g);
    client->getSpawnGroup(5)->m_team = 2;
    client->getSpawnGroup(5)->m_enableToChangeTeam = false;
    client->getSpawnGroup(9)->m_active = false;
    stream.setMode(kelv::sarn::io::BSRead);
    EXPECT_TRUE(client->setNetUpdate(stream, 0.0f, false, nullptr, false));
    EXPECT_EQ(client->getSpawnGroup(2)->getTeam(), 1);
    EXPECT_EQ(client->getSpawnGroup(2)->getPos(), Vec3(100, 0, 63 / 255.0f * 200));
    EXPECT_EQ(client->getSpawnGroup(5)->getTeam(), 2);
    EXPECT_EQ(client->getSpawnGroup(5)->getPos(), Vec3(0, 0, 200));
    EXPECT_EQ(client->getSpawnGroup(9)->getTeam(), 2);
    EXPECT_TRUE(client->getSpawnGroup(9)->getActive(false));
    client->release();
}

TEST_F(SpawnReplicationTest, OnlyTheFirst32GroupsTravel)
{
    for (unsigned g = 0; g < 40; ++g)
        m_spawns->setGroup(g);
    m_host.isServer = false;
    ASSERT_TRUE(m_spawns->init(nullptr));
    EXPECT_EQ(m_debug.texts(kelv::sarn::c_DTWarning).size(), 1u);
    for (unsigned g = 0; g < 40; ++g)
        m_spawns->getSpawnGroup(static_cast<int>(g))->m_team = 1;
    unsigned mask = 0;
    m_spawns->updateStateMask(&mask);
    EXPECT_EQ(mask, 0xFFFFFFFFu);
    BitStream stream(256);
    ASSERT_TRUE(m_spawns->getNetUpdate(stream, nullptr, mask, 0, false));
    EXPECT_EQ(stream.getBitPosition(), 32u + 32u * 21u);
    EXPECT_EQ(m_debug.texts(kelv::sarn::c_DTWarning).size(), 1u);
}

} // namespace
} // namespace vhtest::rules
