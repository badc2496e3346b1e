#pragma once
// An order for a bot: a behaviour and one weight per behaviour id. A bot owns
// an order it accepts.
#include <cstdint>
#include <vector>

namespace kelv::vh::ai {

struct BotOrder {
    std::vector<float> weights;
    std::uint8_t behaviourId = 255; // 255: none
};

} // namespace kelv::vh::ai
