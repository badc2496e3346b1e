// The listing keys of the five sections, from the facts of the game.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>

#include "listing/ListingKeys.h"
#include "listing/ListingFixture.h"
#include "support/DebugRecorder.h"

using namespace kelv::matchmaking;

namespace {

ServerData filled(const ListingFacts& facts) { return vhtest::filledStore(facts); }

// Looks the key up in the map itself, because getStringData gives an empty string for a missing
// key too. Here nullopt means the key was not written and "" means it was written with no value.
// The index is fixed at 0, so only entries of the first index can be read this way.
std::optional<std::string> value(const ServerData& store, int section, const std::string& key)
{
    const auto& map = store.getMapFromKey(section);
    auto it = map.find({0, key});
    return it == map.end() ? std::nullopt : std::optional<std::string>(it->second);
}

} // namespace

// Runs each row through the whole path: fresh facts, one change, all five sections filled, one key
// read back. A row that changes nothing checks the value that the fixture itself leads to.
TEST(ListingKeys, ValuesFollowTheGameAndTheSettings)
{
    // Stands for a key that must not be in the section at all. The row "unknown mode" expects ""
    // instead, as tickets1 is then written but left empty.
    const std::optional<std::string> absent;
    // Derived numbers are cut, not rounded: 1200 minus 200.5 leaves 999.5 and gives 999, 29.5
    // frames give 29, a delay of 3.9 gives 3s and a kickback of 0.999 gives 99%. Past the limit
    // the remaining time goes negative, 1200 minus 1300 being -100. With a time limit of 0 both
    // round keys are -1.
    const struct {
        const char* what;
        // The info rows change gamePlayMode and the rules rows serverGamePlayMode, so a new row
        // must set the one its section follows. The ticket keys show another member of teams in
        // each mode: of {80, 9, 2} conquest shows 80 and mode 3 shows 9, and of {100, 7, 1} mode 1
        // shows 1.
        std::function<void(ListingFacts&)> change;
        // The status rows sit on both sides of the band edges: 14.5 is band 1, 29.5 band 2, 49.5
        // band 3 and 50.5 band 4. A server counts as closed once its humans reach
        // serverMaxPlayers, here 2 of 2.
        int section;
        // One key may differ between sections: with the mods b and a, active_mods is "," in info
        // but the sorted list "a, b" in rules.
        const char* key;
        // Cleaning keeps the length of a name, with one underscore for each backslash or control
        // byte; 400 characters are cut to 255. The literal in that row is split before its c,
        // since \x01c would be read as a single hex escape.
        std::optional<std::string> expected;
    } cases[] = {
        {"map with blanks", [](ListingFacts&) {}, KT_INFO, "mapname", "guadal canal"},
        {"conquest tickets", [](ListingFacts&) {}, KT_INFO, "tickets2", "80"},
        {"ctf", [](ListingFacts& f) { f.gamePlayMode = 1; }, KT_INFO, "gametype", "ctf"},
        {"ctf counts captures", [](ListingFacts& f) { f.gamePlayMode = 1; }, KT_INFO, "tickets1", "1"},
        {"tdm counts score", [](ListingFacts& f) { f.gamePlayMode = 3; }, KT_INFO, "tickets2", "9"},
        {"coop", [](ListingFacts& f) { f.gamePlayMode = 4; }, KT_INFO, "gametype", "coop"},
        {"objective mode", [](ListingFacts& f) { f.gamePlayMode = 5; }, KT_INFO, "gametype", "objectivemode"},
        {"unknown mode", [](ListingFacts& f) { f.gamePlayMode = 9; }, KT_INFO, "tickets1", ""},
        {"humans only", [](ListingFacts&) {}, KT_INFO, "numplayers", "2"},
        {"open", [](ListingFacts&) {}, KT_INFO, "gamemode", "openplaying"},
        {"closed", [](ListingFacts& f) { f.settings.serverMaxPlayers = 2; }, KT_INFO, "gamemode", "closedplaying"},
        {"end", [](ListingFacts& f) { f.gameStatus = 2; }, KT_INFO, "gamemode", "end"},
        {"pause", [](ListingFacts& f) { f.gameStatus = 4; }, KT_INFO, "gamemode", "pause"},
        {"map change", [](ListingFacts& f) { f.gameStatus = 5; }, KT_INFO, "gamemode", "(unknown)"},
        {"password", [](ListingFacts& f) { f.hasPassword = true; }, KT_INFO, "password", "1"},
        {"dedicated", [](ListingFacts&) {}, KT_INFO, "dedicated", "2"},
        {"band 1", [](ListingFacts& f) { f.averageFps = 14.5f; }, KT_INFO, "status", "1"},
        {"band 2", [](ListingFacts&) {}, KT_INFO, "status", "2"},
        {"band 3", [](ListingFacts& f) { f.averageFps = 49.5f; }, KT_INFO, "status", "3"},
        {"band 4", [](ListingFacts& f) { f.averageFps = 50.5f; }, KT_INFO, "status", "4"},
        {"whole fps", [](ListingFacts&) {}, KT_INFO, "averageFPS", "29"},
        {"no fps", [](ListingFacts& f) { f.averageFps = NAN; }, KT_INFO, "averageFPS", "0"},
        {"round time", [](ListingFacts&) {}, KT_INFO, "roundTimeRemain", "999"},
        {"over time", [](ListingFacts& f) { f.worldTime = 1300.0; }, KT_INFO, "roundTimeRemain", "-100"},
        {"untimed", [](ListingFacts& f) { f.timeLimit = 0; }, KT_INFO, "roundTime", "-1"},
        {"untimed remain", [](ListingFacts& f) { f.timeLimit = 0; }, KT_INFO, "roundTimeRemain", "-1"},
        {"one mod", [](ListingFacts&) {}, KT_INFO, "active_mods", absent},
        {"two mods", [](ListingFacts& f) { f.activeMods = {"b", "a"}; }, KT_INFO, "active_mods", ","},
        {"two mods rule", [](ListingFacts& f) { f.activeMods = {"b", "a"}; }, KT_RULES, "active_mods", "a, b"},
        {"no time limit", [](ListingFacts&) {}, KT_RULES, "time_limit", "unlimited"},
        {"rounds unlimited", [](ListingFacts& f) { f.settings.serverNumberOfRounds = -1; }, KT_RULES,
         "number_of_rounds", "unlimited"},
        {"rounds 0", [](ListingFacts& f) { f.settings.serverNumberOfRounds = 0; }, KT_RULES, "number_of_rounds",
         "0"},
        {"spawn delay truncated", [](ListingFacts&) {}, KT_RULES, "spawn_delay", "3s"},
        {"kickback half", [](ListingFacts& f) { f.settings.serverKickBack = 0.5f; }, KT_RULES, "kickback", "50%"},
        {"kickback truncated", [](ListingFacts& f) { f.settings.serverKickBack = 0.999f; }, KT_RULES, "kickback",
         "99%"},
        {"conquest has ticket ratio", [](ListingFacts&) {}, KT_RULES, "ticket_ratio", "100%"},
        {"conquest has no score limit", [](ListingFacts&) {}, KT_RULES, "score_limit", absent},
        {"tdm score limit", [](ListingFacts& f) { f.serverGamePlayMode = 3; }, KT_RULES, "score_limit",
         "unlimited"},
        {"tdm no ticket ratio", [](ListingFacts& f) { f.serverGamePlayMode = 3; }, KT_RULES, "ticket_ratio", absent},
        {"coop bots", [](ListingFacts& f) { f.serverGamePlayMode = 4; }, KT_RULES, "bot_skill", "75%"},
        {"no coop no bots", [](ListingFacts&) {}, KT_RULES, "cpu_given_to_ai", absent},
        {"forgive", [](ListingFacts& f) { f.settings.serverTKPunishMode = true; }, KT_RULES, "tk_mode", "forgive"},
        {"nose cam", [](ListingFacts&) {}, KT_RULES, "allow_nose_cam", "yes"},
        {"name cleaned", [](ListingFacts& f) { f.settings.serverName = "a\\b\x01" "c\x7f"; }, KT_INFO, "hostname",
         "a_b_c_"},
        {"name cut", [](ListingFacts& f) { f.settings.serverName = std::string(400, 'n'); }, KT_INFO, "hostname",
         std::string(255, 'n')},
        {"basic", [](ListingFacts&) {}, KT_BASIC, "gamever", "v1.612"},
    };
    vhtest::DebugRecorder debug;
    for (const auto& c : cases) {
        // Built anew for each row, so that no change reaches the rows after it.
        ListingFacts facts = vhtest::listingFacts();
        c.change(facts);
        EXPECT_EQ(value(filled(facts), c.section, c.key), c.expected) << c.what;
    }
}

