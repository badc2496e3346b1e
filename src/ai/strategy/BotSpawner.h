#pragma once
// Where and with which kit a bot enters the game: a spawn group drawn by the
// temperature of the strategic object nearest each group, and a kit drawn by
// how strong it is against the enemies the side knows most of.
#include <array>
#include <utility>
#include <vector>

#include "game/ai/IBotSpawner.h"
#include "gameobjects/KitType.h"

namespace kelv::vh::ai {

class Bot;
class KitTemplate;

class BotSpawner {
public:
    struct spawnChoice {
        int group;
        float temperature;
        int spareVehicles;
    };

    // 0 when the side has no eligible group near a strategic object.
    static int findSuitableSpawnGroup(int side);
    // Picks the bot's kit and group for its next spawn; false only when the
    // side has no spawn group at all.
    static bool findSuitableSpawnGroup(const float* enemyStrengths, const float* enemyTypes,
                                       const float* ownStrengths, const float* ownTypes, int targetObjectId, Bot* bot);
    static float findKitDiff(const float* enemyStrengths, const float* enemyTypes, const float* ownStrengths,
                             const float* ownTypes, const int* kitStrengths);
    static void sqrDistAndExcess(const float* a, const int* b, float& sqrDist, float& excess);

    // One slot per kit type, null where no template exists; the framework
    // hands its kit templates here.
    static inline const std::array<KitTemplate*, 6>* (*kitTemplates)() = nullptr;

    static const std::vector<spawnChoice>& pointWeights() { return m_pointWeightVector; }
    static const std::vector<std::pair<float, KitType>>& kitWeights() { return m_kitWeightVector; }

private:
    static inline std::vector<spawnChoice> m_pointWeightVector;
    static inline std::vector<std::pair<float, KitType>> m_kitWeightVector;
};

// The game's face of the spawner, for the bots it creates.
class BotSpawnerFace final : public IBotSpawner {
public:
    int findSuitableSpawnGroup(int team) override { return BotSpawner::findSuitableSpawnGroup(team); }
};

} // namespace kelv::vh::ai
