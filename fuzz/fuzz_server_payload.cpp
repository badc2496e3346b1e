// Feeds one client payload to the game server the way its receive step
// reads it, for two connections that have passed the handshake: the blocks
// are read, every event is handled, the pending disconnects are carried out.
// The same payload comes twice to each. Then the first client leaves and
// another joins under its id while the second, ready for ghosts, holds the
// ghost of the first one's player, and both are served once more. Any crash,
// hang, leak, sanitizer report or error-type diagnostic is a fault.
#include <cstddef>
#include <cstdint>

#include "FuzzServer.h"

using namespace vhfuzz;

namespace {

constexpr int c_connectionId = 1;
constexpr int c_otherId = 2;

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
    server->getPackets().updateConnections(0.5f);
    server->getPackets().processGameStateAndSendPackets(0.5f);
    server->leave(c_connectionId);
    server->leave(c_otherId);
    return 0;
}
