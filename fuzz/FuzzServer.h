#pragma once
// A game server for the fuzz targets that feed it what clients send: its
// connections are handed over as the transport would, welcomed and made
// ready, and any error-type diagnostic ends the run as a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/ClassFactory.h"
#include "base/ClassManager.h"
#include "base/Debug.h"
#include "game/GameClasses.h"
#include "game/GameServer.h"
#include "game/VHPlayer.h"
#include "multiplayer/ClientConnection.h"
#include "multiplayer/GhostManager.h"
#include "multiplayer/PlayerEvents.h"
#include "net/NetServer.h"
#include "net/NetworkManager.h"
#include "net/SocketManager.h"
#include "support/StubCameraTemplate.h"
#include "world/player/PlayerManager.h"
#include "world/templ/ObjectTemplateManager.h"

namespace vhfuzz {

using namespace kelv::sarn;
using namespace kelv::vh;


constexpr u32 c_cameraTemplateClass = 38061;

using CameraTemplate = vhtest::StubCameraTemplate<c_cameraTemplateClass>;

// Client data must never reach an error-type diagnostic.
inline void abortOnError(const DebugRecord&)
{
    std::abort();
}

class FuzzServer : public GameServer {
public:
    // A connection as the transport would have handed it over, welcomed.
    void join(int id)
    {
        ClientConnection* made = getPackets().createClientConnection();
        made->setConnectionId(id);
        m_clients[static_cast<std::uint8_t>(id)].reset(made);
        PacketCycle::greet(*made);
        CreatePlayerEvent request;
        request.setName("fuzz");
        getClientEvents().handleGameEventManagerEvent(id, &request);
        getJoin().authentificationOk(0, id);
    }
    // The client answered the content check and holds the database: its
    // ghosts are scoped and written.
    void ready(int id)
    {
        if (ClientConnection* s = session(id))
            s->contentCheckOk = true;
        DatabaseCompleteAckEvent done;
        getClientEvents().handleGameEventManagerEvent(id, &done);
    }
    ClientConnection* session(int id) const
    {
        IClientConnection* c = getClient(id);
        return c ? c->getSession() : nullptr;
    }
    void feed(int id, const std::uint8_t* data, std::size_t size)
    {
        for (int pass = 0; pass < 2; ++pass) {
            ClientConnection* s = session(id);
            if (s == nullptr || !s->receivePayload(data, static_cast<unsigned>(size)))
                break;
            getPackets().handleReceivedPacket(id);
            getPackets().carryOutDisconnects();
        }
    }
    void leave(int id)
    {
        getPackets().addDisconnect(id, 13);
        getPackets().carryOutDisconnects();
    }

protected:
    io::NetServer* createNetServer() override { return new io::NetServer(m_netServices); }

private:
    kelv::network::SocketManager m_sockets;
    const io::Services m_netServices{.socketManager = &m_sockets};
};

// The server of class S, made and started once.
template <class S = FuzzServer>
S* makeServer()
{
    Debug::setHook(c_DTError, &abortOnError);
    Debug::setHook(c_DTAssert, &abortOnError);
    std::vector<ClassRegInfo> classes;
    appendGameClasses(classes);
    classes.push_back({c_cameraTemplateClass, "fuzz.Template.FreeCamera", &ClassFactory<CameraTemplate>::create});
    for (const ClassRegInfo& info : classes)
        classManager.registerClass(info);
    auto* players = new world::PlayerManager;
    players->registerPlayerClass(CID_VHPlayer, "VHPlayer");
    world::playerManager = players;
    auto* templates = new world::ObjectTemplateManager;
    templates->registerTemplateClass(c_cameraTemplateClass, "FreeCamera");
    templates->createTemplate("FreeCamera", "MultiPlayerFreeCamera");
    world::objectTemplateManager = templates;
    io::networkManager = new io::NetworkManager(gameGhostListener);
    auto* server = new S;
    kelv::vh::game = static_cast<IGame*>(server);
    server->init();
    if (!server->startServer("127.0.0.1", 0, "", 0))
        std::abort();
    return server;
}

} // namespace vhfuzz
