// The score manager: each score event by team and game status, the round's
// winner and reset, and the state block as an independent bit reader sees it
// and as a second manager reads it back, and where its factory takes its
// memory from.
#include "rules/ScoreManager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/ConsoleObjects.h"
#include "base/MemoryPool.h"
#include "console/OldConsole.h"
#include "net/BitStream.h"
#include "net/NetworkableMemory.h"
#include "rules/MaterialManager.h"
#include "rules/ScoreSystemModule.h"
#include "rules/VHMaterialSystemModule.h"
#include "support/CommandListing.h"
#include "support/FakeGame.h"
#include "support/FakeGamePlayer.h"

namespace {

using namespace kelv::vh;
using kelv::sarn::io::BitStream;
using kelv::sarn::world::TeamScore;
using rules::ScoreManager;

// The order is the index order of a ScoreRecord and of TeamScore::counter, so it must change
// together with them. Score is the last entry of a record, but for a team it is a field of its
// own.
enum Counter { Deaths, Kills, Captures, Defences, Objectives, ObjectiveTKs, Attacks, TeamKills, Score };

// Installs a fake game in the global pointer, since the manager asks the game for its status
// before it counts anything. Tests that need a clean start for each row make further managers on
// the stack.
class ScoreManagerTest : public ::testing::Test {
protected:
    ScoreManagerTest() { game = static_cast<IGame*>(&m_game); }
    ~ScoreManagerTest() override
    {
        game = nullptr;
        // The manager is reference counted and starts with the one reference from new, so it is
        // released and not deleted.
        m_manager->release();
    }

