/*
 * Weighs the places of the bot's own vehicle and hands the best to the teleport change plan. The
 * Ride filled by begin collects the scores. If the current place wins, the plan may still be
 * handed that same place, on request or for a bot at reduced detail with little fire weight.
 */
#include "ai/behaviour/BBChangeTeleport.h"

#include "ai/behaviour/VehicleUrgencyCalculator.h"
#include "ai/bot/BotMain.h"
#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/core/ResponseCurves.h"

namespace kelv::vh::ai {

namespace {

// Unlike the landing craft's table, each row also has its own weight for other seats. In a free
// craft in the air, equal raw scores of 1 give the driver's place 1.5 and a seat 0.5.
struct Factors {
    float stay;
    float driver;
    float seat;
};

// By place, as the landing craft's.
constexpr Factors c_factors[] = {
    {1.0f, 1.0f, 0.5f}, {1.0f, 0.5f, 0.5f}, {0.5f, 1.0f, 0.65f}, {0.5f, 1.0f, 0.7f}, {0.5f, 1.5f, 0.5f}};

} // namespace

BBChangeTeleport::BBChangeTeleport(const BehaviourArguments& arguments) : SeatChangeOf(arguments) {}

void BBChangeTeleport::calculateUrgency(Bot* bot, bool fullEvaluation, float /*factor*/)
{
    int i = -1;
    Ride r;
    if (!begin(bot, fullEvaluation, i, r))
        return;
    BotMain* owner = r.bot;
    const Factors f = c_factors[r.place];
    // Its own place is not weighed by the orders; the driver's place is the
    // first best, whatever it scores.
    if (r.cur == r.primary) {
        r.best = r.stay = r.score(r.cur, false) * f.stay * r.radio;
    } else {
        r.best = r.score(r.primary, true) * f.driver * r.radio * r.orderFactor;
        r.bestHandle = r.primaryHandle;
    }
    forEachSeat(r.primary, r.side, [&](Information* seat, unsigned h) {
        if (seat == r.cur) {
            // stay is recorded before the offer because the urgency below is taken from the ratio
            // of best to stay, even when another seat wins.
            r.stay = r.score(seat, false) * f.stay * r.radio;
            r.offer(r.stay, h);
        } else {
            r.offer(r.score(seat, true) * f.seat * r.radio * r.orderFactor, h);
        }
    });

    if (r.bestHandle == r.curHandle) {
        // The request is tested first, so it gets 6 even where the reduced-detail case would give
        // 2.
        if (requested(owner)) {
            handOver(bot, i, r.curHandle);
            setUrgency(i, 6.0f);
        } else if (r.fireWeight < c_lowFireWeight && owner->getLodLevel() != BLLFull) {
            handOver(bot, i, r.curHandle);
            setUrgency(i, 2.0f);
        } else {
            clear(bot, i, true);
        }
        return;
    }
    chooseSeat(bot, i, r.bestHandle);
    setUrgency(i, DecleiningSlopeCurve::calculate(ratio(r.best, r.stay)) * 4.0f);
}

} // namespace kelv::vh::ai
