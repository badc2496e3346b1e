/*
 * Scores every position the bot could take against the one it holds and hands the winner to the
 * change plan. A full evaluation goes through the bot's own vehicle and seats, then its soldier,
 * then nearby hardware, with best, bestHandle and bestInformation carrying the leader from step to
 * step. A partial evaluation only weighs getting out and otherwise keeps or drops the earlier
 * choice. Every outcome passes through clear, keepOrClear or choose, which keep the stored choice,
 * the changed flag and the plan in step.
 */
#include "ai/behaviour/BBChange.h"

#include <algorithm>
#include <cmath>

#include "ai/behaviour/VehicleUrgencyCalculator.h"
#include "ai/bot/BotMain.h"
#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IBotRadio.h"
#include "ai/core/ResponseCurves.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/IAIInformationGrid.h"
#include "ai/knowledge/InformationPool.h"
#include "base/math/Frustum.h"

namespace kelv::vh::ai {

namespace {

// The square of 50 units, because it is compared with squared distances.
constexpr float c_hardwareRadiusSqr = 2500.0f;

bool occupied(Information* i) { return positionOccupied(i); }

Information* primaryOf(Information* i, int side) { return primaryPositionOf(i, side); }

// Handles belong to a side: the same object is looked up through the given side's information, so
// handles should only be compared when taken for the same side.
unsigned handleOf(Information* i, int side)
{
    AIObject* o = objectOf(i);
    return o ? o->getInformation(side) : c_noHandle;
}

// Gives -1 for anything without a mobile object or template; calculateUrgency uses the same value
// to mean that no number is known.
int vehicleNumberOf(Information* i)
{
    auto* mobile = objectPlugIn<AIObjectMobile>(objectOf(i), 2);
    return mobile && mobile->getTemplate() ? mobile->getTemplate()->m_vehicleNumber : -1;
}

// Without a pathfinding instance every position counts as valid, so the path maps can only veto
// when they exist. Height is ignored; only x and z are tested.
bool validAt(int vehicle, const sarn::Pos3& p)
{
    IAIPathfinding* paths = IAIPathfinding::instance;
    return paths == nullptr || paths->isValidPosition(vehicle, sarn::Vec2(p.x, p.z));
}

Information* soldierOf(BotMain* bot) { return soldierInformation(bot); }

// A position the game never lets a player into by use (a soldier has no
// entry point): the plan's press would be refused again and again.
bool refusesEntry(Information* i)
{
    auto* unit = objectPlugIn<AIObjectUnit>(objectOf(i), 3);
    return unit != nullptr && unit->refusesEntry();
}

// Picks what can block a take-off: mobile objects other than the aircraft itself, soldiers and
// naval craft. Leaving out the aircraft matters because it stands inside its own box.
class RunwayObstructedPredicate final : public IAIInformationGridPredicate {
public:
    explicit RunwayObstructedPredicate(Information* aircraft) : m_aircraft(aircraft) {}
    bool includeInformation(Information* r) const override
    {
        return r != nullptr && r != m_aircraft && r->isOfType(ITMobile) && !r->isOfType(ITSoldier) &&
               !r->isOfType(ITNaval);
    }

private:
    Information* m_aircraft;
};

// Half the quotient of best and stay, so equal scores give 0.5, and best 3 against stay 2 gives
// 0.75. A stay of zero, as when the bot's own place was never scored, would divide by zero, so
// half of best is used alone.
float ratio(float best, float stay) { return stay == 0.0f ? 0.5f * best : 0.5f * best / stay; }

} // namespace

BBChange::BBChange(const BehaviourArguments& arguments) : BehaviourBase(arguments, true)
{
    // A generator of another kind is dropped, after which calculateUrgency finds none and clears
    // the bot's urgency every time.
    if (dynamic_cast<BBPChange*>(m_planGenerator.get()) == nullptr)
        m_planGenerator.reset();
    m_vehicleTypes.clear();
}

float BBChange::modifyForDriver(Information* vehicle, bool isDriver)
{
    if (vehicle == nullptr || (!isDriver && occupied(vehicle)))
        return 1.0f;
    if (plugInOf<IPIMobile>(vehicle, IPKMobile) == nullptr || vehicle->isOfType(ITNaval))
        return 1.0f;
    if (vehicle->isOfType(ITGround))
        return 0.77f;
    if (vehicle->isOfType(ITAir))
        return 0.5f;
    return 1.0f;
}

// A get-in call raises the multiplier and a call to leave lowers it: strengths 0.5 and 0.2 give
// 1.5 * 0.8 = 1.2. Naval positions listen to the abandon-ship call instead of bail-out, and a
// soldier is unaffected by either.
float BBChange::getRadioStrength(Information* position, BotMain* bot)
{
    if (position->isOfType(ITSoldier))
        return 1.0f;
    const int id = static_cast<int>(bot->getBotId());
    const float in = 1.0f + radioStrength(menu::RMLocalGetIn, id);
    return in * (1.0f - radioStrength(position->isOfType(ITNaval) ? menu::RMLocalAbandonShip : menu::RMLocalBailOut, id));
}

bool BBChange::isMannedByEnemy(unsigned handle, Information* position, int side)
{
    return position->getSide() != side && vehicleOccupied(handle, side);
}

// Compares the position's up axis with the ground normal rather than the vertical, so a vehicle
// standing squarely on a steep slope is not counted as overturned. With the threshold 0.7071 the
// limit is a tilt of about 45 degrees from the ground.
bool BBChange::isUpsideDown(Information* position, IAIEnvironment* environment, float threshold)
{
    if (environment == nullptr)
        return false;
    const sarn::Pos3 p = position->getPosition();
    sarn::Vec3 n;
    environment->getNormal(p.x, p.z, n);
    return sarn::dot(n, position->getTransformation().getRow(1)) < threshold;
}

// Besides answering, this may write: when the soldier can stand where the equipment is, that spot
// is stored as the soldier's valid position. Callers should not treat it as a plain query. It
// fails when either the equipment or the soldier cannot be resolved.
bool BBChange::isBailAllowed(BotMain* bot)
{
    Information* cur = resolveInformation(bot->getCurrentEquipment());
    Information* soldier = soldierOf(bot);
    if (cur == nullptr || soldier == nullptr)
        return false;
    // Fixed means a primary position without a mobile plug-in. Such a weapon may be left even
    // where the path map is invalid, and skips the test of objects underneath.
    const bool fixedWeapon = plugInOf<IPIMobile>(cur, IPKMobile) == nullptr && objectOf(cur) && objectOf(cur)->isPrimary();
    if (plugInOf<IPIMobile>(soldier, IPKMobile)) {
        if (validAt(vehicleNumberOf(soldier), cur->getPosition())) {
            if (auto* mobile = objectPlugIn<AIObjectMobile>(objectOf(soldier), 2))
                mobile->setValidPosition(cur->getPosition());
        } else {
            // An invalid spot is still accepted for equipment whose template says it is reached
            // without pathfinding, since the map is expected to say nothing useful there.
            auto* unit = objectPlugIn<AIObjectUnit>(objectOf(cur), 3);
            const bool noPaths = unit && unit->getTemplate() && unit->getTemplate()->m_useNoPathfindingToGetToObject;
            if (!noPaths && !fixedWeapon)
                return false;
        }
    }
    if (fixedWeapon)
        return true;
    for (const unsigned h : bot->getObjectsPotentiallyBelowBot())
        if (Information* below = resolveInformation(h); below && below->isOfType(ITScaleRender))
            return false;
    return true;
}

// Builds a box from the aircraft's bounds, so larger aircraft need more clear room, and looks for
// obstructing vehicles in it. Lacking a physical plug-in or an environment, it reports the runway
// as clear. The result buffer is a member, so each call overwrites the previous one's obstacles.
bool BBChange::runwayClear(Information* aircraft, int side)
{
    auto* physical = plugInOf<IPIPhysical>(aircraft, IPKPhysical);
    IAIEnvironment* world = IAIEnvironment::instance;
    if (physical == nullptr || world == nullptr)
        return true;
    const sarn::LocalBoundingBox& box = physical->getLocalBoundingBox();
    const sarn::Vec3 e = box.m_max - box.m_min;
    sarn::Mat4 frame = aircraft->getTransformation();
    sarn::Vec3 forward = frame.getRow(2);
    // Flattening the forward axis keeps the box level with the ground even when the aircraft rests
    // nose up. The other axes are then rebuilt by cross products to stay perpendicular. If either
    // normalize call returns nonzero, the original frame is used as it is.
    forward.y = 0.0f;
    if (forward.normalize() == 0) {
        sarn::Vec3 right = frame.getRow(0);
        if (right.normalize() == 0) {
            sarn::Vec3 up = sarn::cross(forward, right);
            up.normalize();
            right = sarn::cross(up, forward);
            right.normalize();
            forward = sarn::cross(right, up);
            forward.normalize();
            frame.setRow(0, right);
            frame.setRow(1, up);
            frame.setRow(2, forward);
        }
    }
    sarn::Frustum runway;
    runway.setupOrtho(1.5f * e.z, 1.3f * e.y, -0.6f * e.x, 12.0f * e.x);
    runway.transform(frame);
    runway.calculatePoints();
    m_runwayObstacles.clear();
    const RunwayObstructedPredicate predicate(aircraft);
    world->getObjectsWithinFrustum(m_runwayObstacles, runway, side, true, &predicate);
    return m_runwayObstacles.empty();
}

void BBChange::clear(Bot* bot, int i)
{
    // The flag must be taken before unInit, so that it reports whether a plan was initiated when
    // the call began.
    setChanged(i, initiated(bot));
    unInit(bot);
    setUrgency(i, 0.0f);
}

// Lets a change already under way continue between full evaluations, without altering its urgency.
// It is dropped once the target no longer resolves or has been occupied, or if the plan was never
// initiated.
void BBChange::keepOrClear(Bot* bot, int i)
{
    Information* target = resolveInformation(static_cast<unsigned>(choice(i)));
    if (target && !occupied(target) && initiated(bot))
        setChanged(i, false);
    else
        clear(bot, i);
}

void BBChange::choose(Bot* bot, int i, unsigned target, bool sameVehicle)
{
    // Compared before the choice is overwritten; in the other order the flag would always be
    // false.
    setChanged(i, choice(i) != static_cast<int>(target));
    choice(i) = static_cast<int>(target);
    if (auto* change = dynamic_cast<BBPChange*>(m_planGenerator.get()))
        change->init(target, sameVehicle, bot);
}

void BBChange::calculateUrgency(Bot* bot, bool fullEvaluation, float factor)
{
    const int i = slot(bot);
    BotMain* owner = botMain(bot);
    if (i < 0 || owner == nullptr)
        return;
    IAIEnvironment* world = IAIEnvironment::instance;
    Information* cur = resolveInformation(owner->getCurrentEquipment());
    if (cur == nullptr || world == nullptr || !m_planGenerator) {
        clear(bot, i);
        return;
    }
    const int side = owner->getSide();
    float fireWeight = 0.5f;
    float moveWeight = 0.5f;
    changeWeights(owner, fireWeight, moveWeight);
    const float* enemyStrengths = world->getEnemyStrengths(bot);
    const float* enemyTypes = world->getEnemyTypes(bot);
    // checkOccupied is false for the place the bot holds and for its own soldier, and true for
    // every other position, because the bot's own presence must not count against where it already
    // is.
    auto vu = [&](Information* p, bool checkOccupied) {
        return calculateVehicleUrgency(owner, p, enemyStrengths, enemyTypes, checkOccupied, cur, fireWeight,
                                       moveWeight, side);
    };
    Information* soldier = soldierOf(owner);
    const unsigned soldierHandle = soldier ? handleOf(soldier, side) : c_noHandle;
    const unsigned curHandle = owner->getCurrentEquipment();
    const bool onFoot = cur->isOfType(ITSoldier);

    // The partial pass compares only the current position with getting out, and never searches for
    // hardware or other seats.
    if (!fullEvaluation) {
        if (!isBailAllowed(owner)) {
            clear(bot, i);
            return;
        }
        if (soldierHandle == curHandle || soldier == nullptr) {
            keepOrClear(bot, i);
            return;
        }
        // Staying gets a 25 percent bonus so that small differences do not move the bot: with a
        // raw score of 1.0 in the driver's place, the soldier has to reach 1.25. In a seat of an
        // empty ground vehicle the mark falls to 1.25 * 0.77 = 0.9625.
        float stay = 1.25f * vu(cur, false);
        AIObject* curObject = objectOf(cur);
        if (curObject && !curObject->isPrimary())
            stay *= modifyForDriver(primaryOf(cur, side), false);
        const float leave = vu(soldier, false);
        if (leave >= stay) {
            choose(bot, i, soldierHandle, false);
            setUrgency(i, DecleiningSlopeCurve::calculate(ratio(leave, stay)) * 4.0f * factor);
            return;
        }
        keepOrClear(bot, i);
        return;
    }

    // A bot on foot has nothing to get out of, so only a mounted one needs a place to stand before
    // any change is considered.
    if (!onFoot && !isBailAllowed(owner)) {
        clear(bot, i);
        return;
    }
    Information* vehicle = primaryOf(cur, side);
    if (vehicle == nullptr)
        vehicle = cur;
    // The bot's own vehicle leads from the start. If the bot already holds the primary place, that
    // means staying; if it sits in another seat, the starting candidate is a move to the primary
    // one.
    unsigned bestHandle = vehicle == cur ? curHandle : handleOf(vehicle, side);
    Information* bestInformation = vehicle;
    float stay = 0.0f;
    float u = 0.0f;
    int pv = -1;
    if (vehicle == cur) {
        stay = 1.25f * vu(cur, false);
        u = stay;
        if (plugInOf<IPIMobile>(cur, IPKMobile))
            pv = vehicleNumberOf(cur);
    } else {
        u = vu(vehicle, true);
    }
    float best = 0.0f;
    float radio = 1.0f;
    const bool upsideDown = !vehicle->isOfType(ITAir) && !onFoot && isUpsideDown(vehicle, world, c_upsideDown);
    // An overturned vehicle contributes neither its primary place nor its seats, so best stays 0
    // and any positive soldier score is enough to get the bot out.
    if (!upsideDown) {
        radio = getRadioStrength(vehicle, owner);
        best = u * radio;
        const float md = modifyForDriver(vehicle, vehicle == cur);
        forEachSeat(vehicle, side, [&](Information* seat, unsigned h) {
            float v = 0.0f;
            // The bot's own seat also sets stay, with the same bonus and multipliers as its offer,
            // so the later ratio compares like with like.
            if (seat == cur) {
                v = vu(seat, false) * 1.25f * md * radio;
                stay = v;
            } else {
                v = vu(seat, true) * md * radio;
            }
            if (v > best) {
                best = v;
                bestHandle = h;
                bestInformation = seat;
            }
        });
    }
    bool gettingOut = false;
    int sv = -1;
    if (!onFoot && soldier) {
        const float v = vu(soldier, false);
        sv = vehicleNumberOf(soldier);
        if (v > best) {
            best = v;
            bestHandle = soldierHandle;
            bestInformation = soldier;
            gettingOut = true;
        }
    }
    const sarn::Pos3 curPos = cur->getPosition();
    // Where the current non-flying vehicle stands off its own path map, the score to beat falls to
    // zero, so that any positive candidate found by the search below can win.
    if (pv != -1 && plugInOf<IPIMobile>(cur, IPKMobile) && !cur->isOfType(ITAir) && !validAt(pv, curPos))
        best = 0.0f;
    const float orderFactor = changeOrderFactor(owner, m_behaviourId);

    // Once getting out is the best choice the hardware search is skipped, so the bot leaves first
    // and looks for another vehicle in a later evaluation.
    if (!gettingOut) {
        m_candidates.clear();
        world->getHardware(m_candidates, curPos, bot);
        IAIPathfinding* paths = IAIPathfinding::instance;
        for (const unsigned h : m_candidates) {
            Information* c = resolveInformation(h);
            if (c == nullptr || isMannedByEnemy(h, c, side))
                continue;
            const bool mobile = plugInOf<IPIMobile>(c, IPKMobile) != nullptr;
            if (mobile && !c->isOfType(ITAir) && !c->isOfType(ITSoldier) && isUpsideDown(c, world, c_upsideDown))
                continue;
            const sarn::Pos3 p = c->getPosition();
            const float dist2 = (p - curPos).lengthSqr();
            // Full weight holds until the squared distance reaches 1250, about 35 units, and then
            // falls to 0.5 at 50 units. At 40 units it is 0.5 + 900 / 2500 = 0.86.
            const float f = 0.5f + std::min(0.5f, (c_hardwareRadiusSqr - dist2) / c_hardwareRadiusSqr);
            bool reachable = false;
            auto* unit = objectPlugIn<AIObjectUnit>(objectOf(c), 3);
            // pv is -1 when the bot sits outside the primary place or holds something immobile. It
            // would have to walk, so the candidate's position is tested with the soldier's number
            // instead.
            if (pv == -1) {
                reachable = validAt(sv, p);
            } else if (unit && unit->getTemplate() && unit->getTemplate()->m_useNoPathfindingToGetToObject) {
                const sarn::Vec3 ahead = c->getTransformation().getRow(2);
                sarn::Pos2 out;
                // The object's own spot may be off the map, so a valid point is sought on the line
                // from it to 12 units behind it.
                reachable = paths == nullptr ||
                            paths->traceValidPoint(pv, sarn::Pos2(p.x, p.z),
                                                   sarn::Pos2(p.x - 12.0f * ahead.x, p.z - 12.0f * ahead.z), out);
            } else {
                // Anything within 12 units (144 is the square) counts as reachable without asking
                // the map.
                reachable = dist2 <= 144.0f || validAt(pv, p);
            }
            // A non-flying vehicle must also stand where its own kind can move, or the bot would
            // board something unable to drive off.
            const bool usable = !mobile || c->isOfType(ITAir) || validAt(vehicleNumberOf(c), p);
            if (!reachable || !usable)
                continue;
            const float rc = getRadioStrength(c, owner);
            // Refusal applies to this one position only; the seats below are still tried, each
            // with its own check.
            if (!refusesEntry(c)) {
                const float v = vu(c, true) * f * rc;
                // The runway query comes last so that it runs only for an aircraft that would
                // otherwise take the lead.
                if (v > best && (!c->isOfType(ITAir) || runwayClear(c, side))) {
                    best = v;
                    bestHandle = h;
                    bestInformation = c;
                }
            }
            const float mc = modifyForDriver(c, false);
            forEachSeat(c, side, [&](Information* seat, unsigned sh) {
                if (refusesEntry(seat))
                    return;
                const float w = vu(seat, true) * rc * f * mc;
                if (w > best) {
                    best = w;
                    bestHandle = sh;
                    bestInformation = seat;
                }
            });
        }
    }

    if (bestHandle == curHandle) {
        clear(bot, i);
        return;
    }
    Information* bestPrimary = primaryOf(bestInformation, side);
    Information* curPrimary = primaryOf(cur, side);
    // The last test is needed because two vehicles without a handle would both give c_noHandle and
    // look like the same one.
    const bool sameVehicle = bestPrimary && curPrimary && handleOf(bestPrimary, side) == handleOf(curPrimary, side) &&
                             handleOf(curPrimary, side) != c_noHandle;
    choose(bot, i, bestHandle, sameVehicle);
    // For bot type 0 the urgency grows back after a vehicle change: 3 time units later it is
    // scaled by 0.3, and from 10 on it is complete. This keeps such a bot from hopping between
    // vehicles.
    const float t = owner->getBotType() == 0
                        ? std::min(1.0f, 0.1f * (behaviourGameTime() - owner->getVehicleChangeTime()))
                        : 1.0f;
    float urgency = DecleiningSlopeCurve::calculate(ratio(best, stay)) * (t * factor * 4.0f) * orderFactor;
    // Getting out counts double against the same gain from a seat or another vehicle.
    if (gettingOut)
        urgency *= 2.0f;
    setUrgency(i, urgency);
}

} // namespace kelv::vh::ai
