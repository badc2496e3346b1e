#pragma once
// How far the bots' soldiers walk as a joined client sees them.
#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "server/DemoPlayer.h"

namespace vhtest {

// The farthest a bot's soldier was seen from the first place it was seen at,
// stepping the player until that reaches enough metres or the steps run out.
inline float farthestBotWalk(DemoPlayer& player, int steps, float enough)
{
    std::map<int, float> walked;
    float most = 0.0f;
    for (int i = 0; i < steps && most < enough; ++i) {
        player.step();
        if (i % 30 != 0)
            continue;
        for (const kelv::vh::CreatePlayerEvent* p : player.all<kelv::vh::CreatePlayerEvent>(kelv::vh::GECreatePlayer)) {
            // A bot in a vehicle is left out: the vehicle's updates have another layout.
            const DemoPlayer::Controlled controlled = player.controlledBy(p->playerId);
            const std::uint16_t soldier = p->isAI && controlled.soldier ? controlled.id : 0;
            const std::vector<GhostPlace> places =
                soldier ? soldierPlaces(player.client(), soldier) : std::vector<GhostPlace>{};
            if (places.empty())
                continue;
            const float dx = places.back().position.x - places.front().position.x;
            const float dz = places.back().position.z - places.front().position.z;
            float& d = walked[p->playerId];
            d = std::max(d, std::sqrt(dx * dx + dz * dz));
            most = std::max(most, d);
        }
    }
    return most;
}

} // namespace vhtest
