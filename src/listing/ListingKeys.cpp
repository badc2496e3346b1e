/*
 * Turns one set of gathered game facts into the text pairs of a server listing, with one writer
 * per section of the store. Most values pass through put, which cleans them and files them at
 * index 0. The players and teams writers use the index as a row number and reach the store
 * directly. A writer that finds no game, or for the info and rules sections no game server,
 * returns before it touches the store, so earlier pairs stay. Repeated calls overwrite pairs of
 * the same key, and only the players section is emptied first.
 */
#include "listing/ListingKeys.h"

#include <cmath>
#include <limits>

#include "base/Debug.h"

namespace kelv::matchmaking {

namespace {

std::string number(long long value) { return std::to_string(value); }
std::string percent(long long value) { return number(value) + "%"; }
std::string seconds(long long value) { return number(value) + "s"; }

// Truncated toward zero and clamped, so that no float from a script is undefined here.
long long truncated(double value)
{
    // NaN fails both comparisons of the clamp below and would reach the cast, where the conversion
    // is undefined. It and the infinities give 0 instead.
    if (!std::isfinite(value))
        return 0;
    // A double holds both 32-bit limits exactly, so the clamp adds no rounding: 3e9 gives
    // 2147483647, and -2.7 gives -2.
    constexpr double most = static_cast<double>(std::numeric_limits<std::int32_t>::max());
    constexpr double least = static_cast<double>(std::numeric_limits<std::int32_t>::min());
    return static_cast<long long>(value > most ? most : value < least ? least : value);
}

// The caller names the value that means no limit, because settings differ in it: the number of
// rounds uses -1, so 0 rounds is written as "0".
std::string unlimitedOr(std::int32_t value, std::int32_t unlimited)
{
    return value == unlimited ? "unlimited" : number(value);
}

std::string joined(const std::set<std::string>& names)
{
    // A std::set iterates in sorted order, so the same names give the same text however they were
    // added: "b" and "a" give "a, b".
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty())
            text += ", ";
        text += name;
    }
    return text;
}

// "1" to "4" by the frame rate's band; the rate is a whole number plus a half.
std::string frameRateBand(float fps)
{
    // A rate that is not finite falls into the lowest band. Each limit belongs to the band above
    // it: 14.5 gives "1", 29.5 gives "2", 30.5 gives "3" and 50.5 gives "4".
    if (!std::isfinite(fps) || fps < 15.0f)
        return "1";
    if (fps < 30.0f)
        return "2";
    if (fps < 50.0f)
        return "3";
    return "4";
}

// Both counts arrive as the decimal texts that fillInfoKeys also writes under numplayers and
// maxplayers, so the three keys agree. In status 1, "16" of "16" gives "closedplaying" and "15" of
// "16" gives "openplaying".
std::string gameModeText(const ListingFacts& facts, const std::string& numPlayers, const std::string& maxPlayers)
{
    switch (facts.gameStatus) {
    case 1:
        return numPlayers == maxPlayers ? "closedplaying" : "openplaying";
    case 2:
        return "end";
    case 3:
        return "pre";
    case 4:
        return "pause";
    default:
        return "(unknown)";
    }
}

// Only the value is cleaned. The key goes in as it is, so callers pass plain literals.
void put(ServerData& store, int type, const std::string& key, const std::string& value)
{
    store.addData(type, key, cleanListingValue(value));
}

} // namespace

std::string cleanListingValue(const std::string& text)
{
    // The cut counts bytes and comes before the replacement, which swaps one byte for one, so the
    // result cannot grow past the limit again. A shorter or empty text is copied whole.
    std::string clean = text.substr(0, c_maxListingValue);
    for (char& c : clean) {
        // Where char is signed, a byte such as 0xE9 is negative and would pass the test for being
        // below 0x20. Read as unsigned, bytes from 0x80 up are kept.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '\\' || byte < 0x20 || byte == 0x7F)
            c = '_';
    }
    return clean;
}

void fillBasicKeys(const ListingFacts& facts, ServerData& store)
{
    if (!facts.hasGame)
        return;
    put(store, KT_BASIC, "gamename", "vhorst6620");
    put(store, KT_BASIC, "gamever", facts.versionNumber);
}

