#pragma once
// The internet ("gamespy") and LAN ("lan") listing service over our
// query-and-reporting kit. It writes a section into the kit's buffer over
// as many calls as it needs, never splitting a pair; the call after the
// last chunk leaves the buffer empty.
#include <cstdint>
#include <string>

#include "listing/IHostService.h"
#include "listing/ServerData.h"
#include "listing/kits/QueryReporting.h"

namespace kelv::matchmaking {
class HostMatchmaking;
}

namespace kelv::matchmaking::gamespy {

class GameSpyHost : public IHostService, public kits::IQueryAnswerer {
public:
    GameSpyHost(const std::string& name, HostMatchmaking& owner, const std::string& address, std::uint32_t port);
    ~GameSpyHost() override;

    void update() override;
    std::string getName() const override { return m_name; }
    void start() override;
    void stop() override;
    // Tells the master at once, when one is configured.
    void stateChange() override;
    bool active() const override { return m_active; }
    void basicRequest(char* buffer, int size) override;
    void infoRequest(char* buffer, int size) override;
    void playersRequest(char* buffer, int size) override;
    void rulesRequest(char* buffer, int size) override;
    std::uint16_t queryPort() const override { return m_active ? m_kit.port() : 0; }

    // One kit call's chunk of a section (basic, info or rules) into the buffer.
    void createGameSpyOutput(const ServerData::Section& section, char* buffer, int size);
    // The same over the players and then the teams section, pairs named key_index.
    void createGameSpyPlayersOutput(const ServerData::Section& players, const ServerData::Section& teams,
                                    char* buffer, int size);

    // The kit's side: a query begins with no section half written.
    void beginQuery() override;
    void section(kits::QuerySection which, char* buffer, int size) override;

private:
    // The walk shared by both outputs; false when the buffer filled.
    bool walk(const ServerData::Section& section, bool indexed, char* buffer, int size, bool& wrote);

    std::string m_name;
    // Named "lan" in any case: answers without heartbeats.
    bool m_lan;
    HostMatchmaking& m_owner;
    std::string m_address;
    std::uint32_t m_port;
    bool m_active = false;
    bool m_endMark = false;
    bool m_resumeMark = false;
    std::string m_resumeKey;
    std::string m_resumeIndex;
    std::string m_resumeValue;
    kits::QueryReporting m_kit;
};

} // namespace kelv::matchmaking::gamespy
