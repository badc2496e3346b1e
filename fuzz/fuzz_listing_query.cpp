// Reads a listing query from the input and answers it from a server data
// store that the rest of the input fills (long names, backslashes, control
// bytes, up to 100 players), through both listing wires. Any crash or
// sanitizer report is a fault, and so is an answer past its bounds: a query
// comes from anyone.
//
// Input: [query length][query][facts bytes...]; the facts bytes give the
// player count, then runs of [length][bytes] for the server name, the map and
// each player's name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "listing/GameSpyHost.h"
#include "listing/HostMatchmaking.h"
#include "listing/ListingFixture.h"
#include "listing/kits/QueryReporting.h"
#include "listing/kits/StatusQuery.h"
#include "support/FakeClock.h"

using namespace kelv::matchmaking;

namespace {

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    std::string text()
    {
        std::size_t n = byte() * 3u;
        if (n > size - at)
            n = size - at;
        std::string t(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return t;
    }
};

// The service's chunked sections over the fuzzed store.
class StoreAnswerer : public kits::IQueryAnswerer {
public:
    StoreAnswerer(gamespy::GameSpyHost& host, const ServerData& store) : m_host(host), m_store(store) {}
    void beginQuery() override { m_host.beginQuery(); }
    void section(kits::QuerySection which, char* buffer, int size) override
    {
        switch (which) {
        case kits::QuerySection::Basic:
            m_host.createGameSpyOutput(m_store.getMapFromKey(KT_BASIC), buffer, size);
            break;
        case kits::QuerySection::Info:
            m_host.createGameSpyOutput(m_store.getMapFromKey(KT_INFO), buffer, size);
            break;
        case kits::QuerySection::Rules:
            m_host.createGameSpyOutput(m_store.getMapFromKey(KT_RULES), buffer, size);
            break;
        case kits::QuerySection::Players:
            m_host.createGameSpyPlayersOutput(m_store.getMapFromKey(KT_PLAYERS), m_store.getMapFromKey(KT_TEAMS),
                                              buffer, size);
            break;
        }
    }

private:
    gamespy::GameSpyHost& m_host;
    const ServerData& m_store;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in{data, size};
    const std::size_t queryLength = in.byte() * 3u;
    const std::size_t n = queryLength < size - in.at ? queryLength : size - in.at;
    const std::uint8_t* query = data + in.at;
    in.at += n;

    ListingFacts facts;
    facts.hasGame = facts.hasGameServer = true;
    facts.gamePlayMode = facts.serverGamePlayMode = 1 + in.byte() % 5;
    const int players = in.byte() % 101;
    facts.settings.serverName = in.text();
    facts.levelName = in.text();
    for (int i = 0; i < players; ++i)
        facts.humans.push_back({in.text(), in.byte(), in.byte(), in.byte() * 1000, in.byte(), in.byte() % 3});
    const ServerData store = vhtest::filledStore(facts);

    vhtest::FakeClock clock;
    HostMatchmaking owner({}, nullptr, "vhorst6620", "vhorst6620", clock);
    gamespy::GameSpyHost host("gamespy", owner, "127.0.0.1", 0);
    StoreAnswerer answerer(host, store);
    kits::Query parsed;
    if (kits::QueryReporting::parseQuery(query, n, parsed)) {
        const auto datagrams = kits::QueryReporting::buildReply(parsed, answerer, 99999);
        if (datagrams.empty() || datagrams.size() > std::size_t(kits::QueryReporting::c_maxDatagrams))
            std::abort();
        for (const std::string& d : datagrams)
            if (d.size() > kits::QueryReporting::c_datagramBytes)
                std::abort();
    }
    if (kits::StatusQuery::isQuery(query, n)) {
        kits::StatusReply reply("vh6620", 14567);
        reply.status(store.getStringData(KT_INFO, "hostname"), store.getStringData(KT_INFO, "gametype"),
                     store.getStringData(KT_INFO, "mapname"), "v", 0, players, 100);
        for (const auto& [at, value] : store.getMapFromKey(KT_RULES))
            reply.addRule(at.second, value);
        for (int i = 0; i < players; ++i)
            reply.addPlayer(store.getStringData(KT_PLAYERS, i, "playername"), "1", nullptr,
                            store.getStringData(KT_PLAYERS, i, "score"), "5", nullptr);
        if (reply.finish().size() > kits::StatusReply::c_maxReplyBytes)
            std::abort();
    }
    return 0;
}
