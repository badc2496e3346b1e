#pragma once
// Shelter for vehicles: each full evaluation tallies the shots at the bot
// and the occupied enemy vehicles it has spotted in eight world-fixed
// sectors, hides from the strongest danger of the most threatened sector
// behind the best cover object on its path map, and grows urgent with the
// threat, more so the more covers it could choose from.
#include <vector>

#include "ai/behaviour/BBTakeCoverInfantry.h"

namespace kelv::vh::ai {

class BBTakeCover final : public BehaviourBase {
public:
    using Danger = BBTakeCoverInfantry::Danger;

    explicit BBTakeCover(const BehaviourArguments& arguments);

    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;
    void reset(Bot* bot) override;
    // The danger the last evaluation that got that far chose; none past the arrays.
    Danger getDanger(Bot* bot) const;


private:
    void withdraw(Bot* bot, int i);
    // The best cover against a danger at d; its hiding point, and the
    // multiplier that grows with every usable cover. False with none.
    bool findCover(BotMain* bot, Information* own, const sarn::Pos3& d, Information* dangerSector, unsigned& cover,
                   sarn::Pos3& hidingPoint, float& multiplier);

    std::vector<Danger> m_danger;
    std::vector<unsigned> m_candidates; // scratch of the cover query
};

} // namespace kelv::vh::ai
