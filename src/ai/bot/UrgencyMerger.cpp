/*
 * Lets a group of urgency generators act as one. updateActiveUrgency updates the children and
 * remembers one behaviour, and the two getters then ask that behaviour, so they give 0 until an
 * update has chosen something. The change queries go to the children instead and do not depend on
 * the choice. Mergers can be nested, since a merger is itself a generator.
 */
#include "ai/bot/UrgencyMerger.h"

#include "ai/core/BotBehaviour.h"
#include "base/Random.h"

namespace kelv::vh::ai {

float UrgencyMerger::getUrgency(Bot* bot)
{
    // The value is asked afresh from the chosen behaviour, not remembered from the update.
    return m_chosenGenerator ? m_chosenGenerator->getUrgency(bot) : 0.0f;
}

float UrgencyMerger::getActiveUrgency(Bot* bot)
{
    return m_chosenGenerator ? m_chosenGenerator->getActiveUrgency(bot) : 0.0f;
}

float UrgencyMerger::updateActiveUrgency(Bot* bot)
{
    m_chosenGenerator = nullptr;
    float best = 0.0f;
    for (int i = 0; i < m_size; ++i) {
        UrgencyGenerator* c = child(i);
        const float u = c ? c->updateActiveUrgency(bot) : 0.0f;
        // Urgencies 0.4, 0.7, 0.7 choose the second child, as a tie does not replace it. An empty
        // slot yields 0 and never gets past this test, so c is not null inside.
        if (u > best) {
            best = u;
            // Asking the child for its choice, not storing the child, makes a nested merger hand
            // up the behaviour it picked.
            m_chosenGenerator = c->getChosenGenerator();
        }
    }
    return best;
}

bool UrgencyMerger::hasChanged(Bot* bot, float low, float high)
{
    for (int i = 0; i < m_size; ++i) {
        UrgencyGenerator* c = child(i);
        // A nested merger answers these two queries with yes only if all its children do, so a
        // change in one of its children alone does not count here.
        if (c && (c->quotientChanged(bot, low, high) || c->hasChangedTarget(bot)))
            return true;
    }
    return false;
}

bool UrgencyMerger::quotientChanged(Bot* bot, float low, float high)
{
    for (int i = 0; i < m_size; ++i) {
        UrgencyGenerator* c = child(i);
        if (c && !c->quotientChanged(bot, low, high))
            return false;
    }
    return true;
}

bool UrgencyMerger::hasChangedTarget(Bot* bot)
{
    for (int i = 0; i < m_size; ++i) {
        UrgencyGenerator* c = child(i);
        if (c && !c->hasChangedTarget(bot))
            return false;
    }
    return true;
}

void UrgencyMerger::reset(Bot* bot)
{
    for (int i = 0; i < m_size; ++i)
        if (UrgencyGenerator* c = child(i))
            c->reset(bot);
}

float RandomSquareMerger::updateActiveUrgency(Bot* bot)
{
    float total = 0.0f;
    // All children are updated before the draw, because the draw needs the complete total and the
    // second loop reads their active urgencies.
    for (int i = 0; i < m_size; ++i)
        if (UrgencyGenerator* c = child(i)) {
            const float u = c->updateActiveUrgency(bot);
            total += u * u;
        }
    float remaining = sarn::Rand.getUniform() * total;
    m_chosenGenerator = nullptr;
    for (int i = 0; i < m_size; ++i) {
        UrgencyGenerator* c = child(i);
        if (c) {
            const float a = c->getActiveUrgency(bot);
            remaining -= a;
            // When all urgencies are 0 the total is 0 too, and 0 / 0 is not a number, which fails
            // this test: nothing is chosen.
            if (a / total > 0.01f)
                m_chosenGenerator = c->getChosenGenerator();
        }
        // The walk does not stop while nothing is chosen, even with the draw used up; it goes on
        // to a later child with a large enough share.
        if (remaining <= 0.0f && m_chosenGenerator)
            return c ? c->getActiveUrgency(bot) : 0.0f;
    }
    // The walk passed the last slot: the choice it made stands, with its urgency.
    return m_chosenGenerator ? m_chosenGenerator->getActiveUrgency(bot) : 0.0f;
}

} // namespace kelv::vh::ai
