// The game server's per-frame collection of changed state masks, with 500,
// 1,000 and 2,000 registered networkables of which every fourth changed,
// handed to the ghost managers of 16 connections.
//
// And the whole frame of a game server with one client over a world of
// 10,000 objects in the real cullers, every object networked, run side by
// side with the same world of plain objects: "speed_vs_ref" is the plain
// frame's time over the networked one's, "networked_per_plain" its inverse,
// and "core_pct" the networked frame's share of a core at 60 frames a second
// (goal: at most 10). As in the program, every object has a physics node, a
// static one, which must not make it count as changed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "SideBySide.h"
#include "WorldScene.h"
#include "base/ClassFactory.h"
#include "game/GameServer.h"
#include "multiplayer/IConnectionGhosts.h"
#include "net/INetworkable.h"
#include "net/NetworkManager.h"
#include "replication/NetworkableBase.h"
#include "replication/SimpleObjectNetworkable.h"
#include "support/FakePhysicsNode.h"

using namespace kelv;
using namespace kelv::vh;

namespace {

// Instances sit by value in a std::vector, so addRef() and release() return a fixed 1 and never
// delete. Apart from the id and the changed mask, the answers are constants, which leaves the
// collection itself as the work being measured.
class Networkable : public sarn::io::INetworkable {
public:
    sarn::u32 addRef() override { return 1; }
    sarn::u32 release() override { return 1; }
    sarn::IBase* queryInterface(sarn::u32) override { return nullptr; }
    bool init(void*) override { return true; }
    unsigned int getGhostStateMask() const override { return ~0u; }
    // ORs into the caller's mask, so bits already set there survive and a changed of 0 adds
    // nothing. It does not clear changed, so every iteration finds the same set of changes.
    void updateStateMask(unsigned int* mask) override { *mask |= changed; }
    void prefetchStateMask() const override {}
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
    bool getTellsChanges() const override { return false; }
    void ownerChanged() override {}
    unsigned changed = 0;
    std::uint16_t id = 0;
};

// The receiving end of the hand-over. It adds up only how many records arrive, so its cost does
// not grow with their number.
class Ghosts : public IConnectionGhosts {
public:
    void ghostObject(sarn::io::NetworkableDescriptor*, float, bool) override {}
    void removeGhostObject(sarn::io::NetworkableDescriptor*) override {}
    void resetGhostStates() override {}
    void updateStateMasks(const std::vector<StateMaskRecord>& records) override { received += records.size(); }
    bool updatePlayerControlObject(VHPlayer*, int) override { return true; }
    void addGhostable(std::uint16_t) override {}
    void removeGhostable(std::uint16_t) override {}
    void update(std::uint32_t, float) override {}
    void setHitIndication() override {}
    void reset() override {}
    std::size_t received = 0;
};

class Events : public IGameEventQueue {
public:
    void createPlayer(const ISessionPlayer*, bool) override {}
    void destroyPlayer(std::uint8_t) override {}
    void gameStatus(GameStatus) override {}
    void updateRate(std::uint8_t) override {}
    void setTeam(std::uint8_t, std::uint8_t) override {}
    bool addEvent(const StreamableEvent&) override { return true; }
};

// A client that reports itself in game, ready and ghosting, but has no player and no session. Its
// ghosts and events are members, so what getGhosts() and getGameEvents() hand out lives only as
// long as the connection.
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
    ClientConnection* getSession() override { return nullptr; }
    Ghosts ghosts;

private:
    int m_id;
    Events m_events;
};

class Server : public GameServer {
public:
    // The key is the id cut to eight bits, while the connection keeps the full int. Ids must stay
    // within 0 to 255: 257 would land on key 1 and replace the connection there.
    void connect(int id) { m_clients[static_cast<std::uint8_t>(id)] = std::make_unique<Connection>(id); }

protected:
    // No transport: the frame's own work only.
    void receivePackets(int) override {}
    void sendPackets(float) override {}
};

// Puts a local network manager into the process-wide pointer for the run and restores the previous
// one at the end. Setup stays outside the timed loop.
void collectStateMasks(benchmark::State& state)
{
    const auto count = static_cast<std::size_t>(state.range(0));
    sarn::io::NetworkManager network({});
    sarn::io::NetworkManager* previous = sarn::io::networkManager;
    sarn::io::networkManager = &network;
    // Built at its full size and never grown, because addNetworkable() is given the addresses of
    // its elements and growth could move them.
    std::vector<Networkable> networkables(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Indexes 0, 4, 8 and so on get two mask bits, so 500 networkables hold 125 changed ones
        // and 2,000 hold 500.
        networkables[i].changed = i % 4 == 0 ? 0x3u : 0u;
        network.addNetworkable(&networkables[i]);
    }
    auto* server = new Server;
    for (int id = 1; id <= 16; ++id)
        server->connect(id);
    for (auto _ : state) {
        server->getGhostScoping().collectStateMasks();
        benchmark::DoNotOptimize(server->getGhostScoping().getStateMasks().data());
    }
    // Shows the size of the last collection, and has to be read before the server is released.
    state.counters["changed"] = static_cast<double>(server->getGhostScoping().getStateMasks().size());
    // Released while the local manager is still installed, so the server's teardown sees the same
    // one it ran with.
    server->release();
    sarn::io::networkManager = previous;
}

} // namespace

