/*
 * Packs a peer's address and port into a number and scrambles it with a random seed. Each PeerHash
 * draws its own seed, so a table must keep to one object for its positions to hold.
 */
#include "net/PeerHash.h"

#include <random>
#include <sys/random.h>

namespace kelv::sarn::io {

namespace {

std::uint64_t mix(std::uint64_t x)
{
    // Each step can be undone, so two different inputs never give the same 64-bit result.
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    x ^= x >> 33;
    return x;
}

} // namespace

std::uint64_t peerKeyOf(const kelv::network::ISocket::Address& peer)
{
    // Bytes 2 to 7: the port, then the address, both in network order.
    std::uint64_t key = 0;
    for (int i = 2; i < 8; ++i)
        key = key << 8 | peer.bytes[i];
    return key;
}

PeerHash::PeerHash()
{
    std::size_t got = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(m_seed);
    // GRND_NONBLOCK makes the call fail rather than wait, so the tries are bounded and
    // random_device steps in if bytes are still lacking.
    for (int tries = 0; got < sizeof m_seed && tries < 8; ++tries) {
        const ssize_t n = getrandom(bytes + got, sizeof m_seed - got, GRND_NONBLOCK);
        if (n > 0)
            got += static_cast<std::size_t>(n);
    }
    if (got < sizeof m_seed) {
        std::random_device device;
        m_seed[0] = static_cast<std::uint64_t>(device()) << 32 | device();
        m_seed[1] = static_cast<std::uint64_t>(device()) << 32 | device();
    }
}

std::uint64_t PeerHash::operator()(std::uint64_t key) const { return mix(mix(key ^ m_seed[0]) ^ m_seed[1]); }

} // namespace kelv::sarn::io
