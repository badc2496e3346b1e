#pragma once
// The player's replicated state: a ring of 16 snapshots of its statistics,
// flags, ping, spawn and camera state. The sender compares each frame's
// snapshot with the previous one and marks what changed in a 24-bit mask;
// an update carries the marked fields, each in the bits its range needs, and
// the receiver keeps its own ring of what it was sent.
#include <array>
#include <cstdint>

#include "base/Prefetch.h"

namespace kelv::sarn::io {
class BitStream;
}

namespace kelv::vh {

class VHPlayer;

class PlayerReplication {
public:
    static constexpr int c_records = 16;
    static constexpr unsigned c_minimumBitSize = 48;
    // The mask bits of the fields; bits 0 and 17 carry none.
    enum Bit : unsigned {
        BSpawnGroup = 1, BHasFlag = 2, BDeaths = 3, BScore = 11, BCallForMedic = 12, BSecondsToSpawn = 13,
        BFireDown = 14, BAltFireDown = 15, BPing = 16, BCamera = 18, BOutsideCombatArea = 19, BMedal = 20,
        BKit = 23
    };

    struct Record {
        float time = 0.0f;
        // Deaths, kills, captures, defences, objectives, objective team kills,
        // attacks, team kills, score.
        std::array<std::int32_t, 9> stats{};
        std::array<std::int32_t, 3> medals{};
        std::int32_t viewMode = 0;
        std::int32_t spawnGroup = 0;
        std::int32_t secondsToSpawn = 0;
        std::uint8_t hasFlag = 0;
        std::uint8_t callForMedic = 0;
        std::uint8_t fireDown = 0;
        std::uint8_t altFireDown = 0;
        std::uint16_t ping = 0;
        std::uint8_t outsideCombatArea = 0;
        std::uint8_t kit = 0;
        std::uint8_t outsideHudOffset = 0;
    };

    // Fills the current record from the player.
    void init(VHPlayer& player);
    // Advances the ring and ORs in the bit of every field that changed.
    void updateStateMask(VHPlayer& player, unsigned int* mask);
    // Starts fetching the records the next updateStateMask reads and writes.
    void prefetch() const
    {
        sarn::prefetchForWrite(m_records[static_cast<std::size_t>((m_current + 1) % c_records)]);
        sarn::prefetchForRead(current());
    }
    // Writes the masked fields of the newest record; false (error cleared)
    // when the stream has no room.
    bool getNetUpdate(sarn::io::BitStream& stream, unsigned int mask, bool connected);
    // Reads an update into a new record and applies it to the player.
    void setNetUpdate(sarn::io::BitStream& stream, float time, bool reset, VHPlayer& player);

    const Record& current() const { return m_records[static_cast<std::size_t>(m_current)]; }
    int getCount() const { return m_count; }
    int getOldest() const { return m_oldest; }

    // Bits of the successful updates written and of the updates read, all players.
    static inline std::uint64_t m_bitsWrittenThisFrame = 0;
    static inline std::uint64_t m_bitsReadThisFrame = 0;

private:
    static void fill(Record& record, VHPlayer& player);
    static void apply(const Record& record, unsigned int mask, VHPlayer& player);

    std::array<Record, c_records> m_records{};
    int m_count = 0;
    int m_current = 0;
    int m_oldest = 0;
    bool m_firstUpdate = true;
};

} // namespace kelv::vh
