#pragma once
// A vote, both ways: a client's ballot (only the target and the kind count
// from a client), and the server's notice of a vote opened, added to or
// concluded.
#include <cstdint>

#include "multiplayer/GameEvent.h"

namespace kelv::vh {

class VoteEvent : public StreamableEvent {
public:
    static constexpr std::uint32_t c_maxState = 4;
    static constexpr std::uint32_t c_maxType = 3;
    // The states of the server's notice.
    enum State : std::uint32_t { Started = 0, Failed = 1, Passed = 2, Added = 3 };

    GameEventType getType() const override { return GEVote; }
    bool serialize(BitStream* stream) override;
    bool deSerialize(BitStream* stream) override;

    std::uint8_t target = 0;
    std::uint8_t countA = 0;
    std::uint8_t countB = 0;
    // Votes needed when cast; at the conclusion the votes missing, 0 on success.
    std::uint8_t recordValue = 0;
    std::uint8_t voterId = 0;
    float votingTime = 0.0f;
    std::uint32_t state = 0;
    std::uint32_t voteType = 0;
};

} // namespace kelv::vh
