/*
 * Answers status queries by refilling the owner's ServerData store and copying values from it into
 * the kit's reply. The kit calls the want methods; these call the request methods, which run the
 * owner's callbacks, and then read the store. Requests do nothing until start() has bound a port
 * and set m_active, and stop() ends that state.
 */
#include "listing/ASEHost.h"

#include <cstdio>

#include "base/Debug.h"
#include "listing/HostMatchmaking.h"

namespace kelv::matchmaking::ase {

ASEHost::ASEHost(const std::string& name, HostMatchmaking& owner, const std::string& address, std::uint32_t port)
    : m_name(name), m_owner(owner), m_address(address), m_port(port), m_kit(owner.getClock())
{
}

ASEHost::~ASEHost() { stop(); }

void ASEHost::start()
{
    if (m_active)
        return;
    const std::uint32_t gamePort = m_owner.getGamePort();
    HostMatchmaking& owner = m_owner;
    // The range test comes before the cast, which would otherwise wrap: 70000 would become 4464.
    // The lambda lets the kit ask whether a port already belongs to the game or to another active
    // service.
    if (gamePort > 0xFFFF || !m_kit.initialize(static_cast<std::uint16_t>(gamePort), m_address, *this,
                                               [&owner](std::uint16_t p) { return owner.isServerPort(p); })) {
        // An out-of-range game port never reaches the kit, so its error text can be empty here.
        std::fprintf(stderr, "ASEHost.so error: %s\n", m_kit.error().empty() ? "bind failed" : m_kit.error().c_str());
        return;
    }
    m_active = true;
    // A refused master only brings a warning; the service stays active and goes on answering
    // queries.
    if (!m_kit.setMaster(m_owner.getSecondMaster()))
        kits::warnMaster(m_name, m_owner.getSecondMaster());
    if (m_kit.port() != gamePort + kits::StatusQuery::c_portOffset)
        sarn::Debug(sarn::c_DTLog) << "listing port " << gamePort + kits::StatusQuery::c_portOffset << " is busy; "
                                   << m_name << " moves on";
    sarn::Debug(sarn::c_DTLog) << "listing service " << m_name << " answers on port " << m_kit.port();
}

void ASEHost::stop()
{
    if (!m_active)
        return;
    m_kit.shutdown();
    m_active = false;
}

void ASEHost::update()
{
    // A failed check is reported but leaves m_active set, so the next update checks again.
    if (m_active && !m_kit.check())
        std::fprintf(stderr, "ASEHost.so error: %s\n", m_kit.error().c_str());
}

// The buffer and size go unused in the request methods: the callbacks fill the owner's store, and
// the want methods read the values from there.
void ASEHost::basicRequest(char*, int)
{
    if (m_active)
        m_owner.basicRequest(nullptr);
}

void ASEHost::infoRequest(char*, int)
{
    if (m_active)
        m_owner.infoRequest(nullptr);
}

void ASEHost::rulesRequest(char*, int)
{
    if (m_active)
        m_owner.rulesRequest(nullptr);
}

void ASEHost::playersRequest(char*, int)
{
    if (!m_active)
        return;
    m_owner.playersRequest(nullptr);
    m_owner.teamsRequest(nullptr);
}

void ASEHost::wantStatus(kits::StatusReply& reply)
{
    basicRequest(nullptr, 0);
    infoRequest(nullptr, 0);
    const ServerData& data = m_owner.getServerData();
    // The count is capped here and in wantPlayers alike, so that the status and the player list
    // agree: 80 players are reported as 64.
    int players = data.getIntData(KT_INFO, "numplayers");
    if (players > c_maxPlayers)
        players = c_maxPlayers;
    reply.status(data.getStringData(KT_INFO, "hostname"), data.getStringData(KT_INFO, "gametype"),
                 data.getStringData(KT_INFO, "mapname"), data.getStringData(KT_INFO, "version"),
                 data.getStringData(KT_INFO, "password") == "1" ? 1 : 0, players,
                 data.getIntData(KT_INFO, "maxplayers"));
}

void ASEHost::wantRules(kits::StatusReply& reply)
{
    rulesRequest(nullptr, 0);
    const ServerData& data = m_owner.getServerData();
    for (const auto& [at, value] : data.getMapFromKey(KT_RULES))
        reply.addRule(at.second, value);
    // These ten keys live in the info section, while this method itself requests only the rules.
    // Their values are those last stored, as by the info request in wantStatus.
    for (const char* key : {"averageFPS", "dedicated", "reservedslots", "roundTime", "roundTimeRemain", "status",
                            "tickets1", "tickets2", "mapId", "gameId"})
        reply.addRule(key, data.getStringData(KT_INFO, key));
}

void ASEHost::wantPlayers(kits::StatusReply& reply)
{
    playersRequest(nullptr, 0);
    const ServerData& data = m_owner.getServerData();
    int n = data.getIntData(KT_INFO, "numplayers");
    if (n > c_maxPlayers)
        n = c_maxPlayers;
    for (int i = 0; i < n; ++i) {
        // Score, kills and deaths share one text: a score of 12 with 5 kills and 3 deaths reads
        // "12 (5/3)".
        const std::string score = data.getStringData(KT_PLAYERS, i, "score") + " (" +
                                  data.getStringData(KT_PLAYERS, i, "kills") + "/" +
                                  data.getStringData(KT_PLAYERS, i, "deaths") + ")";
        reply.addPlayer(data.getStringData(KT_PLAYERS, i, "playername"), data.getStringData(KT_PLAYERS, i, "team"),
                        nullptr, score, data.getStringData(KT_PLAYERS, i, "ping"), nullptr);
    }
}

} // namespace kelv::matchmaking::ase
