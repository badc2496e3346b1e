// Feeds one client payload, after the handshake, to a client connection with
// its streams, the way the game server reads it: the mask, each block it
// names, then every received event taken and deleted. The same payload comes
// twice (a repeated or held-back block), and the connection then builds and
// reports a packet. Any crash, hang, leak or sanitizer report is a fault.
#include <cstddef>
#include <cstdint>

#include "multiplayer/ClientConnection.h"
#include "multiplayer/ConnectionEvents.h"
#include "multiplayer/GameEventManager.h"
#include "multiplayer/SessionFakes.h"

using namespace kelv::vh;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = (GameEvent::initEvents(), true);
    (void)ready;
    vhtest::FakeSessionPlayer player;
    ClientConnection connection;
    connection.setConnectionId(1);
    connection.setPlayer(&player);
    connection.databaseSent = true;
    for (int pass = 0; pass < 2; ++pass) {
        if (!connection.receivePayload(data, static_cast<unsigned>(size)))
            return 0;
        const bool readable = connection.processReceivedStreams();
        while (GameEvent* event = connection.getGameEventManager()->getNextRcvdEvent())
            delete event;
        if (!readable)
            break;
    }
    connection.getGameEventManager()->addEvent(DataBaseCompleteEvent(1, 2));
    if (connection.transmitMsgs() && connection.getSentPacketCount() > 0) {
        bool delivered = size % 2 == 0;
        connection.handlePacketStatusNotification(delivered);
    }
    return 0;
}
