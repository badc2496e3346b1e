// The settings script: written whole by "game.saveServerSettings", read back
// by the start-up object, and written again the same.
#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

#include "game/commands/GameSetupFixture.h"
#include "support/DebugRecorder.h"

using namespace kelv::vh;

namespace {

// What a save writes when no setting has been touched, compared as a whole, so the order of the
// lines and their format count too. The address is written without quotes, which leaves a blank at
// the end of its line when it is empty. Fractions get six decimals. No welcome message is set, so
// there is no line for one, and serverOfficialStatsReporting is not part of the script at all.
const char* const c_defaultScript = "game.serverName \"\"\n"
                                    "game.serverDedicated 1\n"
                                    "game.serverGameTime 0\n"
                                    "game.serverMaxPlayers 32\n"
                                    "game.serverScoreLimit 0\n"
                                    "game.serverInternet 1\n"
                                    "game.serverNumberOfRounds 5\n"
                                    "game.serverSpawnTime 20\n"
                                    "game.serverSpawnDelay 3\n"
                                    "game.serverGameStartDelay 20\n"
                                    "game.serverGameRoundStartDelay 10\n"
                                    "game.serverSoldierFriendlyFire 100\n"
                                    "game.serverVehicleFriendlyFire 100\n"
                                    "game.serverTicketRatio 100\n"
                                    "game.serverAlliedTeamRatio 1\n"
                                    "game.serverAxisTeamRatio 1\n"
                                    "game.serverCoopAiSkill 75\n"
                                    "game.serverCoopCpu 20\n"
                                    "game.serverPassword \"\"\n"
                                    "game.serverReservedPassword \"\"\n"
                                    "game.serverNumReservedSlots 0\n"
                                    "game.serverBandwidthChokeLimit 0\n"
                                    "game.serverMaxAllowedConnectionType CTLanT1\n"
                                    "game.serverAllowNoseCam 1\n"
                                    "game.serverFreeCamera 0\n"
                                    "game.serverExternalViews 1\n"
                                    "game.serverAutoBalanceTeams 0\n"
                                    "game.serverNameTagDistance 50\n"
                                    "game.serverNameTagDistanceScope 300\n"
                                    "game.serverKickBack 0.000000\n"
                                    "game.serverKickBackOnSplash 0.000000\n"
                                    "game.serverSoldierFriendlyFireOnSplash 100\n"
                                    "game.serverVehicleFriendlyFireOnSplash 100\n"
                                    "game.serverIP \n"
                                    "game.serverPort 14567\n"
                                    "game.gameSpyLANPort 0\n"
                                    "game.gameSpyPort 0\n"
                                    "game.ASEPort 0\n"
                                    "game.gameSpyMaster \"\"\n"
                                    "game.ASEMaster \"\"\n"
                                    "game.gameSpySecretKey \"\"\n"
                                    "game.serverHitIndication 1\n"
                                    "game.serverTKPunishMode 0\n"
                                    "game.serverCrossHairCenterPoint 1\n"
                                    "game.serverDeathCameraType 1\n"
                                    "game.serverContentCheck 0\n"
                                    "game.serverEventLogging 0\n"
                                    "game.serverEventLogCompression 0\n"
                                    "game.objectiveAttackerTicketsMod 100\n"
                                    "game.serverUnpureMods \"\"\n";

// The result of the "every field changed" case. It shows the texts after cleaning: the tab in the
// name is gone, "play_fair" has a blank, and the mod list is in lower case. The welcome messages
// take one line each with their index, in rising order, because loading accepts them only that
// way. serverDedicated and the three entries that the case does not set keep their start values.
const char* const c_changedScript = "game.serverName \"Blank andTab\"\n"
                                    "game.serverDedicated 1\n"
                                    "game.serverGameTime 30\n"
                                    "game.serverMaxPlayers 64\n"
                                    "game.serverScoreLimit 7\n"
                                    "game.serverInternet 0\n"
                                    "game.serverNumberOfRounds 2\n"
                                    "game.serverSpawnTime 15\n"
                                    "game.serverSpawnDelay 4\n"
                                    "game.serverGameStartDelay 21\n"
                                    "game.serverGameRoundStartDelay 5\n"
                                    "game.serverSoldierFriendlyFire 50\n"
                                    "game.serverVehicleFriendlyFire 60\n"
                                    "game.serverTicketRatio 70\n"
                                    "game.serverAlliedTeamRatio 2\n"
                                    "game.serverAxisTeamRatio 3\n"
                                    "game.serverCoopAiSkill 80\n"
                                    "game.serverCoopCpu 25\n"
                                    "game.serverPassword \"pass word\"\n"
                                    "game.serverReservedPassword \"res\"\n"
                                    "game.serverNumReservedSlots 2\n"
                                    "game.setServerWelcomeMessage 0 \"Welcome\"\n"
                                    "game.setServerWelcomeMessage 1 \"play fair\"\n"
                                    "game.setServerWelcomeMessage 2 \"no quotes\"\n"
                                    "game.serverBandwidthChokeLimit 9000\n"
                                    "game.serverMaxAllowedConnectionType CTModem56Kbps\n"
                                    "game.serverAllowNoseCam 0\n"
                                    "game.serverFreeCamera 1\n"
                                    "game.serverExternalViews 0\n"
                                    "game.serverAutoBalanceTeams 1\n"
                                    "game.serverNameTagDistance 40\n"
                                    "game.serverNameTagDistanceScope 200\n"
                                    "game.serverKickBack 0.500000\n"
                                    "game.serverKickBackOnSplash 1.250000\n"
                                    "game.serverSoldierFriendlyFireOnSplash 90\n"
                                    "game.serverVehicleFriendlyFireOnSplash 80\n"
                                    "game.serverIP 127.0.0.1\n"
                                    "game.serverPort 14600\n"
                                    "game.gameSpyLANPort 22001\n"
                                    "game.gameSpyPort 23001\n"
                                    "game.ASEPort 25000\n"
                                    "game.gameSpyMaster \"\"\n"
                                    "game.ASEMaster \"\"\n"
                                    "game.gameSpySecretKey \"\"\n"
                                    "game.serverHitIndication 0\n"
                                    "game.serverTKPunishMode 1\n"
                                    "game.serverCrossHairCenterPoint 0\n"
                                    "game.serverDeathCameraType 2\n"
                                    "game.serverContentCheck 2\n"
                                    "game.serverEventLogging 1\n"
                                    "game.serverEventLogCompression 1\n"
                                    "game.objectiveAttackerTicketsMod 150\n"
                                    "game.serverUnpureMods \"moda, modb\"\n";

// One round trip: the commands to run on a new fixture, and the exact script that the save must
// then produce.
struct SaveCase {
    const char* name;
    std::vector<std::string> lines;
    std::string script; // empty: only the round trip is checked
};

// Gives the nine permission bits of the file, or 0 if it cannot be read, so a file that is missing
// fails the comparison with 0600 instead of passing unseen.
mode_t modeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

} // namespace

