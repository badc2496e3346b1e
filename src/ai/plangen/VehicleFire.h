#pragma once
// What the fire plans of vehicles share: the bot's weapon, target and
// vehicle read once, the weapon choice, the reuse test on the fire wrapper,
// the marking of a target that can be neither hit nor approached, the
// approach towards it and the firing loop of a vehicle's gun.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/knowledge/Information.h"
#include "ai/plangen/PlanBuilder.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class AITemplateControlInfo;
class AITemplateMobile;
class BAPIWFire;
class BotMain;
class IPIArmament;
class IPIPhysical;
class Weapon;
class WeaponTemplate;
template <class T>
class BAPVariable;

namespace vehiclefire {

// The target, the vehicle and what its plan is built from; every pointer
// but the mobile ones is set once read() answers true.
struct Scene {
    BotMain* owner = nullptr;
    unsigned t = 0;
    Information* target = nullptr;
    IPIPhysical* targetPhysical = nullptr;
    Information* vehicle = nullptr;
    // The armament the weapons are chosen from.
    IPIArmament* armament = nullptr;
    bool mobile = false;
    const AITemplateMobile* mobileTemplate = nullptr;
    const AITemplateControlInfo* control = nullptr;
    // Kept at full precision: the reach tests compare it with 0.95 of the range.
    double distance = 0.0;
    int index = -1;
    Weapon* weapon = nullptr;
    const WeaponTemplate* weaponTemplate = nullptr;
};

// The not-initiated exit of these plans: the debugger and the plan go, the
// plan variables stay.
BotScript* notInitiated(BotMain& bot);
// Steering and buttons, not the look, on every call for an initiated bot.
void resetControls(BotMain& bot);

// Resolves the target and the bot's vehicle with its plug-ins and templates;
// the weapons are the gun's with fromGun, else the vehicle's own. False
// when anything is missing.
bool read(Scene& s, BotMain& bot, unsigned target, bool fromGun, IPIArmament* gun);

// The weapon for the target; false, with the vehicle's AI object brought up
// to date, when none fits. With activate the chosen weapon becomes the
// armament's active one.
bool chooseWeapon(Scene& s, int preferred, bool activate);

// Whether the distance is out of the weapon's reach, 0.95 of its range.
bool outOfReach(const Scene& s);

// 1 when the bot sees the target, 2 when the weapon has an indirect line of
// fire to the point it saw, else 0.
int lineOfFire(const Scene& s);

// The bot's fire wrapper of this generator for the target, or null.
BAPIWFire* ownFireRoot(BotMain& bot, int id, unsigned target);

// The weapon and the target, as every rebuild of the gun's plans keeps them.
struct Variables {
    BAPVariable<Weapon*>* weapon = nullptr;
    BAPVariable<unsigned int>* target = nullptr;
};
// Clears the bot for a new plan and makes the two variables; for an
// unreachable target marks it. False when no tree is to be built.
bool prepare(Scene& s, bool unreachable, Variables& out);

// A target neither to hit nor to approach: the bot's record of it notes that
// no weapon serves.
void markUnreachable(Scene& s);

// 2 degrees: the look of the approach and of the guided weapon.
constexpr float c_lookAngle = 0.0349066f;

// The move towards the target: to the object when its place is valid for
// the vehicle, else to the first valid point from it towards the vehicle;
// when there is none, to the object with objectOtherwise, else no move.
BAPStatement* approachMove(planframe::Builder& b, Scene& s, bool objectOtherwise);
// The drive channels of the vehicle's control template.
std::uint64_t driveControls(const Scene& s);
// The approach of the gunner and the guided weapon: the move beside a look
// at the target; without a move the look alone.
BAPStatement* approachTree(planframe::Builder& b, Scene& s);

// Plan variables made here go into the bot's context.
struct FiringOptions {
    bool guided = false;
    // Drive and aim channels apart: the reset runs beside the firing.
    bool parallelTop = false;
    // Aims at the target's place while the bot has no record of it, with the wider tolerance.
    bool known = false;
};
// The gun's firing loop: switch to the weapon, reload, then shot after shot
// while the target lives and the magazine holds rounds.
BAPStatement* firingTree(planframe::Builder& b, Scene& s, BAPVariable<Weapon*>* weapon,
                         BAPVariable<unsigned int>* target, const FiringOptions& options);

// How close the aim must come, from the distance, the weapon's ranges and
// the target's size; finite for any ranges.
float precisionSize(float distance, float minRange, float maxRange, float extent, bool air, bool known);

// The gunner's and the guided weapon's plan for a state (0 approach, 3
// unreachable, else firing): the bot's own plan when it was built for the
// same target and state, else a new one; null for an unreachable target.
BotScript* gunPlan(BotMain& bot, Scene& s, int id, int state, bool first, const FiringOptions& options,
                   PlanGenerator* generator);

// The wrapper closes the tree; null (and the tree freed) when anything of it
// could not be made.
BotScript* wrap(planframe::Builder& b, Scene& s, bool first, bool second, int state, BAPStatement* tree,
                PlanGenerator* generator);

// The per-bot parameters of a vehicle's fire plan and the start every
// createPlan shares. Family is the fire generator kind it completes.
template <class Family>
class Generator : public Family {
public:
    using Family::init;
    void init(Bot* bot, unsigned target, int weapon, bool first, bool second) override
    {
        store(bot, target, weapon, first, second, false);
    }
    void setUrgencyGenerator(FireFeedbackSource* behaviour) override { m_owner = behaviour; }

