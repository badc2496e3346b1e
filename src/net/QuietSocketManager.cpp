/*
 * Gives the quiet socket a fixed loopback address and its manager a capped wait.
 */
#include "net/QuietSocketManager.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace kelv::network {

bool QuietSocket::getLocalAddress(Address& address) const
{
    address.setIpv4(127, 0, 0, 1);
    address.setPort(0);
    return true;
}

int QuietSocketManager::sleep(const std::vector<ISocket*>&, double seconds)
{
    // A wait of 0.5 s is cut to 10 ms, and a negative one to none.
    std::this_thread::sleep_for(std::chrono::duration<double>(std::clamp(seconds, 0.0, 0.01)));
    return 0;
}

} // namespace kelv::network
