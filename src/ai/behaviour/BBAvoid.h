#pragma once
// Keeping a vehicle from running into moving things: every full evaluation
// looks ahead along the relative motion of each mobile object near the bot.
// Those it would meet that move slowly (or touch it already) go to the
// bot's path planning as obstacles, with the slow ones around them; those
// fast enough to dodge are scored by mass and closing speed, and the
// avoidance plan turns from the most dangerous.
#include <vector>

#include "ai/behaviour/BehaviourBase.h"

namespace kelv::vh::ai {

class BotMain;

class BBAvoid final : public BehaviourBase {
public:
    explicit BBAvoid(const BehaviourArguments& arguments);

    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;
    // The object and the slow mobile objects around it become obstacles of
    // the bot's path planning.
    void addSlowMovingPathfindingObstacle(BotMain* bot, unsigned handle);

private:
    std::vector<unsigned> m_candidates; // scratch of the neighbourhood query
    std::vector<unsigned> m_around;     // and of the obstacles' neighbourhood
};

} // namespace kelv::vh::ai
