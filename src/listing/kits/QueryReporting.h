#pragma once
// Our own query-and-reporting kit for the internet and LAN listings. A query
// is a datagram of backslash words ("\status\", "\basic\\info\",
// "\echo\text"); the answer is the backslash pairs of the sections asked
// for, cut at pair boundaries into at most c_maxDatagrams datagrams of at
// most c_datagramBytes bytes, each ending "\queryid\Q.P" and the last with
// "\final\" before that. Sections come from the answerer, which fills a
// buffer and is called again until it leaves the buffer empty.
#include <cstdint>
#include <string>
#include <vector>

#include "listing/kits/Heartbeat.h"
#include "listing/kits/ListingPort.h"

namespace kelv::matchmaking::kits {

enum class QuerySection { Basic, Info, Rules, Players };

class IQueryAnswerer {
public:
    virtual ~IQueryAnswerer() = default;
    // A new query begins: no section is half written.
    virtual void beginQuery() = 0;
    // Appends the section's next chunk of pairs to the empty buffer of size bytes.
    virtual void section(QuerySection which, char* buffer, int size) = 0;
};

struct Query {
    std::vector<QuerySection> sections;
    bool echo = false;
    std::string echoText;
};

class QueryReporting {
public:
    static constexpr int c_bufferBytes = 1400;
    static constexpr std::size_t c_datagramBytes = 1400;
    static constexpr int c_maxDatagrams = 4;
    static_assert(c_maxDatagrams * c_datagramBytes <= AnswerBudget::c_largestAnswer);
    // Calls of one section's answerer at most, whatever it writes.
    static constexpr int c_maxChunks = 16;

    explicit QueryReporting(sarn::io::IClock& clock) : m_clock(clock), m_port(clock) {}

    // 0 when the socket is bound, at the port or one of the next free ones.
    int init(const std::string& address, std::uint16_t port, IQueryAnswerer& answerer, bool lanOnly,
             ListingPort::OwnPort ownPort);
    // Heartbeats to the master, numeric "a.b.c.d:port", under the game's
    // name; false, and none, for any other text. Empty: no master.
    bool setMaster(const std::string& master, const std::string& gameName);
    // A heartbeat when one is due, then the queries that wait.
    void processQueries();
    void processQueriesNoHeartbeat();
    void sendStateChanged();
    void sendExiting();
    void shutdown();
    std::uint16_t port() const { return m_port.port(); }

    // False for a datagram that is not a query: no known word, an unknown
    // word, a byte below blank or a missing leading backslash. A query
    // that asks for nothing answerable (only "\secure\") is refused as well.
    static bool parseQuery(const unsigned char* data, std::size_t size, Query& query);
    // The datagrams of the answer with query number queryId.
    static std::vector<std::string> buildReply(const Query& query, IQueryAnswerer& answerer, std::uint32_t queryId);

private:
    // "\\heartbeat\\<port>\\gamename\\<name>" and, for a change, "\\statechanged\\<change>".
    void sendHeartbeat(int change);

    sarn::io::IClock& m_clock;
    ListingPort m_port;
    Heartbeat m_heartbeat;
    std::string m_gameName;
    IQueryAnswerer* m_answerer = nullptr;
    std::uint32_t m_queryId = 0;
};

} // namespace kelv::matchmaking::kits
