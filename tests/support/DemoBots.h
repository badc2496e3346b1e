#pragma once
// What the in-process demo tests ask of a bot: whether it is up and deciding,
// and where it stands on the ground, as the AI console answers.
#include <cmath>
#include <cstdio>
#include <string>

#include "ai/core/Bot.h"
#include "ai/core/IBotManager.h"
#include "support/DemoLevel.h"

namespace vhtest {

inline bool botReady(unsigned id)
{
    using kelv::vh::ai::core::IBotManager;
    kelv::vh::ai::Bot* bot = IBotManager::instance ? IBotManager::instance->getBot(id) : nullptr;
    return bot && !bot->isDead() && bot->getActiveBehaviour() != nullptr;
}

struct Flat {
    float x = 0.0f, z = 0.0f;
};

inline Flat botPosition(DemoLevel& level, unsigned id)
{
    const std::string answer = level.command("AI.getBotPosition " + std::to_string(id));
    Flat p;
    float y = 0.0f;
    std::sscanf(answer.c_str(), "%f/%f/%f", &p.x, &y, &p.z);
    return p;
}

inline float distance(const Flat& a, const Flat& b) { return std::hypot(a.x - b.x, a.z - b.z); }

} // namespace vhtest
