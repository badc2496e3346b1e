#pragma once
// Fire for a bot with nothing to fire: it weighs the enemies it has spotted
// within 250 by how much of a target and how dangerous they are, and feeds
// that to the bot's fire inclination, but its own urgency stays 0, so it is
// never the bot's behaviour and has no plan.
#include <vector>

#include "ai/behaviour/BBFire.h"

namespace kelv::vh::ai {

class BBFireUnarmed final : public BBFire {
public:
    static constexpr float c_reach = 250.0f;

    explicit BBFireUnarmed(const BehaviourArguments& arguments);

    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;

    // What the last full evaluation fed the fire inclination; 0 past the arrays.
    float getFireUrgency(Bot* bot) const;
    // A spotted enemy's score; false when it is skipped.
    bool scoreUnarmed(Context& c, const BotSpottedObject& seen, Information* target, float& score);

private:
    std::vector<float> m_fireUrgency;
};

} // namespace kelv::vh::ai