TEST(SettingsFile, WrittenWholeReadBackAndWrittenAgainTheSame)
{
    // The second case also turns on serverOfficialStatsReporting, which has no line in the script,
    // to show that a save does not carry it over. The third has no expected script; it is there to
    // prove that cleaned texts survive loading unchanged. Its address contains a blank and is
    // therefore refused, while a refusal still answers with empty text like any accepted write.
    const std::vector<SaveCase> cases = {
        {"defaults", {}, c_defaultScript},
        {"every field changed",
         {"game.serverName \"Blank and\tTab\"", "game.serverGameTime 30", "game.serverMaxPlayers 64",
          "game.serverScoreLimit 7", "game.serverInternet 0", "game.serverNumberOfRounds 2",
          "game.serverSpawnTime 15", "game.serverSpawnDelay 4", "game.serverGameStartDelay 21",
          "game.serverGameRoundStartDelay 5", "game.serverSoldierFriendlyFire 50",
          "game.serverVehicleFriendlyFire 60", "game.serverTicketRatio 70", "game.serverAlliedTeamRatio 2",
          "game.serverAxisTeamRatio 3", "game.serverCoopAiSkill 80", "game.serverCoopCpu 25",
          "game.serverPassword \"pass word\"", "game.serverReservedPassword res", "game.serverNumReservedSlots 2",
          "game.setServerWelcomeMessage 0 Welcome", "game.setServerWelcomeMessage 1 play_fair",
          "game.setServerWelcomeMessage 2 \"no\x01 quotes\"", "game.serverBandwidthChokeLimit 9000",
          "game.serverMaxAllowedConnectionType CTModem56Kbps", "game.serverAllowNoseCam 0",
          "game.serverFreeCamera 1", "game.serverExternalViews 0", "game.serverAutoBalanceTeams 1",
          "game.serverNameTagDistance 40", "game.serverNameTagDistanceScope 200", "game.serverKickBack 0.5",
          "game.serverKickBackOnSplash 1.25", "game.serverSoldierFriendlyFireOnSplash 90",
          "game.serverVehicleFriendlyFireOnSplash 80", "game.serverIP 127.0.0.1", "game.serverPort 14600",
          "game.gameSpyLANPort 22001", "game.gameSpyPort 23001", "game.ASEPort 25000",
          "game.serverHitIndication 0", "game.serverTKPunishMode 1", "game.serverCrossHairCenterPoint 0",
          "game.serverDeathCameraType 2", "game.serverContentCheck 2", "game.serverEventLogging 1",
          "game.serverEventLogCompression 1", "game.objectiveAttackerTicketsMod 150",
          "game.serverUnpureMods \"ModA, modb\"", "game.serverOfficialStatsReporting 1"},
         c_changedScript},
        {"texts with blanks and control characters",
         {"game.serverName \"say\x01 hi\x1b\"", "game.serverPassword \"p\x7fw\"",
          "game.serverIP \"1.2.3.4\rgame.serverPort 1\"", "game.setServerWelcomeMessage 0 \"a\nb c\""},
         ""},
    };
    for (const SaveCase& c : cases) {
        // Each case needs its own fixture, since settings left over from the case before would
        // appear in its script.
        vhtest::GameSetupFixture f;
        for (const std::string& line : c.lines)
            EXPECT_EQ(f.run(line), "") << c.name << ": " << line;
        EXPECT_EQ(f.run("game.saveServerSettings"), "") << c.name;
        // The copy has to be taken now, because the second save below writes to the same file.
        const std::string first = f.settingsFile("serversettings.con");
        if (!c.script.empty()) {
            EXPECT_EQ(first, c.script) << c.name;
        }
        // The save loaded the script again; what it holds now is what was written.
        EXPECT_FALSE(f.setup.getServerSettings().serverOfficialStatsReporting) << c.name;
        // The settings passed here are the ones loaded from the first script, not those the
        // commands set. If the loader dropped or altered a line that the writer produces, the
        // second script would differ from the first.
        f.setup.saveServerSettings(f.setup.getServerSettings());
        // The expected second script is the first one, apart from the name. The search from
        // position 0 looks only at the very start of the text, so the line is exchanged just in
        // the "defaults" case, the one case that saves an empty name.
        std::string again = first;
        // Loading gives an empty name the default.
        if (again.rfind("game.serverName \"\"\n", 0) == 0)
            again.replace(0, std::string("game.serverName \"\"\n").size(), "game.serverName \"Vornhald Server\"\n");
        EXPECT_EQ(f.settingsFile("serversettings.con"), again) << c.name;
        // The script holds both passwords in plain text, so only the owner may read and write it.
        EXPECT_EQ(modeOf(f.dir / "mods/vh6620/settings/serversettings.con"), 0600u) << c.name;
    }
}

