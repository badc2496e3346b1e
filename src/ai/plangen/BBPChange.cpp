/*
 * Builds the plan that brings a bot from what it controls now to a target unit. init() stores the
 * target per bot; createPlan() keeps a running plan for that target, or else drops it, picks one
 * of four trees with chooseTree() and builds it from moves, key presses and conditions. The trees
 * share one frame: BAPICChangeVehicle beside the chosen tree, wrapped in a BAPIWChange that
 * carries the target handle. The next request compares that handle, so without the wrapper a
 * running plan would not be recognised.
 */
#include "ai/plangen/BBPChange.h"

#include <algorithm>
#include <cmath>

#include "ai/bot/BotMain.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPActions.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/PlanBuilder.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

using namespace planframe;

namespace {

constexpr std::uint64_t c_useMask = std::uint64_t{1} << sarn::io::PIUse;

// The target's forward axis in the XZ plane, normalised; zero when it has none.
sarn::Vec2 forwardXZ(Information& target)
{
    const sarn::Vec3 row = target.getTransformation().getRow(2);
    sarn::Vec2 f(row.x, row.z);
    const float length = f.length();
    // The negated test catches NaN as well as zero. With a zero axis, the rear points computed
    // from it fall on the target itself.
    if (!(length > 0.0f) || !std::isfinite(length))
        return sarn::Vec2(0.0f, 0.0f);
    return sarn::Vec2(f.x / length, f.y / length);
}

// The first valid point of the vehicle's map on the way from one point to
// the other; the target itself when there is none, never the map's origin.
sarn::Pos3 validPoint(int vehicle, const sarn::Pos2& from, const sarn::Pos2& to, const sarn::Pos3& target)
{
    sarn::Pos2 found(0.0f, 0.0f);
    IAIPathfinding* paths = IAIPathfinding::instance;
    // A traced point has no height and gets 0; the fallback keeps the target's own.
    if (paths && paths->traceValidPoint(vehicle, from, to, found))
        return sarn::Pos3(found.x, 0.0f, found.y);
    return target;
}

// A missing or non-finite radius counts as zero, which keeps it from spoiling the sum in
// arrivalRadius().
float radiusOf(Information* record)
{
    auto* physical = plugInOf<IPIPhysical>(record, IPKPhysical);
    const float r = physical ? physical->getRadius() : 0.0f;
    return std::isfinite(r) ? r : 0.0f;
}

} // namespace

BBPChangeVehicle::BBPChangeVehicle(int id)
{
    m_id = id;
    m_sameVehicle = perBot(false);
    m_targets = perBot(c_noHandle);
}

// Storing an order does not touch the running plan. The next createPlan() compares the target
// alone, so a change of sameVehicle by itself does not rebuild it.
void BBPChangeVehicle::init(unsigned target, bool sameVehicle, Bot* bot)
{
    markInitiated(bot);
    const int i = slot(bot);
    if (i < 0)
        return;
    m_sameVehicle[static_cast<std::size_t>(i)] = sameVehicle;
    m_targets[static_cast<std::size_t>(i)] = target;
}

// The order of the tests is the priority: a soldier gets the walking tree even if sameVehicle is
// set, and mobility counts only for a bot going to another vehicle.
BBPChangeVehicle::Tree BBPChangeVehicle::chooseTree(bool onFoot, bool sameVehicle, bool mobile)
{
    if (onFoot)
        return TreeOnFoot;
    if (sameVehicle)
        return TreeSeat;
    return mobile ? TreeDrive : TreeFixed;
}

// Asks the bot to come 5 closer than it is now, or to within the sum of the radii if that is
// larger. With radii 2 and 3, a distance of 20 gives 15, and a distance of 8 gives 5 rather than
// 3. At 4 the result is -1, returned as it is; createPlan() takes zero or less as having arrived.
float BBPChangeVehicle::arrivalRadius(float distXZ, float ownRadius, float targetRadius)
{
    const float r = distXZ - 5.0f;
    return r <= 0.0f ? r : std::max(r, ownRadius + targetRadius);
}

