/*
 * Rates how urgently a bot must dodge moving vehicles and ships, and prepares the plan for it. A
 * full evaluation gathers nearby objects from two information grids, predicts contact with each
 * eligible one as spheres in relative motion, and adds up scores that grow with mass and closing
 * speed and shrink with distance. The highest score fills the plan generator, while the sum sets
 * the urgency. Slow or already touching objects are also handed to path finding as obstacles.
 */
#include "ai/behaviour/BBAvoid.h"

#include <cmath>

#include "ai/behaviour/CollisionPrediction.h"
#include "ai/bot/BotMain.h"
#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/IAIInformationGrid.h"
#include "ai/knowledge/InformationPool.h"
#include "world/IObject.h"

namespace kelv::vh::ai {

namespace {

// Stands for no handle; primaryHandle() gives it when an object that is not primary has no primary
// either.
constexpr unsigned c_none = ~0u;

// Vehicles and ships that move by themselves, never soldiers.
class MobilePredicate final : public IAIInformationGridPredicate {
public:
    bool includeInformation(Information* r) const override
    {
        if (r == nullptr || r->isOfType(ITSoldier))
            return false;
        IAIObject* o = r->getAIObject();
        if (o == nullptr || !o->isPrimary())
            return false;
        // A ship passes even without the mobile plug-in.
        return plugInOf<IPIMobile>(r, IPKMobile) != nullptr || r->isOfType(ITNaval);
    }
};

AIObject* aiObjectOf(Information* r) { return r ? dynamic_cast<AIObject*>(r->getAIObject()) : nullptr; }

// The record's own handle when it is a primary object, else its primary's for the side.
unsigned primaryHandle(Information* r, unsigned handle, int side)
{
    AIObject* o = aiObjectOf(r);
    if (o == nullptr || o->isPrimary())
        return handle;
    AIObject* primary = o->getPrimaryObject();
    return primary ? primary->getInformation(side) : c_none;
}

sarn::world::IObject* rootOf(Information* r)
{
    AIObject* o = aiObjectOf(r);
    sarn::world::IObject* world = o ? o->getObject() : nullptr;
    return world ? static_cast<sarn::world::IObject*>(sarn::world::getRootParent(world)) : nullptr;
}

// Still held by the spawner of the vehicle the bot sits in.
bool heldByOwnSpawner(Information* r, int side, unsigned equipment)
{
    AIObject* o = aiObjectOf(r);
    if (o == nullptr || !o->getObjectSpawnerHolding())
        return false;
    AIObject* spawner = o->getObjectSpawner();
    return spawner && spawner->getInformation(side) == equipment;
}

// The sphere's offset is in the object's own axes, so it is turned by the object's transformation
// before it is added to the position.
sarn::Pos3 sphereCentre(Information* r, IPIPhysical* physical)
{
    return r->getPosition() + r->getTransformation().rotateVector(physical->getSphereLocalOffset());
}

// An object without the mobile plug-in counts as standing still.
sarn::Vec3 velocityOf(Information* r)
{
    auto* mobile = plugInOf<IPIMobile>(r, IPKMobile);
    return mobile ? mobile->getSpeed() : sarn::Vec3();
}

// Without a set-up the limit is 0, and as no speed is below that, nothing counts as slow.
float obstacleMaxSpeed()
{
    const IAIPathfindingSetup* setup = IAIPathfindingSetup::instance;
    return setup ? setup->getPotentialObstacleMaxSpeed() : 0.0f;
}

} // namespace

// A plan generator of another type is dropped. calculateUrgency() then finds none and keeps the
// urgency at 0.
BBAvoid::BBAvoid(const BehaviourArguments& arguments) : BehaviourBase(arguments, true)
{
    if (dynamic_cast<BBPAvoidCollision*>(m_planGenerator.get()) == nullptr)
        m_planGenerator.reset();
}

// Reports the object itself without testing its speed, then the slow movers around it, so that a
// path does not lead from one obstacle into the next.
void BBAvoid::addSlowMovingPathfindingObstacle(BotMain* bot, unsigned handle)
{
    const unsigned equipment = bot->getCurrentEquipment();
    Information* own = resolveInformation(equipment);
    if (own == nullptr || plugInOf<IPIMobile>(own, IPKMobile) == nullptr)
        return;
    sarn::world::IObject* ownRoot = rootOf(own);
    if (ownRoot == nullptr)
        return;
    Information* object = resolveInformation(handle);
    auto* physical = plugInOf<IPIPhysical>(object, IPKPhysical);
    IAIEnvironment* world = IAIEnvironment::instance;
    IAIInformationGrid* grid = world ? world->getInformationGrid(bot->getSide(), true) : nullptr;
    if (physical == nullptr || grid == nullptr)
        return;
    auto* mobile = objectPlugIn<AIObjectMobile>(aiObjectOf(own), 2);
    const float ownMaxSpeed = mobile && mobile->getTemplate() ? mobile->getTemplate()->m_maxSpeed : 0.0f;
    sarn::LocalBoundingBox box = physical->getLocalBoundingBox();
    // The box is a local copy, so bringing its radius up to date leaves the object's own data
    // alone.
    if (box.m_radiusOutOfDate)
        box.calcRadius();
    const sarn::Pos3 at = object->getPosition();
    // A list of its own, because calculateUrgency() calls this while it is still walking
    // m_candidates.
    m_around.clear();
    const MobilePredicate predicate;
    // The circle grows with the bot's top speed: a radius of 4 and a top speed of 10 give 4 + 5 *
    // 10 = 54.
    grid->getInformationWithinCircle(sarn::Vec2(at.x, at.z), box.m_radius + 5.0f * ownMaxSpeed, m_around, &predicate);
    bot->addPotentialObstacle(handle);
    const float slow = obstacleMaxSpeed();
    const int side = bot->getSide();
    for (const unsigned h : m_around) {
        Information* r = resolveInformation(h);
        if (r == nullptr || (plugInOf<IPIMobile>(r, IPKMobile) == nullptr && !r->isOfType(ITNaval)))
            continue;
        if (heldByOwnSpawner(r, side, equipment))
            continue;
        sarn::world::IObject* root = rootOf(r);
        // Parts that share the bot's root are its own vehicle and must not block its path.
        if (root == nullptr || root == ownRoot)
            continue;
        if (slow > velocityOf(r).length())
            bot->addPotentialObstacle(h);
    }
}

void BBAvoid::calculateUrgency(Bot* bot, bool fullEvaluation, float factor)
{
    BotMain* owner = nullptr;
    const int i = slotOf(bot, owner);
    if (i < 0)
        return;
    // The cheap pass looks for no collisions: it leaves the urgency of a plan under way alone and
    // clears it otherwise.
    if (!fullEvaluation) {
        setChanged(i, false);
        if (!initiated(bot)) {
            unInit(bot);
            setUrgency(i, 0.0f);
        }
        return;
    }
    auto* avoid = dynamic_cast<BBPAvoidCollision*>(m_planGenerator.get());
    const unsigned equipment = owner->getCurrentEquipment();
    Information* own = resolveInformation(equipment);
    auto* ownPhysical = plugInOf<IPIPhysical>(own, IPKPhysical);
    auto* ownMobile = plugInOf<IPIMobile>(own, IPKMobile);
    auto* ownMover = objectPlugIn<AIObjectMobile>(aiObjectOf(own), 2);
    IAIEnvironment* world = IAIEnvironment::instance;
    if (avoid == nullptr || ownPhysical == nullptr || ownMobile == nullptr || ownMover == nullptr ||
        ownMover->getTemplate() == nullptr || world == nullptr) {
        // Asked before unInit(), so that a change is reported only if something had been started.
        setChanged(i, initiated(bot));
        unInit(bot);
        setUrgency(i, 0.0f);
        return;
    }
    const int side = owner->getSide();
    // Candidates are compared by primary object, so that the bot does not avoid another part of
    // what it sits in.
    const unsigned ownPrimary = primaryHandle(own, equipment, side);
    const sarn::Pos3 p0 = sphereCentre(own, ownPhysical);
    const float r0 = ownPhysical->getSmallestRadius();
    const sarn::Vec3 u = ownMobile->getSpeed();
    const float lookAhead = ownMover->getTemplate()->m_avoidCollisionLookAhead;
    const bool soldier = own->isOfType(ITSoldier);
    unsigned changeTarget = owner->getChangeTarget();
    // Brought to its primary as well, since the handle is compared below with those of primary
    // objects. The bot must be able to come close to this one.
    changeTarget = primaryHandle(resolveInformation(changeTarget), changeTarget, side);

    m_candidates.clear();
    const MobilePredicate predicate;
    const sarn::Vec2 centre(p0.x, p0.z);
    // The distance covered within the look-ahead plus the bot's radius: 3 seconds at speed 10 with
    // radius 2 give 32.
    const float reach = lookAhead * u.length() + r0;
    if (IAIInformationGrid* units = world->getInformationGrid(side, true))
        units->getInformationWithinCircle(centre, reach, m_candidates, &predicate);
    if (IAIInformationGrid* things = world->getInformationGrid(0, false))
        things->getInformationWithinCircle(centre, reach, m_candidates, &predicate);

    const float slow = obstacleMaxSpeed();
    float total = 0.0f;
    float best = 0.0f;
    sarn::Vec3 contact;
    for (const unsigned h : m_candidates) {
        Information* c = resolveInformation(h);
        if (c == nullptr || heldByOwnSpawner(c, side, equipment))
            continue;
        auto* physical = plugInOf<IPIPhysical>(c, IPKPhysical);
        if (physical == nullptr || primaryHandle(c, h, side) == ownPrimary || h == changeTarget ||
            (soldier && c->isOfType(ITSoldier)))
            continue;
        // Position and velocity are taken relative to the bot, which can then be treated as a
        // point at rest against a sphere of both radii together.
        const sarn::Vec3 p = sphereCentre(c, physical) - p0;
        const sarn::Vec3 velocity = velocityOf(c);
        const float speed = velocity.length();
        const sarn::Vec3 v = velocity - u;
        float time = 0.0f;
        // A result of 0 means that no contact is predicted within the look-ahead.
        if (collisionPredicted(p, v, lookAhead, physical->getSmallestRadius() + r0, contact, time) == 0.0f)
            continue;
        // A fast object already in contact becomes an obstacle and is scored too. A slow one is
        // left to path finding and adds nothing to the urgency.
        if (time == 0.0f || speed < slow)
            addSlowMovingPathfindingObstacle(owner, h);
        if (speed < slow)
            continue;
        // Already touching, the distance is floored.
        const float score = physical->getMass() * v.length() / std::max(p.length(), 0.5f);
        // One infinite or undefined score would spoil the whole sum. As an ordinary case, mass
        // 1000 closing at 15 from a distance of 20 scores 750.
        if (!std::isfinite(score))
            continue;
        total += score;
        // The plan is set up again for each higher score, so the highest one is what remains; on a
        // tie the earlier candidate stays.
        if (score > best) {
            best = score;
            choice(i) = static_cast<int>(h);
            avoid->init(bot, contact, h, v, time);
        }
    }
    // Also reached when the scored objects keep pace with the bot, as a relative speed of 0 scores
    // 0.
    if (total == 0.0f) {
        setChanged(i, initiated(bot));
        unInit(bot);
        setUrgency(i, 0.0f);
        return;
    }
    // An order for this behaviour scales the sum by the factor in the bot's memory, but only while
    // the bot takes orders.
    if (owner->isOrderedBehaviour(m_behaviourId) && owner->isTakingOrders() && owner->getMemory())
        total *= owner->getMemory()->m_factor;
    setChanged(i, false);
    setUrgency(i, factor * total);
}

} // namespace kelv::vh::ai
