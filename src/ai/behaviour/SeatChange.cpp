/*
 * Supplies the shared steps of a seat-change evaluation. begin finds the bot's slot and has ride
 * fill the Ride with the vehicle, the weights and the enemy arrays that Ride::score later reads.
 * The outcome is written to the slot through clear, chooseSeat or handOver, and the last two also
 * pass their target to the plan through the virtual init.
 */
#include "ai/behaviour/SeatChange.h"

#include "ai/behaviour/VehicleUrgencyCalculator.h"
#include "ai/bot/BotMain.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IBotRadio.h"
#include "ai/knowledge/InformationPool.h"

namespace kelv::vh::ai {

SeatChange::SeatChange(const BehaviourArguments& arguments) : BehaviourBase(arguments, true)
{
    m_vehicleTypes.clear();
}

bool SeatChange::begin(Bot* bot, bool fullEvaluation, int& i, Ride& out)
{
    BotMain* owner = nullptr;
    i = slotOf(bot, owner);
    // Without a slot there is nothing to clear, because the choice and the urgency are kept by
    // slot index.
    if (i < 0)
        return false;
    if (fullEvaluation && m_planGenerator && ride(bot, owner, out))
        return true;
    clear(bot, i, fullEvaluation);
    return false;
}

float SeatChange::Ride::score(Information* position, bool checkOccupied) const
{
    return calculateVehicleUrgency(bot, position, enemyStrengths, enemyTypes, checkOccupied, cur, fireWeight,
                                   moveWeight, side);
}

bool SeatChange::ride(Bot* bot, BotMain* owner, Ride& out) const
{
    IAIEnvironment* world = IAIEnvironment::instance;
    out.bot = owner;
    out.side = owner->getSide();
    out.curHandle = owner->getCurrentEquipment();
    out.cur = resolveInformation(out.curHandle);
    out.primary = primaryPositionOf(out.cur, out.side);
    if (out.cur == nullptr || out.primary == nullptr || world == nullptr)
        return false;
    AIObject* vehicle = objectOf(out.primary);
    // A handle is needed beside the record: the current one is reused in the driver's place,
    // otherwise the vehicle is asked for its record on this side.
    out.primaryHandle = out.primary == out.cur ? out.curHandle
                        : vehicle            ? vehicle->getInformation(out.side)
                                             : c_noHandle;
    out.bestHandle = out.curHandle;
    changeWeights(owner, out.fireWeight, out.moveWeight);
    out.enemyStrengths = world->getEnemyStrengths(bot);
    out.enemyTypes = world->getEnemyTypes(bot);
    out.orderFactor = changeOrderFactor(owner, m_behaviourId);
    const int id = static_cast<int>(owner->getBotId());
    // The stronger the radio call to leave, the smaller the factor: a strength of 0.3 gives 0.7.
    out.radio =
        1.0f - radioStrength(out.cur->isOfType(ITNaval) ? menu::RMLocalAbandonShip : menu::RMLocalBailOut, id);
    // The driver test must come first, or a bot in the driver's place would find that place
    // occupied by itself and be classed as SeatTaken.
    if (out.cur == out.primary)
        out.place = Driver;
    else if (positionOccupied(out.primary))
        out.place = SeatTaken;
    else if (out.cur->isOfType(ITNaval))
        out.place = SeatNaval;
    else if (out.cur->isOfType(ITAir) && !out.cur->isOfType(ITGround))
        out.place = SeatAir;
    else
        out.place = SeatGround; // also for a place of none of the three kinds
    return true;
}

void SeatChange::clear(Bot* bot, int i, bool forget)
{
    // initiated is asked before unInit, so the mark reflects the state the evaluation started
    // with.
    setChanged(i, initiated(bot));
    unInit(bot);
    if (forget)
        choice(i) = -1;
    setUrgency(i, 0.0f);
}

void SeatChange::chooseSeat(Bot* bot, int i, unsigned seat)
{
    // Compared before the choice is overwritten; afterwards the two would be equal and no change
    // would be marked.
    setChanged(i, choice(i) != static_cast<int>(seat));
    choice(i) = static_cast<int>(seat);
    init(seat, true, bot);
}

void SeatChange::handOver(Bot* bot, int i, unsigned handle)
{
    // -1 stands for no chosen seat, so a hand-over counts as a change only when a seat had been
    // chosen before it.
    setChanged(i, choice(i) != -1);
    choice(i) = -1;
    init(handle, false, bot);
}

// With best 6 and stay 4 this gives 0.75; with stay 0 it gives 3 and avoids the division.
float SeatChange::ratio(float best, float stay) { return stay > 0.0f ? 0.5f * best / stay : 0.5f * best; }

bool SeatChange::requested(BotMain* owner)
{
    return owner->getPlayerRequestedPlayerControlObject() == owner->getCurrentEquipment();
}

} // namespace kelv::vh::ai