void fillInfoKeys(const ListingFacts& facts, ServerData& store)
{
    // Both flags must hold here and in fillRulesKeys, while the basic, players and teams writers
    // ask only for the game.
    if (!facts.hasGame || !facts.hasGameServer)
        return;
    // The first team feeds tickets1 and the second tickets2, whichever number the mode counts by.
    const ListingFacts::Team& team1 = facts.teams[0];
    const ListingFacts::Team& team2 = facts.teams[1];
    std::string gameType;
    std::string tickets1;
    std::string tickets2;
    // The ticket keys carry the count that fits the mode: captures in mode 1, tickets in modes 2,
    // 4 and 5, score in mode 3. In mode 1 with captures 2 and 1, tickets1 is "2" and tickets2 is
    // "1".
    switch (facts.gamePlayMode) {
    case 1:
        gameType = "ctf";
        tickets1 = number(team1.captures);
        tickets2 = number(team2.captures);
        break;
    case 2:
    case 4:
    case 5:
        gameType = facts.gamePlayMode == 2 ? "conquest" : facts.gamePlayMode == 4 ? "coop" : "objectivemode";
        tickets1 = number(team1.tickets);
        tickets2 = number(team2.tickets);
        break;
    case 3:
        gameType = "tdm";
        tickets1 = number(team1.score);
        tickets2 = number(team2.score);
        break;
    default:
        // Outside input may not end the server: the keys stay empty.
        sarn::Debug(sarn::c_DTWarning) << "The game type is not defined and is not defult(=GPM_CQ).";
        break;
    }
    // Works on a copy, since the facts are const and may serve other sections too. A level
    // "old_town" is listed as "old town".
    std::string level = facts.levelName;
    for (char& c : level)
        if (c == '_')
            c = ' ';
    // Only the entries of humans count as players, the same list that fillPlayersKeys turns into
    // rows, so this number matches the rows written from the same facts.
    const std::string numPlayers = number(static_cast<long long>(facts.humans.size()));
    const std::string maxPlayers = number(facts.settings.serverMaxPlayers);
    // A time limit of 0 means an untimed round, and both round time keys then read "-1" instead of
    // a number.
    const bool timed = facts.timeLimit != 0;

    put(store, KT_INFO, "hostname", facts.settings.serverName);
    put(store, KT_INFO, "hostport", number(facts.port));
    put(store, KT_INFO, "mapname", level);
    put(store, KT_INFO, "gametype", gameType);
    put(store, KT_INFO, "numplayers", numPlayers);
    put(store, KT_INFO, "maxplayers", maxPlayers);
    put(store, KT_INFO, "gamemode", gameModeText(facts, numPlayers, maxPlayers));
    put(store, KT_INFO, "password", facts.hasPassword ? "1" : "0");
    put(store, KT_INFO, "dedicated", facts.settings.serverDedicated ? "2" : "0");
    put(store, KT_INFO, "status", frameRateBand(facts.averageFps));
    put(store, KT_INFO, "version", facts.versionNumber);
    put(store, KT_INFO, "gameId", facts.modName);
    put(store, KT_INFO, "mapId", facts.mapId);
    // The fraction is dropped here, while the band under status is chosen from the full rate: 59.5
    // gives "59" and band "4".
    put(store, KT_INFO, "averageFPS", number(truncated(facts.averageFps)));
    put(store, KT_INFO, "tickets1", tickets1);
    put(store, KT_INFO, "tickets2", tickets2);
    put(store, KT_INFO, "roundTime", timed ? number(facts.timeLimit) : "-1");
    // The subtraction is done in double and only the result is truncated: a limit of 1200 at world
    // time 300.7 leaves 899.3, written as "899".
    put(store, KT_INFO, "roundTimeRemain",
        timed ? number(truncated(static_cast<double>(facts.timeLimit) - facts.worldTime)) : "-1");
    put(store, KT_INFO, "reservedslots", number(facts.settings.serverNumReservedSlots));
    if (facts.activeMods.size() > 1)
        put(store, KT_INFO, "active_mods", ",");
    put(store, KT_INFO, "content_check", number(facts.contentCheck));
    put(store, KT_INFO, "unpure_mods", vh::getServerUnpureMods(facts.settings));
}

void fillPlayersKeys(const ListingFacts& facts, ServerData& store)
{
    if (!facts.hasGame)
        return;
    // This is a reference to the stored map itself, so the clear and the inserts below change the
    // store directly, without addData.
    ServerData::Section& section = store.getMapFromKey(KT_PLAYERS);
    // Without this, rows of a longer list would survive: going from three players to two would
    // leave index 2 behind. It also matters because emplace_hint does not overwrite a key that
    // exists.
    section.clear();
    std::int32_t index = 0;
    for (const ListingPlayer& p : facts.humans) {
        // In the store's key order, so that each entry goes in at the end.
        const std::pair<const char*, std::string> pairs[] = {
            {"deaths", number(p.deaths)}, {"kills", number(p.kills)},
            {"ping", number(p.ping)},     {"playername", cleanListingValue(p.name)},
            {"score", number(p.score)},   {"team", number(p.team)}};
        // The hint makes each insert cheap as long as the keys rise, which needs the pairs in byte
        // order ("ping" before "playername") and the index to grow. A pair listed out of order
        // would still land correctly, only with a slower search.
        for (const auto& [key, value] : pairs)
            section.emplace_hint(section.end(), ServerData::Key{index, key}, value);
        // The index is the position in humans, not a lasting player number, so rows run from 0
        // without gaps and a player's row can change between calls.
        ++index;
    }
}

