/*
 * Builds the XML of each log call in memory and passes the text to writeCompressed, which sends it
 * to the file as it is or through zlib's deflate. The expected order is openFile, beginLog, then
 * rounds holding events and statistics; the destructor closes whatever is left. The calls that log
 * something return quietly while no file is open. Two flags remember an open round and an open log
 * so that closing can still write their end tags. Events have no such flag, so the caller must
 * pair beginEvent with endEvent.
 */
#include "game/EventLog.h"

#include <array>
#include <locale>
#include <sstream>

#include "base/Debug.h"
#include "game/ISetup.h"
#include "game/ServerSettings.h"
#include "game/VHPlayer.h"
#include "io/FileManager.h"
#include "io/InstallationPath.h"
#include "rules/IScoreManager.h"
#include "game/ISetup.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

namespace {

constexpr const char* c_namespace = "urn:vh6620:eventlog:1.1";

// Numbers as the log writes them whatever the process's locale.
struct Text : std::ostringstream {
    // The classic locale writes a point for decimals and no digit grouping, so 1234.5 stays 1234.5
    // even where the process would write a comma.
    Text() { imbue(std::locale::classic()); }
};

// A value outside the listed modes leaves the switch and is logged as "unknown", so the setting is
// never empty.
const char* modeName(GamePlayMode mode)
{
    switch (mode) {
    case GPM_CTF: return "GPM_CTF";
    case GPM_CQ: return "GPM_CQ";
    case GPM_TDM: return "GPM_TDM";
    case GPM_COOP: return "GPM_COOP";
    case GPM_OBJECTIVEMODE: return "GPM_OBJECTIVEMODE";
    }
    return "unknown";
}

// The entity of a byte that markup would take for its own, or null.
const char* entityOf(char c, bool attribute)
{
    // Quotes matter only in attributes, which Line delimits with double quotes; in element content
    // they pass unchanged. Null tells the caller to apply its own rule for the byte.
    switch (c) {
    case '&': return "&amp;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '"': return attribute ? "&quot;" : nullptr;
    default: return nullptr;
    }
}

// Takes an unsigned byte because a signed char would turn 0xE9 into a negative number. Tab and
// line breaks count as not printable too.
bool printable(unsigned char byte) { return byte >= 0x20 && byte <= 0x7E; }

// Writes the three components separated by slashes, for example 1.5/0/-20.
void writeVector(std::ostream& out, const sarn::Vec3& v)
{
    out << static_cast<double>(v.x) << '/' << static_cast<double>(v.y) << '/' << static_cast<double>(v.z);
}

// One whole element on its line: indent, <name attr="value">content</name>.
class Line {
public:
    // The start tag stays unclosed here so that attributes can follow. It must then be finished in
    // one of two ways: open, the content and end, or startOnly, after which the caller writes the
    // end tag itself. The name is kept as a pointer and must outlive the line.
    Line(std::ostream& out, int indent, const char* name) : m_out(out), m_name(name)
    {
        m_out << std::string(static_cast<std::size_t>(indent), ' ') << '<' << name;
    }
    // Only the value is escaped; the attribute name goes out as given and must be a valid XML
    // name.
    Line& attr(const char* name, const std::string& value)
    {
        m_out << ' ' << name << "=\"";
        EventLogger::escapeAttribute(value, m_out);
        m_out << '"';
        return *this;
    }
    // Writes the value without escaping, so it is for numbers only. An 8-bit integer would come
    // out as a character and has to be widened first.
    template <class T>
    Line& attrNumber(const char* name, T value)
    {
        m_out << ' ' << name << "=\"" << value << '"';
        return *this;
    }
    // Closes the start tag; the caller writes the content, then end().
    std::ostream& open()
    {
        m_out << '>';
        return m_out;
    }
    void end() { m_out << "</" << m_name << ">\n"; }
    void startOnly() { m_out << ">\n"; }

private:
    std::ostream& m_out;
    const char* m_name;
};

// One server setting on its own line, indented by two. The value is streamed unescaped, which is
// why strings go through textSetting instead.
template <class T>
void setting(std::ostream& out, const char* name, T value)
{
    Line line(out, 2, "vh:setting");
    line.attr("name", name);
    line.open() << value;
    line.end();
}

void textSetting(std::ostream& out, const char* name, const std::string& value)
{
    Line line(out, 2, "vh:setting");
    line.attr("name", name);
    EventLogger::escapeToStream(value, line.open());
    line.end();
}

// Flags are logged as 1 or 0, not as words.
void flagSetting(std::ostream& out, const char* name, bool value) { setting(out, name, value ? 1 : 0); }

void realSetting(std::ostream& out, const char* name, float value)
{
    setting(out, name, static_cast<double>(value));
}

// The parts of the round's head that come from the start-up object.
struct RoundSource {
    ServerSettings settings;
    std::string modName;
    std::string mapId;
    std::string level;
};

// Each source may be absent: without it the fields keep their defaults, so a round's head can be
// written with default settings and empty names.
RoundSource roundSource()
{
    RoundSource source;
    if (setupInterface) {
        source.settings = setupInterface->getServerSettings();
        source.modName = setupInterface->getModName();
        source.level = setupInterface->getCurrentLevel().level;
    }
    if (gameSetup)
        source.mapId = gameSetup->getMapId();
    return source;
}

// All zero when there is no score manager, so the statistics keep the same elements in either
// case.
struct RoundResult {
    std::uint8_t winner = 0;
    std::uint8_t victoryType = 0;
    std::array<std::int32_t, 2> tickets{};
};

RoundResult roundResult()
{
    RoundResult result;
    if (const sarn::world::IScoreManager* score = sarn::world::scoreManager) {
        result.winner = score->getWinner();
        result.victoryType = score->getVictoryType();
        // Teams are numbered from 1 but stored from index 0; logRoundStats subtracts one to read
        // them back.
        result.tickets = {score->getTeamScore(1).tickets, score->getTeamScore(2).tickets};
    }
    return result;
}

void statParam(std::ostream& out, const char* name, int value)
{
    Line line(out, 4, "vh:statparam");
    line.attr("name", name);
    line.open() << value;
    line.end();
}

// The first of "name_1.ext", "name_2.ext", … that does not exist yet.
std::string suffixed(const std::string& fileName, int n)
{
    // A dot counts as an extension only after the last slash. "Logs/ev.xml" with 2 becomes
    // "Logs/ev_2.xml", while "a.b/log" has its dot in the folder and becomes "a.b/log_2".
    const std::string::size_type slash = fileName.find_last_of('/');
    const std::string::size_type dot = fileName.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? fileName.substr(0, dot) : fileName;
    const std::string extension = hasExtension ? fileName.substr(dot) : std::string();
    return stem + "_" + std::to_string(n) + extension;
}

} // namespace

