#pragma once
// The fire plan of a soldier on foot. Its plans are short steps of a longer
// fight, so it remembers per bot what it decided against the target and how
// far that got: a burst from where it stands (backing off a target that is
// too close), a throw, a throw through a portal of the target's cover, an
// indirect round, an approach, a move in front of a portal or into its own
// cover. Each decision step may draw the next decision; a plan is built only
// when the new firing state differs enough from the one the bot's plan was
// built from.
#include <list>
#include <vector>

#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/Information.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class AIObjectCover;
class BAPStatement;
class Information;
class IPICover;
class IPIControlInfo;
class IPIMobile;
class IPIPhysical;
class Weapon;
template <class T>
class BAPVariable;

class BBPFireInfantery final : public BBPFire {
public:
    enum FireDecision : int {
        FDNone = 0, FDFire = 1, FDThrow = 2, FDThrowThroughPortal = 3, FDIndirect = 4, FDApproach = 5,
        FDPortalPosition = 6, FDOwnCover = 7
    };
    static constexpr int c_decisions = 8;
    static constexpr std::size_t c_historyLength = 8;

    // What the bot's current plan does.
    struct FiringState {
        unsigned m_target = c_noHandle;
        int m_weaponIndex = -1;
        // Negative: until the target is destroyed; 0 while only aiming or moving.
        int m_numShots = -1;
        bool m_setPose = false;
        SoldierPose m_pose = SPStanding;
        bool m_approach = false;
        bool m_backOff = false;
        bool m_moveAndAim = false;
        bool m_useFiringPosition = false;
        sarn::Vec3 m_firingPosition;
        bool m_preparing = false;
        bool m_needLineOfFire = false;
        bool m_useLookAt = false;
        sarn::Vec3 m_lookAt;
        float m_positionTolerance = 0.0f;
    };

    // The bot's decision memory across plans.
    struct Data {
        float m_lastPlanTime = -1e30f;
        FireDecision m_decision = FDNone;
        std::list<FireDecision> m_decisionHistory; // newest first
        // 0 not started, 1 preparing or moving, 2 backing off, 3 firing.
        int m_step = 0;
        float m_stepStartTime = 0.0f;
        float m_stepMinDuration = 10.0f;
        sarn::Vec3 m_portalDirection;
        sarn::Vec3 m_targetPosition;
        sarn::Vec3 m_backOffPosition;
        int m_shotsAtStart = 0;
        unsigned m_targetSector = c_noHandle;
        int m_portal = -1;
        float m_fireTime = 0.0f;
    };

    explicit BBPFireInfantery(int id);

    BotScript* createPlan(Bot* bot) override;
    // The two flags are not this generator's.
    void init(Bot* bot, unsigned target, int weapon, bool first, bool second) override;
    void setUrgencyGenerator(FireFeedbackSource* behaviour) override { m_owner = behaviour; }
    int getImplementationType() const override { return 5; }

    // The bot's records; null for a bot past the arrays.
    const FiringState* getFiringState(const Bot* bot);
    const Data* getData(const Bot* bot);
    unsigned getTarget(const Bot* bot);
    int getPreferredWeapon(const Bot* bot);
    FireFeedbackSource* getOwner() const { return m_owner; }

    // Builds the plan from the bot's stored firing state; null when it has
    // nothing to do or something it reads is missing.
    BotScript* createPlanInternal(Bot* bot, bool lowDetail);

    // A reachable point about distance from the target on the bot's side,
    // tried at 0, +-15, ... +-90 degrees; the bot's own (x, 0, z) when none.
    static void calculateAwayPosition(const sarn::Pos3& own, const sarn::Pos3& target, int vehicle,
                                      sarn::Vec3& position, float distance);
    // Lying, crouching, then standing: the first pose whose eye sees the aim
    // point; found false for a shooter that is not a soldier.
    static void getFiringPose(bool& found, SoldierPose& pose, Information* shooter, Information* target,
                              const sarn::Vec3& aimPoint, bool skipCheck);
    // The target cover's portal with the lowest score, ties to the lower
    // index; with an own cover its portal 0 (only when there is no target
    // cover); -1 for none.
    static int getAttackPortal(Information* shooter, Weapon* weapon, Information* ownCover, Information* target,
                               Information* targetCover);
    // A point between the weapon's ranges in front of the portal, at the
    // height of its centre; false when none is passable.
    static bool getPortalFiringPosition(sarn::Vec3& firingPosition, sarn::Vec3& direction, int vehicle,
                                        Weapon* weapon, Information* cover, int portal);
    // A passable point inside the cover behind the portal; false when none.
    static bool getPortalLookAtPosition(sarn::Vec3& position, int vehicle, Information* cover, int portal);
    // True with a place to move to when the point 10 m short of the aim
    // point lies outside the weapon's ranges; false to fire from here.
    static bool getIndirectWeaponCloseToFiringPositions(sarn::Vec3& firingPosition, sarn::Vec3& lookAt,
                                                        Information* shooter, int vehicle, Weapon* weapon,
                                                        Information* target, const sarn::Pos3& aimPoint);
    // Whether a plan built from next replaces the bot's plan built from
    // stored: ownPlan is false when the bot's plan is not this generator's;
    // a negative minimum range means there is no primary weapon.
    static bool needsRebuild(bool ownPlan, const FiringState& stored, const FiringState& next,
                             float primaryMinRange);
    // Nothing here reports a failed aim.
    static bool detectAimingFailure(Bot*) { return false; }
    // The portal count a cover object really has: its mesh's and its
    // template's table, whichever is smaller; 0 for anything else.
    static unsigned portalCount(Information* cover);
    static AIObjectCover* coverOf(Information* cover);

    // The firing sub-tree; null when a statement cannot be made.
    BAPStatement* createFirePlan(Bot* bot, const FiringState& state, BAPVariable<Weapon*>* weaponVariable,
                                 BAPVariable<unsigned int>* targetVariable, Weapon* weapon, Information* self,
                                 IPIControlInfo* control, Information* targetInformation,
                                 IPIPhysical* targetPhysical);

private:
    struct Step;
    void evaluate(Step& s);
    void draw(Step& s);
    void fill(Step& s, FiringState& next);

    std::vector<unsigned> m_targets;
    std::vector<int> m_preferredWeapons;
    FireFeedbackSource* m_owner = nullptr;
    // Never written by this generator's init; handed to the plan's root.
    bool m_firstInitFlag = false;
    std::vector<FiringState> m_firingStates;
    std::vector<Data> m_data;
};

} // namespace kelv::vh::ai
