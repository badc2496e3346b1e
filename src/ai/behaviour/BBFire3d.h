#pragma once
// Fire for bots that fly, sit on a fixed weapon station or carry anti-aircraft
// arms. It scores the enemies the bot has spotted; when the previous target
// is not among them it also scores what its side knows around the bot, where
// harmless vehicles and structures are taken only when nothing attacks.
// Structures are fired on with the plan's structure flags.
#include <vector>

#include "ai/behaviour/BBFire.h"

namespace kelv::vh::ai {

class BBFire3d final : public BBFire {
public:
    enum class Category { Attack, Harmless, Structure };

    explicit BBFire3d(const BehaviourArguments& arguments);

    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;

    // One candidate's score, weapon slot and category; false when it is
    // dropped. seen is the bot's sighting, null for a known enemy it has not
    // spotted.
    bool scoreCandidate3d(Context& c, const BotSpottedObject* seen, unsigned h, Information* target, float& score,
                          int& weapon, Category& category);

private:
    std::vector<unsigned> m_known; // the second pass's handles, kept for their room
};

} // namespace kelv::vh::ai
