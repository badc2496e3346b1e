/*
 * Builds bots and the waypoint lists and moral admins that go with them. Both ways of making a bot
 * wrap a player and end in make, which sizes the bot's arrays from the settings, builds the
 * urgency merger and ties the two together. The remaining methods return new objects as plain
 * pointers.
 */
#include "ai/bot/BotFactory.h"

#include <algorithm>

#include "ai/bot/BotMain.h"
#include "ai/bot/UrgencyMerger.h"
#include "ai/bot/WPEmpty.h"
#include "ai/bot/WaypointLists.h"
#include "ai/core/IAISettings.h"
#include "ai/knowledge/AIPlayer.h"

namespace kelv::vh::ai {

namespace {

// Every bot's arrays have one entry per configured behaviour.
unsigned configuredBehaviours()
{
    const int n = core::IAISettings::instance ? core::IAISettings::instance->getNBehaviours() : 0;
    // The count is stored in an unsigned char, hence the limits: 300 becomes 255 and -1 becomes 0.
    // Without settings it is 0.
    const auto count = static_cast<unsigned>(std::clamp(n, 0, 255));
    // Set before the bot is constructed, so that the shared count matches the arrays made for it.
    BotMain::setNBehaviours(static_cast<unsigned char>(count));
    return count;
}

BotMain* make(AIPlayer* player, unsigned id, float* personality, BotOrder* order, BotMoralAdmin* admin, int side)
{
    const unsigned n = configuredBehaviours();
    // One slot per behaviour, all empty at first. The merger and the bot both get a pointer to
    // this same array, so it must not be resized afterwards.
    std::vector<UrgencyGenerator*> generators(n, nullptr);
    auto merger = std::make_unique<UrgencyMerger>(static_cast<int>(n), personality, generators.data());
    auto* bot = new BotMain(player, id, personality, 1.0f, 1.0f, 0, 0.5f, order, admin, new BotMemory, nullptr, side,
                            merger.get(), generators.data());
    // Moving a vector or unique_ptr leaves its heap memory where it is, so the raw pointers given
    // out above still point to the right place once the bot holds both.
    bot->keepSelector(std::move(merger), std::move(generators));
    return bot;
}

} // namespace

// A pooled bot starts with a wrapper around no player, without personality, order or moral admin,
// and on side 0.
Bot* BotFactory::makePooledBot(unsigned id) { return make(new AIPlayer(), id, nullptr, nullptr, nullptr, 0); }

Bot* BotFactory::makeBot(sarn::world::IPlayer* player, unsigned id, float* personality, BotOrder* order,
                         BotMoralAdmin* moralAdmin, int side, bool setViewDistance)
{
    auto* wrapper = new AIPlayer(player);
    // The wrapper keeps its own view distance unless the caller asks for the configured one and
    // settings exist.
    if (setViewDistance && core::IAISettings::instance)
        wrapper->setViewDistance(core::IAISettings::instance->getViewDistance());
    return make(wrapper, id, personality, order, moralAdmin, side);
}

WaypointList* BotFactory::makeEmptyWaypoints(const sarn::Pos3& position) { return new WPEmpty(position); }

WaypointList* BotFactory::makeMoveTo(float radius, unsigned count, std::list<sarn::Pos3>& points, int lastArea)
{
    return new WPMoveTo(radius, static_cast<int>(count), points, lastArea);
}

WaypointList* BotFactory::makeAltitudeMoveTo(float radius, float a, float b, unsigned count,
                                             std::list<sarn::Pos3>& points)
{
    return new WPAltitudeMoveTo(radius, a, b, static_cast<int>(count), points);
}

WaypointList* BotFactory::makePatrol(float radius, unsigned count, std::list<sarn::Pos3>& points)
{
    return new WPPatrol(radius, static_cast<int>(count), points);
}

WaypointList* BotFactory::makeAltitudePatrol(float radius, float a, float b, unsigned count,
                                             std::list<sarn::Pos3>& points)
{
    return new WPAltitudePatrol(radius, a, b, static_cast<int>(count), points);
}

BotMoralAdmin* BotFactory::makeDefaultMoralAdmin(int behaviourCount) { return BotMoralAdmin::makeDefault(behaviourCount); }

// The counterpart of makeDefaultMoralAdmin; null is allowed and does nothing.
void BotFactory::freeMoralAdmin(BotMoralAdmin* admin) { delete admin; }

} // namespace kelv::vh::ai