// Objects spread over the world, each in the grid; networked ones carry a
// simple-object networkable registered with the world's own registry.
class FrameWorld {
public:
    // Installs this world's managers before creating anything, so that its objects and server come
    // up against them and not those of another FrameWorld alive at the same time.
    FrameWorld(std::size_t count, bool networked, vhbench::PlayerObjectTemplate& objectTemplate)
    {
        m_manager = new sarn::world::ObjectManager;
        m_nodes.reset(new vhtest::FakePhysicsNode[count]);
        use();
        for (std::size_t i = 0; i < count; ++i) {
            sarn::world::IObject* o = objectTemplate.createObject();
            o->init();
            o->updateFlags(sarn::world::OFCollision | sarn::world::OFVisible, 0);
            o->setAbsolutePosition(at(i, 0.0f));
            // The object gets a bare pointer; the node belongs to m_nodes, and the destructor
            // takes the pointer away again.
            o->m_physicsNode = &m_nodes[i];
            if (networked) {
                auto* n = static_cast<sarn::io::INetworkable*>(
                    sarn::ClassFactory<sarn::world::SimpleObjectNetworkable>::create(sarn::io::IID_INetworkable,
                                                                                    nullptr));
                n->init(o);
                o->setComponent(sarn::io::IID_INetworkable, n);
                // Drops the creator's own reference. It must follow setComponent(), or the
                // networkable could be gone before the object holds it.
                n->release();
                m_network.addObject(o);
            }
            m_objects.push_back(o);
        }
        m_server = new Server;
        m_server->connect(1);
        // Runs one frame without movement, so the server's first update falls outside the timing.
        frame(0);
    }
    // Another world may have installed itself or nulled the pointers since, so this one is put
    // back first. With two worlds, the later one is destroyed first and leaves null behind; the
    // earlier then needs use() for its own teardown.
    ~FrameWorld()
    {
        use();
        // Done before any teardown, so that no object still refers to a node when the array is
        // freed.
        for (sarn::world::IObject* o : m_objects)
            o->m_physicsNode = nullptr;
        m_server->release();
        m_network.clear();
        m_manager->release();
        sarn::world::objectManager = nullptr;
        sarn::io::networkManager = nullptr;
    }
    FrameWorld(const FrameWorld&) = delete;
    FrameWorld& operator=(const FrameWorld&) = delete;

    // One frame in which every moving-th object moved.
    void frame(std::size_t moving)
    {
        // The two worlds take turns, so each frame has to claim the process-wide pointers again;
        // without this it would run against the other world's managers.
        use();
        // Grows every frame, so a moved object always gets a position different from its last one.
        m_step += 0.5f;
        // The check also keeps the loop finite, since a stride of 0 would never advance. With 10,
        // indexes 0, 10, up to 9,990 move: 1,000 of 10,000.
        if (moving)
            for (std::size_t i = 0; i < m_objects.size(); i += moving)
                m_objects[i]->setAbsolutePosition(at(i, m_step));
        m_server->update(1, 1.0f / 30.0f);
    }
    std::size_t changed() const { return m_server->getGhostScoping().getStateMasks().size(); }

private:
    static sarn::Pos3 at(std::size_t i, float step)
    {
        // Rows of 100 objects, 20 units apart; the integer division picks the row. Object 250 at
        // step 0 stands at x = 1000, z = 40.
        return sarn::Pos3(static_cast<float>(i % 100) * 20.0f + step, 0.0f, static_cast<float>(i / 100) * 20.0f);
    }
    void use()
    {
        sarn::world::objectManager = m_manager;
        sarn::io::networkManager = &m_network;
    }

    sarn::world::ObjectManager* m_manager = nullptr;
    sarn::io::NetworkManager m_network{{}};
    Server* m_server = nullptr;
    // Index i here matches m_nodes[i] and the place at(i, ...) gives.
    std::vector<sarn::world::IObject*> m_objects;
    // A static node each, as every simple object of the program has.
    std::unique_ptr<vhtest::FakePhysicsNode[]> m_nodes;
    float m_step = 0.0f;
};

// Argument: every how-manieth object moves each frame (0: none moves).
void networkedFrame(benchmark::State& state)
{
    vhbench::registerModuleOnce<sarn::world::ObjectModule>();
    // The pools and the networkables' memory are set up before the first object is created, and
    // the pools are released only after both worlds are gone.
    sarn::world::createObjectPools();
    sarn::world::NetworkableBase::initMemory();
    auto* objectTemplate = new vhbench::PlayerObjectTemplate;
    const auto moving = static_cast<std::size_t>(state.range(0));
    {
        // The inner scope ends both worlds before the template and the pools they were built from
        // are released.
        FrameWorld networked(10000, true, *objectTemplate);
        FrameWorld plain(10000, false, *objectTemplate);
        // The networked world takes the role of "ours", so a "speed_vs_ref" below 1 means that
        // networking costs time.
        vhbench::runSideBySide(
            state, [&] { networked.frame(moving); }, [&] { plain.frame(moving); });
        state.counters["changed"] = static_cast<double>(networked.changed());
    }
    const double ours = state.counters["ours_ns"];
    const double plainNs = state.counters["ref_ns"];
    state.counters["networked_per_plain"] = plainNs > 0 ? ours / plainNs : 0;
    // Nanoseconds per frame times 60 frames, as a percentage of one second: 1,000,000 ns gives 6,
    // and the goal of 10 is reached at about 1,666,667 ns.
    state.counters["core_pct"] = ours * 60.0 / 1e9 * 100.0;
    objectTemplate->release();
    sarn::world::releaseObjectPools();
}

BENCHMARK(collectStateMasks)->Arg(500)->Arg(1000)->Arg(2000);
BENCHMARK(networkedFrame)->Arg(0)->Arg(10)->Unit(benchmark::kMicrosecond);