BotScript* BBPChangeVehicle::createPlan(Bot* bot)
{
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    if (!isInitiated(bot))
        return notInitiated(*owner, true);
    const auto k = static_cast<std::size_t>(slot(bot));
    const unsigned t = m_targets[k];
    // The plan in hand is kept while it is this generator's and heads for the same target.
    if (auto* root = rootOf(*owner); root && root->m_planId == m_id && root->getId() == BAPSTInfoWrapper)
        if (auto* wrapper = static_cast<BAPInfoWrapper*>(root); wrapper->getInfoType() == BAPInfoWrapper::ITChange)
            if (static_cast<BAPIWChange*>(wrapper)->m_target == t)
                return owner->getPlan();

    // Past this point the old plan is lost even if a check below fails. Resetting only now spares
    // the controls of a plan that is kept.
    owner->resetAllControls(true, true, true);
    Information* own = resolveInformation(bot->getCurrentEquipment());
    clearPlanState(*owner);
    discardPlan(*owner);
    Information* target = resolveInformation(t);
    if (own == nullptr || target == nullptr)
        return nullptr;
    const Tree tree = chooseTree(own->isOfType(ITSoldier), m_sameVehicle[k], own->getPlugIn(IPKMobile) != nullptr);

    // The trees that move refuse a target without a unit template, TreeFixed does not look at it,
    // and TreeSeat falls back on key -1.
    auto* unitObject = aiPlugIn<AIObjectUnit>(target->getAIObject(), 3);
    const AITemplateUnit* unit = unitObject ? unitObject->getTemplate() : nullptr;
    Equipment equipment;
    int vehicle = -1;
    if (tree == TreeOnFoot || tree == TreeDrive) {
        auto* mobileObject = aiPlugIn<AIObjectMobile>(own->getAIObject(), 2);
        if (unit == nullptr || !readEquipment(bot, equipment) || mobileObject == nullptr ||
            mobileObject->getTemplate() == nullptr)
            return nullptr;
        vehicle = mobileObject->getTemplate()->m_vehicleNumber;
        // Only the moves over the ground ask the own vehicle's map: a soldier
        // already near a target that needs no rear approach walks nowhere,
        // and an aircraft flies.
        const bool noPath = unit->m_useNoPathfindingToGetToObject;
        const bool walks = noPath || (equipment.position - target->getPosition()).lengthSqr() > c_nearSq;
        const bool asksMap = tree == TreeOnFoot ? walks : !own->isOfType(ITAir);
        if (vehicle < 0 && asksMap)
            return nullptr;
    }

    Builder b{m_id};
    BAPStatement* second = nullptr;
    switch (tree) {
    case TreeFixed:
        second = b.make<BAPATrigger>(sarn::io::PIUse, b.make<BAPConTrue>(), b.make<BAPConFalse>(), c_useMask, m_id);
        break;
    case TreeSeat: {
        const int key = unit ? unit->m_selectKey : -1;
        const std::uint64_t mask = channelBit(key);
        // A key that names no channel is never pressed.
        if (mask == 0) {
            // One warning per template, however often the plan is requested. Nothing has been
            // built yet, so the return below has nothing to delete.
            if (unit && std::find(m_warned.begin(), m_warned.end(), unit) == m_warned.end()) {
                m_warned.push_back(unit);
                sarn::Debug(sarn::c_DTWarning)
                    << "setInput out of range: " << key << ". Max is: " << static_cast<int>(sarn::io::PINone);
            }
            return nullptr;
        }
        second = b.make<BAPATrigger>(static_cast<sarn::io::PlayerInputMap>(key), b.make<BAPConTrue>(),
                                     b.make<BAPConFalse>(), mask, m_id);
        break;
    }
    case TreeOnFoot: {
        const bool noPath = unit->m_useNoPathfindingToGetToObject;
        const sarn::Pos3 to = target->getPosition();
        const bool far = (equipment.position - to).lengthSqr() > c_nearSq && !noPath;
        auto occupied = [&] {
            return b.conditions<BAPConOr>({b.make<BAPConObjectOccupied>(t), b.make<BAPConObjectEnemyOccupied>(t)});
        };
        const float speed = equipment.maxSpeed;
        // Stays null for a soldier already near a target that needs no rear approach; the press
        // then has no walk beside it.
        BAPStatement* move = nullptr;
        if (far) {
            move = b.make<BAPAMoveToObjectFinding>(bot, t, 6.25f, speed, 0.5f * speed, occupied(),
                                                   equipment.driveControls, m_id, false,
                                                   b.make<BAPConObjectMoved>(t, 5.0f), 0.0f);
        } else if (noPath) {
            const sarn::Vec2 f = forwardXZ(*target);
            // Twelve units back along the forward axis: a target at (100, 200) facing (0, 1) gives
            // (100, 188). The trace starts there, so it finds the first valid point from the rear.
            const sarn::Pos2 rear(to.x - 12.0f * f.x, to.z - 12.0f * f.y);
            move = b.make<BAPAMoveToFinding>(bot, validPoint(vehicle, rear, sarn::Pos2(to.x, to.z), to), speed,
                                             0.75f * speed, occupied(), equipment.driveControls, m_id, false, 0.5f);
        }
        BAPCondition* start = b.make<BAPConObjectDistance>(t, c_useDistance, false, false);
        if (noPath)
            start = b.conditions<BAPConAnd>({start, b.make<BAPConObjectBehind>(t, -0.8f, false)});
        auto* press = b.make<BAPATrigger>(sarn::io::PIUse, start, b.make<BAPConObjectOccupied>(t), c_useMask, m_id);
        // The press runs beside the walk and waits on its own start condition, not on the end of
        // the walk. The vehicle update comes after both, since the press is what can change the
        // vehicle.
        second = b.group<BAPCombinerSerial>(
            {b.group<BAPCombinerParallel>({move, press}, false), b.make<BAPAUpdateVehicle>(m_id)});
        break;
    }
    case TreeDrive: {
        const bool noPath = unit->m_useNoPathfindingToGetToObject;
        const bool air = own->isOfType(ITAir);
        const sarn::Pos3 to = target->getPosition();
        const float dx = equipment.position.x - to.x;
        const float dz = equipment.position.z - to.z;
        const float radius = arrivalRadius(std::sqrt(dx * dx + dz * dz), radiusOf(own), radiusOf(target));
        auto arrived = [&]() -> BAPCondition* {
            if (radius <= 0.0f)
                return b.make<BAPConTrue>();
            return b.make<BAPConPosition>(sarn::Pos2(to.x, to.z), radius);
        };
        const float speed = equipment.maxSpeed;
        const std::uint64_t drive = equipment.driveControls;
        BAPStatement* move = nullptr;
        if (noPath && air) {
            move = b.make<BAPAMoveTo3d>(bot, to, to, speed, 0.75f * speed, arrived(), drive, 25.0f, m_id);
        } else if (noPath) {
            // The trace runs the other way than on foot, from the target back to the rear point,
            // so it finds the first valid point from the target. The move ends only when the bot
            // is both near enough and behind.
            const sarn::Vec2 f = forwardXZ(*target);
            const sarn::Pos2 rear(to.x - 12.0f * f.x, to.z - 12.0f * f.y);
            move = b.make<BAPAMoveToFinding>(
                bot, validPoint(vehicle, sarn::Pos2(to.x, to.z), rear, to), speed, 0.75f * speed,
                b.conditions<BAPConAnd>({arrived(), b.make<BAPConObjectBehind>(t, -0.95f, false)}), drive, m_id,
                false, 0.0f);
        } else if (air) {
            move = b.make<BAPAMoveTo3dObject>(t, 0.5f, speed, 0.5f * speed, 25.0f, arrived(), drive, m_id);
        } else {
            move = b.make<BAPAMoveToObjectFinding>(bot, t, 0.5f, speed, 0.5f * speed, arrived(), drive, m_id, false,
                                                   b.make<BAPConObjectMoved>(t, 10.0f), 0.0f);
        }
        // The order matters: the turn lock goes on after the move, holds through the press and the
        // update, and is released last.
        second = b.group<BAPCombinerSerial>(
            {move, b.make<BAPICTurnLock>(true),
             b.make<BAPATrigger>(sarn::io::PIUse, b.make<BAPConTrue>(), b.make<BAPConObjectEnemyOccupied>(t),
                                 c_useMask, m_id),
             b.make<BAPAUpdateVehicle>(m_id), b.make<BAPICTurnLock>(false)});
        break;
    }
    }
    auto* body = b.group<BAPCombinerParallel>({b.make<BAPICChangeVehicle>(t), second});
    auto* root = body ? b.make<BAPIWChange>(t, body, m_id) : nullptr;
    // The wrapper owns the body once built, so deleting it frees the whole tree; without a wrapper
    // the body must be deleted by itself.
    if (root == nullptr || b.failed) {
        if (root)
            delete root;
        else
            delete body;
        return nullptr;
    }
    return handOver(root, this);
}

} // namespace kelv::vh::ai
