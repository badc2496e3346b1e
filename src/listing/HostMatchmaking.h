#pragma once
// The server's side of the listing layer: the named services, the server
// data store that the game's callbacks fill, and the game port.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/IHostMatchmaking.h"
#include "listing/ServerData.h"

namespace kelv::sarn::io {
class IClock;
}

namespace kelv::matchmaking {

class ServiceContainer;
class IHostService;

using ListingCallback = void (*)(void* userData, void* argument);

class HostMatchmaking : public vh::listing::IHostMatchmaking {
public:
    struct Callbacks {
        ListingCallback basic = nullptr;
        ListingCallback info = nullptr;
        ListingCallback players = nullptr;
        ListingCallback teams = nullptr;
        ListingCallback rules = nullptr;
    };

    HostMatchmaking(const Callbacks& callbacks, void* userData, const std::string& gameName,
                    const std::string& secondGameName, sarn::io::IClock& clock);
    ~HostMatchmaking() override;
    HostMatchmaking(const HostMatchmaking&) = delete;
    HostMatchmaking& operator=(const HostMatchmaking&) = delete;

    bool addBackendService(const std::string& name, const std::string& address, std::uint32_t port);
    // An empty name names every service; names compare exactly.
    void startHost(const std::string& name);
    void stopHost(const std::string& name);
    void update();
    void stateChange();

    void basicRequest(void* argument);
    void infoRequest(void* argument);
    void playersRequest(void* argument);
    void teamsRequest(void* argument);
    void rulesRequest(void* argument);

    void setGamePort(std::uint32_t port) { m_gamePort = port; }
    std::uint32_t getGamePort() const { return m_gamePort; }
    // The heartbeat masters from the configuration (empty: none), read when a service starts.
    void setMasters(const std::string& internet, const std::string& second)
    {
        m_internetMaster = internet;
        m_secondMaster = second;
    }
    const std::string& getInternetMaster() const { return m_internetMaster; }
    const std::string& getSecondMaster() const { return m_secondMaster; }
    ServerData& getServerData() { return m_serverData; }
    const std::string& getSecondGameName() const { return m_secondGameName; }
    sarn::io::IClock& getClock() const { return m_clock; }
    // Whether the port is the game's or one an active service answers on.
    bool isServerPort(std::uint16_t port) const;
    // The service of that name, or null.
    IHostService* findService(const std::string& name) const;

    // Nothing to do on the server: a leaving user has no listing record.
    void disconnectUser(int) override {}

private:
    Callbacks m_callbacks;
    void* m_userData;
    std::string m_gameName;
    std::string m_secondGameName;
    sarn::io::IClock& m_clock;
    std::uint32_t m_gamePort = 0;
    std::string m_internetMaster;
    std::string m_secondMaster;
    ServerData m_serverData;
    std::vector<std::unique_ptr<ServiceContainer>> m_services;
};

} // namespace kelv::matchmaking
