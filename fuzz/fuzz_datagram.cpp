// Feeds datagrams from two peers to the network server, with clock steps,
// upkeep passes and the game side reading and answering in between. Any
// crash, hang or sanitizer report is a fault: a datagram is outside input.
//
// Input: records of [control][length low][length high][bytes]; control bit 0
// picks the sender, bit 1 moves the clock 3.5 s, bit 2 runs an upkeep pass,
// bit 3 lets the game side read everything and answer each payload.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "net/NetServer.h"
#include "net/SocketManager.h"
#include "net/UDPSocket.h"
#include "support/FakeClock.h"

using namespace kelv::sarn::io;
using kelv::network::ISocket;

namespace {

struct Harness {
    vhtest::FakeClock clock{1000.0};
    kelv::network::SocketManager manager;
    const Services services{.clock = &clock, .socketManager = &manager};
    NetServer* server = nullptr;
    ISocket::Address peers[2];

    Harness()
    {
        peers[0].makeEmpty();
        peers[1].makeEmpty();
        const std::uint16_t family = 2;
        for (ISocket::Address& p : peers) {
            __builtin_memcpy(p.bytes, &family, 2);
            p.setIpv4(127, 0, 0, 1);
        }
        // Ports nobody listens on: answers go nowhere.
        peers[0].setPort(9);
        peers[1].setPort(13);
    }
    void fresh()
    {
        if (server) {
            server->shutDown();
            server->release();
        }
        server = new NetServer(services);
        server->setVersion(1612);
        server->setMaxNumberOfConnections(4);
        server->setReservedPassword("vip", 1);
        server->setReconnectPassword("re", 1);
        if (server->init("127.0.0.1", 0, false) != PROk)
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness h;
    h.fresh();
    std::size_t at = 0;
    unsigned char datagram[1472];
    unsigned char payload[1472];
    while (at + 3 <= size) {
        const std::uint8_t control = data[at];
        std::size_t n = static_cast<std::size_t>(data[at + 1] | data[at + 2] << 8) % 1473;
        at += 3;
        if (n > size - at)
            n = size - at;
        __builtin_memcpy(datagram, data + at, n);
        at += n;
        if (control & 2)
            h.clock.advance(3.5);
        h.server->handleDatagram(datagram, n, h.peers[control & 1]);
        if (control & 4) {
            int id = 0;
            h.server->update(id);
        }
        if (control & 8) {
            for (int i = 0; i < 600; ++i) {
                int id = -1;
                unsigned got = 0;
                const PResult r = h.server->receive(id, payload, got);
                if (r == PRNoPacket)
                    break;
                if (got > 1463)
                    std::abort();
                if (r == PROk && got > 0)
                    h.server->bufferPacket(id, payload, got, 0);
                bool delivered;
                while (h.server->getPacketDeliveryStatus(id, delivered)) {
                }
            }
            h.server->send();
        }
    }
    return 0;
}