TEST(SettingsFile, LoadingLimitsWhatTheScriptSet)
{
    vhtest::GameSetupFixture f;
    // The script goes past the limits on purpose. The underscores of the name become blanks and
    // the text is cut at 31 characters, 15 for "My Game Server " and 16 of the 30 letters. The
    // password is cut from 35 characters to 30. The save stands in the middle, before the welcome
    // message, so a save that did run would replace the file with different content.
    const std::string script = "game.serverName My_Game_Server_" + std::string(30, 'n') +
                               "\ngame.serverDedicated 0\ngame.serverPassword " + std::string(35, 'p') +
                               "\ngame.serverOfficialStatsReporting 1\ngame.saveServerSettings\n"
                               "game.setServerWelcomeMessage 0 first\n";
    ASSERT_TRUE(f.dir.write("mods/vh6620/settings/serversettings.con", script));
    // The flag and the message count are given wrong values first, so that the load has to correct
    // them and cannot pass by leaving them alone.
    f.setup.setDedicatedFlag(false);
    f.setup.getServerSettings().serverWelcomeMessageCount = 3;
    f.setup.loadServerSettings();
    const ServerSettings& s = f.setup.getServerSettings();
    EXPECT_EQ(s.serverName, "My Game Server " + std::string(16, 'n'));
    EXPECT_EQ(s.serverPassword, std::string(30, 'p'));
    // Loading turns the dedicated setting on even though the script says 0, and the flag of the
    // start-up object follows it.
    EXPECT_TRUE(s.serverDedicated);
    EXPECT_TRUE(f.setup.getDedicated());
    EXPECT_FALSE(s.serverOfficialStatsReporting);
    // The old count of 3 must be cleared before the script runs. Otherwise index 0 would count as
    // already set, the script's message would be ignored and the count would stay at 3.
    EXPECT_EQ(s.serverWelcomeMessageCount, 1);
    // The save inside the script being loaded wrote nothing.
    EXPECT_EQ(f.settingsFile("serversettings.con"), script);

    // Without a name the server still has one.
    ASSERT_TRUE(f.dir.write("mods/vh6620/settings/serversettings.con", "game.serverName \"\"\n"));
    f.setup.loadServerSettings();
    // The reference still names the same settings object, so it shows the result of the second
    // load.
    EXPECT_EQ(s.serverName, "Vornhald Server");
}

