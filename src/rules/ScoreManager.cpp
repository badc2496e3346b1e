/*
 * Counts score events for players and teams and carries the team scores and the round result to
 * clients. On the sending side updateStateMask must run before getNetUpdate: it copies the live
 * state into the next ring slot and marks the words that differ from the slot before, and
 * getNetUpdate writes the marked words from that slot. On the receiving side setNetUpdate starts
 * from a copy of the previous slot, overlays the received words and lets applySnapshot move just
 * those into the live state.
 */
#include "rules/ScoreManager.h"

#include <algorithm>
#include <bit>
#include <string>

#include "base/Debug.h"
#include "base/Saturate.h"
#include "net/BitStream.h"
#include "net/SnapshotRing.h"
#include "rules/IScoredPlayer.h"
#include "world/IGame.h"
#include "world/IPlayer.h"
#include "world/player/IPlayerStanding.h"

namespace kelv::vh::rules {

using sarn::world::TeamScore;

namespace {

constexpr int c_noCounter = -1;
constexpr std::int32_t c_counterLimit = (1 << (ScoreManager::c_counterBits - 1)) - 1;
constexpr std::uint32_t c_maskAll = (1u << ScoreManager::c_maskBits) - 1u;
// Word 0 of a snapshot holds the two result bytes; words 1 to 11 are team 1 and 12 to 22 team 2.
// Mask bit n stands for word n + 1 up to bit 21, so the results take the two bits after that.
constexpr unsigned c_winnerBit = 22;
constexpr unsigned c_victoryBit = 23;
constexpr int c_teamWords = 11;
constexpr int c_ticketsWord = 9;
constexpr int c_roundsWonWord = 10;

// The counter of the record each event raises, by event number.
constexpr int c_eventCounter[] = {2, 6, 3, 1, 0, 0, 7, c_noCounter, 4, 5};

// Events that come while a round is over or a map change is announced are lost.
bool roundIsOver()
{
    const auto* g = game ? static_cast<const IGame*>(game->queryInterface(IID_IGame)) : nullptr;
    const GameStatus status = g ? g->getGameStatus() : GameStatus::None;
    return status == GameStatus::EndGame || status == GameStatus::Restart;
}

std::uint8_t lowByte(std::int32_t word, int shift)
{
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(word) >> shift);
}

} // namespace

TeamScore ScoreManager::getTeamScore(unsigned team) const
{
    if (team == 1 || team == 2)
        return m_teams[team - 1];
    sarn::Debug(sarn::c_DTWarning) << "ZKT: Incorrect team number " << team;
    return {};
}

TeamScore* ScoreManager::getTeamScoreRecord(unsigned team)
{
    return team == 1 || team == 2 ? &m_teams[team - 1] : nullptr;
}

void ScoreManager::scoreEvent(sarn::world::IPlayer* player, int kind)
{
    // A kind without a counter must stop here, since -1 as an index would reach far outside the
    // records.
    if (player == nullptr || kind < 0 || kind > SMObjectiveTeamKill || kind == SMSpawned || roundIsOver())
        return;
    const auto* standing =
        static_cast<const sarn::world::IPlayerStanding*>(player->queryInterface(sarn::world::IID_IPlayerStanding));
    const int team = standing ? standing->getTeam() : 0;
    if (team != 1 && team != 2)
        return;
    // Indexed by kind like c_eventCounter: kind 3 adds m_killPoints and raises counter 1, the
    // kills. Kinds 4 and 5 both count as deaths.
    const int points[] = {m_capturePoints, m_attackPoints, m_defencePoints, m_killPoints,  m_deathPoints,
                          m_deathPoints,   m_teamKillPoints, 0,             m_objectivePoints, m_objectiveTeamKillPoints};
    const int counter = c_eventCounter[kind];
    // The player's records and TeamScore::counter share one order, so the same index serves both.
    const auto slot = static_cast<std::size_t>(counter);
    constexpr std::size_t score = TeamScore::c_counterCount - 1;
    if (auto* scored = static_cast<IScoredPlayer*>(player->queryInterface(IID_IScoredPlayer))) {
        for (ScoreRecord* record : {&scored->getRoundRecord(), &scored->getTotalRecord()}) {
            (*record)[slot] = sarn::saturatingAdd((*record)[slot], 1);
            (*record)[score] = sarn::saturatingAdd((*record)[score], points[kind]);
        }
    }
    TeamScore& teamScore = m_teams[static_cast<std::size_t>(team - 1)];
    teamScore.counter(counter) = sarn::saturatingAdd(teamScore.counter(counter), 1);
    teamScore.score = sarn::saturatingAdd(teamScore.score, points[kind]);
}

