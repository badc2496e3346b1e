#pragma once
// A player's counts per template (vehicles destroyed, bullets fired, bullets
// that gave damage), for the round and over all rounds, and the statistics
// script that writes a player's round as "playerStats" commands.
#include <array>
#include <cstdint>
#include <map>
#include <string>

#include "base/IBase.h"

namespace kelv::vh {

// Counts are 16-bit: past 65535 they wrap to 0.
using TemplateCounts = std::map<sarn::u32, std::uint16_t>;

struct TemplateStats {
    TemplateCounts vehiclesDestroyed;
    TemplateCounts bulletsFired;
    TemplateCounts bulletsGivingDamage;
};

// What the game server adds to the script about its session.
struct StatsSession {
    std::int32_t campaignScores = 0;
    std::uint32_t missionNr = 0xFFFFFFFFu;
};

// The nine statistics in record order (deaths … score).
using StatsRecord = std::array<int, 9>;

// The script: the five session lines when a session is given (level, campaign
// scores, mission, victory type, winner), the nine statistics, then the
// template counts by ascending id (vehicles destroyed, bullets fired,
// bullets giving damage); ids without a template are left out.
std::string statisticsScript(const StatsRecord& stats, const TemplateStats& round, const StatsSession* session);

} // namespace kelv::vh