    FireFeedbackSource* getOwner() const { return m_owner; }
    bool getFirstInitFlag() const { return m_first; }
    bool getSecondInitFlag() const { return m_second; }
    // Handle 0, weapon -1 and false for a bot past the arrays.
    unsigned getTarget(const Bot* bot)
    {
        const int i = this->slot(bot);
        return i < 0 ? c_noHandle : m_targets[static_cast<std::size_t>(i)];
    }
    int getPreferredWeapon(const Bot* bot)
    {
        const int i = this->slot(bot);
        return i < 0 ? -1 : m_preferredWeapons[static_cast<std::size_t>(i)];
    }
    bool getThirdInitFlag(const Bot* bot)
    {
        const int i = this->slot(bot);
        return i >= 0 && m_third[static_cast<std::size_t>(i)];
    }

protected:
    explicit Generator(int id)
    {
        this->m_id = id;
        m_targets = this->perBot(c_noHandle);
        m_preferredWeapons = this->perBot(-1);
        m_third = this->perBot(false);
    }
    // The generator-wide flags are the last init's, for whichever bot.
    void store(Bot* bot, unsigned target, int weapon, bool first, bool second, bool third)
    {
        this->markInitiated(bot);
        const int i = this->slot(bot);
        if (i >= 0) {
            const auto k = static_cast<std::size_t>(i);
            m_targets[k] = target;
            m_third[k] = third;
            m_preferredWeapons[k] = weapon;
        }
        m_first = first;
        m_second = second;
    }
    // The start of every createPlan: the bot core's bot, initiated, its
    // steering and buttons released, its target and vehicle read and the
    // weapon chosen (from the gun's weapons with fromGun; activate makes it
    // the active one); null, with no plan to build, else.
    BotMain* begin(Bot* bot, Scene& s, bool fromGun, IPIArmament* gun, bool activate)
    {
        BotMain* owner = planframe::botOf(bot);
        if (owner == nullptr)
            return nullptr;
        if (!this->isInitiated(bot)) {
            notInitiated(*owner);
            return nullptr;
        }
        const auto k = static_cast<std::size_t>(this->slot(bot));
        resetControls(*owner);
        if (!read(s, *owner, m_targets[k], fromGun, gun) || !chooseWeapon(s, m_preferredWeapons[k], activate))
            return nullptr;
        return owner;
    }

    std::vector<unsigned> m_targets;
    std::vector<int> m_preferredWeapons;
    std::vector<bool> m_third;
    FireFeedbackSource* m_owner = nullptr;
    bool m_first = false;
    bool m_second = false;
};

} // namespace vehiclefire

} // namespace kelv::vh::ai