    vhtest::FakeGame m_game;
    ScoreManager* m_manager = new ScoreManager;
};

TEST_F(ScoreManagerTest, EachEventRaisesItsCounterAndScoreInBothRecordsAndTheTeam)
{
    m_game.status = GameStatus::Playing;
    // Maps each event kind to the counter it raises and the points it adds. Kinds 4 and 5 both
    // count as a death, kind 7 changes nothing, and -1 and 10 lie outside the known kinds.
    struct Row {
        int kind;
        int counter; // -1: nothing changes
        int points;
    } rows[] = {
        {0, Captures, 20}, {1, Attacks, 5}, {2, Defences, 5}, {3, Kills, 3},          {4, Deaths, -1},
        {5, Deaths, -1},   {6, TeamKills, -3}, {7, -1, 0},    {8, Objectives, 5}, {9, ObjectiveTKs, -15},
        {10, -1, 0},       {-1, -1, 0},
    };
    for (const Row& row : rows) {
        for (int team : {1, 2}) {
            // A new manager and player for each pass, so the expected values can start from zero
            // and not from the sum of earlier rows.
            ScoreManager manager;
            vhtest::FakeGamePlayer player(1, "p", team);
            // A total that already differs from the round shows that events add to it: after one
            // kill the round has 1 and the total has 8.
            player.total[Kills] = 7;
            manager.scoreEvent(&player, row.kind);
            rules::ScoreRecord round{};
            rules::ScoreRecord total{};
            total[Kills] = 7;
            TeamScore expected;
            if (row.counter >= 0) {
                // The same change goes to both records. Only the starting values differ, so a
                // manager that updated just one of them would fail on the other.
                for (rules::ScoreRecord* r : {&round, &total}) {
                    ++(*r)[static_cast<std::size_t>(row.counter)];
                    (*r)[Score] += row.points;
                }
                ++expected.counter(row.counter);
                expected.score += row.points;
            }
            EXPECT_EQ(player.round, round) << "kind " << row.kind << " team " << team;
            EXPECT_EQ(player.total, total) << "kind " << row.kind << " team " << team;
            for (int i = 0; i < TeamScore::c_counterCount; ++i)
                EXPECT_EQ(manager.getTeamScore(static_cast<unsigned>(team)).counter(i), expected.counter(i))
                    << "kind " << row.kind << " team " << team << " counter " << i;
            // 3 - team turns 1 into 2 and 2 into 1.
            EXPECT_EQ(manager.getTeamScore(static_cast<unsigned>(3 - team)).score, 0) << "the other team";
        }
    }
}

TEST_F(ScoreManagerTest, NoEventCountsOutsideTheTwoTeamsOrWhileTheRoundIsOver)
{
    // A row counts when the team is 1 or 2 and the status is neither EndGame nor Restart; being
    // paused or before the game does not stop the count.
    struct Row {
        int team;
        GameStatus status;
        bool counts;
    } rows[] = {
        {1, GameStatus::Playing, true},  {2, GameStatus::PreGame, true},  {1, GameStatus::Paused, true},
        {0, GameStatus::Playing, false}, {-1, GameStatus::Playing, false}, {3, GameStatus::Playing, false},
        {1, GameStatus::EndGame, false}, {2, GameStatus::Restart, false},
    };
    for (const Row& row : rows) {
        ScoreManager manager;
        m_game.status = row.status;
        vhtest::FakeGamePlayer player(1, "p", row.team);
        // Kind 3 is a kill worth 3 points, which is where the expected total of 3 comes from.
        manager.scoreEvent(&player, 3);
        EXPECT_EQ(player.round[Kills], row.counts ? 1 : 0) << row.team << " " << int(row.status);
        EXPECT_EQ(player.total[Score], row.counts ? 3 : 0) << row.team << " " << int(row.status);
        // Both teams are added up, so a player of team 0, -1 or 3 who was booked to either of them
        // would show.
        EXPECT_EQ(manager.getTeamScore(1).kills + manager.getTeamScore(2).kills, row.counts ? 1 : 0);
    }
    m_game.status = GameStatus::Playing;
    // A null player is ignored even while the round is running.
    m_manager->scoreEvent(nullptr, 3);
    EXPECT_EQ(m_manager->getTeamScore(1).kills, 0);
}

TEST_F(ScoreManagerTest, PointsChangedByTheSettersCountAndSaturate)
{
    m_game.status = GameStatus::Playing;
    vhtest::FakeGamePlayer player(1, "p", 2);
    m_manager->setKill(10);
    m_manager->scoreEvent(&player, 3);
    EXPECT_EQ(player.round[Score], 10);
    // The score stands at 10, so adding INT32_MAX would overflow. It stops at INT32_MAX for the
    // player and the team and stays there after another kill, while the kill counter goes on to 3.
    m_manager->setKill(INT32_MAX);
    m_manager->scoreEvent(&player, 3);
    m_manager->scoreEvent(&player, 3);
    EXPECT_EQ(player.round[Score], INT32_MAX);
    EXPECT_EQ(m_manager->getTeamScore(2).score, INT32_MAX);
    EXPECT_EQ(m_manager->getTeamScore(2).kills, 3);
}

TEST_F(ScoreManagerTest, WinnerRoundsWonAndReset)
{
    m_game.status = GameStatus::Playing;
    EXPECT_EQ(m_manager->getVictoryType(), 4);
    m_manager->setWinner(1);
    EXPECT_EQ(m_manager->getWinner(), 1);
    EXPECT_EQ(m_manager->getTeamScore(1).roundsWon, 1);
    // Winner 0 is accepted and stored but gives neither team a round, so the sum stays at the 1
    // from the call before.
    m_manager->setWinner(0);
    EXPECT_EQ(m_manager->getWinner(), 0);
    EXPECT_EQ(m_manager->getTeamScore(1).roundsWon + m_manager->getTeamScore(2).roundsWon, 1);
    m_game.status = GameStatus::EndGame;
    // Once the round is over the call has no effect at all: the winner stays 0 and team 2 gets no
    // round.
    m_manager->setWinner(2);
    EXPECT_EQ(m_manager->getWinner(), 0) << "the round is over";
    EXPECT_EQ(m_manager->getTeamScore(2).roundsWon, 0);

    m_game.status = GameStatus::Playing;
    vhtest::FakeGamePlayer player(1, "p", 1);
    // Gives team 1 a capture and its 20 points. With the tickets and the victory type set next,
    // the zeros after reset come from clearing and not from values that were never set.
    m_manager->scoreEvent(&player, 0);
    m_manager->getTeamScoreRecord(1)->setTickets(40);
    m_manager->setVictoryType(3);
    m_manager->setKill(9);
    m_manager->reset();
    const TeamScore team1 = m_manager->getTeamScore(1);
    EXPECT_EQ(team1.captures, 0);
    EXPECT_EQ(team1.score, 0);
    EXPECT_EQ(team1.tickets, 0);
    EXPECT_EQ(team1.roundsWon, 1) << "rounds won survive the round";
    EXPECT_EQ(m_manager->getVictoryType(), 4);
    EXPECT_EQ(m_manager->getKill(), 9) << "points survive the round";
    EXPECT_EQ(player.round[Captures], 1) << "the players' records are the game's to reset";

    // The two lookups treat a team that does not exist differently: the pointer version returns
    // null, while the value version returns a score of zero.
    EXPECT_EQ(m_manager->getTeamScoreRecord(0), nullptr);
    EXPECT_EQ(m_manager->getTeamScore(7).score, 0);
}

// Reads the block back bit by bit, least significant bit of each byte first.
class BitReader {
public:
    // Decodes the block without BitStream, so an error that its writing and reading share cannot
    // cancel itself out. The size is given in bits, as the last byte may be partly used.
    BitReader(const unsigned char* data, unsigned bits) : m_data(data), m_bits(bits) {}
    std::uint32_t bits(unsigned n)
    {
        std::uint32_t v = 0;
        for (unsigned i = 0; i < n; ++i, ++m_pos) {
            EXPECT_LT(m_pos, m_bits) << "read past the block";
            // The bit read first becomes the lowest bit of the result. Position 10, for example,
            // is bit 2 of byte 1.
            v |= ((static_cast<std::uint32_t>(m_data[m_pos / 8]) >> (m_pos % 8)) & 1u) << i;
        }
        return v;
    }
    // One sign bit, 1 for negative, then the magnitude.
    int signedField(unsigned n)
    {
        // The sign has to be read in a statement of its own before the magnitude, since every read
        // moves the position. A field of 18 bits leaves 17 for the magnitude, so it spans -131071
        // to 131071; one of 3 bits spans -3 to 3.
        const bool negative = bits(1) != 0;
        const auto magnitude = static_cast<int>(bits(n - 1));
        return negative ? -magnitude : magnitude;
    }
    // Zero after the last field shows that the block carries nothing beyond the fields named in
    // its mask.
    unsigned left() const { return m_bits - m_pos; }

private:
    const unsigned char* m_data;
    unsigned m_bits;
    unsigned m_pos = 0;
};

TEST_F(ScoreManagerTest, AFreshManagerSendsOnlyTheVictoryTypeWhichArrivesAsZero)
{
    ASSERT_TRUE(m_manager->init(nullptr));
    unsigned mask = 0;
    m_manager->updateStateMask(&mask);
    // Every other field of a fresh manager is still zero and counts as unchanged. The victory type
    // starts at 4, so its bit, 23, is the one that is set.
    EXPECT_EQ(mask, 1u << 23);
    BitStream stream(64);
    ASSERT_TRUE(m_manager->getNetUpdate(stream, nullptr, mask, 0, false));
    BitReader reader(stream.getBuffer(), stream.getBitSize());
    EXPECT_EQ(reader.bits(24), 1u << 23);
    // 4 is 100 in binary, and two bits of magnitude keep just the 00, so the receiver gets 0. The
    // block has 24 bits of mask and 3 of value.
    EXPECT_EQ(reader.signedField(3), 0) << "victory type 4 travels as its low two bits";
    EXPECT_EQ(reader.left(), 0u);

    BitStream empty(64);
    ASSERT_TRUE(m_manager->getNetUpdate(empty, nullptr, 0, 0, false));
    EXPECT_EQ(empty.getBitSize(), 24u) << "an empty mask is still written";
    EXPECT_EQ(BitReader(empty.getBuffer(), 24).bits(24), 0u);
}

TEST_F(ScoreManagerTest, TheBlockCarriesTheChangedFieldsClampedToEighteenBitsAndReadsBack)
{
    m_game.status = GameStatus::Playing;
    ASSERT_TRUE(m_manager->init(nullptr));
    unsigned mask = 0;
    // Takes in the change that a fresh manager starts with, so the mask asked for later reflects
    // what this test sets. The variable is cleared afterwards for the same reason.
    m_manager->updateStateMask(&mask);
    mask = 0;

    TeamScore* team1 = m_manager->getTeamScoreRecord(1);
    TeamScore* team2 = m_manager->getTeamScoreRecord(2);
    // 200000 and the -300000 below lie outside the 17 bits of magnitude and test the clamping at
    // both ends, while 131071 is the largest value that passes unchanged.
    team1->kills = 200000;        // word 2, bit 1
    team1->score = -5;            // word 9, bit 8
    team1->setTickets(131071);    // word 10, bit 9
    team2->deaths = -300000;      // word 12, bit 11
    team2->setTickets(7);         // word 21, bit 20
    // One call sets two bits, because it stores the winner and also raises team 2's rounds won
    // from 0 to 1.
    m_manager->setWinner(2);      // rounds won word 22, bit 21, and bit 22
    m_manager->setVictoryType(3); // bit 23
    m_manager->updateStateMask(&mask);
    const std::uint32_t expectedMask = 1u << 1 | 1u << 8 | 1u << 9 | 1u << 11 | 1u << 20 | 1u << 21 | 1u << 22 |
                                       1u << 23;
    ASSERT_EQ(mask, expectedMask);

    BitStream stream(64);
    ASSERT_TRUE(m_manager->getNetUpdate(stream, nullptr, mask, 0, false));
    BitReader reader(stream.getBuffer(), stream.getBitSize());
    EXPECT_EQ(reader.bits(24), expectedMask);
    // Fields follow the mask from its lowest bit upwards, here bits 1, 8, 9, 11, 20 and 21 with 18
    // bits each, then the winner and the victory type with 3 each. With the mask that makes 24 +
    // 108 + 6 = 138 bits.
    const int counters[] = {131071, -5, 131071, -131071, 7, 1};
    for (int value : counters)
        EXPECT_EQ(reader.signedField(18), value);
    EXPECT_EQ(reader.signedField(3), 2);
    EXPECT_EQ(reader.signedField(3), 3);
    EXPECT_EQ(reader.left(), 0u);

    ScoreManager client;
    // The stream that was just written is switched to reading, so the client decodes exactly the
    // bits checked above.
    stream.setMode(kelv::sarn::io::BSRead);
    ASSERT_TRUE(client.setNetUpdate(stream, 0.0f, false, nullptr, false));
    const TeamScore got1 = client.getTeamScore(1);
    const TeamScore got2 = client.getTeamScore(2);
    // The receiver ends up with the clamped values, so a count beyond 131071 differs from the
    // sender's.
    EXPECT_EQ(got1.kills, 131071);
    EXPECT_EQ(got1.score, -5);
    EXPECT_EQ(got1.tickets, 131071);
    EXPECT_EQ(got2.deaths, -131071);
    EXPECT_EQ(got2.tickets, 7);
    EXPECT_EQ(got2.roundsWon, 1);
    EXPECT_EQ(client.getWinner(), 2);
    EXPECT_EQ(client.getVictoryType(), 3);

    // Nothing changed: the next mask stays empty.
    unsigned again = 0;
    // updateStateMask compares with the values seen at its previous call, so every call uses up
    // the changes it reports. A mask that is fetched but not sent would not be offered again by
    // the next call.
    m_manager->updateStateMask(&again);
    EXPECT_EQ(again, 0u);
}

TEST_F(ScoreManagerTest, AWriteThatDoesNotFitAndACutBlockChangeNothing)
{
    m_game.status = GameStatus::Playing;
    ASSERT_TRUE(m_manager->init(nullptr));
    m_manager->getTeamScoreRecord(1)->setTickets(50);
    m_manager->getTeamScoreRecord(2)->setTickets(60);
    unsigned mask = 0;
    // Sets the bits of both ticket fields and of the victory type, which makes a block of 24 + 18
    // + 18 + 3 = 63 bits, or 8 bytes.
    m_manager->updateStateMask(&mask);

    // Four bytes hold the mask but not the first field after it. The size must be checked before
    // the mask is written, or the stream would be left with half a block.
    BitStream small(4);
    EXPECT_FALSE(m_manager->getNetUpdate(small, nullptr, mask, 0, false));
    EXPECT_EQ(small.getBitSize(), 0u) << "refused before writing";

    BitStream stream(64);
    ASSERT_TRUE(m_manager->getNetUpdate(stream, nullptr, mask, 0, false));
    const unsigned full = stream.getByteSize();
    // Tries every length from 0 to 7 bytes. With 6 bytes the mask and team 1's tickets arrive
    // whole and team 2's are cut, yet team 1 must stay at 0, so values may be applied only after
    // the whole block has been read.
    for (unsigned bytes = 0; bytes < full; ++bytes) {
        BitStream cut(64);
        cut.set(stream.getBuffer(), bytes);
        cut.setMode(kelv::sarn::io::BSRead);
        ScoreManager client;
        // A starting value of 3 tells untouched tickets apart from tickets overwritten with 0.
        client.getTeamScoreRecord(2)->setTickets(3);
        EXPECT_FALSE(client.setNetUpdate(cut, 0.0f, false, nullptr, false)) << bytes << " bytes";
        EXPECT_EQ(client.getTeamScore(1).tickets, 0) << bytes << " bytes";
        EXPECT_EQ(client.getTeamScore(2).tickets, 3) << bytes << " bytes";
        // setNetUpdate reports the failure through its result and leaves the stream without an
        // error flag.
        EXPECT_FALSE(cut.hasError()) << "the error is cleared";
    }
}

TEST_F(ScoreManagerTest, PointsCommandsReadAndSetTheManagerInstalled)
{
    using namespace kelv::sarn;
    ConsoleObjects commands;
    commands.registerConsoleObjects(rules::scoreModuleCommands());
    io::OldConsole console{true, commands};
    auto run = [&](const std::string& line) {
        std::string result;
        console.handleCommand(line, result, static_cast<AccessType>(endUserAccess | fullAccess));
        return result;
    };
    EXPECT_EQ(run("ScoreManager.kill"), "Unknown object or method!") << "no manager";
    // The commands act on the global pointer. It is cleared at the end of the test, before the
    // fixture releases the manager.
    world::scoreManager = m_manager;
    // The rows run in order on one manager. Arguments that are not whole numbers, such as 4x or
    // word, get an empty answer and change nothing, which the reads after them confirm: kill stays
    // 3, then 4. Names are matched without regard to case.
    struct LineAnswer {
        const char* line;
        const char* answer;
    } rows[] = {
        {"ScoreManager.death", "-1"},     {"ScoreManager.kill", "3"},         {"ScoreManager.TK", "-3"},
        {"ScoreManager.attack", "5"},     {"ScoreManager.defence", "5"},      {"ScoreManager.capture", "20"},
        {"ScoreManager.Objective", "5"},  {"ScoreManager.ObjectiveTK", "-15"}, {"scoremanager.tk -7", ""},
        {"ScoreManager.TK", "-7"},        {"ScoreManager.kill 4x", ""},       {"ScoreManager.kill", "3"},
        {"ScoreManager.kill 4", ""},      {"ScoreManager.kill word", ""},     {"ScoreManager.kill", "4"},
        {"ScoreManager.kill 1 2", "Properties only takes one argument!"},
        {"ScoreManager.death -2", ""},    {"ScoreManager.capture 0", ""},     {"ScoreManager.attack 1", ""},
        {"ScoreManager.defence 2", ""},   {"ScoreManager.Objective 6", ""},   {"ScoreManager.ObjectiveTK -1", ""},
    };
    for (const LineAnswer& row : rows)
        EXPECT_EQ(run(row.line), row.answer) << row.line;
    // The getters confirm that each command reached its own field. The eight values all differ, so
    // two commands that were swapped would show.
    EXPECT_EQ(m_manager->getTK(), -7);
    EXPECT_EQ(m_manager->getKill(), 4);
    EXPECT_EQ(m_manager->getDeath(), -2);
    EXPECT_EQ(m_manager->getCapture(), 0);
    EXPECT_EQ(m_manager->getAttack(), 1);
    EXPECT_EQ(m_manager->getDefence(), 2);
    EXPECT_EQ(m_manager->getObjective(), 6);
    EXPECT_EQ(m_manager->getObjectiveTK(), -1);
    world::scoreManager = nullptr;
}

TEST(RuleModules, TheStartUpMakesBothManagersByClassIdThroughTheModules)
{
    using namespace kelv::sarn;
    ClassManager registry;
    auto* scoreModule = new rules::ScoreSystemModule;
    auto* materialModule = new rules::VHMaterialSystemModule;
    ASSERT_TRUE(registry.registerModule(scoreModule));
    ASSERT_TRUE(registry.registerModule(materialModule));

    // Makes the manager through the registry by its class id and also installs it in the global
    // pointer, which is why the return value and the global are compared.
    world::IScoreManager* scores = rules::setScoreManager(rules::CID_ScoreManager, registry);
    ASSERT_NE(scores, nullptr);
    EXPECT_EQ(world::scoreManager, scores);
    EXPECT_EQ(scores->queryInterface(rules::IID_IScoreManager), scores);
    EXPECT_NE(scores->queryInterface(io::IID_INetworkable), nullptr);
    EXPECT_EQ(scores->queryInterface(rules::IID_IMaterialManager), nullptr);
    rules::IMaterialManager* materials = rules::setMaterialManager(rules::CID_MaterialManager, registry);
    ASSERT_NE(materials, nullptr);
    EXPECT_EQ(rules::materialManager, materials);

    // Another class id leaves none.
    EXPECT_EQ(rules::setScoreManager(rules::CID_MaterialManager, registry), nullptr);
    EXPECT_EQ(world::scoreManager, nullptr);
    EXPECT_EQ(rules::setMaterialManager(0, registry), nullptr);
    EXPECT_EQ(rules::materialManager, nullptr);
    // The registry lets go of its modules first, and then the test gives back its own references
    // from new.
    registry.releaseModules();
    scoreModule->release();
    materialModule->release();
}

TEST(RuleModules, TheScoreManagerComesFromTheNetworkablesPoolWhenItsBlocksHoldItAndGoesBackThere)
{
    using namespace kelv::sarn;
    using io::NetworkableMemory;
    auto* module = new rules::ScoreSystemModule;
    std::vector<ClassRegInfo> classes;
    module->getClassList(classes);
    ASSERT_EQ(classes.size(), 1u);
    // The create function is called directly, without a registry, so the test controls the
    // interface id and the second argument.
    const ClassCreateFunc create = classes[0].create;
    EXPECT_EQ(create(rules::IID_IScoreManager, module), nullptr); // no aggregation

    // The pool and its block size are static and shared by the whole program, so they are saved
    // here and put back at the end of each pass.
    const std::uint32_t savedBlockSize = NetworkableMemory::blockSize;
    IMemoryPool* const savedPool = NetworkableMemory::pool;
    constexpr auto c_size = static_cast<std::uint32_t>(sizeof(ScoreManager));
    // Only a block larger than the manager holds it.
    for (const std::uint32_t blockSize : {c_size + 1, c_size}) {
        SCOPED_TRACE(blockSize);
        const bool fromPool = blockSize > c_size;
        auto* pool = new MemoryPool;
        ASSERT_TRUE(pool->init(static_cast<int>(blockSize), static_cast<int>(blockSize) * 4, false));
        NetworkableMemory::pool = pool;
        NetworkableMemory::blockSize = blockSize;
        // Taking a block and giving it back reveals the address that the pool will hand out next,
        // which is where the manager should appear.
        void* const first = pool->alloc(c_size);
        pool->free(first);
        // A block given back is the next one the pool hands out.
        const auto firstIsFree = [&] {
            // Gives the block back at once, so the check leaves the pool as it found it and can be
            // repeated.
            void* next = pool->alloc(c_size);
            pool->free(next);
            return next == first;
        };

        IBase* made = create(rules::IID_IScoreManager, nullptr);
        ASSERT_NE(made, nullptr);
        // dynamic_cast to void* gives the start of the whole object. The IBase pointer may lie
        // further inside it and would not match the address of the block.
        EXPECT_EQ(dynamic_cast<void*>(made) == first, fromPool);
        EXPECT_EQ(pool->owns(dynamic_cast<void*>(made)), fromPool);
        made->release();
        // In the first pass this shows that release returned the block to the pool; in the second,
        // that the block was never taken.
        EXPECT_TRUE(firstIsFree());

        // An interface it does not answer: nothing, and the memory back.
        EXPECT_EQ(create(rules::IID_IMaterialManager, nullptr), nullptr);
        EXPECT_TRUE(firstIsFree());

        // The old pool is put back before the test's own is released, so the static pointer does
        // not refer to a pool that is gone.
        NetworkableMemory::pool = savedPool;
        NetworkableMemory::blockSize = savedBlockSize;
        pool->release();
    }
    module->release();
}

// Compares each module's command table with its stored rows, so a change to a command that the
// description shows needs the matching golden file changed with it.
TEST(RuleCommandRows, MatchTheTables)
{
    EXPECT_EQ(vhtest::describeCommands(rules::scoreModuleCommands()), vhtest::goldenRows("rules/score_commands.golden"));
    EXPECT_EQ(vhtest::describeCommands(rules::materialModuleCommands()),
              vhtest::goldenRows("rules/material_commands.golden"));
}

} // namespace
