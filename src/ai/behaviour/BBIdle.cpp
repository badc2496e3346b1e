/*
 * Publishes the given factor as the bot's urgency, on full and cheap evaluations alike, after
 * readying the idle plan generator.
 */
#include "ai/behaviour/BBIdle.h"

#include <algorithm>

#include "ai/core/BehaviourPlanGenerators.h"

namespace kelv::vh::ai {

BBIdle::BBIdle(const BehaviourArguments& arguments) : BehaviourBase(arguments, false)
{
    std::fill(m_urgency.begin(), m_urgency.end(), 1.0f);
    std::fill(m_changed.begin(), m_changed.end(), std::uint8_t{0});
}

void BBIdle::calculateUrgency(Bot* bot, bool, float factor)
{
    const int i = slot(bot);
    if (i < 0)
        return;
    // Types 1 and 3 need just the bot, type 2 also takes 50; another type or generator skips init,
    // yet the urgency is still set.
    if (auto* idle = dynamic_cast<BBPIdle*>(m_planGenerator.get())) {
        switch (idle->getType()) {
        case 1:
        case 3: idle->init(bot); break;
        case 2: idle->init(50.0f, bot); break;
        default: break;
        }
    }
    setUrgency(i, factor);
}

void BBIdle::reset(Bot* bot)
{
    const int i = slot(bot);
    if (i >= 0)
        setUrgency(i, 1.0f);
}

} // namespace kelv::vh::ai