TEST(SettingsFile, AnOlderReadableScriptBecomesPrivate)
{
    vhtest::GameSetupFixture f;
    const std::string path = f.dir / "mods/vh6620/settings/serversettings.con";
    ASSERT_TRUE(f.dir.write("mods/vh6620/settings/serversettings.con", "rem old\n"));
    // The mode is set by hand because the one a new file gets depends on the process. Writing into
    // a file that exists keeps its mode, so the save has to tighten it itself; a test on a new
    // file alone would not show that.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    f.run("game.serverPassword secret");
    f.run("game.saveServerSettings");
    EXPECT_EQ(modeOf(path), 0600u);
    // The save must also have replaced the old content, so the password line is looked for in the
    // new text.
    EXPECT_NE(f.settingsFile("serversettings.con").find("game.serverPassword \"secret\"\n"), std::string::npos);
}

// A good save loads the script again, and that load switches serverOfficialStatsReporting off. The
// flag therefore tells whether a load took place: it is set before the save and must still be set
// after one that failed.
TEST(SettingsFile, ASaveThatCannotWriteChangesNothing)
{
    vhtest::GameSetupFixture f;
    // A file where the settings folder should be.
    ASSERT_TRUE(f.dir.write("mods/vh6620/settings", "not a folder"));
    f.run("game.serverOfficialStatsReporting 1");
    f.run("game.saveServerSettings");
    // No load followed, so nothing was reset.
    EXPECT_TRUE(f.setup.getServerSettings().serverOfficialStatsReporting);
}

TEST(SettingsFile, TheSettingsFolderStaysInsideTheInstallation)
{
    vhtest::GameSetupFixture f;
    vhtest::DebugRecorder rec;
    // Three ways out of the installation: a step up at the start, an absolute path, and steps up
    // hidden behind a valid folder, where "mods/../../outside/" ends one level above the root.
    // Each is answered with empty text, so only the path read back and the warnings show the
    // refusal.
    for (const char* outside : {"../outside/", "/tmp/", "mods/../../outside/"}) {
        EXPECT_EQ(f.run(std::string("game.settingsPath ") + outside), "") << outside;
        EXPECT_EQ(f.run("game.settingsPath"), "mods/VH6620/") << outside;
    }
    // One warning for each refused path; the accepted path is set only after this count.
    EXPECT_EQ(rec.texts(kelv::sarn::c_DTWarning).size(), 3u);

    // A path inside the installation is taken, and the script goes into a "settings" folder below
    // it. The test does not create that folder itself.
    f.run("game.settingsPath mods/other/");
    f.run("game.saveServerSettings");
    // 14567 is the start value of the port, so finding it shows that a full script was written to
    // the new place, not just an empty file.
    EXPECT_NE(f.dir.read("mods/other/settings/serversettings.con").find("game.serverPort 14567\n"),
              std::string::npos);
}