EventLogger::EventLogger(bool compress, sarn::io::IClock& clock)
    : m_clock(clock), m_buffer(c_bufferSize), m_compress(compress)
{
}

EventLogger::~EventLogger() { closeFile(); }

bool EventLogger::openFile(const std::string& fileName)
{
    // One logger writes one file at a time; an open file is left untouched and the call fails.
    if (m_file)
        return false;
    // Zeroed allocator fields make zlib use its own default allocation, so this reset has to come
    // before deflateInit.
    m_zstream = z_stream{};
    if (m_compress) {
        // The compressor is set up before any file is created, so a failure here leaves no empty
        // log behind.
        if (deflateInit(&m_zstream, 9) != Z_OK) {
            sarn::Debug(sarn::c_DTError) << "Couldn't initialize compressed stream.";
            return false;
        }
        m_deflating = true;
    }
    if (sarn::io::fileManager && sarn::io::isInstallationPath(fileName, "event log")) {
        // An existing log is never truncated: the next free name is taken.
        for (int n = 0; n <= c_maxNameSuffix && !m_file; ++n) {
            const std::string name = n == 0 ? fileName : suffixed(fileName, n);
            m_file = sarn::io::fileManager->open(name, sarn::io::FMCreateNew, sarn::io::FAWrite, 0);
            if (m_file)
                m_fileName = name;
        }
    }
    // Without a file nothing would ever finish the stream, so its zlib memory is released here.
    if (!m_file && m_deflating) {
        deflateEnd(&m_zstream);
        m_deflating = false;
    }
    return m_file != nullptr;
}

void EventLogger::closeFile()
{
    // The end tags have to be written before the stream is finished below, because they are part
    // of the compressed text. The round goes first so that it closes inside the log.
    if (m_roundOpen)
        endRound();
    if (m_logOpen)
        endLog();
    if (!m_file)
        return;
    if (m_deflating) {
        int result = Z_OK;
        // Earlier calls have consumed their input, so this only drains what zlib still holds. Z_OK
        // means the buffer filled up and another turn is needed; Z_STREAM_END marks the last
        // piece. With 624 of 1024 bytes left free, 400 are written. An error leaves the loop
        // instead of repeating it forever.
        do {
            m_zstream.next_in = nullptr;
            m_zstream.avail_in = 0;
            m_zstream.next_out = m_buffer.data();
            m_zstream.avail_out = c_bufferSize;
            result = deflate(&m_zstream, Z_FINISH);
            if (result == Z_STREAM_ERROR || result == Z_BUF_ERROR)
                break;
            writeRaw(m_buffer.data(), c_bufferSize - m_zstream.avail_out);
        } while (result != Z_STREAM_END);
        deflateEnd(&m_zstream);
        m_deflating = false;
    }
    m_file->release();
    // A null file turns later log calls into no-ops and lets openFile be used again.
    m_file = nullptr;
}

