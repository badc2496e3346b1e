// Feeds one client payload to the game server the way its receive step
// reads it, for a connection that has passed the handshake: the blocks are
// read, every event is handled, the pending disconnects are carried out and
// the connection is served once more. The same payload comes twice. Any
// crash, hang, leak, sanitizer report or error-type diagnostic is a fault.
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
    void join()
    {
        ClientConnection* made = createClientConnection();
        made->setConnectionId(c_connectionId);
        m_clients[c_connectionId].reset(made);
        greet(*made);
        CreatePlayerEvent request;
        request.setName("fuzz");
        handleGameEventManagerEvent(c_connectionId, &request);
        authentificationOk(0, c_connectionId);
    }
    ClientConnection* session() const
    {
        IClientConnection* c = getClient(c_connectionId);
        return c ? c->getSession() : nullptr;
    }

protected:
    io::NetServer* createNetServer() override { return new io::NetServer(io::systemClock(), &m_sockets); }

private:
    kelv::network::SocketManager m_sockets;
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
    server->join();
    for (int pass = 0; pass < 2; ++pass) {
        ClientConnection* session = server->session();
        if (session == nullptr || !session->receivePayload(data, static_cast<unsigned>(size)))
            break;
        server->handleReceivedPacket(c_connectionId);
        server->carryOutDisconnects();
    }
    server->updateConnections(0.5f);
    server->processGameStateAndSendPackets(0.5f);
    server->addDisconnect(c_connectionId, 13);
    server->carryOutDisconnects();
    return 0;
}
