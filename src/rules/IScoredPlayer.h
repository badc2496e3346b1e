#pragma once
// What the score manager writes of the game's player: its round record and
// its total record, nine counters each in the order deaths, kills, captures,
// defences, objectives, objective team kills, attacks, team kills, score.
// The team it reads through IPlayerStanding.
#include <array>
#include <cstdint>

#include "base/IBase.h"

namespace kelv::vh::rules {

using ScoreRecord = std::array<int, 9>;

class IScoredPlayer : public sarn::IBase {
public:
    virtual ScoreRecord& getRoundRecord() = 0;
    virtual ScoreRecord& getTotalRecord() = 0;

protected:
    ~IScoredPlayer() override = default;
};

} // namespace kelv::vh::rules