void EventLogger::writeRaw(const unsigned char* data, std::size_t size)
{
    // A failed write is not retried: the log goes on with what follows.
    (void)m_file->write(data, static_cast<sarn::u32>(size));
}

// All log text passes through here. With compression on, zlib may keep the text back and write
// nothing yet; the rest reaches the file when closeFile finishes the stream.
void EventLogger::writeCompressed(const std::string& text)
{
    if (!m_deflating) {
        writeRaw(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        return;
    }
    // The cast only satisfies zlib's non-const input pointer; deflate reads the text and does not
    // change it.
    m_zstream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    m_zstream.avail_in = static_cast<uInt>(text.size());
    // A full output buffer may hide more output, so the loop goes round again even with no input
    // left. If nothing was pending after all, deflate returns Z_BUF_ERROR and the break ends the
    // loop with nothing lost.
    do {
        m_zstream.next_out = m_buffer.data();
        m_zstream.avail_out = c_bufferSize;
        if (deflate(&m_zstream, Z_NO_FLUSH) != Z_OK)
            break;
        writeRaw(m_buffer.data(), c_bufferSize - m_zstream.avail_out);
    } while (m_zstream.avail_out == 0 || m_zstream.avail_in > 0);
    // The text belongs to the caller and is often a temporary, so the stream must not keep
    // pointing into it.
    m_zstream.next_in = nullptr;
    m_zstream.avail_in = 0;
}

void EventLogger::beginLog()
{
    if (!m_file)
        return;
    m_logOpen = true;
    Text out;
    // The declared encoding is single-byte, in line with the escaping below, which treats each
    // byte as one character.
    out << "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n";
    out << "<vh:log version=\"1.1\" xmlns:vh=\"" << c_namespace << "\">\n";
    writeCompressed(out.str());
}

void EventLogger::endLog()
{
    if (!m_file)
        return;
    // Closing the round first keeps the tags nested; the log's end tag must come after it.
    if (m_roundOpen)
        endRound();
    m_logOpen = false;
    writeCompressed("</vh:log>\n");
}

void EventLogger::beginRound()
{
    if (!m_file)
        return;
    if (m_roundOpen)
        endRound();
    // From here on endRound owes the end tag, whether it is called by the game, by the next
    // beginRound, by endLog or by closeFile.
    m_roundOpen = true;
    const RoundSource source = roundSource();
    const ServerSettings& s = source.settings;
    Text out;
    // Writes only the start tag; the matching end tag comes from endRound, after the round's
    // events.
    Line(out, 0, "vh:round").attrNumber("timestamp", timestamp()).startOnly();
    out << "<vh:server>\n";
    textSetting(out, "server name", s.serverName);
    setting(out, "port", s.serverPort);
    flagSetting(out, "dedicated", s.serverDedicated);
    textSetting(out, "modid", source.modName);
    textSetting(out, "mapid", source.mapId);
    textSetting(out, "map", source.level);
    textSetting(out, "game mode", modeName(s.gamePlayMode));
    setting(out, "gametime", s.serverGameTime);
    setting(out, "maxplayers", s.serverMaxPlayers);
    setting(out, "scorelimit", s.serverScoreLimit);
    setting(out, "norounds", s.serverNumberOfRounds);
    setting(out, "spawntime", s.serverSpawnTime);
    setting(out, "spawndelay", s.serverSpawnDelay);
    setting(out, "gamestartdelay", s.serverGameStartDelay);
    setting(out, "roundstartdelay", s.serverGameRoundStartDelay);
    setting(out, "soldierff", s.serverSoldierFriendlyFire);
    setting(out, "vehicleff", s.serverVehicleFriendlyFire);
    setting(out, "ticketratio", s.serverTicketRatio);
    flagSetting(out, "internet", s.serverInternet);
    setting(out, "alliedtr", s.serverAlliedTeamRatio);
    setting(out, "axistr", s.serverAxisTeamRatio);
    setting(out, "coopskill", s.serverCoopAiSkill);
    setting(out, "coopcpu", s.serverCoopCpu);
    setting(out, "reservedslots", s.serverNumReservedSlots);
    flagSetting(out, "allownosecam", s.serverAllowNoseCam);
    flagSetting(out, "freecamera", s.serverFreeCamera);
    flagSetting(out, "externalviews", s.serverExternalViews);
    flagSetting(out, "autobalance", s.serverAutoBalanceTeams);
    setting(out, "tagdistance", s.serverNameTagDistance);
    setting(out, "tagdistancescope", s.serverNameTagDistanceScope);
    realSetting(out, "kickback", s.serverKickBack);
    realSetting(out, "kickbacksplash", s.serverKickBackOnSplash);
    setting(out, "soldierffonsplash", s.serverSoldierFriendlyFireOnSplash);
    setting(out, "vehicleffonsplash", s.serverVehicleFriendlyFireOnSplash);
    flagSetting(out, "hitindication", s.serverHitIndication);
    flagSetting(out, "tkpunish", s.serverTKPunishMode);
    flagSetting(out, "crosshairpoint", s.serverCrossHairCenterPoint);
    setting(out, "deathcamtype", s.serverDeathCameraType);
    setting(out, "contentcheck", getServerContentCheck(s, source.modName));
    out << "</vh:server>\n";
    // The whole head is composed first and handed over in one piece.
    writeCompressed(out.str());
}

void EventLogger::endRound()
{
    if (!m_file)
        return;
    m_roundOpen = false;
    writeCompressed("</vh:round>\n");
}

// Leaves the event element open for addEventParam calls until endEvent. Given a player, it adds
// the id and location itself, ahead of the caller's own parameters.
void EventLogger::beginEvent(const std::string& name, sarn::world::IPlayer* player)
{
    if (!m_file)
        return;
    Text out;
    Line(out, 0, "vh:event").attr("name", name).attrNumber("timestamp", timestamp()).startOnly();
    writeCompressed(out.str());
    // An event without a player is valid and simply lacks the two player parameters.
    if (player == nullptr)
        return;
    addEventParam("player_id", player->getId());
    // With a vehicle the location is logged as a vec3, otherwise as a string, so a reader of the
    // log has to accept both types under this name.
    if (sarn::world::IPlayerObject* vehicle = player->getVehicle())
        addEventParam("player_location", vehicle->getAbsolutePosition());
    else
        addEventParam("player_location", std::string("(unknown)"));
}

// The shared frame of the three addEventParam overloads: each supplies the type name and a
// callable that writes the value between the tags. The callable runs before this returns, so it
// may capture the value by reference.
template <class Content>
void EventLogger::writeParam(const char* type, const std::string& name, Content content)
{
    if (!m_file)
        return;
    Text out;
    Line line(out, 4, "vh:param");
    line.attr("type", type).attr("name", name);
    content(line.open());
    line.end();
    writeCompressed(out.str());
}

void EventLogger::addEventParam(const std::string& name, const std::string& value)
{
    writeParam("string", name, [&value](std::ostream& out) { escapeToStream(value, out); });
}

void EventLogger::addEventParam(const std::string& name, int value)
{
    writeParam("int", name, [value](std::ostream& out) { out << value; });
}

void EventLogger::addEventParam(const std::string& name, const sarn::Vec3& value)
{
    writeParam("vec3", name, [&value](std::ostream& out) { writeVector(out, value); });
}

void EventLogger::endEvent()
{
    if (!m_file)
        return;
    writeCompressed("</vh:event>\n");
}

void EventLogger::logRoundStats(sarn::world::IPlayerManager* players)
{
    if (!m_file)
        return;
    // Stands in for the player list when there is no manager, so that the team results are still
    // logged.
    const sarn::world::PlayerList none;
    const sarn::world::PlayerList& list = players ? players->getPlayers() : none;
    Text out;
    Line(out, 0, "vh:roundstats").attrNumber("timestamp", timestamp()).startOnly();
    const RoundResult result = roundResult();
    {
        Line line(out, 2, "vh:winningteam");
        // The winner is an 8-bit integer, which a stream would write as a character; the cast
        // makes a 1 appear as the digit. The victory type below needs the same.
        line.open() << static_cast<int>(result.winner);
        line.end();
    }
    {
        Line line(out, 2, "vh:victorytype");
        line.open() << static_cast<int>(result.victoryType);
        line.end();
    }
    // The two team lines are written even when no score is known, with 0 tickets each.
    for (int team : {1, 2}) {
        Line line(out, 2, "vh:teamtickets");
        line.attrNumber("team", team);
        line.open() << result.tickets[static_cast<std::size_t>(team - 1)];
        line.end();
    }
    for (sarn::world::IPlayer* p : list) {
        // Only the game's own players carry statistics.
        if (p == nullptr || p->getClassID() != CID_VHPlayer)
            continue;
        VHPlayer* player = getVHPlayer(p);
        // The player's element stays open around the parameters and is closed by hand at the end
        // of the loop.
        Line(out, 2, "vh:playerstat").attrNumber("playerid", player->getId()).startOnly();
        {
            Line line(out, 4, "vh:statparam");
            line.attr("name", "player_name");
            // Names are free text, so they need escaping and cannot go through statParam, which
            // takes integers.
            escapeToStream(player->getName(), line.open());
            line.end();
        }
        const auto& s = player->m_stats;
        statParam(out, "is_ai", player->getIsAIPlayer() ? 1 : 0);
        statParam(out, "team", player->getTeam());
        statParam(out, "score", s[VHPlayer::StatScore]);
        statParam(out, "kills", s[VHPlayer::StatKills]);
        statParam(out, "deaths", s[VHPlayer::StatDeaths]);
        statParam(out, "tks", s[VHPlayer::StatTeamKills]);
        statParam(out, "captures", s[VHPlayer::StatCaptures]);
        statParam(out, "attacks", s[VHPlayer::StatAttacks]);
        statParam(out, "defences", s[VHPlayer::StatDefences]);
        statParam(out, "objectives", s[VHPlayer::StatObjectives]);
        statParam(out, "objectivetks", s[VHPlayer::StatObjectiveTeamKills]);
        out << "  </vh:playerstat>\n";
    }
    out << "</vh:roundstats>\n";
    writeCompressed(out.str());
}

void EventLogger::escapeToStream(const std::string& text, std::ostream& out)
{
    for (char c : text) {
        // Without this conversion byte 0xE9 could be logged as a negative number instead of 233.
        const auto byte = static_cast<unsigned char>(c);
        if (const char* entity = entityOf(c, false))
            out << entity;
        else if (printable(byte))
            out << c;
        else
            out << "<vh:nonprint>" << static_cast<unsigned>(byte) << "</vh:nonprint>";
    }
}

// Elements cannot stand inside an attribute, so this differs from escapeToStream for unprintable
// bytes. A line feed becomes a reference to 10, because a raw one would be read back as a space.
// Byte 0x01 has no legal form in XML 1.0 and becomes a question mark, as does 0x7F here.
void EventLogger::escapeAttribute(const std::string& text, std::ostream& out)
{
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (const char* entity = entityOf(c, true))
            out << entity;
        else if (printable(byte))
            out << c;
        else if (byte == 0x09 || byte == 0x0A || byte == 0x0D || byte >= 0x80)
            out << "&#" << static_cast<unsigned>(byte) << ';';
        else
            out << '?';
    }
}

