#pragma once
// Events of play that are not about creating things: statistics, hit
// directions, votes, special requests, flag carriers, captured points and
// the fragments of chat text.
#include <cstdint>
#include <utility>

#include "multiplayer/ChatMessage.h"
#include "multiplayer/GameEvent.h"

namespace kelv::vh {

// Up to ten (template id, count) entries of one player's statistics table;
// all ten pairs always travel. The three tables differ only in their ids.
class PlayerStatsEvent : public StreamableEvent {
public:
    static constexpr int c_entries = 10;

    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    // Entries used, minus one.
    std::uint8_t lastIndex = 0;
    std::uint8_t playerId = 0;
    std::pair<std::uint32_t, std::uint16_t> entries[c_entries] = {};
};

template <GameEventType Type>
class StatsEvent : public PlayerStatsEvent {
public:
    GameEventType getType() const override { return Type; }
};

// Vehicles destroyed, bullets fired, bullets that gave damage.
using StatsKillsEvent = StatsEvent<GEStatsKills>;
using StatsShotsEvent = StatsEvent<GEStatsShots>;
using StatsHitsEvent = StatsEvent<GEStatsHits>;

// The side (0 to 7) from which the occupant's object was hit.
class HitFromPosEvent : public StreamableEvent {
public:
    HitFromPosEvent() = default;
    HitFromPosEvent(char d, char s)
        : direction(static_cast<std::uint8_t>(d)), strength(static_cast<std::uint8_t>(s))
    {
    }
    GameEventType getType() const override { return GEHitFromPos; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    std::uint8_t direction = 0;
    std::uint8_t strength = 0;
};

// A ballot from a client; from the server, the state of a vote.
class VoteEvent : public StreamableEvent {
public:
    static constexpr unsigned c_maxState = 4;
    static constexpr unsigned c_maxVoteType = 3;

    GameEventType getType() const override { return GEVote; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    std::uint8_t target = 0;
    std::uint8_t countA = 0;
    std::uint8_t countB = 0;
    std::uint8_t recordValue = 0;
    std::uint8_t voterId = 0;
    float votingTime = 0.0f;
    // 0 opened, 1 failed, 2 passed, 3 a further ballot.
    std::uint32_t state = 0;
    std::uint32_t voteType = 0;
};

// Kind 0 to 3 in two bits: 0 the ammunition refill sound; from a client 2
// forgives and 3 punishes the last team kill.
class SpecialGameEvent : public StreamableEvent {
public:
    SpecialGameEvent() = default;
    explicit SpecialGameEvent(int k) : kind(static_cast<std::uint8_t>(k)) {}
    GameEventType getType() const override { return GESpecialGameEvent; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    std::uint8_t kind = 0;
};

// A player picked up (holding) or dropped a flag.
class FlagHolderEvent : public StreamableEvent {
public:
    FlagHolderEvent() = default;
    FlagHolderEvent(bool h, std::uint8_t player) : holding(h), playerId(player) {}
    GameEventType getType() const override { return GEFlagHolder; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    bool holding = false;
    std::uint8_t playerId = 0;
};

// Read and ignored; the server never sends it.
class ControlPointCapturedEvent : public StreamableEvent {
public:
    GameEventType getType() const override { return GEControlPointCaptured; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    std::uint8_t first = 0;
    std::uint8_t second = 0;
};

// At most 15 bytes of a chat message; the first fragment also carries the
// message's target, flags, sender and whole length.
class ChatFragmentEvent : public StreamableEvent {
public:
    static constexpr int c_maxFragment = 15;

    ChatFragmentEvent() = default;
    ChatFragmentEvent(const ChatMessage& message, int offset, int length, bool first);
    GameEventType getType() const override { return GEChatFragment; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    bool first = false;
    bool targetIsZero = false;
    // The message's first flag: no player id travels.
    bool noPlayer = false;
    bool secondFlag = false;
    // -1 in a read fragment without one.
    int playerId = 0;
    std::uint8_t totalLength = 0;
    std::uint8_t fragmentLength = 0;
    char text[c_maxFragment] = {};
};

} // namespace kelv::vh
