/*
 * Prepares the attack of an aircraft or a fixed weapon and wraps the finished tree for the bot.
 * After init has stored the target and preferred weapon, createPlan releases the buttons, tries to
 * reuse the running plan, and otherwise has fillFireData choose the weapon and class the attack
 * before createPlanInternal builds the manoeuvre. The BAPIWFire root keeps the target and first
 * flag that the next reuse test compares. Targets and weapons are stored per bot, while the two
 * init flags are held once for the generator.
 */
#include "ai/plangen/BBPFire3d.h"

#include <algorithm>

#include "ai/bot/BotMain.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/PlanFrame.h"
#include "ai/plangen/WeaponChoice.h"

namespace kelv::vh::ai {

using namespace planframe;

namespace {

// The value when it is above the floor; the floor for anything else, NaN included.
float atLeast(float value, float floor) { return value > floor ? value : floor; }

} // namespace

BBPFire3d::BBPFire3d(int id)
{
    m_id = id;
    // The defaults equal what the getters return for a bot without a slot, so callers meet one
    // value for "nothing set".
    m_targets = perBot(c_noHandle);
    m_preferredWeapons = perBot(-1);
}

void BBPFire3d::init(Bot* bot, unsigned target, int weapon, bool first, bool second)
{
    const int i = slot(bot);
    if (i < 0)
        return;
    markInitiated(bot);
    m_targets[static_cast<std::size_t>(i)] = target;
    m_preferredWeapons[static_cast<std::size_t>(i)] = weapon;
    m_firstInitFlag = first;
    m_secondInitFlag = second;
}

unsigned BBPFire3d::getTarget(const Bot* bot)
{
    const int i = slot(bot);
    return i < 0 ? c_noHandle : m_targets[static_cast<std::size_t>(i)];
}

int BBPFire3d::getPreferredWeapon(const Bot* bot)
{
    const int i = slot(bot);
    return i < 0 ? -1 : m_preferredWeapons[static_cast<std::size_t>(i)];
}

bool BBPFire3d::fillFireData(Bot* bot, FireData& data)
{
    Information* vehicle = resolveInformation(bot->getCurrentEquipment());
    Information* target = resolveInformation(getTarget(bot));
    if (vehicle == nullptr || target == nullptr)
        return false;
    auto* arms = plugInOf<IPIArmament>(vehicle, IPKArmament);
    auto* ownPhysical = plugInOf<IPIPhysical>(vehicle, IPKPhysical);
    auto* targetPhysical = plugInOf<IPIPhysical>(target, IPKPhysical);
    // The control info is only tested for presence here; the tree code reads the controls through
    // the AI object.
    if (arms == nullptr || vehicle->getPlugIn(IPKControlInfo) == nullptr || ownPhysical == nullptr ||
        targetPhysical == nullptr)
        return false;
    // Direct, indirect and healing weapons are all admitted, so the target's strength type and the
    // preferred weapon steer the choice. A negative result means none fits.
    const int chosen = choseWeaponDistanceIndependent(getPreferredWeapon(bot), targetPhysical->getStrengthType(),
                                                      arms->getWeapons(), WCADirect | WCAIndirect | WCAHealing);
    Weapon* weapon = chosen >= 0 ? arms->getWeapon(chosen) : nullptr;
    const WeaponTemplate* wt = weapon ? weapon->getWeaponTemplate() : nullptr;
    if (wt == nullptr) {
        if (IAIObject* object = vehicle->getAIObject())
            object->update();
        return false;
    }
    data.weaponIndex = chosen;
    // The target's radius counts only if it can move: own radius 6 and target radius 4 give 20 for
    // a mobile target and 12 for an immobile one.
    const float targetRadius = target->getPlugIn(IPKMobile) ? targetPhysical->getRadius() : 0.0f;
    data.approachDistance = 2.0f * (ownPhysical->getRadius() + targetRadius);
    data.weaponForward = weapon->getAbsoluteTransformation().getRow(2);
    const sarn::Mat4 frame = vehicle->getTransformation();
    // Row 3 of the transformation is the position and row 2 the forward axis.
    data.vehiclePosition = frame.getRow(3);
    data.vehicleForward = frame.getRow(2);

    const sarn::LocalBoundingBox& box = targetPhysical->getLocalBoundingBox();
    const sarn::Vec3 size = box.m_max - box.m_min;
    // Four fifths of the longest side: a box of 10 x 4 x 12 gives 9.6, while a longest side of 0.5
    // would give 0.4 and is raised to 0.5.
    const float airTolerance = atLeast(0.8f * std::max({size.x, size.y, size.z}), 0.5f);
    // The mean side, 8.67 for a box of 10 x 4 x 12: above the direct floor of 5, but raised to the
    // indirect floor of 10.
    const float groundSize = (size.x + size.y + size.z) / 3.0f;
    // Tested before the target's type, so a weapon that cannot move is ATFixed against ground
    // targets too.
    if (vehicle->getPlugIn(IPKMobile) == nullptr) {
        // Nothing sets a tolerance for a weapon that cannot move: it aims as at an air target.
        data.attackType = ATFixed;
        data.hitTolerance = airTolerance;
    } else if (target->isOfType(ITGround)) {
        data.attackType = wt->m_indirect ? ATGroundIndirect : ATGroundDirect;
        data.hitTolerance = atLeast(groundSize, wt->m_indirect ? 10.0f : 5.0f);
    } else {
        data.attackType = ATAir;
        data.hitTolerance = airTolerance;
    }
    return true;
}

BotScript* BBPFire3d::createPlan(Bot* bot)
{
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    if (!isInitiated(bot))
        return notInitiated(*owner, true);
    // Before the reuse test: a plan handed back starts from released buttons too.
    owner->resetAllControls(false, true, true);
    const unsigned target = getTarget(bot);
    if (holdsOwnPlan(*owner, m_id)) {
        BAPStatement* root = rootOf(*owner);
        if (root->getId() == BAPSTInfoWrapper && static_cast<BAPInfoWrapper*>(root)->getInfoType() ==
                                                     BAPInfoWrapper::ITFire) {
            auto* wrapper = static_cast<BAPIWFire*>(root);
            // The weapon is not compared: it was settled when the plan was built, and a new
            // preference alone does not rebuild it.
            if (wrapper->m_target == target && wrapper->m_flagA == m_firstInitFlag)
                return owner->getPlan();
        }
    }
    // From here on the old plan is gone, so each failure below leaves null as the answer.
    discardPlan(*owner);
    clearPlanState(*owner);

    FireData data;
    if (!fillFireData(bot, data))
        return nullptr;
    BAPStatement* tree = createPlanInternal(bot, data);
    if (tree == nullptr)
        return nullptr;
    auto* root = make<BAPIWFire>(target, m_firstInitFlag, false, data.weaponIndex, -1, tree, m_id);
    if (root == nullptr) {
        // No wrapper took the tree over, so it is still owned here.
        delete tree;
        return nullptr;
    }
    return handOver(root, this);
}

} // namespace kelv::vh::ai
