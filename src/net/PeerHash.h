#pragma once
// A peer's IPv4 address and port as one number, and a hash of it under a key
// drawn from the system's random source when the hash is made. Tables of
// peers index by it, so that no choice of forged sources can pile up in one
// run of a table: the key is never on the wire nor built in.
#include <cstdint>

#include "net/ISocket.h"

namespace kelv::sarn::io {

// Port above the address; 0 for no peer a datagram can come from.
std::uint64_t peerKeyOf(const kelv::network::ISocket::Address& peer);

class PeerHash {
public:
    PeerHash();
    std::uint64_t operator()(std::uint64_t key) const;

private:
    std::uint64_t m_seed[2] = {0, 0};
};

} // namespace kelv::sarn::io
