#include "ai/behaviour/BBChangeTeleport.h"

#include "ai/behaviour/VehicleUrgencyCalculator.h"
#include "ai/bot/BotMain.h"
#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/core/ResponseCurves.h"

namespace kelv::vh::ai {

namespace {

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
    float best = 0.0f;
    float stay = 0.0f;
    unsigned bestHandle = r.curHandle;
    // Its own place is not weighed by the orders.
    if (r.cur == r.primary) {
        best = stay = r.score(r.cur, false) * f.stay * r.radio;
    } else {
        best = r.score(r.primary, true) * f.driver * r.radio * r.orderFactor;
        bestHandle = r.primaryHandle;
    }
    forEachSeat(r.primary, r.side, [&](Information* seat, unsigned h) {
        float u = 0.0f;
        if (seat == r.cur) {
            u = r.score(seat, false) * f.stay * r.radio;
            stay = u;
        } else {
            u = r.score(seat, true) * f.seat * r.radio * r.orderFactor;
        }
        if (u > best) {
            best = u;
            bestHandle = h;
        }
    });

    if (bestHandle == r.curHandle) {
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
    chooseSeat(bot, i, bestHandle);
    setUrgency(i, DecleiningSlopeCurve::calculate(ratio(best, stay)) * 4.0f);
}

} // namespace kelv::vh::ai
