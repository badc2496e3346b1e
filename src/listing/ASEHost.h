#pragma once
// The second listing service ("ase") over our status-query kit, which
// answers on the game port plus 123 and asks for the status, the rules and
// the players in that order.
#include <cstdint>
#include <string>

#include "listing/IHostService.h"
#include "listing/kits/StatusQuery.h"

namespace kelv::matchmaking {
class HostMatchmaking;
}

namespace kelv::matchmaking::ase {

class ASEHost : public IHostService, private kits::IStatusAnswerer {
public:
    static constexpr int c_maxPlayers = 64;

    // The port is not used: the kit's port follows the owner's game port.
    ASEHost(const std::string& name, HostMatchmaking& owner, const std::string& address, std::uint32_t port);
    ~ASEHost() override;

    void update() override;
    std::string getName() const override { return m_name; }
    void start() override;
    void stop() override;
    void stateChange() override {}
    bool active() const override { return m_active; }
    void basicRequest(char* buffer, int size) override;
    void infoRequest(char* buffer, int size) override;
    void playersRequest(char* buffer, int size) override;
    void rulesRequest(char* buffer, int size) override;
    std::uint16_t queryPort() const override { return m_active ? m_kit.port() : 0; }

    void wantStatus(kits::StatusReply& reply) override;
    void wantRules(kits::StatusReply& reply) override;
    void wantPlayers(kits::StatusReply& reply) override;

private:
    std::string m_name;
    HostMatchmaking& m_owner;
    std::string m_address;
    [[maybe_unused]] std::uint32_t m_port;
    bool m_active = false;
    kits::StatusQuery m_kit;
};

} // namespace kelv::matchmaking::ase
