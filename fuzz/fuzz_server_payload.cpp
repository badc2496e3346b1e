// Feeds one client payload to the game server the way its receive step
// reads it, for two connections that have passed the handshake: the blocks
// are read, every event is handled, the pending disconnects are carried out.
// The same payload comes twice to each. Then the first client leaves and
// another joins under its id while the second, ready for ghosts, holds the
// ghost of the first one's player, and both are served once more. Any crash,
// hang, leak, sanitizer report or error-type diagnostic is a fault.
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

using namespace kelv::sarn;
using namespace kelv::vh;

namespace {

constexpr int c_connectionId = 1;
constexpr int c_otherId = 2;
constexpr u32 c_cameraTemplateClass = 38061;

using CameraTemplate = vhtest::StubCameraTemplate<c_cameraTemplateClass>;

// Client data must never reach an error-type diagnostic.
void abortOnError(const DebugRecord&)
{
    std::abort();
}

class FuzzServer : public GameServer {
public:
    // A connection as the transport would have handed it over, welcomed.
    void join(int id)
    {
        ClientConnection* made = createClientConnection();
        made->setConnectionId(id);
        m_clients[static_cast<std::uint8_t>(id)].reset(made);
        greet(*made);
        CreatePlayerEvent request;
        request.setName("fuzz");
        handleGameEventManagerEvent(id, &request);
        authentificationOk(0, id);
    }
    // The client answered the content check and holds the database: its
    // ghosts are scoped and written.
    void ready(int id)
    {
        if (ClientConnection* s = session(id))
            s->contentCheckOk = true;
        DatabaseCompleteAckEvent done;
        handleGameEventManagerEvent(id, &done);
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
            handleReceivedPacket(id);
            carryOutDisconnects();
        }
    }
    void leave(int id)
    {
        addDisconnect(id, 13);
        carryOutDisconnects();
    }

protected:
    io::NetServer* createNetServer() override { return new io::NetServer(m_netServices); }

private:
    kelv::network::SocketManager m_sockets;
    const io::Services m_netServices{.socketManager = &m_sockets};
};

FuzzServer* makeServer()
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
    auto* server = new FuzzServer;
    kelv::vh::game = static_cast<IGame*>(server);
    server->init();
    if (!server->startServer("127.0.0.1", 0, "", 0))
        std::abort();
    return server;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static FuzzServer* server = makeServer();
    vhtest::stubCameraShelf().clear();
    server->join(c_otherId);
    server->ready(c_otherId);
    server->join(c_connectionId);
    server->feed(c_connectionId, data, size);
    server->leave(c_connectionId);
    server->join(c_connectionId);
    server->updateConnections(0.5f);
    server->processGameStateAndSendPackets(0.5f);
    server->leave(c_connectionId);
    server->leave(c_otherId);
    return 0;
}
