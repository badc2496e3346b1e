#pragma once
// What a bot is told of one shot: where it came from and went, the shooter's
// battle strengths, whether it hit the bot, when, and how much it counts.
// Fire objects come and go with every shot, so they live in a pool of their
// own; the bot that receives one owns it.
#include <cstddef>

#include "ai/core/MemoryPool.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class FireObject {
public:
    static constexpr int c_battleStrengths = 6;

    // Copies the six strengths; null gives zeros.
    FireObject(const sarn::Pos3& origin, const sarn::Pos3& target, const float* battleStrengths, bool directHit,
               float time, float weight);

    static void* operator new(std::size_t size);
    static void operator delete(void* p, std::size_t size);

    sarn::Pos3 origin;
    sarn::Pos3 target;
    float battleStrengths[c_battleStrengths] = {};
    bool directHit;
    float time;
    float weight;

    static MemoryPool s_pool;
};

} // namespace kelv::vh::ai
