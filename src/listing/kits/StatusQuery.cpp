/*
 * Answers a one-byte status query with a single length-prefixed binary reply and sends heartbeats
 * from the same socket. check drives both: it sends a heartbeat when one is due, then polls the
 * port, and each valid query makes buildReply pass a fresh StatusReply through the answerer's
 * three calls. The reply keeps its head apart from its rules and players, which share one body and
 * one size limit, so the status has to be given first. initialize must succeed before check does
 * any work.
 */
#include "listing/kits/StatusQuery.h"

#include "io/Clock.h"

namespace kelv::matchmaking::kits {

namespace {
constexpr char c_gameName[] = "vh6620";
}

StatusReply::StatusReply(const std::string& gameName, std::uint16_t gamePort)
    : m_gameName(gameName), m_gamePort(gamePort)
{
}

std::string StatusReply::field(const std::string& text)
{
    // The prefix counts itself, so "abc" becomes the byte 4 and three letters, and an empty string
    // the single byte 1. Cutting at 254 keeps the prefix at 255 or less, the most a byte can hold.
    const std::size_t length = text.size() < c_maxString ? text.size() : c_maxString;
    std::string out(1, static_cast<char>(length + 1));
    out.append(text, 0, length);
    return out;
}

void StatusReply::status(const std::string& hostName, const std::string& gameType, const std::string& mapName,
                         const std::string& version, int passworded, int players, int maxPlayers)
{
    // The fields have no names, so a reader knows them only by this order. A second call replaces
    // the head.
    m_head = "EYE1" + field(m_gameName) + field(std::to_string(m_gamePort)) + field(hostName) + field(gameType) +
             field(mapName) + field(version) + field(passworded ? "1" : "0") + field(std::to_string(players)) +
             field(std::to_string(maxPlayers));
    m_statusGiven = true;
}

void StatusReply::addRule(const std::string& key, const std::string& value)
{
    // A rule after the end mark would be read as part of the players, so it is dropped.
    if (m_rulesEnded)
        return;
    // Key and value are added together or not at all. A pair that does not fit is skipped, but a
    // shorter one after it may still go in.
    std::string pair = field(key) + field(value);
    // Room for the rules' end mark stays.
    if (m_head.size() + m_body.size() + pair.size() + 1 <= c_maxReplyBytes)
        m_body += pair;
}

void StatusReply::endRules()
{
    // The mark is the byte that field gives for an empty string. It is written once, however many
    // players follow.
    if (!m_rulesEnded)
        m_body += '\x01';
    m_rulesEnded = true;
}

void StatusReply::addPlayer(const std::string& name, const std::string& team, const std::string* skin,
                            const std::string& score, const std::string& ping, const std::string* time)
{
    endRules();
    // Name, team, score and ping make 27; a skin raises it to 31, a time to 59, and both to 63.
    // The fields must be appended in rising order of their bits.
    unsigned char flags = 1 | 2 | 8 | 16;
    std::string fields = field(name) + field(team);
    if (skin) {
        flags |= 4;
        fields += field(*skin);
    }
    fields += field(score) + field(ping);
    if (time) {
        flags |= 32;
        fields += field(*time);
    }
    const std::string entry = std::string(1, static_cast<char>(flags)) + fields;
    if (m_head.size() + m_body.size() + entry.size() <= c_maxReplyBytes)
        m_body += entry;
}

std::string StatusReply::finish()
{
    // Without a status the reply still gets a full head, of empty strings and zeros, so the fields
    // after it stay in their places.
    if (!m_statusGiven)
        status("", "", "", "", 0, 0, 0);
    endRules();
    return m_head + m_body;
}

std::string StatusQuery::buildReply(IStatusAnswerer& answerer, std::uint16_t gamePort)
{
    StatusReply reply(c_gameName, gamePort);
    answerer.wantStatus(reply);
    answerer.wantRules(reply);
    answerer.wantPlayers(reply);
    return reply.finish();
}

bool StatusQuery::initialize(std::uint16_t gamePort, const std::string& address, IStatusAnswerer& answerer,
                             ListingPort::OwnPort ownPort)
{
    m_error.clear();
    // Added in a wider type so that the sum cannot wrap: game port 65412 gives 65535, the last
    // valid port, and 65413 is refused.
    const unsigned port = unsigned(gamePort) + c_portOffset;
    if (port > 0xFFFF) {
        m_error = "bind failed";
        return false;
    }
    if (!m_port.open(address, static_cast<std::uint16_t>(port), false, std::move(ownPort))) {
        m_error = "bind failed";
        return false;
    }
    // Set only after the bind, so a failed first call leaves check reporting that the kit is not
    // initialised.
    m_answerer = &answerer;
    m_gamePort = gamePort;
    return true;
}

bool StatusQuery::check()
{
    if (!m_answerer) {
        m_error = "not initialized";
        return false;
    }
    // The master learns where to ask from the datagram's source; its text names the query port too.
    if (m_heartbeat.due(m_clock.now()) && m_port.isOpen()) {
        m_port.sendTo(m_heartbeat.master(), std::to_string(m_port.port()));
        m_heartbeat.sent(m_clock.now());
    }
    // Any datagram other than the query leaves the list empty and gets no answer. The reply names
    // the game port, not the query port.
    m_port.poll([this](const unsigned char* data, std::size_t size, std::vector<std::string>& datagrams) {
        if (isQuery(data, size))
            datagrams.push_back(buildReply(*m_answerer, m_gamePort));
    });
    return true;
}

void StatusQuery::shutdown()
{
    m_port.close();
    m_answerer = nullptr;
}

} // namespace kelv::matchmaking::kits
