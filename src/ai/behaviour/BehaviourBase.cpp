/*
 * Keeps the per-bot state of a behaviour and turns its generator's result into a plan for the bot.
 * Derived kinds write the urgency; updateActiveUrgency copies it as the reference that
 * quotientChanged later measures against, and hasChanged joins that test with the changed flag.
 * These methods reach the arrays through slot(), so a null bot or an id past the end drops out
 * early. generatePlan works on the bot's current plan instead and keeps the scripts' parent links
 * in step.
 */
#include "ai/behaviour/BehaviourBase.h"

#include "ai/bot/BotMain.h"
#include "ai/core/IAISettings.h"
#include "ai/core/IAITimer.h"
#include "ai/plan/BotScript.h"

namespace kelv::vh::ai {

int behaviourBotCount()
{
    const core::IAISettings* settings = core::IAISettings::instance;
    const int n = settings ? settings->getMaxNBots() : 0;
    // A negative maximum would become a huge size once the constructor casts it to size_t.
    return n > 0 ? n : 0;
}

float behaviourGameTime() { return IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f; }

BehaviourBase::BehaviourBase(const BehaviourArguments& arguments, bool withChoice)
    : m_behaviourId(arguments.id), m_evaluationQueue(arguments.group),
      m_planGenerator(arguments.generator, GeneratorHold{!arguments.sharedGenerator}),
      m_weights(arguments.weights), m_urgeCurve(arguments.curve)
{
    // The arrays never grow afterwards, so the settings must exist before a behaviour is built;
    // without them n is 0 and no bot gets a slot.
    const auto n = static_cast<std::size_t>(behaviourBotCount());
    for (std::uint8_t type : arguments.bits)
        m_vehicleTypes.push_back(type);
    m_urgency.assign(n, 0.0f);
    m_changed.assign(n, 1);
    // A tiny value instead of 0 keeps the quotient usable before the first choice: an urgency of
    // 0.5 over 1e-05 is far above ordinary bounds and reads as changed.
    m_activeUrgency.assign(n, 1e-05f);
    if (withChoice)
        m_choice.assign(n, -1);
}

BehaviourBase::~BehaviourBase() = default;

int BehaviourBase::slot(const Bot* bot) const
{
    if (bot == nullptr)
        return -1;
    const unsigned id = bot->getBotId();
    return id < m_urgency.size() ? static_cast<int>(id) : -1;
}

BotMain* BehaviourBase::botMain(Bot* bot) { return dynamic_cast<BotMain*>(bot); }

float BehaviourBase::getUrgency(Bot* bot)
{
    const int i = slot(bot);
    return i < 0 ? 0.0f : m_urgency[static_cast<std::size_t>(i)];
}

float BehaviourBase::getActiveUrgency(Bot* bot)
{
    const int i = slot(bot);
    return i < 0 ? 0.0f : m_activeUrgency[static_cast<std::size_t>(i)];
}

float BehaviourBase::updateActiveUrgency(Bot* bot)
{
    const int i = slot(bot);
    if (i < 0)
        return 0.0f;
    const auto k = static_cast<std::size_t>(i);
    m_activeUrgency[k] = m_urgency[k];
    return m_activeUrgency[k];
}

bool BehaviourBase::hasChangedTarget(Bot* bot)
{
    const int i = slot(bot);
    return i >= 0 && m_changed[static_cast<std::size_t>(i)] != 0;
}

bool BehaviourBase::getChanged(Bot* bot) const
{
    const int i = slot(bot);
    return i >= 0 && m_changed[static_cast<std::size_t>(i)] != 0;
}

int BehaviourBase::getChoice(Bot* bot) const
{
    const int i = slot(bot);
    return i < 0 || m_choice.empty() ? -1 : m_choice[static_cast<std::size_t>(i)];
}

bool BehaviourBase::quotientChanged(Bot* bot, float low, float high)
{
    const int i = slot(bot);
    if (i < 0)
        return false;
    const float a = m_activeUrgency[static_cast<std::size_t>(i)];
    const float u = m_urgency[static_cast<std::size_t>(i)];
    if (a == 0.0f)
        return u > 0.0f;
    // Falling to 0 counts as a change whatever the lower bound is.
    if (u == 0.0f)
        return true;
    // The bounds themselves count as unchanged. With 0.8 and 1.2, going from 0.4 to 0.5 gives 1.25
    // and is a change, while 0.4 to 0.44 gives 1.1 and is not.
    const float q = u / a;
    return q < low || q > high;
}

bool BehaviourBase::hasChanged(Bot* bot, float low, float high)
{
    return hasChangedTarget(bot) && quotientChanged(bot, low, high);
}

void BehaviourBase::reset(Bot* bot)
{
    unInit(bot);
    const int i = slot(bot);
    if (i < 0)
        return;
    const auto k = static_cast<std::size_t>(i);
    m_urgency[k] = 0.0f;
    m_activeUrgency[k] = 1e-04f;
    m_changed[k] = 1;
    if (!m_choice.empty())
        m_choice[k] = -1;
}

BotScript* BehaviourBase::generatePlan(Bot* bot)
{
    BotMain* owner = botMain(bot);
    if (owner == nullptr)
        return nullptr;
    BotScript* current = owner->getPlan();
    // A locked plan is returned as it stands, before the branch below could delete it.
    if (owner->getPlanLock())
        return current;
    if (!initiated(bot)) {
        if (current) {
            delete current;
            owner->setPlan(nullptr);
        }
        return nullptr;
    }
    auto* currentRoot = dynamic_cast<BAPStatement*>(current);
    // While createPlan runs, the old plan's root hangs under the generator; afterwards a returned
    // plan's root gets this behaviour as its parent.
    if (currentRoot)
        currentRoot->m_parent = m_planGenerator.get();
    BotScript* plan = m_planGenerator->createPlan(bot);
    if (plan) {
        if (auto* root = dynamic_cast<BAPStatement*>(plan))
            root->m_parent = this;
        // The generator may have dropped the old plan; only a plan the bot
        // still holds is linked back.
        if (currentRoot && current != plan && owner->getPlan() == current)
            currentRoot->m_parent = this;
    }
    return plan;
}

} // namespace kelv::vh::ai
