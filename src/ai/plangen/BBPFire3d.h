#pragma once
// The fire plan of an aircraft, and of a bot in a weapon that cannot move:
// the weapon is chosen for the target, the attack is classed by what the
// target is and how the weapon fires, and the plan flies the manoeuvre of
// that class around the aiming and firing statements.
#include <vector>

#include "ai/core/BehaviourPlanGenerators.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class BAPStatement;
class Information;

class BBPFire3d final : public BBPFire {
public:
    enum AttackType : int { ATAir = 0, ATGroundDirect = 1, ATGroundIndirect = 2, ATFixed = 3 };

    struct FireData {
        int weaponIndex = -1;
        int attackType = ATAir;
        // Where the moves towards the target count as arrived.
        float approachDistance = 0.0f;
        // How close the predicted hit must come to fire.
        float hitTolerance = 0.0f;
        sarn::Vec3 weaponForward;
        sarn::Pos3 vehiclePosition;
        sarn::Vec3 vehicleForward;
    };

    explicit BBPFire3d(int id);

    BotScript* createPlan(Bot* bot) override;
    void init(Bot* bot, unsigned target, int weapon, bool first, bool second) override;
    void setUrgencyGenerator(FireFeedbackSource* behaviour) override { m_owner = behaviour; }
    int getImplementationType() const override { return 4; }

    unsigned getTarget(const Bot* bot);
    int getPreferredWeapon(const Bot* bot);
    bool getFirstInitFlag() const { return m_firstInitFlag; }

    // The record of the attack on the target; false when no weapon fits or
    // something it reads is missing.
    bool fillFireData(Bot* bot, FireData& data);
    // The manoeuvre around the firing statements; null for an unknown
    // attack type or when something it reads is missing.
    BAPStatement* createPlanInternal(Bot* bot, FireData& data);
    // Aiming and firing without moving.
    BAPStatement* createMobileLessAttackPlan(Bot* bot, FireData& data);

    // Where a bombing run that would leave the map turns: on the border the
    // point ahead crosses (the z border when both), about run away from the
    // vehicle on its heading side, kept inside the map.
    static sarn::Pos3 borderPoint(const sarn::Pos3& vehicle, const sarn::Vec3& forward, float run, float sizeX,
                                  float sizeZ);

private:
    std::vector<unsigned> m_targets;
    std::vector<int> m_preferredWeapons;
    FireFeedbackSource* m_owner = nullptr;
    bool m_firstInitFlag = false;
    // Stored by init and read nowhere here.
    bool m_secondInitFlag = false;
};

} // namespace kelv::vh::ai