void fillTeamsKeys(const ListingFacts& facts, ServerData& store)
{
    if (!facts.hasGame)
        return;
    // The names are fixed literals with nothing to clean, so they skip put, which could only write
    // index 0. Row 0 is axis and row 1 allied.
    store.addData(KT_TEAMS, 0, "teamname", "axis");
    store.addData(KT_TEAMS, 1, "teamname", "allied");
}

void fillRulesKeys(const ListingFacts& facts, ServerData& store)
{
    if (!facts.hasGame || !facts.hasGameServer)
        return;
    const vh::ServerSettings& s = facts.settings;
    // The rules follow serverGamePlayMode, whereas fillInfoKeys switches on gamePlayMode. The
    // conditional keys below depend on this one.
    const int mode = facts.serverGamePlayMode;
    auto onOff = [](bool on) { return on ? "on" : "off"; };
    // For the time and score limits 0 means unlimited, unlike the number of rounds, where -1 does.
    put(store, KT_RULES, "time_limit", s.serverGameTime == 0 ? "unlimited" : number(s.serverGameTime));
    if (mode == 1 || mode == 3)
        put(store, KT_RULES, "score_limit", s.serverScoreLimit == 0 ? "unlimited" : number(s.serverScoreLimit));
    put(store, KT_RULES, "number_of_rounds", unlimitedOr(s.serverNumberOfRounds, -1));
    put(store, KT_RULES, "spawn_wave_time", seconds(s.serverSpawnTime));
    // The delay is truncated to whole seconds: 2.9 is written as "2s".
    put(store, KT_RULES, "spawn_delay", seconds(truncated(facts.spawnDelay)));
    put(store, KT_RULES, "soldier_friendly_fire", percent(s.serverSoldierFriendlyFire));
    put(store, KT_RULES, "vehicle_friendly_fire", percent(s.serverVehicleFriendlyFire));
    put(store, KT_RULES, "game_start_delay", seconds(s.serverGameStartDelay));
    if (mode == 2 || mode == 4)
        put(store, KT_RULES, "ticket_ratio", percent(s.serverTicketRatio));
    put(store, KT_RULES, "allow_nose_cam", s.serverAllowNoseCam ? "yes" : "no");
    put(store, KT_RULES, "external_view", onOff(s.serverExternalViews));
    put(store, KT_RULES, "allied_team_ratio", number(s.serverAlliedTeamRatio));
    put(store, KT_RULES, "axis_team_ratio", number(s.serverAxisTeamRatio));
    put(store, KT_RULES, "bandwidth_choke_limit", number(s.serverBandwidthChokeLimit));
    put(store, KT_RULES, "free_camera", onOff(s.serverFreeCamera));
    put(store, KT_RULES, "auto_balance_teams", onOff(s.serverAutoBalanceTeams));
    put(store, KT_RULES, "name_tag_distance", number(s.serverNameTagDistance));
    put(store, KT_RULES, "name_tag_distance_scope", number(s.serverNameTagDistanceScope));
    // The setting is a factor, so it is scaled to percent first and truncated afterwards: 0.25
    // gives "25%" and 0.555 gives "55%". Truncating first would turn both into 0.
    put(store, KT_RULES, "kickback", percent(truncated(static_cast<double>(s.serverKickBack) * 100.0)));
    put(store, KT_RULES, "kickback_on_splash",
        percent(truncated(static_cast<double>(s.serverKickBackOnSplash) * 100.0)));
    put(store, KT_RULES, "soldier_friendly_fire_on_splash", percent(s.serverSoldierFriendlyFireOnSplash));
    put(store, KT_RULES, "vehicle_friendly_fire_on_splash", percent(s.serverVehicleFriendlyFireOnSplash));
    put(store, KT_RULES, "tk_mode", s.serverTKPunishMode ? "forgive" : "punish");
    put(store, KT_RULES, "hit_indicator", onOff(s.serverHitIndication));
    put(store, KT_RULES, "cpu", number(facts.cpuMhz));
    // The two bot keys are written in mode 4 alone; in other modes this call leaves them
    // untouched.
    if (mode == 4) {
        put(store, KT_RULES, "bot_skill", percent(s.serverCoopAiSkill));
        put(store, KT_RULES, "cpu_given_to_ai", percent(s.serverCoopCpu));
    }
    // The joined list goes through put like other values, so a long one is cut at
    // c_maxListingValue bytes, possibly within a name.
    put(store, KT_RULES, "active_mods", joined(facts.activeMods));
    put(store, KT_RULES, "content_check", number(facts.contentCheck));
    put(store, KT_RULES, "unpure_mods", vh::getServerUnpureMods(s));
}

} // namespace kelv::matchmaking
