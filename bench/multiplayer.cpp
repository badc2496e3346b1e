// Replication per frame: collecting the state masks of many moving simple
// objects into a connection's ghosts, one send step over 1,023 ghosts, the
// send steps of 64 connections that hold the same objects, and the bytes a
// client connection of each type sends in a second against its row of the
// connection-type table.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/ClassFactory.h"
#include "multiplayer/ClientConnection.h"
#include "multiplayer/GhostManager.h"
#include "net/BitStream.h"
#include "net/NetworkManager.h"
#include "net/NetworkableStateMask.h"
#include "replication/NetworkableBase.h"
#include "replication/SimpleObjectNetworkable.h"
#include "world/ObjectMemory.h"
#include "world/Objects.h"

namespace {

using namespace kelv::sarn;
using kelv::vh::GhostManager;

// Objects with simple-object networkables, registered and ghosted.
class Scene {
public:
    // The objects go into the given ghosts (a connection's, which read the
    // process's registry), or into ghosts of the scene's own.
    explicit Scene(int count, GhostManager* ghosts = nullptr)
    {
        if (ghosts) {
            io::networkManager = &m_net;
            ghosts->addRef();
        }
        m_ghosts = ghosts ? ghosts : new GhostManager(&m_net);
        world::createObjectPools();
        world::NetworkableBase::initMemory();
        GhostManager::initMemoryPools();
        for (int i = 0; i < count; ++i) {
            auto* o = new world::PlayerObject(nullptr);
            auto* n = static_cast<io::INetworkable*>(
                ClassFactory<world::SimpleObjectNetworkable>::create(io::IID_INetworkable, nullptr));
            n->init(o);
            o->setComponent(io::IID_INetworkable, n);
            n->release();
            o->setAbsolutePosition(Pos3(static_cast<float>(i), 0.0f, 0.0f));
            m_objects.push_back(o);
            io::NetworkableDescriptor* d = m_net.getDescriptor(m_net.addObject(o));
            m_descriptors.push_back(d);
        }
        scope(*m_ghosts);
    }
    ~Scene()
    {
        m_ghosts->release();
        for (GhostManager* g : m_others)
            g->release();
        if (io::networkManager == &m_net)
            io::networkManager = nullptr;
        for (world::IObject* o : m_objects)
            o->release();
        world::releaseObjectPools();
    }
    // One frame of movement and mask collection.
    void frame(float step)
    {
        m_changes.clear();
        for (std::size_t i = 0; i < m_objects.size(); ++i) {
            m_objects[i]->setAbsolutePosition(Pos3(static_cast<float>(i), step, 0.0f));
            io::NetworkableStateMask mask;
            m_net.updateStateMask(m_descriptors[i], &mask);
            m_changes.push_back({m_descriptors[i], mask});
        }
        m_ghosts->updateStateMasks(m_changes);
        for (GhostManager* g : m_others)
            g->updateStateMasks(m_changes);
    }
    unsigned send(std::uint32_t tick) { return send(*m_ghosts, tick); }
    // Another connection that holds every object of the scene.
    void addConnection()
    {
        m_others.push_back(new GhostManager(&m_net));
        scope(*m_others.back());
    }
    // One datagram for each connection.
    unsigned sendAll(std::uint32_t tick)
    {
        unsigned bytes = send(tick);
        for (GhostManager* g : m_others)
            bytes += send(*g, tick);
        return bytes;
    }

private:
    void scope(GhostManager& ghosts)
    {
        for (std::size_t i = 0; i < m_descriptors.size(); ++i) {
            ghosts.addGhostable(m_descriptors[i]->getId());
            ghosts.ghostObject(m_descriptors[i], 1.0f + static_cast<float>(i % 7), false);
        }
    }
    unsigned send(GhostManager& ghosts, std::uint32_t tick)
    {
        m_stream.clear();
        m_stream.setByteSizeLimit(640);
        ghosts.update(tick, 30.0f);
        kelv::vh::GhostPacketStatus status;
        const unsigned bytes = ghosts.transmit(&m_stream, status, 0);
        if (bytes)
            ghosts.handlePacketStatus(status, true);
        return bytes;
    }

