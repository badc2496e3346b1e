// The XML event log, read back by a real XML parser (python3's xml.etree,
// through tests/game/eventlog_dump.py) and, compressed, inflated by zlib.
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include <zlib.h>

#include "game/EventLog.h"
#include "game/GameFixture.h"
#include "game/ServerSettings.h"
#include "server/Setup.h"
#include "support/TempFileManager.h"

namespace vhtest::game {
namespace {

// A file that is missing and a file that is empty both come back as "", since a stream that failed
// to open yields no characters. The tests below use this to show that no log was written.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The parser's view of the file; "not well-formed …" when it refuses it.
std::string parsed(const std::string& path)
{
    // The path goes into the shell command in single quotes, and 2>&1 folds the script's error
    // output into the same pipe, so a complaint from python3 shows up in the compared text.
    const std::string command = "python3 " VH_TESTS_DIR "/game/eventlog_dump.py '" + path + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return "no python3";
    std::string out;
    char buffer[4096];
    // fread may return fewer bytes than asked for, so the loop appends exactly n bytes and stops
    // at the first read of zero.
    for (std::size_t n; (n = fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
        out.append(buffer, n);
    pclose(pipe);
    return out;
}

// Unpacks a whole zlib stream. The expectation on Z_STREAM_END makes a log whose stream was never
// finished fail here, even if all its text could be recovered.
std::string inflate(const std::string& data)
{
    // Zeroed fields tell zlib to use its own allocator and that no input is set yet; inflateInit
    // reads them, so this must come first.
    z_stream z{};
    EXPECT_EQ(inflateInit(&z), Z_OK);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    std::string out;
    unsigned char buffer[512];
    int result = Z_OK;
    // Z_OK means there is more to do. Truncated input ends in an error code once no progress is
    // possible, so the loop cannot hang on it.
    while (result == Z_OK) {
        z.next_out = buffer;
        z.avail_out = sizeof(buffer);
        // The leading :: picks zlib's function; without it the name would find the helper being
        // defined here.
        result = ::inflate(&z, Z_NO_FLUSH);
        // avail_out counts the bytes left free, so a call that leaves 200 of the 512 free has
        // produced 312.
        out.append(reinterpret_cast<char*>(buffer), sizeof(buffer) - z.avail_out);
    }
    EXPECT_EQ(result, Z_STREAM_END);
    inflateEnd(&z);
    return out;
}

class LoggingSetup : public FakeSetup {
public:
    // Stands in for the base's recording logger. While the pointer is null the server has no event
    // log; session() sets it for the length of one log.
    IEventLogger* getEventLogger() const override { return logger; }
    IEventLogger* logger = nullptr;
};

class EventLogTest : public GameTest {
protected:
    EventLogTest()
    {
        // The base constructor has already pointed gameSetup at its own setup. The destructor must
        // point it back, because logging is destroyed before the base destructor removes the
        // remaining players.
        gameSetup = &logging;
        ServerSettings& s = startup.getServerSettings();
        // The name mixes markup characters, both kinds of quote and a tab, so one setting covers
        // escaped, unescaped and unprintable characters.
        s.serverName = "Tom & Jerry's <\"best\">\tserver";
        s.gamePlayMode = GPM_TDM;
        s.serverKickBack = 0.5f;
        s.serverKickBackOnSplash = 2.0f;
        startup.setCurrentLevel("island", "GPM_TDM", "vh6620");
    }
    // The players that the base removes may still log.
    ~EventLogTest() override { gameSetup = &setup; }

    // Join, team change, chat, a kick vote and a kick, then the round's end,
    // written into a log of the given form; the name of its file.
    std::string session(bool compress)
    {
        const std::string name = compress ? "logs/session.zxml" : "logs/session.xml";
        // Each session starts its clock at the same value. The advance below would otherwise carry
        // over, and the plain and compressed logs would differ in their timestamps.
        clock.set(start);
        server->setGameStatus(GameStatus::Playing);
        {
            EventLogger log(compress, clock);
            EXPECT_TRUE(log.openFile(name));
            // From here the server's own events reach the log too: the setTeam event in the
            // expected text comes from server->setTeam, not from a call in this function.
            logging.logger = &log;
            log.beginLog();
            log.beginRound();
            VHPlayer* ann = human("Ann<&>\xe9", 1);
            log.beginEvent("createPlayer", ann);
            log.endEvent();
            clock.advance(2.25);
            server->setTeam(ann, 2);
            log.beginEvent("chat", ann);
            log.addEventParam("text", std::string("gg \"all\" & <you>\tok"));
            log.addEventParam("where", Vec3{1.5f, -20.0f, 300.25f});
            log.endEvent();
            // An event without a player carries no player_id or player_location, only the
            // parameters added to it.
            log.beginEvent("voteKickPlayer", nullptr);
            log.addEventParam("target", ann->getId());
            log.endEvent();
            // The statistics must be set before the status changes to EndGame, since that change
            // writes the round's statistics and closes the round. The kick after it therefore
            // lands beside the round, not inside it.
            ann->m_stats[VHPlayer::StatKills] = 3;
            ann->m_stats[VHPlayer::StatScore] = 7;
            server->setGameStatus(GameStatus::EndGame);
            log.beginEvent("kickPlayer", nullptr);
            log.addEventParam("reason", std::string("vote"));
            log.endEvent();
            // Cleared before log leaves its scope, so that the server is never left with a dead
            // logger. The removal of the player goes to no log for the same reason.
            logging.logger = nullptr;
            server->destroyPlayer(ann);
            // The destructor ends the log.
        }
        return folder.folder() / name;
    }

    // A test may change this before it calls session().
    double start = 100.0;
    TempFileManager folder;
    kelv::vh::Setup startup;
    LoggingSetup logging;
};

TEST_F(EventLogTest, ASessionIsWellFormedXmlWithEveryTextEscaped)
{
    // Large enough to show that timestamps keep six significant digits: 1234567.5 is written as
    // 1.23457e+06, and the 2.25 seconds that pass later do not show.
    start = 1234567.5;
    const std::string path = session(false);
    // The parser gives entities back as the characters they stand for.
    const std::string expected = R"(log version=1.1
  round timestamp=1.23457e+06
    server
      setting name=server name: Tom & Jerry's <"best">
        nonprint: 9
        + server
      setting name=port: 14567
      setting name=dedicated: 1
      setting name=modid
      setting name=mapid: island
      setting name=map: island
      setting name=game mode: GPM_TDM
      setting name=gametime: 0
      setting name=maxplayers: 32
      setting name=scorelimit: 0
      setting name=norounds: 5
      setting name=spawntime: 20
      setting name=spawndelay: 3
      setting name=gamestartdelay: 20
      setting name=roundstartdelay: 10
      setting name=soldierff: 100
      setting name=vehicleff: 100
      setting name=ticketratio: 100
      setting name=internet: 1
      setting name=alliedtr: 1
      setting name=axistr: 1
      setting name=coopskill: 75
      setting name=coopcpu: 20
      setting name=reservedslots: 0
      setting name=allownosecam: 1
      setting name=freecamera: 0
      setting name=externalviews: 1
      setting name=autobalance: 0
      setting name=tagdistance: 50
      setting name=tagdistancescope: 300
      setting name=kickback: 0.5
      setting name=kickbacksplash: 2
      setting name=soldierffonsplash: 100
      setting name=vehicleffonsplash: 100
      setting name=hitindication: 1
      setting name=tkpunish: 0
      setting name=crosshairpoint: 1
      setting name=deathcamtype: 1
      setting name=contentcheck: 0
    event name=createPlayer timestamp=1.23457e+06
      param type=int name=player_id: 1
      param type=vec3 name=player_location: 1/2/3
    event name=setTeam timestamp=1.23457e+06
      param type=int name=player_id: 1
      param type=vec3 name=player_location: 1/2/3
      param type=int name=team: 2
    event name=chat timestamp=1.23457e+06
      param type=int name=player_id: 1
      param type=vec3 name=player_location: 1/2/3
      param type=string name=text: gg "all" & <you>
        nonprint: 9
        + ok
      param type=vec3 name=where: 1.5/-20/300.25
    event name=voteKickPlayer timestamp=1.23457e+06
      param type=int name=target: 1
    roundstats timestamp=1.23457e+06
      winningteam: 0
      victorytype: 0
      teamtickets team=1: 0
      teamtickets team=2: 0
      playerstat playerid=1
        statparam name=player_name: Ann<&>
          nonprint: 233
        statparam name=is_ai: 0
        statparam name=team: 2
        statparam name=score: 7
        statparam name=kills: 3
        statparam name=deaths: 0
        statparam name=tks: 0
        statparam name=captures: 0
        statparam name=attacks: 0
        statparam name=defences: 0
        statparam name=objectives: 0
        statparam name=objectivetks: 0
  event name=kickPlayer timestamp=1.23457e+06
    param type=string name=reason: vote
)";
    EXPECT_EQ(parsed(path), expected);
    // The parser undoes the escaping, so the raw bytes are checked as well: quotes stay as they
    // are in text, while byte 0xe9 becomes a vh:nonprint element holding 233.
    const std::string raw = readFile(path);
    EXPECT_NE(raw.find(">Tom &amp; Jerry's &lt;\"best\"&gt;<vh:nonprint>9</vh:nonprint>server<"), std::string::npos);
    EXPECT_NE(raw.find(">Ann&lt;&amp;&gt;<vh:nonprint>233</vh:nonprint><"), std::string::npos);
    EXPECT_EQ(raw.substr(0, 44), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n");
}

TEST_F(EventLogTest, TheCompressedLogInflatesToThePlainOne)
{
    const std::string plain = readFile(session(false));
    const std::string packed = readFile(session(true));
    // Being smaller shows that the file really was compressed and not just renamed.
    EXPECT_LT(packed.size(), plain.size());
    EXPECT_EQ(inflate(packed), plain);
    EXPECT_EQ(parsed(folder.folder() / "logs/session.zxml"), parsed(folder.folder() / "logs/session.xml"));
}

TEST_F(EventLogTest, TwoStartsInOneMinuteLeaveTwoFilesAndLoggingOffLeavesNone)
{
    ServerSettings settings;
    std::tm march{};
    // tm counts years from 1900 and months from 0, so 104 and 2 mean March 2004. With tm_isdst at
    // -1 mktime decides on daylight saving itself, and the local time stays 14:05 in any zone.
    march.tm_year = 104;
    march.tm_mon = 2;
    march.tm_mday = 3;
    march.tm_hour = 14;
    march.tm_min = 5;
    march.tm_isdst = -1;
    const std::time_t when = std::mktime(&march);
    // With logging left at its default there is no logger, and the file it would have used must
    // not appear either.
    EXPECT_EQ(openEventLog(settings, "mods/vh6620/", when, clock), nullptr);
    EXPECT_EQ(readFile(folder.folder() / "mods/vh6620/logs/ev_14567-20040303_1405.xml"), "");

    settings.serverEventLogging = true;
    auto first = openEventLog(settings, "mods/vh6620/", when, clock);
    ASSERT_NE(first, nullptr);
    first->beginEvent("first", nullptr);
    first->endEvent();
    // Destroying the logger closes the file, so its text can be read below while its name stays
    // taken.
    first.reset();
    // Thirty seconds later is still 14:05, so the name collides and the second log gets the suffix
    // _1.
    auto second = openEventLog(settings, "mods/vh6620/", when + 30, clock);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getFileName(), "mods/vh6620/Logs/ev_14567-20040303_1405_1.xml");
    second.reset();
    EXPECT_NE(readFile(folder.folder() / "mods/vh6620/logs/ev_14567-20040303_1405.xml").find("first"),
              std::string::npos);
    // A log without events is still a complete document, opened and closed properly.
    EXPECT_EQ(parsed(folder.folder() / "mods/vh6620/logs/ev_14567-20040303_1405_1.xml"), "log version=1.1\n");

    settings.serverEventLogCompression = true;
    auto packed = openEventLog(settings, "mods/vh6620/", when, clock);
    ASSERT_NE(packed, nullptr);
    // The extension is part of the name, so the two .xml files of the same minute do not force a
    // suffix on the .zxml one.
    EXPECT_EQ(packed->getFileName(), "mods/vh6620/Logs/ev_14567-20040303_1405.zxml");
}

TEST_F(EventLogTest, RoundsAndFilesFollowTheirRules)
{
    // No mode has the value 0, so the log has to write "unknown" for it.
    startup.getServerSettings().gamePlayMode = static_cast<GamePlayMode>(0);
    {
        EventLogger log(false, clock);
        // A refused name leaves the logger closed but usable, as the successful openFile below
        // shows.
        EXPECT_FALSE(log.openFile("../outside.xml"));
        EXPECT_TRUE(debug.contains(c_DTWarning, "outside the installation"));
        // Nothing is written while no file is open.
        log.beginLog();
        log.beginRound();
        ASSERT_TRUE(log.openFile("rounds.xml"));
        // One logger holds one file: a second openFile is refused and must not create other.xml.
        EXPECT_FALSE(log.openFile("other.xml"));
        log.beginLog();
        log.beginRound();
        // Beginning a round while one is open closes the first, which the joined closing and
        // opening tags below confirm.
        log.beginRound();
    }
    const std::string raw = readFile(folder.folder() / "rounds.xml");
    // First and last match coincide, so the log was opened once; the beginLog before the file was
    // open left nothing behind.
    EXPECT_EQ(raw.find("<vh:log"), raw.rfind("<vh:log"));
    EXPECT_NE(raw.find("</vh:server>\n</vh:round>\n<vh:round timestamp=\"100\">\n"), std::string::npos);
    EXPECT_NE(raw.find("<vh:setting name=\"game mode\">unknown</vh:setting>"), std::string::npos);
    // The destructor closes the open round before the log. The two closing lines are 12 and 10
    // characters long, hence 22.
    EXPECT_EQ(raw.substr(raw.size() - 22), "</vh:round>\n</vh:log>\n");
    EXPECT_EQ(readFile(folder.folder() / "other.xml"), "");
}

} // namespace
} // namespace vhtest::game