// A winner must be set before the game status turns to EndGame, or it is dropped. Each accepted
// call with team 1 or 2 adds a won round, so a repeated call counts twice; a draw adds none.
void ScoreManager::setWinner(std::uint8_t team)
{
    if (roundIsOver())
        return;
    m_winner = team;
    if (team == 1 || team == 2)
        m_teams[team - 1].roundsWon = sarn::saturatingAdd(m_teams[team - 1].roundsWon, 1);
}

// roundsWon stays, as it counts across rounds. The counter loop also clears the score, which is
// index 8.
void ScoreManager::reset()
{
    for (TeamScore& team : m_teams) {
        for (int i = 0; i < TeamScore::c_counterCount; ++i)
            team.counter(i) = 0;
        team.setTickets(0);
    }
    m_winner = 0;
    m_victoryType = 4;
}

bool ScoreManager::init(void*)
{
    m_ring = {};
    m_current = m_oldest = m_count = 0;
    // Makes the next received update start the ring anew, whatever its own reset flag says.
    m_resetPending = true;
    return true;
}

ScoreManager::Snapshot ScoreManager::liveSnapshot() const
{
    Snapshot s{};
    // Winner 2 with victory type 3 packs to 2 + 3 * 256 = 770.
    s[0] = static_cast<std::int32_t>(m_winner | m_victoryType << 8);
    for (int t = 0; t < 2; ++t) {
        const TeamScore& team = m_teams[static_cast<unsigned>(t)];
        std::int32_t* words = s.data() + 1 + t * c_teamWords;
        for (int i = 0; i < TeamScore::c_counterCount; ++i)
            words[i] = team.counter(i);
        words[c_ticketsWord] = team.tickets;
        words[c_roundsWonWord] = team.roundsWon;
    }
    return s;
}

// Bits already set in the mask are kept. A change of team 2's tickets shows in word 1 + 11 + 9 =
// 21 and so sets bit 20.
void ScoreManager::updateStateMask(unsigned int* mask)
{
    const Snapshot& previous = m_ring[m_current];
    m_current = (m_current + 1) % c_ringSize;
    Snapshot& now = m_ring[m_current];
    now = liveSnapshot();
    std::uint32_t changed = 0;
    for (int word = 1; word < c_snapshotWords; ++word)
        if (now[static_cast<unsigned>(word)] != previous[static_cast<unsigned>(word)])
            changed |= 1u << (word - 1);
    if (lowByte(now[0], 0) != lowByte(previous[0], 0))
        changed |= 1u << c_winnerBit;
    if (lowByte(now[0], 8) != lowByte(previous[0], 8))
        changed |= 1u << c_victoryBit;
    *mask |= changed;
}

bool ScoreManager::getNetUpdate(sarn::io::BitStream& stream, sarn::io::BaseLineData*, unsigned int mask, int, bool)
{
    mask &= c_maskAll;
    // Refuses before anything is written, so a nearly full stream gets no partial update. Each
    // marked entry is reckoned at 16 bits: three of them need 48 beyond the mask.
    if (mask != 0 &&
        c_maskBits + 16u * static_cast<unsigned>(std::popcount(mask)) > stream.getAvailableBits())
        return false;
    const Snapshot& s = m_ring[m_current];
    stream.writeUnsigned(mask, c_maskBits);
    for (unsigned bit = 0; bit < c_maskBits; ++bit) {
        if (!(mask & 1u << bit))
            continue;
        if (bit < c_winnerBit) {
            // Counters beyond the field's reach travel as its largest value.
            stream.writeSigned(std::clamp(s[bit + 1], -c_counterLimit, c_counterLimit), c_counterBits);
        } else {
            // A byte travels as its low two bits of magnitude.
            const std::uint8_t value = lowByte(s[0], bit == c_winnerBit ? 0 : 8);
            // The victory type 4 that reset sets therefore travels as 0.
            stream.writeSigned(value & 3, c_resultBits);
        }
    }
    if (stream.hasError()) {
        stream.clearError();
        return false;
    }
    return true;
}

