/*
 * Weighs the places of the landing craft the bot rides in and decides between getting off, moving
 * to a better place and staying. begin fills a Ride with the bot, its craft and the scoring
 * inputs, and the scores are then gathered in that Ride through offer. Getting off is tested after
 * the weighing and takes precedence over any change of seat.
 */
#include "ai/behaviour/BBChangeLandingCraft.h"

#include "ai/behaviour/VehicleUrgencyCalculator.h"
#include "ai/bot/BotMain.h"
#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAILandingZone.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/ResponseCurves.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/InformationPool.h"

namespace kelv::vh::ai {

namespace {

// Weights for the place the bot holds and for the primary place; every other seat uses
// c_otherSeat. Rows are indexed by Ride::place, so their order must match its values.
struct Factors {
    float stay;
    float driver;
};

// By place: the driver's, a seat with the driver's place taken, a seat of a
// free craft on water, ground, in the air.
constexpr Factors c_factors[] = {{1.0f, 1.0f}, {1.0f, 0.25f}, {0.5f, 1.0f}, {0.25f, 1.0f}, {0.25f, 1.5f}};
constexpr float c_otherSeat = 0.25f;

} // namespace

BBChangeLandingCraft::BBChangeLandingCraft(const BehaviourArguments& arguments) : SeatChangeOf(arguments) {}

// Landing conditions are narrowed one by one: zone, land contact, low speed, then a spot where the
// soldier can stand. Capsizing is tested only if they fail, and allows getting off anywhere, even
// outside a landing zone. Without landing zones only capsizing can.
bool BBChangeLandingCraft::mayGetOff(const Ride& ride)
{
    Information* craft = ride.primary;
    const IAILandingZones* zones = IAILandingZones::instance;
    bool off = zones && zones->isInsideLandingZone(craft->getPosition());
    if (!craft->isOfType(ITAir)) {
        sarn::Vec3 contact;
        auto* physical = plugInOf<IPIPhysical>(craft, IPKPhysical);
        off = off && physical && physical->isTouchingLand(contact);
        // A craft that cannot move stands still.
        auto* mobile = plugInOf<IPIMobile>(craft, IPKMobile);
        off = off && (mobile == nullptr || mobile->getSpeedMagnitude() < c_stoppedSpeed);
    }
    const sarn::Pos3 at = ride.cur->getPosition();
    Information* soldier = soldierInformation(ride.bot);
    if (off && soldier && plugInOf<IPIMobile>(soldier, IPKMobile)) {
        auto* legs = objectPlugIn<AIObjectMobile>(objectOf(soldier), 2);
        const int vehicle = legs && legs->getTemplate() ? legs->getTemplate()->m_vehicleNumber : -1;
        IAIPathfinding* paths = IAIPathfinding::instance;
        off = paths == nullptr || paths->isValidPosition(vehicle, sarn::Vec2(at.x, at.z));
    }
    IAIEnvironment* world = IAIEnvironment::instance;
    if (!off && world && !craft->isOfType(ITAir) && !craft->isOfType(ITSoldier)) {
        // With water at 10 and ground at 7 the depth exceeds 2, so the craft's tilt is measured
        // from the vertical. In shallower water or on land a craft resting along a slope would
        // wrongly seem tilted, hence the ground normal.
        const float water = world->getWaterLevel(at.x, at.z);
        const float ground = world->getHeight(at.x, at.z);
        sarn::Vec3 n;
        world->getNormal(at.x, at.z, n);
        const sarn::Vec3 up = craft->getTransformation().getRow(1);
        // In deep water it capsizes against the vertical, else against the ground.
        off = water > ground + c_deepWater ? up.y < c_upright : sarn::dot(n, up) < c_upright;
    }
    return off;
}

void BBChangeLandingCraft::calculateUrgency(Bot* bot, bool fullEvaluation, float /*factor*/)
{
    int i = -1;
    Ride r;
    if (!begin(bot, fullEvaluation, i, r))
        return;
    BotMain* owner = r.bot;
    const Factors f = c_factors[r.place];
    auto weigh = [&](Information* x, unsigned h) {
        // The held place is tested first, so a bot in the primary place uses the stay weight. For
        // a seat in a free craft on water, staying weighs 0.5, the driver's place 1 and other
        // seats 0.25, which draws the bot to the helm.
        const float w = x == r.cur ? f.stay : x == r.primary ? f.driver : c_otherSeat;
        const float u = r.score(x, x != r.cur) * w * r.orderFactor * r.radio;
        if (x == r.cur)
            r.stay = u;
        r.offer(u, h);
    };
    weigh(r.primary, r.primaryHandle);
    forEachSeat(r.primary, r.side, weigh);

    if (mayGetOff(r)) {
        handOver(bot, i, r.bestHandle);
        owner->resetAllControls(true, true, true);
        // Only the bot in the primary place switches off the craft's physics; a passenger leaving
        // must not affect it for those still aboard.
        if (r.cur == r.primary)
            if (auto* physics = objectPlugIn<AIObjectPhysical>(objectOf(r.primary), 1);
                physics && physics->hasPhysicsEnabled())
                physics->disablePhysics(r.side);
        setUrgency(i, 4.0f);
        return;
    }
    if (r.bestHandle == r.curHandle) {
        clear(bot, i, true);
        return;
    }
    chooseSeat(bot, i, r.bestHandle);
    // A requested change gets a fixed 6, above the 4 used for getting off, and does not depend on
    // how much better the seat is.
    setUrgency(i, requested(owner) ? 6.0f : DecleiningSlopeCurve::calculate(ratio(r.best, r.stay)) * 4.0f);
}

} // namespace kelv::vh::ai
