/*
 * Answers backslash-word queries and sends heartbeats to a master, both through one socket. A
 * datagram goes from the port's poll to parseQuery, which turns it into a list of sections, then
 * to buildReply, which pulls text chunks from the answerer and packs them into numbered datagrams
 * for the poll to send. init has to come first: without an answerer the processing calls do
 * nothing, and shutdown returns to that state.
 */
#include "listing/kits/QueryReporting.h"

#include <cstring>

#include "io/Clock.h"

namespace kelv::matchmaking::kits {

namespace {

// "\final\" and "\queryid\" with ten digits, a dot and the packet digit.
constexpr std::size_t c_tailBytes = 7 + 9 + 10 + 1 + 1;

// Packs pairs into datagrams, never splitting one, and stops at the limit.
class ReplyPacker {
public:
    // The query number is stamped on each datagram of the answer, so a client can tell which parts
    // belong together.
    explicit ReplyPacker(std::uint32_t queryId) : m_queryId(queryId) {}

    // Once set, this stays set: later pairs are dropped even when they are short enough to fit,
    // and buildReply stops asking for chunks.
    bool full() const { return m_full; }

    // A run of whole pairs, each "\key\value".
    void addPairs(const char* text, std::size_t length)
    {
        // Each call starts a new pair at the first byte, so a pair must not span two chunks. In
        // "\a\1\b\2" the first pair starts at 0, the backslash at 2 is the second seen and the one
        // at 4 the third, so "\a\1" is added and the next pair starts at 4. The last pair runs to
        // the end of the text.
        std::size_t start = 0;
        while (start < length && !m_full) {
            // A pair runs to the backslash that opens the next one: the third from its start.
            std::size_t end = start + 1;
            for (int seen = 1; end < length; ++end)
                if (text[end] == '\\' && ++seen == 3)
                    break;
            add(std::string_view(text + start, end - start));
            start = end;
        }
    }

    // Closes the datagram being filled even when no pair was added, so an answer has at least one
    // datagram. The tail space that add holds back leaves room for both marks.
    std::vector<std::string> finish()
    {
        m_current += "\\final\\";
        close();
        return std::move(m_datagrams);
    }

private:
    void add(std::string_view pair)
    {
        // Tail space is reserved in each datagram because any of them may turn out to be the last.
        // With 1300 bytes held, a pair of 72 just fits (1300 + 72 + 28 = 1400), while one of 73
        // goes to the next datagram.
        if (m_current.size() + pair.size() + c_tailBytes > QueryReporting::c_datagramBytes) {
            // The open datagram counts towards the limit: with three closed, the fourth is being
            // filled and no other may follow. A pair too long for an empty datagram also ends the
            // packing, since closing the current one would not help.
            if (int(m_datagrams.size()) + 1 >= QueryReporting::c_maxDatagrams ||
                pair.size() + c_tailBytes > QueryReporting::c_datagramBytes) {
                m_full = true;
                return;
            }
            close();
        }
        m_current += pair;
    }

    void close()
    {
        // Packets are numbered from 1, so the number is taken before this datagram joins the list.
        m_current += "\\queryid\\" + std::to_string(m_queryId) + "." + std::to_string(m_datagrams.size() + 1);
        m_datagrams.push_back(std::move(m_current));
        m_current.clear();
    }

