/*
 * Owns the host matchmaking object and supplies its key callbacks with facts about the game. Each
 * callback gets the lobby back as user data and hands its section number and writer to
 * fillSection, which writes into the object's store. Until host has run, update and fillSection do
 * nothing. During update the facts and the record of written sections are shared by the callbacks,
 * and both are dropped at its end.
 */
#include "listing/VhMultiplayerLobby.h"

#include "base/Debug.h"
#include "listing/ListingKeys.h"

namespace kelv::vh {

namespace {

// The cast relies on host passing the lobby itself as user data; a null pointer is ignored.
void fill(void* userData, int section, void (*writer)(const matchmaking::ListingFacts&, matchmaking::ServerData&))
{
    if (auto* lobby = static_cast<VhMultiplayerLobby*>(userData))
        lobby->fillSection(section, writer);
}

std::uint32_t portOr(std::int32_t setting, std::uint32_t fallback)
{
    return setting == 0 ? fallback : static_cast<std::uint32_t>(setting);
}

} // namespace

void vhBasicCallback(void* userData, void*) { fill(userData, matchmaking::KT_BASIC, matchmaking::fillBasicKeys); }
void vhInfoCallback(void* userData, void*) { fill(userData, matchmaking::KT_INFO, matchmaking::fillInfoKeys); }
void vhPlayersCallback(void* userData, void*) { fill(userData, matchmaking::KT_PLAYERS, matchmaking::fillPlayersKeys); }
void vhTeamsCallback(void* userData, void*) { fill(userData, matchmaking::KT_TEAMS, matchmaking::fillTeamsKeys); }
void vhRulesCallback(void* userData, void*) { fill(userData, matchmaking::KT_RULES, matchmaking::fillRulesKeys); }

VhMultiplayerLobby::VhMultiplayerLobby(FactsSource facts, sarn::io::IClock& clock)
    : m_facts(std::move(facts)), m_clock(clock)
{
    multiplayerLobby = this;
}

VhMultiplayerLobby::~VhMultiplayerLobby()
{
    // The global is cleared before the object is destroyed, so it never points at a dead one, and
    // only if it still names this lobby's object.
    if (listing::hostMatchmaking == m_hostMatchmaking.get())
        listing::hostMatchmaking = nullptr;
    m_hostMatchmaking.reset();
    if (multiplayerLobby == this)
        multiplayerLobby = nullptr;
}

void VhMultiplayerLobby::host(const std::string& address, std::int32_t gameSpyPort, std::int32_t lanPort)
{
    // A second call keeps the first object and its services, even with other ports.
    if (m_hostMatchmaking)
        return;
    const matchmaking::HostMatchmaking::Callbacks callbacks{vhBasicCallback, vhInfoCallback, vhPlayersCallback,
                                                            vhTeamsCallback, vhRulesCallback};
    m_hostMatchmaking =
        std::make_unique<matchmaking::HostMatchmaking>(callbacks, this, "vhorst6620", "vhorst6620", m_clock);
    listing::hostMatchmaking = m_hostMatchmaking.get();
    const struct {
        const char* name;
        std::uint32_t port;
    } services[] = {{"gamespy", portOr(gameSpyPort, c_defaultGameSpyPort)},
                    {"lan", portOr(lanPort, c_defaultLanPort)},
                    {"ase", 0}};
    // A service that fails is logged and the others are still tried.
    for (const auto& s : services)
        if (!m_hostMatchmaking->addBackendService(s.name, address, s.port))
            sarn::Debug(sarn::c_DTError) << "Failed to add backend service: " << s.name;
}

void VhMultiplayerLobby::fillSection(int section,
                                     void (*writer)(const matchmaking::ListingFacts&, matchmaking::ServerData&))
{
    if (!m_hostMatchmaking)
        return;
    matchmaking::ServerData& store = m_hostMatchmaking->getServerData();
    // Outside an update the game may have moved on between calls, so facts are gathered afresh and
    // nothing is marked as written.
    if (!m_updating) {
        writer(m_facts(), store);
        return;
    }
    // One bit per section number: KT_PLAYERS is 2, so its bit is 4.
    const unsigned bit = 1u << section;
    if (m_filled & bit)
        return;
    // Gathered by the first section that is asked for, then reused, so an update without callbacks
    // gathers nothing.
    if (!m_updateFacts)
        m_updateFacts = m_facts();
    writer(*m_updateFacts, store);
    m_filled |= bit;
}

void VhMultiplayerLobby::update()
{
    if (!m_hostMatchmaking)
        return;
    m_updating = true;
    m_hostMatchmaking->update();
    m_updating = false;
    // The facts and the bits must go together: a bit left set would keep its section from being
    // written in the next update.
    m_updateFacts.reset();
    m_filled = 0;
}

} // namespace kelv::vh
