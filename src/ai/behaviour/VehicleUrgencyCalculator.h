#pragma once
// How much a bot wants to be in a position: a driver's place, a seat, a
// fixed weapon, or its own soldier on foot. What the position and the crew
// that would stay could fight, against what the enemies can do to it, plus
// how far it lets the bot move and its temperature, scaled by its health
// and damped for a while after a team mate asked for the vehicle or a
// player got out. An aircraft whose engine has overheated scores nothing.
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/InformationPool.h"

namespace kelv::vh::ai {

class BotMain;

// checkOccupied: the position is not the bot's own, so it must be free and
// the bot's present position no longer counts as crew.
float calculateVehicleUrgency(BotMain* bot, Information* position, const float* enemyStrengths,
                              const float* enemyTypes, bool checkOccupied, Information* current, float fireWeight,
                              float moveWeight, int side);

// 1 up to heat 0.95, falling by 20 per unit of heat above it.
float engineHeatInfluence(Information* position);

// Positions as the change behaviours walk them.
inline AIObject* objectOf(Information* i) { return i ? dynamic_cast<AIObject*>(i->getAIObject()) : nullptr; }
// Someone is in it.
bool positionOccupied(Information* position);
// The side's record of the position's vehicle: the position itself for a
// driver's place, null when the side has none.
Information* primaryPositionOf(Information* position, int side);

// How a change weighs fighting against moving, from the bot's inclinations;
// half and half when it has neither.
void changeWeights(BotMain* bot, float& fire, float& move);
// The order weight of the bot's memory while it takes orders for the
// behaviour and none names an object; 1 otherwise.
float changeOrderFactor(BotMain* bot, unsigned char behaviourId);
// The side's record of the bot's own soldier; null without one.
Information* soldierInformation(BotMain* bot);

// The vehicle's seats through the side's records, f(record, handle); the
// walk ends at the first seat the side has no record of.
template <class F>
void forEachSeat(Information* primary, int side, F f)
{
    AIObject* o = objectOf(primary);
    if (o == nullptr)
        return;
    int it = o->getFirstSecondaryObjectIterator();
    for (AIObject* s = o->getSecondaryObject(it); s != nullptr; s = o->getSecondaryObject(it)) {
        const unsigned h = s->getInformation(side);
        Information* seat = resolveInformation(h);
        if (seat == nullptr)
            return;
        f(seat, h);
    }
}

} // namespace kelv::vh::ai
