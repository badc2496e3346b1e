#pragma once
// The steps every generator's createPlan is made of, on the bot core's bot:
// the not-initiated exit, the reuse test on the owner id the root keeps,
// the clearing before a new tree and the hand-over of the root; and what the
// builders read of the bot's vehicle.
#include <cstdint>
#include <utility>

#include "ai/knowledge/AIObject.h"
#include "ai/plan/BotScript.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class Bot;
class BotMain;
class Information;
class PlanGenerator;

namespace planframe {

// The bot core's bot behind the interface; null for any other bot, which
// no generator serves.
BotMain* botOf(Bot* bot);

// The bot's root statement, null without a plan or for a plan of another make.
BAPStatement* rootOf(BotMain& bot);
// Its plan is valid and its root keeps this owner id.
bool holdsOwnPlan(BotMain& bot, int id);

// Debugger and plan variables go.
void clearPlanState(BotMain& bot);
// The current plan is deleted and the bot holds none.
void discardPlan(BotMain& bot);
// The not-initiated exit: clears, drops the plan when asked, answers null.
BotScript* notInitiated(BotMain& bot, bool dropPlan);

// The root keeps the generator as its parent on the way out.
BotScript* handOver(BAPStatement* root, PlanGenerator* generator);

// A pooled object, or null with "AI::Allocation failed"; a caller frees
// what it built before and answers no plan.
template <class T, class... A>
T* make(A&&... arguments)
{
    T* made = new T(std::forward<A>(arguments)...);
    if (made == nullptr)
        allocationFailed();
    return made;
}

// Bit n of a controls mask for input channel n; a channel outside
// 0 ... 54 names none.
std::uint64_t channelBit(int channel);

// The AI object's own plug-in of a kind; null without one.
template <class P>
P* aiPlugIn(IAIObject* object, int kind)
{
    auto* ai = dynamic_cast<AIObject*>(object);
    return ai ? dynamic_cast<P*>(ai->getAIPlugIn(kind)) : nullptr;
}

// What the builders read of the vehicle the bot uses.
struct Equipment {
    Information* record = nullptr;
    sarn::Pos3 position;
    float maxSpeed = 0.0f;
    float speedMagnitude = 0.0f;
    // The drive channels of its control template (with roll and pitch for
    // an aircraft's) as a 64-bit mask.
    std::uint64_t driveControls = 0;
};
// False when the record, its AI object or its mobile or control template
// cannot be reached.
bool readEquipment(Bot* bot, Equipment& out);

} // namespace planframe

} // namespace kelv::vh::ai
