#pragma once
// The optional local priority daemon: the server sends it one UDP datagram
// on the local host ("load <pid>" while it loads, "play <pid>" once it runs)
// and waits for its process priority to change. The wait is bounded, so a
// daemon that is not there costs a Warning and two seconds, never the start.
#include <cstdint>
#include <functional>

#include "io/Clock.h"

namespace kelv::vh {

class PriorityDaemon {
public:
    static constexpr std::uint16_t c_port = 2022;
    static constexpr double c_waitLimit = 2.0;     // seconds
    static constexpr double c_pollInterval = 0.01; // seconds

    enum class Request { Load, Play };

    // The process priority as getpriority reports it.
    static int currentPriority();

    explicit PriorityDaemon(sarn::io::IClock& clock = sarn::io::systemClock(), std::uint16_t port = c_port,
                            std::function<int()> readPriority = &currentPriority);

    // Sends the request and waits until the priority differs from what it
    // was before. False, after a Warning, when the notice could not be sent or
    // the priority did not change within the limit.
    bool request(Request which);

private:
    bool send(Request which);

    sarn::io::IClock& m_clock;
    std::uint16_t m_port;
    std::function<int()> m_readPriority;
};

} // namespace kelv::vh
