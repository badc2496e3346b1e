#pragma once
// A game server with its real packet cycle on a loopback port, and session
// clients whose waits run the server's frames on the fixture's clock.
#include <cstdint>
#include <memory>

#include "game/GameFixture.h"
#include "game/GameVersion.h"
#include "multiplayer/ClientConnection.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/PlayerEvents.h"
#include "net/BitStream.h"
#include "support/SessionClient.h"

namespace vhtest::game {

template <class Server>
class CycleTest : public GameTest {
protected:
    // Each frame runs that many simulation ticks.
    explicit CycleTest(int ticksPerFrame = 0) : m_ticksPerFrame(ticksPerFrame)
    {
        GameEvent::initEvents();
        cycle = new Server;
        cycle->setClock(clock);
        kelv::vh::game = static_cast<IGame*>(cycle);
        cycle->init();
        started = cycle->startServer("127.0.0.1", 0, "", 0);
    }
    ~CycleTest() override
    {
        kelv::vh::game = nullptr;
        while (!players.getPlayers().empty())
            cycle->destroyPlayer(getVHPlayer(players.getPlayers().front()));
        cycle->disconnect(0);
        cycle->release();
    }

    // One frame a twentieth of a second after the last.
    void frame()
    {
        clock.advance(0.05);
        cycle->update(m_ticksPerFrame, 1.0f / 30.0f);
    }
    std::unique_ptr<SessionClient> client()
    {
        auto c = std::make_unique<SessionClient>();
        c->transport().setServerPort(static_cast<std::uint16_t>(cycle->getNetServer()->getBoundPort()));
        c->transport().setPump([this] { frame(); });
        return c;
    }

    // The whole join up to ready; the connection id, or -1. The ghost
    // records that came before the client reported ready go to the count.
    int joined(SessionClient& c, const char* name = "tester", int team = 1, std::size_t* beforeReady = nullptr)
    {
        std::string serverName;
        const std::uint32_t word = c.greet(VHGameVersionNumber, &serverName);
        if (word == 0)
            return -1;
        const int id = c.transport().connectionId();
        ConnectionTypeEvent type(CTLanT1);
        CreatePlayerEvent request;
        request.setName(name);
        request.team = static_cast<std::uint32_t>(team);
        CreatePlayerAckEvent ack(static_cast<std::uint32_t>(id));
        ChallengeResponseEvent answer(CRC_VH6620 ^ word, 0, 0, -1, "");
        AckEvent content(word);
        c.send({&type, &request, &ack, &answer, &content});
        if (!c.waitFor(GEDatabaseComplete))
            return -1;
        if (beforeReady)
            *beforeReady = c.ghostRecords().size();
        DatabaseCompleteAckEvent ready;
        c.send({&ready});
        return c.waitFor(GESimulation) ? id : -1;
    }
    ClientConnection* session(int id)
    {
        IClientConnection* c = cycle->getClient(id);
        return c ? c->getSession() : nullptr;
    }
    // Serves the client until the condition holds (bounded); whether it does.
    template <class Done>
    static bool until(SessionClient& c, Done done, int attempts = 200)
    {
        for (int i = 0; i < attempts && !done(); ++i)
            c.pump(1);
        return done();
    }
    // Every update of the player's ghost, read in order by a player of the
    // client's side.
    static void replay(const SessionClient& c, std::uint16_t id, VHPlayer& into)
    {
        for (const GhostRecord* g : c.updatesOf(id)) {
            io::BitStream s(256);
            for (std::uint8_t bit : g->bits)
                s.writeBool(bit != 0);
            s.setMode(io::BSRead);
            s.setPosition({});
            into.setNetUpdate(s, 0.0f, g->reset, nullptr, false);
        }
    }

    Server* cycle = nullptr;
    bool started = false;

private:
    int m_ticksPerFrame;
};

} // namespace vhtest::game