    std::uint32_t m_queryId;
    std::string m_current;
    std::vector<std::string> m_datagrams;
    bool m_full = false;
};

// Adds the sections a known word asks for; any other word adds none.
void wordSection(std::string_view word, Query& query)
{
    // The order here is the order of the sections in the answer. Repeated words are not merged: a
    // section named twice is listed twice.
    if (word == "status") {
        for (QuerySection s : {QuerySection::Basic, QuerySection::Info, QuerySection::Rules, QuerySection::Players})
            query.sections.push_back(s);
        return;
    }
    static constexpr std::pair<std::string_view, QuerySection> c_words[] = {{"basic", QuerySection::Basic},
                                                                            {"info", QuerySection::Info},
                                                                            {"rules", QuerySection::Rules},
                                                                            {"players", QuerySection::Players}};
    for (const auto& [name, section] : c_words)
        if (word == name)
            query.sections.push_back(section);
}

} // namespace

bool QueryReporting::parseQuery(const unsigned char* data, std::size_t size, Query& query)
{
    // The result is reset first, so nothing of an earlier query remains, even when this one is
    // refused.
    query = Query{};
    // The size is tested before the first byte is read, so an empty datagram is never indexed.
    if (size == 0 || size > ListingPort::c_maxQuery || data[0] != '\\')
        return false;
    for (std::size_t i = 0; i < size; ++i)
        if (data[i] < 0x20 || data[i] == 0x7F)
            return false;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> words;
    // The bound includes the text's size so that a closing backslash yields a last empty word.
    // "\basic\\info\" splits into "basic", "", "info" and "".
    for (std::size_t at = 1; at <= text.size();) {
        std::size_t end = text.find('\\', at);
        if (end == std::string_view::npos)
            end = text.size();
        words.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string_view word = words[i];
        if (word.empty())
            continue;
        if (word == "echo" || word == "secure") {
            // The value is the next word, which may be empty.
            const std::string_view value = i + 1 < words.size() ? words[i + 1] : std::string_view();
            // The value is skipped so that it is not taken for a word of its own: "\echo\status"
            // echoes "status" and asks for no section.
            ++i;
            if (word == "echo") {
                query.echo = true;
                query.echoText = std::string(value);
            }
            // Without a secret key no validation is answered.
            continue;
        }
        // Clients add words of their own ("xserverquery"): only the known ones count.
        wordSection(word, query);
    }
    return query.echo || !query.sections.empty();
}

std::vector<std::string> QueryReporting::buildReply(const Query& query, IQueryAnswerer& answerer,
                                                    std::uint32_t queryId)
{
    ReplyPacker packer(queryId);
    // Resets the answerer's progress, since section is called repeatedly and carries on from the
    // chunk before.
    answerer.beginQuery();
    char buffer[c_bufferBytes];
    for (QuerySection section : query.sections) {
        for (int chunk = 0; chunk < c_maxChunks && !packer.full(); ++chunk) {
            // The buffer is emptied before each call, so an answerer that writes nothing ends its
            // section instead of repeating the last chunk.
            buffer[0] = '\0';
            answerer.section(section, buffer, c_bufferBytes);
            // The length is bounded, so a chunk that fills the buffer without a terminator is not
            // read past its end.
            const std::size_t length = strnlen(buffer, c_bufferBytes);
            if (length == 0)
                break;
            packer.addPairs(buffer, length);
        }
    }
    // A query cut short by the limit must not leave its marks to the next one.
    answerer.beginQuery();
    // The echo comes after the sections, so it is left out when they have already filled the
    // answer.
    if (query.echo) {
        const std::string pair = "\\echo\\" + query.echoText;
        packer.addPairs(pair.data(), pair.size());
    }
    return packer.finish();
}

int QueryReporting::init(const std::string& address, std::uint16_t port, IQueryAnswerer& answerer, bool lanOnly,
                         ListingPort::OwnPort ownPort)
{
    // The answerer is borrowed, not owned: it must live until shutdown clears the pointer.
    m_answerer = &answerer;
    return m_port.open(address, port, lanOnly, std::move(ownPort)) ? 0 : 1;
}

bool QueryReporting::setMaster(const std::string& master, const std::string& gameName)
{
    m_gameName = gameName;
    return m_heartbeat.setMaster(master);
}

// A change of 0 is the periodic heartbeat and adds no "\statechanged\" pair; 1 reports a new state
// and 2 the exit.
void QueryReporting::sendHeartbeat(int change)
{
    if (!m_heartbeat.configured() || !m_port.isOpen())
        return;
    std::string text = "\\heartbeat\\" + std::to_string(m_port.port()) + "\\gamename\\" + m_gameName;
    if (change)
        text += "\\statechanged\\" + std::to_string(change);
    m_port.sendTo(m_heartbeat.master(), text);
    m_heartbeat.sent(m_clock.now());
}

void QueryReporting::sendStateChanged() { sendHeartbeat(1); }

// Must be called before shutdown, because nothing is sent once the port is closed.
void QueryReporting::sendExiting() { sendHeartbeat(2); }

void QueryReporting::processQueries()
{
    if (m_answerer && m_heartbeat.due(m_clock.now()))
        sendHeartbeat(0);
    processQueriesNoHeartbeat();
}

void QueryReporting::processQueriesNoHeartbeat()
{
    if (!m_answerer)
        return;
    // A refused datagram leaves the list empty, which means no answer, and uses up no query
    // number. The numbers run from 1 to 99999 and then start at 1 again, as 99999 % 99999 + 1 is
    // 1.
    m_port.poll([this](const unsigned char* data, std::size_t size, std::vector<std::string>& datagrams) {
        Query query;
        if (!parseQuery(data, size, query))
            return;
        // Numbers stay positive and short.
        m_queryId = m_queryId % 99999u + 1;
        datagrams = buildReply(query, *m_answerer, m_queryId);
    });
}

void QueryReporting::shutdown()
{
    m_port.close();
    m_answerer = nullptr;
}

} // namespace kelv::matchmaking::kits
