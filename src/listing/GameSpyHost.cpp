/*
 * Serves query sections as backslash-separated key and value pairs, cut into chunks that fit the
 * kit's buffer. The kit calls section(), which picks a request method; that one runs the owner's
 * callbacks to refill the store and then writes the next chunk. Between calls, the resume mark
 * with its saved key, index and value tells where to go on, and the end mark makes the next call
 * return an empty buffer. Both marks are cleared by beginQuery().
 */
#include "listing/GameSpyHost.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

#include "base/Debug.h"
#include "console/Console.h"
#include "listing/HostMatchmaking.h"

namespace kelv::matchmaking::gamespy {

namespace {
bool isLan(const std::string& name) { return strcasecmp(name.c_str(), "lan") == 0; }
} // namespace

GameSpyHost::GameSpyHost(const std::string& name, HostMatchmaking& owner, const std::string& address,
                         std::uint32_t port)
    : m_name(name), m_lan(isLan(name)), m_owner(owner), m_address(address), m_port(port), m_kit(owner.getClock())
{
}

GameSpyHost::~GameSpyHost() { stop(); }

void GameSpyHost::start()
{
    if (m_active)
        return;
    const std::uint16_t asked = static_cast<std::uint16_t>(m_port);
    HostMatchmaking& owner = m_owner;
    // The range test runs before init, so the shortened port in asked is used only when it equals
    // m_port. For init, 0 means success.
    if (m_port > 0xFFFF ||
        m_kit.init(m_address, asked, *this, m_lan, [&owner](std::uint16_t p) { return owner.isServerPort(p); }) !=
            0) {
        if (sarn::io::mainConsole)
            sarn::io::mainConsole->output("The GameSpy QR SDK failed to initialize.\n");
        sarn::Debug(sarn::c_DTWarning) << "listing service " << m_name << " could not bind a port from " << m_port;
        return;
    }
    m_active = true;
    beginQuery();
    // Only the internet service has a master, and only the one configured.
    const std::string master = m_lan ? std::string() : m_owner.getInternetMaster();
    if (!m_kit.setMaster(master, m_owner.getSecondGameName()))
        kits::warnMaster(m_name, master);
    if (m_kit.port() != asked)
        sarn::Debug(sarn::c_DTLog) << "listing port " << asked << " is busy; " << m_name << " moves on";
    sarn::Debug(sarn::c_DTLog) << "listing service " << m_name << " answers on port " << m_kit.port();
}

void GameSpyHost::stop()
{
    if (!m_active)
        return;
    // The farewell goes out first, while the kit is still running.
    m_kit.sendExiting();
    m_kit.shutdown();
    m_active = false;
}

void GameSpyHost::stateChange()
{
    if (m_active)
        m_kit.sendStateChanged();
}

void GameSpyHost::update()
{
    if (!m_active)
        return;
    if (m_lan)
        m_kit.processQueriesNoHeartbeat();
    else
        m_kit.processQueries();
}

void GameSpyHost::beginQuery()
{
    // A query broken off halfway may leave a mark set; without this reset the next one could start
    // in mid-section or with an empty answer.
    m_endMark = false;
    m_resumeMark = false;
}

void GameSpyHost::section(kits::QuerySection which, char* buffer, int size)
{
    switch (which) {
    case kits::QuerySection::Basic:
        basicRequest(buffer, size);
        break;
    case kits::QuerySection::Info:
        infoRequest(buffer, size);
        break;
    case kits::QuerySection::Rules:
        rulesRequest(buffer, size);
        break;
    case kits::QuerySection::Players:
        playersRequest(buffer, size);
        break;
    }
}

void GameSpyHost::basicRequest(char* buffer, int size)
{
    if (!m_active)
        return;
    // The callback runs again for each chunk, not once per section. That is why walk() finds its
    // place by comparing texts and keeps no iterator into the store.
    m_owner.basicRequest(nullptr);
    createGameSpyOutput(m_owner.getServerData().getMapFromKey(KT_BASIC), buffer, size);
}

void GameSpyHost::infoRequest(char* buffer, int size)
{
    if (!m_active)
        return;
    m_owner.infoRequest(nullptr);
    createGameSpyOutput(m_owner.getServerData().getMapFromKey(KT_INFO), buffer, size);
}

void GameSpyHost::rulesRequest(char* buffer, int size)
{
    if (!m_active)
        return;
    m_owner.rulesRequest(nullptr);
    createGameSpyOutput(m_owner.getServerData().getMapFromKey(KT_RULES), buffer, size);
}

void GameSpyHost::playersRequest(char* buffer, int size)
{
    if (!m_active)
        return;
    m_owner.playersRequest(nullptr);
    m_owner.teamsRequest(nullptr);
    const ServerData& data = m_owner.getServerData();
    createGameSpyPlayersOutput(data.getMapFromKey(KT_PLAYERS), data.getMapFromKey(KT_TEAMS), buffer, size);
}

bool GameSpyHost::walk(const ServerData::Section& section, bool indexed, char* buffer, int size, bool& wrote)
{
    // Writing starts behind what the buffer already holds, so the teams can follow the players in
    // one chunk.
    std::size_t used = std::strlen(buffer);
    for (const auto& [at, value] : section) {
        const std::string& key = at.second;
        const std::string index = indexed ? std::to_string(at.first) : std::string();
        if (m_resumeMark) {
            // Pairs are passed over until the one that did not fit last time turns up; it is then
            // the first to be written.
            if (key != m_resumeKey || value != m_resumeValue || index != m_resumeIndex)
                continue;
            m_resumeMark = false;
        }
        // With an index, key "score" of entry 3 and value "12" becomes \score_3\12; without one it
        // is \score\12.
        const std::string pair = indexed ? "\\" + key + "_" + index + "\\" + value : "\\" + key + "\\" + value;
        // The strict comparison keeps a byte for the closing zero: with size 16 and 5 used, a pair
        // of 10 fits and the zero goes to position 15, while a pair of 11 has to wait.
        if (used + pair.size() < static_cast<std::size_t>(size)) {
            std::memcpy(buffer + used, pair.data(), pair.size());
            used += pair.size();
            buffer[used] = '\0';
            wrote = true;
            continue;
        }
        // A pair that could never fit is left out rather than resumed for ever.
        if (used == 0)
            continue;
        m_resumeKey = key;
        m_resumeIndex = index;
        m_resumeValue = value;
        return false;
    }
    return true;
}

void GameSpyHost::createGameSpyOutput(const ServerData::Section& section, char* buffer, int size)
{
    if (size <= 0)
        return;
    buffer[0] = '\0';
    // The previous call wrote the last chunk. The buffer stays empty this once, and clearing the
    // mark lets the next request start from the top.
    if (m_endMark) {
        m_endMark = false;
        return;
    }
    bool wrote = false;
    const bool finished = walk(section, false, buffer, size, wrote);
    m_resumeMark = !finished;
    // An empty pass ends the kit's loop by itself and leaves no mark behind.
    m_endMark = finished && wrote;
}

void GameSpyHost::createGameSpyPlayersOutput(const ServerData::Section& players, const ServerData::Section& teams,
                                             char* buffer, int size)
{
    if (size <= 0)
        return;
    buffer[0] = '\0';
    if (m_endMark) {
        m_endMark = false;
        return;
    }
    bool wrote = false;
    // When the players fill the buffer, && skips the teams. If the teams filled it last time, the
    // walk over the players matches nothing, writes nothing and returns true, and the walk over
    // the teams finds the saved pair.
    const bool finished = walk(players, true, buffer, size, wrote) && walk(teams, true, buffer, size, wrote);
    m_resumeMark = !finished;
    m_endMark = finished && wrote;
}

} // namespace kelv::matchmaking::gamespy
