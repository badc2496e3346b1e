#pragma once
// Travel along the bot's waypoint list. BBMoveTo competes like any
// behaviour with the list's urgency and drives the vehicle to its goal;
// BBMoveToFixed never competes and only feeds the bot's move inclination
// and makes it choose again when the goal moves. The go call raises both,
// the hold-position and wait calls lower them to nothing.
#include "ai/behaviour/BehaviourBase.h"

namespace kelv::vh::ai {

class BotMain;

class BBMoveTo final : public BehaviourBase {
public:
    explicit BBMoveTo(const BehaviourArguments& arguments) : BehaviourBase(arguments, false) {}

    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;
};

class BBMoveToFixed final : public BehaviourBase {
public:
    // Built without generator, weight row or curve.
    explicit BBMoveToFixed(const BehaviourArguments& arguments);

    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;
    float getMoveUrgency(Bot* bot) const;

private:
    std::vector<float> m_moveUrgency;
    // The waypoint urgency last read; the scaled value is made from it anew
    // each time, so the factors never multiply up over decisions.
    std::vector<float> m_waypointUrgency;
};

// (1 + go) (1 - hold position) (1 - wait) for the bot.
float moveRadioFactor(int botId);
// The order weight when the bot takes orders for this behaviour, else 1.
float moveOrderFactor(BotMain* bot, std::uint8_t behaviourId);

} // namespace kelv::vh::ai
