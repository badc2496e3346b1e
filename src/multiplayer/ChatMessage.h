#pragma once
// One chat line as the string managers carry it between clients and server.
#include <cstdint>
#include <string>

namespace kelv::vh {

// 0: the sender's team; anything else: everyone.
using SayTarget = std::int32_t;

struct ChatMessage {
    static constexpr std::size_t c_maxText = 63;

    SayTarget target = 1;
    std::string text;
    // -1: no player (the server).
    int playerId = -1;
    // Set on the server's own messages.
    bool firstFlag = false;
    bool secondFlag = false;
};

} // namespace kelv::vh
