#pragma once
// Shelter for soldiers: each full evaluation tallies by quad the shots at
// the bot, the enemies it hears and those it has spotted, hides from the
// strongest danger of the most dangerous quad behind or inside the best
// cover near it, and grows urgent with the danger and the way to the hiding
// point. Knowing no danger, it may hide from where the side's strategic AI
// says the enemy is.
#include <vector>

#include "ai/behaviour/BehaviourBase.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class BotMain;
class FireObject;
class Information;

class BBTakeCoverInfantry final : public BehaviourBase {
public:
    // What a bot hides from: a shot or a known object.
    struct Danger {
        enum Kind { None, Shot, Object };
        Kind kind = None;
        const FireObject* shot = nullptr;
        unsigned handle = 0xFFFFFFFFu;
        bool operator==(const Danger& o) const;
        bool getPosition(sarn::Pos3& p) const;
    };

    explicit BBTakeCoverInfantry(const BehaviourArguments& arguments);

    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;
    // Uninits the generator, clears the flag, the urgency and the danger.
    void unInit(Bot* bot);
    const Danger& getCurrentDanger(Bot* bot) const;

    // The best cover near the bot against a danger at that position and a
    // hiding point by it; false, leaving the point alone, when none qualifies.
    bool getCoverObject(BotMain* bot, const sarn::Pos3& dangerPosition, Information* dangerSector,
                        bool directionTestOff, unsigned& cover, sarn::Pos3& hidingPosition, bool restrictToArea);

private:
    static bool getDangerPositionFromSAI(BotMain* bot, sarn::Pos2& out);

    std::vector<Danger> m_currentDanger;
    std::vector<unsigned> m_candidates; // scratch of the cover query
};

} // namespace kelv::vh::ai