    io::NetworkManager m_net{{}};
    GhostManager* m_ghosts = nullptr;
    std::vector<GhostManager*> m_others;
    std::vector<world::IObject*> m_objects;
    std::vector<io::NetworkableDescriptor*> m_descriptors;
    GhostManager::StateMaskList m_changes;
    io::BitStream m_stream{1400};
};

void BM_UpdateStateMasks(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)));
    float step = 0.0f;
    for (auto _ : state) {
        scene.frame(step += 0.01f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateStateMasks)->Arg(500)->Arg(1000)->Arg(2000);

// A first send, then timed sends with the objects moved (untimed) before
// each; the bytes of the timed ones.
template <class Send>
unsigned timedSends(benchmark::State& state, Scene& scene, Send send)
{
    std::uint32_t tick = 1;
    send(tick);
    float step = 0.0f;
    unsigned bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        scene.frame(step += 0.01f);
        state.ResumeTiming();
        bytes += send(++tick);
    }
    return bytes;
}

void BM_SendStep1023Ghosts(benchmark::State& state)
{
    Scene scene(1023);
    const unsigned bytes = timedSends(state, scene, [&](std::uint32_t tick) { return scene.send(tick); });
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_SendStep1023Ghosts);

// One datagram for each of 64 connections that all hold the same moving
// objects (players, their cameras and the world's): the ghost manager's
// per-packet work of a full server.
void BM_GhostPacketsAt64Clients(benchmark::State& state)
{
    constexpr int c_connections = 64;
    Scene scene(static_cast<int>(state.range(0)));
    for (int i = 1; i < c_connections; ++i)
        scene.addConnection();
    const unsigned bytes = timedSends(state, scene, [&](std::uint32_t tick) { return scene.sendAll(tick); });
    state.SetItemsProcessed(state.iterations() * c_connections);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_GhostPacketsAt64Clients)->Arg(300)->Arg(1000);

// One simulated second per iteration: 30 frames of 300 moving objects, and
// the connection's packets at its type's update rate and packet size, each
// reported delivered. The counters set the bytes sent against the table.
void BM_BytesPerSecondByConnectionType(benchmark::State& state)
{
    const auto type = static_cast<kelv::vh::ConnectionType>(state.range(0));
    kelv::vh::GameEvent::initEvents();
    kelv::vh::ClientConnection connection;
    connection.setConnectionType(type);
    const int rate = connection.getServerUpdateRate();
    const int size = connection.getServerPacketSize();
    connection.setSendRate(rate);
    connection.setPacketSize(size);
    Scene scene(300, connection.getGhostManager());
    std::uint32_t tick = 0;
    float step = 0.0f;
    double bytes = 0.0;
    for (auto _ : state) {
        for (int frame = 0; frame < 30; ++frame) {
            scene.frame(step += 0.01f);
            ++tick;
            // The frames on which a packet is due, spread over the second.
            if (frame * rate / 30 == (frame + 1) * rate / 30)
                continue;
            connection.getGhostManager()->update(tick, 30.0f);
            connection.transmitMsgs();
            bytes += connection.getSendStream()->getByteSize();
            bool delivered = true;
            while (connection.getSentPacketCount() > 0)
                connection.handlePacketStatusNotification(delivered);
        }
    }
    const double perSecond = bytes / static_cast<double>(state.iterations());
    state.counters["bytes_per_second"] = perSecond;
    state.counters["table_bytes_per_second"] = rate * size;
    state.counters["share_of_table"] = perSecond / (rate * size);
}
BENCHMARK(BM_BytesPerSecondByConnectionType)
    ->ArgName("type")
    ->DenseRange(kelv::vh::CTModem28Kbps, kelv::vh::CTLanT1)
    ->Unit(benchmark::kMillisecond);

} // namespace
