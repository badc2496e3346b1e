/*
 * Picks a spawn group and a kit by weighted draws: candidates get weights, a random share of the
 * total is taken, and weights are subtracted from it until it reaches zero. The group draw uses
 * the temperature and spare vehicles of the object closest to each eligible group, and reports its
 * choice to the side's commander so that later draws can count it. The version for a bot draws a
 * kit, then looks for a group near a target object or falls back to the group draw, and hands both
 * to the bot's player. The two weight lists are static, so a new draw replaces the previous one.
 */
#include "ai/strategy/BotSpawner.h"

#include "ai/core/Bot.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIMain.h"
#include "ai/core/IAISettings.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/IAIPlayer.h"
#include "ai/strategy/AIStrategicArea.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "ai/strategy/ISAI.h"
#include "base/Random.h"
#include "game/ai/IAIGamePlayers.h"

namespace kelv::vh::ai {

namespace {

float draw() { return sarn::Random::toUniform(sarn::Rand.getRaw()); }

ISAI* commanderOf(int side) { return core::IAIMain::instance ? core::IAIMain::instance->getSAI(side) : nullptr; }

// A missing link anywhere between bot, player and the game's players gives 0, which the callers
// read as no group chosen.
int spawnGroupOf(Bot* bot)
{
    IAIPlayer* player = bot->getPlayer();
    IAIGamePlayers* players = IAIGamePlayers::instance;
    return player && player->getPlayer() && players ? players->getSpawnGroup(*player->getPlayer()) : 0;
}

// Without a kit of the AI's choosing the player keeps the one it has.
void setSpawnTarget(Bot* bot, int group, KitType kit)
{
    IAIPlayer* player = bot->getPlayer();
    if (player == nullptr)
        return;
    player->setSpawnGroup(group);
    if (kit != KTNone)
        player->setSpawnKit(kit);
}

} // namespace

// Only the enemy types and the kit's strengths take part. With the default armour, strength 2
// against an enemy value of 0.5 at index 2 adds (8 * 2 * 0.5)² = 64. Starting from 1 keeps every
// usable kit drawable and apart from the -1 that marks unusable slots.
float BotSpawner::findKitDiff(const float*, const float* enemyTypes, const float*, const float*,
                              const int* kitStrengths)
{
    const core::IAISettings* settings = core::IAISettings::instance;
    static constexpr float c_defaultArmour[6] = {1.0f, 3.0f, 8.0f, 15.0f, 1.0f, 6.0f};
    float weight = 1.0f;
    for (int i = 0; i < 6; ++i) {
        const float armour = settings ? settings->getArmourClassValue(i) : c_defaultArmour[i];
        const float v = armour * static_cast<float>(kitStrengths[i]) * enemyTypes[i];
        weight += v * v;
    }
    return weight;
}

// Surplus is summed plainly and shortfall squared: a = 5 against b = 3 adds 2 to the excess, a = 1
// against b = 4 adds 9 to the squared distance.
void BotSpawner::sqrDistAndExcess(const float* a, const int* b, float& sqrDist, float& excess)
{
    sqrDist = excess = 0.0f;
    for (int i = 0; i < 6; ++i) {
        const float d = a[i] - static_cast<float>(b[i]);
        if (d >= 0.0f)
            excess += d;
        else
            sqrDist += d * d;
    }
}

int BotSpawner::findSuitableSpawnGroup(int side)
{
    IAIEnvironment* environment = IAIEnvironment::instance;
    if (environment == nullptr)
        return 0;
    const std::list<int> groups = environment->getSpawnPointList(side);
    if (groups.empty())
        return 0;
    m_pointWeightVector.clear();
    ISAI* commander = commanderOf(side);
    AIStrategicObjectManager& manager = *AIStrategicObjectManager::getInstance();
    float hottest = 0.0f;
    float sum = 0.0f;
    int spareSum = 0;
    std::vector<unsigned> vehicles;
    for (const int g : groups) {
        if (!environment->isEligibleSpawnpoint(side, g))
            continue;
        AIStrategicObject* object = manager.getClosestObject(environment->getSpawnPointPosition(g), side);
        if (object == nullptr)
            continue;
        const float t = object->getSideTemperature(side);
        int spare = 0;
        // The type check guards the cast below, since only objects of type 0 are treated as areas;
        // others count no spare vehicles.
        if (object->getType() == 0) {
            vehicles.clear();
            static_cast<AIStrategicArea*>(object)->getKnownEmptyVehicles(vehicles, side);
            // Spawns already sent to the group use up its empty vehicles. One vehicle and three
            // spawns give -2, which lowers the group's weight.
            spare = static_cast<int>(vehicles.size()) - (commander ? commander->getSpawnsToPoint(g) : 0);
            spareSum += spare;
        }
        m_pointWeightVector.push_back({g, t, spare});
        sum += t;
        if (t > hottest)
            hottest = t;
    }
    if (m_pointWeightVector.empty())
        return 0;
    // A tenth of the highest temperature is the unit for the rest: each group gets it once as a
    // base, so a cold group can still be drawn, and five times per spare vehicle. If nothing is
    // warmer than 0, the weights and total are 0 and the first recorded group is taken.
    const float c = 0.1f * hottest;
    float total = static_cast<float>(spareSum) * 5.0f * c + sum;
    if (total <= 0.0f)
        total = 0.0f;
    total += static_cast<float>(m_pointWeightVector.size()) * c;
    // Temperatures 10 and 4 with 1 and 0 spare vehicles give c = 1, weights 16 and 5, and a total
    // of 21. For x = 18 the first step leaves 2 and the second goes below zero, so the second
    // group is chosen.
    float x = draw() * total;
    // The last group stands in case rounding leaves x just above 0 after the loop.
    int chosen = m_pointWeightVector.back().group;
    for (const spawnChoice& choice : m_pointWeightVector) {
        float w = choice.temperature + static_cast<float>(choice.spareVehicles) * 5.0f * c;
        if (w <= 0.0f)
            w = 0.0f;
        x -= w + c;
        if (x <= 0.0f) {
            chosen = choice.group;
            break;
        }
    }
    if (commander)
        commander->addSpawnToPoint(chosen);
    return chosen;
}

bool BotSpawner::findSuitableSpawnGroup(const float* enemyStrengths, const float* enemyTypes,
                                        const float* ownStrengths, const float* ownTypes, int targetObjectId, Bot* bot)
{
    if (bot == nullptr)
        return false;
    const int side = bot->getSide();
    // A bot that already has a group keeps it, and no kit is drawn for it either.
    if (spawnGroupOf(bot) > 0)
        return true;
    AIStrategicObjectManager& manager = *AIStrategicObjectManager::getInstance();
    // The target counts only in some of the calls, by chance; otherwise, or when the lookup gives
    // null, the group comes from the draw over the whole side.
    AIStrategicObject* target = draw() > 0.5f ? manager.getStrategicObject(targetObjectId) : nullptr;

    m_kitWeightVector.clear();
    float weightSum = 0.0f;
    const std::array<KitTemplate*, 6>* slots = kitTemplates ? kitTemplates() : nullptr;
    for (int slot = 0; slot < 6; ++slot) {
        const KitTemplate* kit = slots ? (*slots)[static_cast<std::size_t>(slot)] : nullptr;
        if (kit == nullptr) {
            // Unusable slots are entered too, so the list keeps one entry per slot; the negative
            // weight stays out of the sum and is skipped in the draw.
            m_kitWeightVector.emplace_back(-1.0f, KTNone);
            continue;
        }
        const bool allowed = side == 1 ? kit->m_allowedAxis : kit->m_allowedAllied;
        if (!allowed) {
            m_kitWeightVector.emplace_back(-1.0f, kit->getKitType());
            continue;
        }
        const float w = findKitDiff(enemyStrengths, enemyTypes, ownStrengths, ownTypes, kit->m_battleStrengths.data());
        m_kitWeightVector.emplace_back(w, kit->getKitType());
        weightSum += w;
    }
    float x = draw() * weightSum;
    // With no allowed template the bot keeps no kit of the AI's choosing.
    KitType kit = KTNone;
    // Weights 65, -1 and 35 sum to 100. For x = 70 the first leaves 5, the second is skipped and
    // the third goes below zero, so the third kit is taken.
    for (const auto& [weight, type] : m_kitWeightVector) {
        if (weight < 0.0f)
            continue;
        kit = type;
        x -= weight;
        if (x <= 0.0f)
            break;
    }

    ISAI* commander = commanderOf(side);
    IAIEnvironment* environment = IAIEnvironment::instance;
    const int own = spawnGroupOf(bot);
    if (environment && own != 0 && environment->isEligibleSpawnpoint(side, own)) {
        if (commander)
            commander->addSpawnToPoint(own);
        return true;
    }
    // A missing environment ends up as an empty list, so the code after the check below can use
    // the environment without testing it again.
    const std::list<int> groups = environment ? environment->getSpawnPointList(side) : std::list<int>{};
    if (groups.empty()) {
        setSpawnTarget(bot, -1, kit);
        return false;
    }
    int group = 0;
    if (target == nullptr) {
        group = findSuitableSpawnGroup(side);
    } else {
        // The second coordinate of the 2D position is compared with z of the spawn point, so
        // height plays no part.
        const sarn::Pos2 p = target->getPosition(side);
        for (const int g : groups) {
            if (!environment->isEligibleSpawnpoint(side, g))
                continue;
            const sarn::Vec3 at = environment->getSpawnPointPosition(g);
            const float dx = at.x - p.x;
            const float dz = at.z - p.y;
            // The limit is a squared distance, about 31,623 units. The loop runs on after a hit,
            // so the last eligible group within reach is the one kept. Only a group found here is
            // reported to the commander below, because the fallback draw reports its own.
            if (dx * dx + dz * dz < 1.0e9f)
                group = g;
        }
        // Nothing eligible within reach: the draw over all groups decides, as without a target.
        if (group == 0)
            group = findSuitableSpawnGroup(side);
        else if (commander)
            commander->addSpawnToPoint(group);
    }
    setSpawnTarget(bot, group, kit);
    return true;
}

} // namespace kelv::vh::ai
