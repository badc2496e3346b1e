/*
 * Rules read and write the round's scores and result here, and what they set stays until something
 * overwrites it.
 */
#pragma once
// Team scores kept as fields, indexed by team (1 or 2); the round's result as
// set, -1 while none; score events and resets on record.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/IScoreManager.h"
#include "world/IPlayer.h"

namespace vhtest {

class FakeScoreManager : public kelv::sarn::world::IScoreManager {
public:
    using TeamScore = kelv::sarn::world::TeamScore;
    using u32 = kelv::sarn::u32;

    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(u32) override { return nullptr; }
    // While no winner is set, the -1 reads as 255 through this call; the same holds for the
    // victory type.
    std::uint8_t getWinner() const override { return static_cast<std::uint8_t>(winner); }
    std::uint8_t getVictoryType() const override { return static_cast<std::uint8_t>(victoryType); }
    TeamScore getTeamScore(unsigned team) const override { return team == 1 || team == 2 ? teams[team] : TeamScore{}; }
    // Points into teams, so changes made through it show in later getTeamScore calls, which return
    // copies. Other team numbers give null.
    TeamScore* getTeamScoreRecord(unsigned team) override { return team == 1 || team == 2 ? &teams[team] : nullptr; }
    void scoreEvent(kelv::sarn::world::IPlayer* player, int kind) override
    {
        events.push_back(player->getName() + " " + std::to_string(kind));
    }
    void setWinner(std::uint8_t team) override { winner = team; }
    void setVictoryType(std::uint8_t type) override { victoryType = type; }
    // Scores, winner and events are left as they are; only the count changes.
    void reset() override { ++resets; }

    // Three entries let the team number serve as the index; entry 0 is not handed out.
    std::array<TeamScore, 3> teams{};
    int winner = -1;
    int victoryType = -1;
    std::vector<std::string> events;
    int resets = 0;
};

} // namespace vhtest