ScoreManager::Snapshot& ScoreManager::pushReceived(bool reset)
{
    const std::uint32_t previous =
        sarn::io::advanceSnapshotRing<std::uint32_t>(m_current, m_oldest, m_count, c_ringSize, reset);
    // Words missing from the update carry over from the previous slot. c_ringSize as the answer
    // means there is none to copy.
    if (previous != c_ringSize)
        m_ring[m_current] = m_ring[previous];
    return m_ring[m_current];
}

bool ScoreManager::setNetUpdate(sarn::io::BitStream& stream, float, bool reset, sarn::io::BaseLineData*, bool)
{
    if (m_resetPending) {
        m_resetPending = false;
        reset = true;
    }
    Snapshot& s = pushReceived(reset);
    const std::uint32_t mask = stream.readUnsigned(c_maskBits);
    if (stream.hasError()) {
        sarn::Debug(sarn::c_DTWarning) << "Failed to read mask";
        stream.clearError();
        return false;
    }
    for (unsigned bit = 0; bit < c_maskBits; ++bit) {
        if (!(mask & 1u << bit))
            continue;
        if (bit < c_winnerBit) {
            s[bit + 1] = stream.readSigned(c_counterBits);
        } else {
            const int shift = bit == c_winnerBit ? 0 : 8;
            const auto value = static_cast<std::uint32_t>(static_cast<std::uint8_t>(stream.readSigned(c_resultBits)));
            // Replaces one byte and keeps the other: 0x0302 with a received winner of 1 becomes
            // 0x0301.
            s[0] = static_cast<std::int32_t>((static_cast<std::uint32_t>(s[0]) & ~(0xFFu << shift)) | value << shift);
        }
    }
    if (stream.hasError()) {
        // A cut update changes nothing of the live state.
        sarn::Debug(sarn::c_DTWarning) << "read error";
        stream.clearError();
        return false;
    }
    applySnapshot(s, mask);
    return true;
}

// Unmarked fields keep their live values, so a slot that had no predecessor to copy cannot spill
// old words into the scores.
void ScoreManager::applySnapshot(const Snapshot& s, std::uint32_t mask)
{
    for (int t = 0; t < 2; ++t) {
        TeamScore& team = m_teams[static_cast<unsigned>(t)];
        const int first = t * c_teamWords;
        auto has = [&](int word) { return (mask & 1u << (first + word)) != 0; };
        const std::int32_t* words = s.data() + 1 + first;
        for (int i = 0; i < TeamScore::c_counterCount; ++i)
            if (has(i))
                team.counter(i) = words[i];
        if (has(c_ticketsWord))
            team.setTickets(words[c_ticketsWord]);
        if (has(c_roundsWonWord))
            team.roundsWon = words[c_roundsWonWord];
    }
    if (mask & 1u << c_winnerBit)
        m_winner = lowByte(s[0], 0);
    if (mask & 1u << c_victoryBit)
        m_victoryType = lowByte(s[0], 8);
}

sarn::world::IScoreManager* setScoreManager(sarn::u32 classId, sarn::ClassManager& registry)
{
    using sarn::world::scoreManager;
    if (scoreManager)
        scoreManager->release();
    // The pointer is null while the new instance is being made and stays null when that fails.
    scoreManager = nullptr;
    if (sarn::IBase* made = registry.createInstance(classId, IID_IScoreManager, nullptr))
        scoreManager = static_cast<sarn::world::IScoreManager*>(made);
    return scoreManager;
}

} // namespace kelv::vh::rules
