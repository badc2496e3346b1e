#pragma once
// The game's listing lobby: on the server it makes the host matchmaking
// object with the game's five key callbacks, adds the three listing
// services and polls them once per frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "listing/HostMatchmaking.h"
#include "listing/ListingFacts.h"

namespace kelv::vh {

class VhMultiplayerLobby {
public:
    // What the key callbacks report, gathered when a service answers.
    using FactsSource = std::function<matchmaking::ListingFacts()>;

    static constexpr std::uint32_t c_defaultGameSpyPort = 23000;
    static constexpr std::uint32_t c_defaultLanPort = 22000;

    VhMultiplayerLobby(FactsSource facts, sarn::io::IClock& clock);
    ~VhMultiplayerLobby();
    VhMultiplayerLobby(const VhMultiplayerLobby&) = delete;
    VhMultiplayerLobby& operator=(const VhMultiplayerLobby&) = delete;

    // Once: makes the host matchmaking object and its services, inactive.
    // The query ports come from the settings (0 gives the defaults).
    void host(const std::string& address, std::int32_t gameSpyPort, std::int32_t lanPort);
    void update();
    // Null until host.
    matchmaking::HostMatchmaking* getHostMatchmaking() const { return m_hostMatchmaking.get(); }
    // Writes one section (a keyType) from the facts. During one update the
    // game stands still, so each section is written once for all its answers.
    void fillSection(int section, void (*writer)(const matchmaking::ListingFacts&, matchmaking::ServerData&));

private:
    FactsSource m_facts;
    sarn::io::IClock& m_clock;
    std::unique_ptr<matchmaking::HostMatchmaking> m_hostMatchmaking;
    bool m_updating = false;
    std::optional<matchmaking::ListingFacts> m_updateFacts;
    // The sections written during this update, one bit each.
    unsigned m_filled = 0;
};

// Null while no lobby exists.
inline VhMultiplayerLobby* multiplayerLobby = nullptr;

// The game's key callbacks; the user data is the lobby.
void vhBasicCallback(void* userData, void* argument);
void vhInfoCallback(void* userData, void* argument);
void vhPlayersCallback(void* userData, void* argument);
void vhTeamsCallback(void* userData, void* argument);
void vhRulesCallback(void* userData, void* argument);

} // namespace kelv::vh
