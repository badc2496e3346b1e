#pragma once
// Fire for heavy guns: tank and ship guns, artillery and fixed guns. Spotted
// enemies are scored per weapon with its minimum range and the misses fired
// at them, and a gun that cannot move must traverse to its target and see
// it. Occupied enemy vehicles the side knows within 850 are scored by their
// crews; a threatening one is taken over anything in sight, a harmless one
// competes with what is in sight.
#include <vector>

#include "ai/behaviour/BBFire.h"

namespace kelv::vh::ai {

class BBFireLargeBore : public BBFire {
public:
    static constexpr float c_knownRadius = 850.0f;

    explicit BBFireLargeBore(const BehaviourArguments& arguments);

    void calculateUrgency(Bot* bot, bool fullEvaluation, float factor) override;
    // The evaluation with own as the bot's record and ownMobile its motion,
    // null for a gun that cannot move: the artillery driver passes its gun.
    float calculateUrgency(Bot* bot, bool fullEvaluation, float factor, Information* own, IPIMobile* ownMobile);
    using BBFire::initializeGenerator;
    // known: the target is a known vehicle, which only the ground fire plan keeps.
    void initializeGenerator(BotMain* bot, int weapon, bool first, bool second, bool known);

    // The score of a spotted enemy and its best slot; false when skipped.
    bool scoreVisible(Context& c, const BotSpottedObject& seen, Information* target, float& score, int& weapon);
    // The score of a known occupied vehicle, its best slot and its crew's
    // threat to the bot; false when skipped. The guided kind also takes
    // targets of a temperature, always threatening, and aims anywhere.
    bool scoreKnown(Context& c, unsigned h, Information* target, float& score, int& weapon, float& threat,
                    bool guided = false);
    // Sets up the context for that record; false when it lacks what scoring reads.
    bool setUpLargeBore(Context& c, BotMain* bot, Information* own, IPIMobile* ownMobile);

protected:
    // The evaluation; the guided kind scores no sightings of its own, only
    // what its side knows, anti-aircraft arms or not.
    float evaluate(Bot* bot, bool fullEvaluation, float factor, Information* own, IPIMobile* ownMobile, bool guided);
    // A best candidate: its score, handle and weapon slot, and whether it is
    // a known vehicle rather than one in sight.
    struct Pick {
        float score = 0.0f;
        int target = -1;
        int weapon = -1;
        bool known = false;
    };
    // Scores the enemies the side knows within 850: threatening ones into
    // their pick (noting the old target), harmless ones into the other.
    void knownPass(Context& c, Bot* bot, int oldTarget, Pick& threatening, Pick& other, bool& oldSeen,
                   float& oldScore, bool guided);
    // Takes the threatening pick over the other, keeps the old target within
    // a fifth, initiates the plan and sets the urgency, which it returns.
    float decide(const Context& c, Bot* bot, BotMain* owner, int i, const Pick& threatening, const Pick& other,
                 bool oldSeen, float oldScore, int oldTarget, int oldWeapon, float factor);
    // The speed term and the reach rule beyond 0.89 of the reach; false when
    // the target is out of a reach the bot could drive into.
    bool hitFactor(const Context& c, Information* target, float d, float maxR, const sarn::Vec3& dir, float& f);
    // The crew's worth and threat; false unless someone is in it.
    bool crewSums(Context& c, unsigned h, Information* target, int type, float area, float& sum, float& threat);

    std::vector<unsigned> m_known;
    bool m_guided = false; // the guided kind on the same scoring

private:
    bool m_armamentFromSecondary; // the known-enemy pass's handles, kept for their room
};

} // namespace kelv::vh::ai
