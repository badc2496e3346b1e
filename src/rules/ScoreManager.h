#pragma once
// The one score manager: it counts each score event for the player and its
// team, keeps the teams' tickets, rounds won, the winner and the victory type,
// and replicates the team values as one networkable whose update carries a
// 24-bit change mask and only the fields it names.
#include <array>
#include <cstddef>
#include <cstdint>

#include "base/ClassManager.h"
#include "base/Component.h"
#include "net/INetworkable.h"
#include "net/NetIds.h"
#include "net/NetworkableMemory.h"
#include "rules/IScoreManager.h"
#include "rules/RuleIds.h"

namespace kelv::vh::rules {

// The score events as the game reports them.
enum ScoreMsg : int {
    SMCapture = 0,
    SMAttack = 1,
    SMDefence = 2,
    SMKill = 3,
    SMDeath = 4,
    SMDeathNoMsg = 5,
    SMTeamKill = 6,
    SMSpawned = 7,
    SMObjective = 8,
    SMObjectiveTeamKill = 9,
};

class ScoreManager
    : public sarn::Component<sarn::Bases<sarn::world::IScoreManager, sarn::io::INetworkable>,
                             sarn::Answers<sarn::Itf<sarn::world::IScoreManager, IID_IScoreManager>,
                                           sarn::Itf<sarn::io::INetworkable, sarn::io::IID_INetworkable>>> {
public:
    using TeamScore = sarn::world::TeamScore;

    // One replicated state: word 0 holds the winner in its low byte and the
    // victory type in the next; words 1 to 11 team 1's counters, tickets and
    // rounds won; words 12 to 22 team 2's.
    static constexpr int c_snapshotWords = 23;
    static constexpr unsigned c_ringSize = 16;
    static constexpr unsigned c_maskBits = 24;
    static constexpr unsigned c_counterBits = 18;
    static constexpr unsigned c_resultBits = 3;
    using Snapshot = std::array<std::int32_t, c_snapshotWords>;

    ScoreManager() = default;

    // As every networkable: from the networkables' pool when its blocks hold
    // the manager, else from the engine heap; given back to where it came from.
    static void* operator new(std::size_t size) { return sarn::io::NetworkableMemory::alloc(size); }
    static void operator delete(void* p) { sarn::io::NetworkableMemory::free(p); }

    // IScoreManager
    std::uint8_t getWinner() const override { return m_winner; }
    std::uint8_t getVictoryType() const override { return m_victoryType; }
    // Another team than 1 or 2 is a Warning and answers an empty record.
    TeamScore getTeamScore(unsigned team) const override;
    TeamScore* getTeamScoreRecord(unsigned team) override;
    void scoreEvent(sarn::world::IPlayer* player, int kind) override;
    // Ignored while the round is over or a change of map is announced.
    void setWinner(std::uint8_t team) override;
    void setVictoryType(std::uint8_t type) override { m_victoryType = type; }
    void reset() override;

    // Points of each kind of event.
    int getDeath() const { return m_deathPoints; }
    void setDeath(int points) { m_deathPoints = points; }
    int getKill() const { return m_killPoints; }
    void setKill(int points) { m_killPoints = points; }
    int getCapture() const { return m_capturePoints; }
    void setCapture(int points) { m_capturePoints = points; }
    int getTK() const { return m_teamKillPoints; }
    void setTK(int points) { m_teamKillPoints = points; }
    int getAttack() const { return m_attackPoints; }
    void setAttack(int points) { m_attackPoints = points; }
    int getDefence() const { return m_defencePoints; }
    void setDefence(int points) { m_defencePoints = points; }
    int getObjective() const { return m_objectivePoints; }
    void setObjective(int points) { m_objectivePoints = points; }
    int getObjectiveTK() const { return m_objectiveTeamKillPoints; }
    void setObjectiveTK(int points) { m_objectiveTeamKillPoints = points; }

    // INetworkable
    bool init(void* owner) override;
    unsigned int getGhostStateMask() const override { return 0xFFFFFFFFu; }
    void updateStateMask(unsigned int* mask) override;
    // One a game: its walk has nothing to overlap.
    void prefetchStateMask() const override {}
    bool getNetUpdate(sarn::io::BitStream& stream, sarn::io::BaseLineData* baseline, unsigned int mask, int precision,
                      bool fullPrecision) override;
    bool setNetUpdate(sarn::io::BitStream& stream, float time, bool reset, sarn::io::BaseLineData* baseline,
                      bool fullPrecision) override;
    bool getBaseLine(sarn::io::BaseLineData&) override { return true; }
    unsigned int getMinimumBitSize() const override { return 40; }
    std::uint16_t getNetworkableId() const override { return m_networkableId; }
    void setNetworkableId(std::uint16_t id) override { m_networkableId = id; }
    const sarn::io::INetworkableInfo* getNetworkableInfo() const override { return m_info; }
    void setNetworkableInfo(sarn::io::INetworkableInfo* info) override { m_info = info; }
    float getBasePriority() const override { return m_priority; }
    void setBasePriority(float priority) override { m_priority = priority; }
    bool getTellsChanges() const override { return false; }
    void ownerChanged() override {}

    // The ring's newest state, as the last update wrote or read it.
    const Snapshot& getCurrentSnapshot() const { return m_ring[m_current]; }

private:
    Snapshot liveSnapshot() const;
    void applySnapshot(const Snapshot& snapshot, std::uint32_t mask);
    // The ring's next state, a copy of the newest; a reset starts it afresh.
    Snapshot& pushReceived(bool reset);

    int m_deathPoints = -1;
    int m_killPoints = 3;
    int m_teamKillPoints = -3;
    int m_capturePoints = 20;
    int m_attackPoints = 5;
    int m_defencePoints = 5;
    int m_objectivePoints = 5;
    int m_objectiveTeamKillPoints = -15;
    std::uint8_t m_winner = 0;
    std::uint8_t m_victoryType = 4;
    std::array<TeamScore, 2> m_teams{};

    std::array<Snapshot, c_ringSize> m_ring{};
    std::uint32_t m_current = 0;
    std::uint32_t m_oldest = 0;
    std::uint32_t m_count = 0;
    bool m_resetPending = true;

    std::uint16_t m_networkableId = 0;
    sarn::io::INetworkableInfo* m_info = nullptr; // borrowed
    float m_priority = 1.0f;
};

// Replaces the manager in scoreManager with a new instance of the class (null
// when it cannot be made) and answers it.
sarn::world::IScoreManager* setScoreManager(sarn::u32 classId, sarn::ClassManager& registry = sarn::classManager);

} // namespace kelv::vh::rules
