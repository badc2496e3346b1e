/*
 * Turns a bot's morale into a level, a randomly drawn mode of that level and the modifiers that go
 * with it, and scales the remembered behaviour's urgency by time. The administrator owns its
 * levels and each level owns its mode arrays, so deleting the administrator frees the whole tree,
 * while a bot is only lent the drawn mode's array. A mode is drawn only on a change of level and
 * otherwise stays as it is.
 */
#include "ai/bot/BotMoral.h"

#include "ai/bot/BotMemory.h"
#include "ai/core/BotBehaviour.h"
#include "ai/core/UrgeCurve.h"
#include "base/Random.h"

namespace kelv::vh::ai {

double BotMemory::modifyBehaviourUrgency(BotBehaviour* behaviour, double now) const
{
    if (behaviour == nullptr || behaviour->getId() != m_currentBehaviour)
        return 1.0;
    const UrgeCurve* curve = behaviour->getCurve();
    return curve ? curve->calculate(static_cast<float>(now - m_time)) : 1.0;
}

BotMoral::BotMoral(unsigned short nModes, float* probabilities, float** modifiers, bool* takingOrders)
    : m_modifiers(modifiers), m_takingOrders(takingOrders), m_probabilities(probabilities), m_nModes(nModes)
{
}

BotMoral::~BotMoral()
{
    if (m_modifiers)
        for (unsigned short i = 0; i < m_nModes; ++i)
            delete[] m_modifiers[i];
    delete[] m_modifiers;
    delete[] m_takingOrders;
    delete[] m_probabilities;
}

void BotMoral::setMode()
{
    const float r = sarn::Rand.getUniform();
    float sum = 0.0f;
    // Fallback for when no running sum exceeds the draw: with probabilities 0.5, 0.3 and 0.2 a
    // draw of 0.6 picks mode 1, and a draw of 1 ends on mode 2.
    m_mode = m_nModes > 0 ? static_cast<unsigned short>(m_nModes - 1) : 0;
    for (unsigned short i = 0; i < m_nModes; ++i) {
        sum += m_probabilities[i];
        if (sum > r) {
            m_mode = i;
            return;
        }
    }
}

BotMoralAdmin::BotMoralAdmin(unsigned short nMorals, BotMoral** morals, float* thresholds)
    : m_nMorals(nMorals), m_morals(morals), m_thresholds(thresholds)
{
}

BotMoralAdmin::~BotMoralAdmin()
{
    if (m_morals)
        for (unsigned short i = 0; i < m_nMorals; ++i)
            delete m_morals[i];
    delete[] m_morals;
    delete[] m_thresholds;
}

BotMoralAdmin* BotMoralAdmin::makeDefault(int behaviours)
{
    const int n = behaviours > 0 ? behaviours : 0;
    auto* mods = new float[static_cast<unsigned>(n)];
    for (int i = 0; i < n; ++i)
        mods[i] = 1.0f;
    auto* moral = new BotMoral(1, new float[1]{1.0f}, new float* [1] { mods }, new bool[1]{true});
    return new BotMoralAdmin(1, new BotMoral* [1] { moral }, new float[2]{0.0f, 1.0f});
}

void BotMoralAdmin::moralUpdate(BotMoralState* bot)
{
    if (m_nMorals == 0 || bot == nullptr)
        return;
    const float m = bot->getPresentMoral();
    unsigned level = m_nMorals - 1u;
    // Negated so that a NaN morale also lands in the lowest level.
    if (!(m >= m_thresholds[0])) {
        level = 0;
    } else {
        bool found = false;
        for (unsigned i = 1; i <= m_nMorals && !found; ++i)
            if (m < m_thresholds[i]) {
                level = i - 1;
                found = true;
            }
        // With thresholds 0 and 1 a morale of 1.0 matches nothing in the loop, keeps the top level
        // preset above and is set to 1.
        if (!found)
            bot->setMoral(m_thresholds[m_nMorals]);
    }
    if (level == bot->getMode())
        return;
    BotMoral* moral = m_morals[level];
    if (moral) {
        moral->setMode();
        bot->setCurrentMoralMods(moral->getMode());
        bot->setTakingOrders(moral->isTakingOrders());
    }
    // Must follow the handing over of the new modifiers. The level stored after it makes later
    // updates return early while the level holds.
    bot->calculateMods();
    bot->setMode(static_cast<std::uint8_t>(level));
}

} // namespace kelv::vh::ai
