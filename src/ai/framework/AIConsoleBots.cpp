// The AI console's bot operations: bots added to the game's players, killed,
// sent to places, given patrols and orders, and the first player's camera.
#include <list>
#include <sstream>

#include "ai/bot/BotOrder.h"
#include "ai/bot/IBotFactory.h"
#include "ai/core/Bot.h"
#include "ai/core/IAISettings.h"
#include "ai/core/IBotManager.h"
#include "ai/framework/AIConsole.h"
#include "ai/framework/AIMain.h"
#include "ai/framework/BotBehaviourManager.h"
#include "ai/framework/IGameLink.h"
#include "ai/knowledge/IAIPlayer.h"
#include "ai/knowledge/InformationPool.h"
#include "base/math/MatrixFunctions.h"
#include "world/ICameraObject.h"
#include "world/IObject.h"
#include "world/IPlayer.h"
#include "world/WorldIds.h"

namespace kelv::vh::ai {

namespace {

// Read afresh from the static instance on each call and may be null, so the callers below test it
// before they use it.
core::IBotManager* bots() { return core::IBotManager::instance; }

// The value -1 stands for a behaviour count that has not been set. Adding and steering bots both
// wait for this, and absent settings count as not set.
bool behaviourCountSet()
{
    return core::IAISettings::instance && core::IAISettings::instance->getNBehaviours() != -1;
}

// The game player a bot plays, or null.
sarn::world::IPlayer* gamePlayerOf(Bot& bot)
{
    // Two steps can fail: the bot may have no wrapper, or the wrapper no game player. A result
    // that is not null therefore proves that bot.getPlayer() was not null either, which killBotId
    // relies on.
    IAIPlayer* wrapper = bot.getPlayer();
    return wrapper ? wrapper->getPlayer() : nullptr;
}

// The first player's camera as a world object, or null.
sarn::world::IObject* cameraObject(IGameLink* game)
{
    if (game == nullptr)
        return nullptr;
    // The list may be empty, so front() is taken only after the check; calling it on an empty
    // vector is undefined.
    const std::vector<sarn::world::IPlayer*> players = game->getPlayers();
    sarn::world::IPlayer* first = players.empty() ? nullptr : players.front();
    sarn::world::ICameraObject* camera = first ? first->getCamera() : nullptr;
    return camera ? static_cast<sarn::world::IObject*>(camera->queryInterface(sarn::world::IID_IObject)) : nullptr;
}

// Takes the first count points in order: a count of 2 gives p1 and p2, a count of 0 or less gives
// an empty list, and anything above 3 still gives three points.
std::list<sarn::Pos3> patrolPoints(int count, const sarn::Pos3& p1, const sarn::Pos3& p2, const sarn::Pos3& p3)
{
    std::list<sarn::Pos3> points;
    if (count > 0)
        points.push_back(p1);
    if (count > 1)
        points.push_back(p2);
    if (count > 2)
        points.push_back(p3);
    return points;
}

} // namespace

Bot* AIConsole::getBotFromId(int id) const
{
    // The sign is tested before the cast, since -1 would otherwise turn into a huge unsigned id.
    return bots() && id >= 0 ? bots()->getBotFromId(static_cast<unsigned>(id)) : nullptr;
}

// Null until the behaviour count is set, even for an id that exists, so the move, patrol and order
// calls do nothing before then.
Bot* AIConsole::steerable(int id) const { return behaviourCountSet() ? getBotFromId(id) : nullptr; }

bool AIConsole::isFlying(Bot& bot) const
{
    // Goes by what the bot is using at the moment, so the answer can change between calls.
    // Equipment without information counts as not flying.
    Information* information = resolveInformation(bot.getCurrentEquipment());
    return information && (information->getTypes() & (1u << ITAir)) != 0;
}

// Checks everything that can fail cheaply before the administrator is made, because from then on
// each failure has to free it. Returns -1 on failure, else the bot count less one: with five bots
// after the addition the answer is 4.
int AIConsole::addBot(const std::string& name, int side, const std::string& moralAdmin,
                      const std::string& modifierSet, const std::string& vehicle)
{
    AIMain* main = getActiveAIMain();
    // The cast lets one comparison refuse both ends: sides 0 to 2 pass, while -1 becomes a very
    // large number and fails like 3 does.
    if (main == nullptr || static_cast<unsigned>(side) > 2u || !behaviourCountSet() || m_services.game == nullptr)
        return -1;
    sarn::world::IPlayer* player = m_services.game->getPlayerFromName(name);
    if (player == nullptr)
        return -1;
    sarn::world::IObject* object = nullptr;
    // "NoEquipment" skips the lookup and leaves object null, which is passed on as it is. For any
    // other name a failed lookup ends the call.
    if (vehicle != "NoEquipment" && (object = m_services.game->getObjectFromName(vehicle)) == nullptr)
        return -1;
    // This is a new object on each call and not a shared one, so it belongs to this function until
    // main->addBot succeeds.
    BotMoralAdmin* admin = getMoralAdminFromName(moralAdmin);
    if (admin == nullptr)
        return -1;
    float* personality = getBehaviourModifiers(modifierSet);
    // An unknown modifier set and a refused addition share one exit, so the administrator is freed
    // in both cases. After a success it must not be freed here.
    if (personality == nullptr || !main->addBot(player, side, admin, personality, object)) {
        freeAdmin(admin);
        return -1;
    }
    return bots() ? static_cast<int>(bots()->getBotCount()) - 1 : -1;
}

// Follows the same order of checks and the same ownership of the administrator as addBot, but
// takes no vehicle and so looks up no object.
int AIConsole::addUnspawnedBot(const std::string& name, int side, const std::string& moralAdmin,
                               const std::string& modifierSet)
{
    AIMain* main = getActiveAIMain();
    if (main == nullptr || static_cast<unsigned>(side) > 2u || !behaviourCountSet() || m_services.game == nullptr)
        return -1;
    sarn::world::IPlayer* player = m_services.game->getPlayerFromName(name);
    if (player == nullptr)
        return -1;
    BotMoralAdmin* admin = getMoralAdminFromName(moralAdmin);
    if (admin == nullptr)
        return -1;
    float* personality = getBehaviourModifiers(modifierSet);
    if (personality == nullptr || !main->addUnspawnedBot(player, side, admin, personality)) {
        freeAdmin(admin);
        return -1;
    }
    return bots() ? static_cast<int>(bots()->getBotCount()) - 1 : -1;
}

void AIConsole::updateBot(int id)
{
    if (getActiveAIMain() == nullptr)
        return;
    if (Bot* bot = getBotFromId(id))
        bot->updateBot();
}

std::string AIConsole::killBotName(const std::string& name)
{
    if (bots() == nullptr)
        return "No active BotManager found.";
    Bot* bot = bots()->getBotFromName(name);
    if (bot == nullptr)
        return "Failed to find bot with name: " + name + ". Check caps.";
    sarn::world::IPlayer* player = gamePlayerOf(*bot);
    // The kill goes through the game by player id, not through the bot manager. A missing player
    // or game link gives false, and the failure text is returned.
    const bool killed = player && m_services.game && m_services.game->killPlayer(player->getId());
    std::ostringstream out;
    if (killed)
        out << "Bot " << name << " id: " << bot->getBotId() << " has been killed.";
    else
        out << "Failed to kill bot " << name << " id: " << bot->getBotId() << ".";
    return out.str();
}

std::string AIConsole::killBotId(int id)
{
    if (bots() == nullptr)
        return "No active BotManager found.";
    Bot* bot = getBotFromId(id);
    if (bot == nullptr)
        return "Failed to find bot with id: " + std::to_string(id) + ".";
    sarn::world::IPlayer* player = gamePlayerOf(*bot);
    // The name is copied before the kill, and the wrapper can be used unchecked because player is
    // only set when there is one. Without a player the name in the answer is empty.
    const std::string name = player ? bot->getPlayer()->getName() : std::string();
    const bool killed = player && m_services.game && m_services.game->killPlayer(player->getId());
    std::ostringstream out;
    if (killed)
        out << "Bot " << name << " id: " << id << " has been killed.";
    else
        out << "Failed to kill bot " << name << " id: " << id << ".";
    return out.str();
}

void AIConsole::killAllBots()
{
    if (bots() == nullptr || m_services.game == nullptr)
        return;
    // The count is read once before the first kill, and each slot is then tested for null, as is
    // the bot's player.
    const unsigned n = bots()->getBotCount();
    for (unsigned i = 0; i < n; ++i)
        if (Bot* bot = bots()->getBot(i))
            if (sarn::world::IPlayer* player = gamePlayerOf(*bot))
                m_services.game->killPlayer(player->getId());
}

void AIConsole::botMoveTo(float radius, const sarn::Pos3& target, int id)
{
    Bot* bot = steerable(id);
    if (bot == nullptr || m_services.bots == nullptr)
        return;
    std::list<sarn::Pos3> points{target};
    // A flying bot gets altitude waypoints with the one radius used for all three distances; any
    // other bot gets a plain move to the same single point.
    bot->setWaypoints(isFlying(*bot) ? m_services.bots->makeAltitudeMoveTo(radius, radius, radius, 1, points)
                                     : m_services.bots->makeMoveTo(radius, 1, points, -1));
}

void AIConsole::botFlyTo(int id, float a, float b, float c, const sarn::Pos3& target)
{
    Bot* bot = steerable(id);
    // Unlike botMoveTo there is no ground fallback: a bot that is not flying keeps the waypoints
    // it has.
    if (bot == nullptr || m_services.bots == nullptr || !isFlying(*bot))
        return;
    std::list<sarn::Pos3> points{target};
    bot->setWaypoints(m_services.bots->makeAltitudeMoveTo(a, b, c, 1, points));
}

void AIConsole::botSetWaypoints_Patrol(int id, float radius, int count, const sarn::Pos3& p1, const sarn::Pos3& p2,
                                       const sarn::Pos3& p3)
{
    Bot* bot = steerable(id);
    // A patrol needs a point to go to.
    if (bot == nullptr || m_services.bots == nullptr || count < 1)
        return;
    std::list<sarn::Pos3> points = patrolPoints(count, p1, p2, p3);
    // The second argument is one more than count, so a patrol of two points passes 3 along with a
    // list of two.
    bot->setWaypoints(m_services.bots->makePatrol(radius, static_cast<unsigned>(count) + 1u, points));
}

void AIConsole::botSetWaypoints_Patrol3d(int id, float radius, int count, const sarn::Pos3& p1, const sarn::Pos3& p2,
                                         const sarn::Pos3& p3)
{
    Bot* bot = steerable(id);
    if (bot == nullptr || m_services.bots == nullptr || count < 1)
        return;
    std::list<sarn::Pos3> points = patrolPoints(count, p1, p2, p3);
    // Here count plus one goes in as a float, 4.0 for three points. Whether the bot is flying is
    // not checked, so the caller has to choose the fitting patrol call.
    bot->setWaypoints(m_services.bots->makeAltitudePatrol(radius, 10.0f, static_cast<float>(count) + 1.0f, 100,
                                                          points));
}

void AIConsole::botGiveOrder(int id, const std::string& behaviour, const std::string& modifierSet)
{
    Bot* bot = steerable(id);
    // Without a behaviour manager the id becomes -1, the same value that is refused below for an
    // unknown name.
    const int b = BotBehaviourManager::m_instance ? BotBehaviourManager::m_instance->getBehaviourId(behaviour) : -1;
    const auto set = m_modifierSets.find(modifierSet);
    // The order is allocated only after all three checks, so an early return leaves nothing to
    // free.
    if (bot == nullptr || b == -1 || set == m_modifierSets.end())
        return;
    auto* order = new BotOrder;
    // The factors are copied into the order, count of them from the start of the array, so later
    // changes to the set do not reach an order already given.
    order->weights.assign(set->second.factors.get(), set->second.factors.get() + set->second.count);
    order->behaviourId = static_cast<std::uint8_t>(b);
    bot->recieveOrder(order);
}

sarn::Vec3 AIConsole::getRendCameraPosition() const
{
    sarn::world::IObject* camera = cameraObject(m_services.game);
    return camera ? camera->getAbsolutePosition() : sarn::Vec3();
}

sarn::Vec3 AIConsole::getRendCameraRotation() const
{
    sarn::world::IObject* camera = cameraObject(m_services.game);
    if (camera == nullptr)
        return {};
    // Both conditions are needed: a camera that is a composite object and has a parent gives its
    // rotation relative to that parent, any other its absolute one. The position above is absolute
    // in either case.
    const bool attached = camera->queryInterface(sarn::world::IID_ICompositeObject) && camera->m_parent;
    return sarn::getRotation(attached ? camera->getRelativeTransformation() : camera->getAbsoluteTransformation());
}

} // namespace kelv::vh::ai
