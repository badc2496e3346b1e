/*
 * Answers console and script queries about bots and side AIs with plain values or short texts.
 * Single-bot queries find their bot through botOf and side queries find their strategic AI through
 * saiOf, both of which read a global instance and give null when it is missing. Nothing is kept
 * between calls, so each answer reflects the state at that moment, and a null at any link of a
 * lookup chain ends in the query's fallback.
 */
#include "ai/framework/SmartFunctionContainer.h"

#include <sstream>

#include "ai/bot/WaypointList.h"
#include "ai/core/Bot.h"
#include "ai/core/BotBehaviour.h"
#include "ai/core/IAIMain.h"
#include "ai/core/IAIObject.h"
#include "ai/core/IBotManager.h"
#include "ai/framework/BotBehaviourManager.h"
#include "ai/knowledge/IAIPlayer.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/strategy/ISAI.h"
#include "ai/strategy/Strategy.h"
#include "world/IObject.h"

namespace kelv::vh::ai {

namespace {

Bot* botOf(unsigned id)
{
    return core::IBotManager::instance ? core::IBotManager::instance->getBotFromId(id) : nullptr;
}

ISAI* saiOf(int side) { return core::IAIMain::instance ? core::IAIMain::instance->getSAI(side) : nullptr; }

} // namespace

std::string SmartFunctionContainer::getAllBots() const
{
    std::ostringstream out;
    core::IBotManager* bots = core::IBotManager::instance;
    // The loop index is used as the bot id, so the listing covers ids from 0 to getBotCount() - 1;
    // an id that gives no bot adds no line.
    for (unsigned i = 0; bots && i < bots->getBotCount(); ++i)
        if (Bot* bot = bots->getBotFromId(i)) {
            IAIPlayer* player = bot->getPlayer();
            // The name is read only when a game player stands behind the AI player; otherwise the
            // line ends after the blank.
            out << bot->getBotId() << " " << (player && player->getPlayer() ? player->getName() : std::string())
                << "\n";
        }
    return out.str();
}

sarn::Vec3 SmartFunctionContainer::getBotPosition(unsigned id) const
{
    Bot* bot = botOf(id);
    // Goes from bot to equipment handle, information record, AI object and world object; a null at
    // any step gives a default vector.
    Information* information = bot ? resolveInformation(bot->getCurrentEquipment()) : nullptr;
    IAIObject* ai = information ? information->getAIObject() : nullptr;
    sarn::world::IObject* object = ai ? ai->getObject() : nullptr;
    return object ? object->getAbsolutePosition() : sarn::Vec3();
}

sarn::Vec3 SmartFunctionContainer::getBotGoalPosition(unsigned id) const
{
    Bot* bot = botOf(id);
    WaypointList* waypoints = bot ? bot->getWaypoints() : nullptr;
    sarn::Pos3 goal;
    // goal is used only when getGoalPoint reports success.
    return waypoints && waypoints->getGoalPoint(goal) ? goal : sarn::Vec3();
}

int SmartFunctionContainer::getBotSide(unsigned id) const
{
    Bot* bot = botOf(id);
    return bot ? bot->getSide() : 0;
}

bool SmartFunctionContainer::getBotVitals(unsigned id) const
{
    Bot* bot = botOf(id);
    // An unknown id gives false, the same answer as a living bot.
    return bot && bot->isDead();
}

std::string SmartFunctionContainer::getBotVehicle(unsigned id) const
{
    Bot* bot = botOf(id);
    IAIPlayer* player = bot ? bot->getPlayer() : nullptr;
    if (player == nullptr)
        return "NoBot";
    IAIObject* soldier = player->getSoldier();
    IAIObject* vehicle = player->getCurrentVehicle();
    // A current vehicle equal to the soldier means the player is on foot, so it counts as no
    // vehicle.
    if (vehicle == soldier || vehicle == nullptr)
        return "NoVehicle";
    return vehicle->getObjectTypeName();
}

KitType SmartFunctionContainer::getBotKit(unsigned id) const
{
    Bot* bot = botOf(id);
    // An unknown id gives KTScout, which a caller cannot tell from a bot that really spawns with
    // that kit.
    return bot ? bot->getSpawnKit() : KTScout;
}

std::string SmartFunctionContainer::getBotBehaviourList(unsigned id) const
{
    Bot* bot = botOf(id);
    if (bot == nullptr)
        return "NoBot";
    std::ostringstream out;
    const BotBehaviourManager* names = BotBehaviourManager::m_instance;
    // The same index counts the bot's behaviours and looks up their names; without a name manager
    // each line holds just the number and a blank.
    for (unsigned i = 0; i < bot->getNBehaviours(); ++i)
        out << i << " " << (names ? names->getBehaviourName(static_cast<int>(i)) : std::string()) << "\n";
    return out.str();
}

std::string SmartFunctionContainer::getBehaviourInfo(unsigned behaviour, unsigned id) const
{
    Bot* bot = botOf(id);
    if (bot == nullptr)
        return "NoBot";
    const float* mods = bot->getCurrentBehaviourMods();
    // Checked before mods is indexed below; a bot without a modifier table also answers "0 0".
    if (behaviour >= bot->getNBehaviours() || mods == nullptr)
        return "0 0\n";
    std::ostringstream out;
    // The urgency is asked of the behaviour at this moment; an empty slot prints 0 but still shows
    // its modifier.
    if (BotBehaviour* b = bot->getBehaviour(behaviour))
        out << static_cast<double>(b->getUrgency(bot));
    else
        out << "0";
    out << " " << static_cast<double>(mods[behaviour]) << "\n";
    return out.str();
}

int SmartFunctionContainer::getActiveBehaviour(unsigned id) const
{
    Bot* bot = botOf(id);
    BotBehaviour* active = bot ? bot->getActiveBehaviour() : nullptr;
    // 0 covers both an unknown bot and a bot with no active behaviour.
    return active ? active->getId() : 0;
}

sarn::Vec2 SmartFunctionContainer::getStrategyHeat(unsigned strategy, int side) const
{
    ISAI* sai = saiOf(side);
    return sai ? sai->getStrategyHeat(strategy) : sarn::Vec2(0.0f, 0.0f);
}

std::string SmartFunctionContainer::listSAIStrategies(int side) const
{
    ISAI* sai = saiOf(side);
    return sai ? sai->listStrategies() : "0";
}

std::string SmartFunctionContainer::getActiveStrategy(int side) const
{
    ISAI* sai = saiOf(side);
    Strategy* active = sai ? sai->getActiveStrategy() : nullptr;
    return active ? active->getName() : "0";
}

} // namespace kelv::vh::ai