// Comparing the optional with "" also requires that gametype is present. The second check on the
// recorder makes sure the mode is reported as a warning alone, with no error beside it.
TEST(ListingKeys, AnUnknownGameModeIsAWarningWithEmptyTypeAndTickets)
{
    vhtest::DebugRecorder debug;
    ListingFacts facts = vhtest::listingFacts();
    // Only the mode behind the info keys changes; serverGamePlayMode stays at 2.
    facts.gamePlayMode = 0;
    const ServerData store = filled(facts);
    EXPECT_EQ(value(store, KT_INFO, "gametype"), "");
    EXPECT_TRUE(debug.contains(kelv::sarn::c_DTWarning, "The game type is not defined"));
    EXPECT_TRUE(debug.texts(kelv::sarn::c_DTError).empty());
}

// Fills the same store three times with fewer humans each time, since a section that was only
// overwritten would keep the entries of players who left.
TEST(ListingKeys, PlayersHoldOnlyTheHumansPresentAndTeamsStay)
{
    ListingFacts facts = vhtest::listingFacts();
    ServerData store;
    fillPlayersKeys(facts, store);
    EXPECT_EQ(store.getStringData(KT_PLAYERS, 1, "playername"), "bob");
    EXPECT_EQ(store.getStringData(KT_PLAYERS, 0, "score"), "12");
    // Six keys for each of two players. After the resize the count must fall to 6; it would stay
    // at 12 if the entries of index 1 were left behind.
    EXPECT_EQ(store.getMapFromKey(KT_PLAYERS).size(), 12u);

    facts.humans.resize(1);
    // A backslash separates keys and values in a status reply, so one inside a name would split
    // the pair. It and the line feed each become an underscore.
    facts.humans[0].name = "ev\\il\nname";
    fillPlayersKeys(facts, store);
    EXPECT_EQ(store.getMapFromKey(KT_PLAYERS).size(), 6u);
    EXPECT_EQ(store.getStringData(KT_PLAYERS, 0, "playername"), "ev_il_name");

    facts.humans.clear();
    fillPlayersKeys(facts, store);
    // The team names do not depend on any human being present.
    fillTeamsKeys(facts, store);
    EXPECT_TRUE(store.getMapFromKey(KT_PLAYERS).empty());
    EXPECT_EQ(store.getStringData(KT_TEAMS, 0, "teamname"), "axis");
    EXPECT_EQ(store.getStringData(KT_TEAMS, 1, "teamname"), "allied");
}

TEST(ListingKeys, NothingIsWrittenWithoutTheGameAndInfoNeedsTheGameServer)
{
    ListingFacts facts = vhtest::listingFacts();
    facts.hasGameServer = false;
    ServerData store = filled(facts);
    EXPECT_FALSE(store.getMapFromKey(KT_BASIC).empty());
    EXPECT_TRUE(store.getMapFromKey(KT_INFO).empty());
    EXPECT_TRUE(store.getMapFromKey(KT_RULES).empty());

    facts.hasGame = false;
    // A new store replaces the old one, so empty sections here mean that nothing was written, not
    // that something was cleared.
    store = filled(facts);
    for (int section = 0; section < 5; ++section)
        EXPECT_TRUE(store.getMapFromKey(section).empty()) << section;
}
