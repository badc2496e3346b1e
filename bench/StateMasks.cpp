// The game server's per-frame collection of changed state masks, with 500,
// 1,000 and 2,000 registered networkables of which every fourth changed,
// handed to the ghost managers of 16 connections.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "game/GameServer.h"
#include "game/IConnectionGhosts.h"
#include "net/INetworkable.h"
#include "net/NetworkManager.h"

using namespace kelv;
using namespace kelv::vh;

namespace {

class Networkable : public sarn::io::INetworkable {
public:
    sarn::u32 addRef() override { return 1; }
    sarn::u32 release() override { return 1; }
    sarn::IBase* queryInterface(sarn::u32) override { return nullptr; }
    bool init(void*) override { return true; }
    unsigned int getGhostStateMask() const override { return ~0u; }
    void updateStateMask(unsigned int* mask) override { *mask |= changed; }
    bool getNetUpdate(sarn::io::BitStream&, sarn::io::BaseLineData*, unsigned int, int, bool) override { return true; }
    bool setNetUpdate(sarn::io::BitStream&, float, bool, sarn::io::BaseLineData*, bool) override { return true; }
    bool getBaseLine(sarn::io::BaseLineData&) override { return true; }
    unsigned int getMinimumBitSize() const override { return 0; }
    std::uint16_t getNetworkableId() const override { return id; }
    void setNetworkableId(std::uint16_t i) override { id = i; }
    const sarn::io::INetworkableInfo* getNetworkableInfo() const override { return nullptr; }
    float getBasePriority() const override { return -1.0f; }
    void setNetworkableInfo(sarn::io::INetworkableInfo*) override {}
    void setBasePriority(float) override {}
    unsigned changed = 0;
    std::uint16_t id = 0;
};

class Ghosts : public IConnectionGhosts {
public:
    void ghostObject(sarn::io::NetworkableDescriptor*, float, bool) override {}
    void removeGhostObject(sarn::io::NetworkableDescriptor*) override {}
    void resetGhostStates() override {}
    void updateStateMasks(const std::vector<StateMaskRecord>& records) override { received += records.size(); }
    bool updatePlayerControlObject(VHPlayer*, int) override { return true; }
    void addGhostable(std::uint16_t) override {}
    void removeGhostable(std::uint16_t) override {}
    std::size_t received = 0;
};

class Events : public IGameEventQueue {
public:
    void createPlayer(VHPlayer*, bool) override {}
    void destroyPlayer(std::uint8_t) override {}
    void gameStatus(std::uint8_t) override {}
    void updateRate(std::uint8_t) override {}
    void setTeam(std::uint8_t, std::uint8_t) override {}
    bool addEvent(const StreamableEvent&) override { return true; }
};

class Connection : public IClientConnection {
public:
    explicit Connection(int id) : m_id(id) {}
    int getConnectionId() const override { return m_id; }
    VHPlayer* getPlayer() const override { return nullptr; }
    bool getInGame() const override { return true; }
    bool getReady() const override { return true; }
    void setConnectionType(ConnectionType) override {}
    ConnectionType getConnectionType() const override { return CTLanT1; }
    int getSendRate() const override { return 20; }
    void setSendRate(int) override {}
    int getPacketSize() const override { return 1400; }
    void setPacketSize(int) override {}
    IGameEventQueue& getGameEvents() override { return m_events; }
    std::uint32_t getChallengeWord() const override { return 0; }
    void setInGame(bool) override {}
    bool getGhosting() const override { return true; }
    void setGhosting(bool) override {}
    bool addStringMsg(const std::string&, int, int, bool, bool) override { return true; }
    IConnectionGhosts* getGhosts() override { return &ghosts; }
    Ghosts ghosts;

private:
    int m_id;
    Events m_events;
};

class Server : public GameServer {
public:
    void connect(int id) { m_clients[static_cast<std::uint8_t>(id)] = std::make_unique<Connection>(id); }
};

void collectStateMasks(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    sarn::io::NetworkManager network({});
    sarn::io::NetworkManager* previous = sarn::io::networkManager;
    sarn::io::networkManager = &network;
    std::vector<Networkable> networkables(count);
    for (std::size_t i = 0; i < count; ++i) {
        networkables[i].changed = i % 4 == 0 ? 0x3u : 0u;
        network.addNetworkable(&networkables[i]);
    }
    auto* server = new Server;
    for (int id = 1; id <= 16; ++id)
        server->connect(id);
    for (auto _ : state) {
        server->collectStateMasks();
        benchmark::DoNotOptimize(server->getStateMasks().data());
    }
    state.counters["changed"] = static_cast<double>(server->getStateMasks().size());
    server->release();
    sarn::io::networkManager = previous;
}

} // namespace

BENCHMARK(collectStateMasks)->Arg(500)->Arg(1000)->Arg(2000);