// No separator is added after the base folder, so it must be empty or end in a slash. The time
// goes down to minutes only: two starts on one port within a minute give the same name, which
// openFile then tells apart by its suffix.
std::string eventLogFileName(const std::string& baseFolder, int port, const std::tm& localTime, bool compress)
{
    char time[32] = {};
    std::strftime(time, sizeof(time), "%Y%m%d_%H%M", &localTime);
    return baseFolder + "Logs/ev_" + std::to_string(port) + "-" + time + (compress ? ".zxml" : ".xml");
}

std::unique_ptr<EventLogger> openEventLog(const ServerSettings& settings, const std::string& baseFolder,
                                          std::time_t now, sarn::io::IClock& clock)
{
    if (!settings.serverEventLogging)
        return nullptr;
    std::tm local{};
    // Fills the caller's own structure instead of the shared one that localtime uses.
    localtime_r(&now, &local);
    const std::string name =
        eventLogFileName(baseFolder, settings.serverPort, local, settings.serverEventLogCompression);
    auto log = std::make_unique<EventLogger>(settings.serverEventLogCompression, clock);
    // On failure the logger is destroyed on return; with no file and no open round its destructor
    // has nothing to write.
    if (!log->openFile(name)) {
        sarn::Debug(sarn::c_DTLog) << "Couldn't open event log " << name;
        return nullptr;
    }
    // Only an opened file can take the head, so this comes after openFile; it also marks the log
    // as open for its later end tag.
    log->beginLog();
    return log;
}

} // namespace kelv::vh
