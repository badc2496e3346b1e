/*
 * Turns the urgency of a bot's waypoint list into move inclination, scaled by radio calls, orders
 * and the caller's factor. BBMoveTo also publishes the result as its own urgency and readies its
 * waypoint plan; BBMoveToFixed keeps it in its own arrays and feeds just the inclination. Both
 * store the value on a full evaluation and add the stored value again on cheap ones.
 */
#include "ai/behaviour/BBMoveTo.h"

#include "ai/bot/BotMain.h"
#include "ai/bot/WaypointList.h"
#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/core/IBotRadio.h"
#include "ai/core/IStrategicOrders.h"
#include "ai/knowledge/InformationPool.h"

namespace kelv::vh::ai {

// Go at 0.5 alone gives 1.5; hold position at 1 gives 0 whatever the others say, because the
// factors multiply.
float moveRadioFactor(int botId)
{
    float radio = 1.0f + radioStrength(menu::RMLocalGo, botId);
    radio *= 1.0f - radioStrength(menu::RMLocalHoldPosition, botId);
    radio *= 1.0f - radioStrength(menu::RMLocalWait, botId);
    return radio;
}

float moveOrderFactor(BotMain* bot, std::uint8_t behaviourId)
{
    if (bot->isOrderedBehaviour(behaviourId) && bot->isTakingOrders() && bot->getMemory())
        return bot->getMemory()->m_factor;
    return 1.0f;
}

namespace {

// The waypoint urgency from the position of what the bot controls; false
// when the bot has no list or no equipment.
bool waypointUrgency(BotMain* bot, float& w, WaypointList*& list)
{
    list = bot->getWaypoints();
    Information* own = resolveInformation(bot->getCurrentEquipment());
    if (list == nullptr || own == nullptr)
        return false;
    w = list->getUrgency(own->getPosition(), bot);
    return true;
}

} // namespace

void BBMoveTo::calculateUrgency(Bot* bot, bool fullEvaluation, float factor)
{
    const int i = slot(bot);
    BotMain* owner = botMain(bot);
    if (i < 0 || owner == nullptr)
        return;
    if (!fullEvaluation) {
        setChanged(i, false);
        if (!initiated(bot))
            setUrgency(i, 0.0f);
        owner->addToMoveInclination(urgency(i));
        return;
    }
    float w = 0.0f;
    WaypointList* list = nullptr;
    float u = 0.0f;
    if (waypointUrgency(owner, w, list))
        u = (moveRadioFactor(i) * factor) * (moveOrderFactor(owner, m_behaviourId) * w);
    // u is positive only if waypointUrgency succeeded, so list is not null here.
    if (u > 0.0f) {
        setChanged(i, list->m_targetChanged);
        if (auto* go = dynamic_cast<BBPGotoWaypoint*>(m_planGenerator.get()))
            go->init(bot);
        setUrgency(i, u);
        owner->addToMoveInclination(u);
        return;
    }
    // Read before unInit, so the flag is set only if the behaviour was initiated until now.
    setChanged(i, initiated(bot));
    unInit(bot);
    setUrgency(i, 0.0f);
}

BBMoveToFixed::BBMoveToFixed(const BehaviourArguments& arguments) : BehaviourBase(arguments, false)
{
    m_planGenerator.reset();
    m_weights = nullptr;
    m_urgeCurve = nullptr;
    m_vehicleTypes.clear();
    // Sized after the base constructor has laid out m_urgency, so one slot index fits all the
    // arrays.
    m_moveUrgency.assign(m_urgency.size(), 0.0f);
    m_waypointUrgency.assign(m_urgency.size(), 0.0f);
}

float BBMoveToFixed::getMoveUrgency(Bot* bot) const
{
    const int i = slot(bot);
    return i < 0 ? 0.0f : m_moveUrgency[static_cast<std::size_t>(i)];
}

void BBMoveToFixed::calculateUrgency(Bot* bot, bool fullEvaluation, float factor)
{
    const int i = slot(bot);
    BotMain* owner = botMain(bot);
    if (i < 0 || owner == nullptr)
        return;
    const auto k = static_cast<std::size_t>(i);
    if (!fullEvaluation) {
        setChanged(i, false);
        owner->addToMoveInclination(m_moveUrgency[k]);
        return;
    }
    const float radio = moveRadioFactor(i);
    int ordered = IStrategicOrders::c_noOrderedPos;
    int current = IStrategicOrders::c_noCurrentPos;
    if (IStrategicOrders* orders = IStrategicOrders::instance) {
        ordered = orders->getBotOrderedPos(owner->getSide(), i);
        current = orders->getBotCurrentPos(owner->getSide(), i);
    }
    WaypointList* list = nullptr;
    // When the ordered and current positions match, the waypoint urgency is not read anew and the
    // last value stays in use.
    if (ordered != current) {
        float w = 0.0f;
        if (waypointUrgency(owner, w, list))
            m_waypointUrgency[k] = w;
    }
    float u = m_waypointUrgency[k];
    if (owner->isOrderedBehaviour(m_behaviourId) && owner->isTakingOrders())
        u *= moveOrderFactor(owner, m_behaviourId);
    // Waypoint urgency 0.5, order factor 2, go at 0.5 and factor 1 give 1.5 * 1 * (0.5 * 2) = 1.5.
    u = (radio * factor) * u;
    m_moveUrgency[k] = u;
    // Fetched again because list is still null when the positions matched.
    list = owner->getWaypoints();
    if (u > 0.0f && list) {
        setChanged(i, list->m_targetChanged);
        owner->addToMoveInclination(u);
    } else {
        setChanged(i, false);
    }
}

} // namespace kelv::vh::ai
