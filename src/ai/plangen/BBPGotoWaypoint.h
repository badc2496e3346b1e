#pragma once
// What the waypoint plans share: the frame's start (the bot, its list and
// vehicle), and for the soldier and the ground vehicle the goal-change test
// on the goal their plan was built for.
#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/plangen/PlanFrame.h"

namespace kelv::vh::ai {

class AITemplateControlInfo;
class BotMain;
class WaypointList;

class BBPGotoWaypointBase : public BBPGotoWaypoint {
public:
    void init(Bot* bot) override;

protected:
    explicit BBPGotoWaypointBase(int id) { m_id = id; }

    struct Vehicle {
        WaypointList* list = nullptr;
        planframe::Equipment own;
        const AITemplateControlInfo* controls = nullptr;
    };
    // The bot core's bot with its list and vehicle read; null when no tree is
    // built, with the answer to give.
    BotMain* begin(Bot* bot, Vehicle& v, BotScript*& answer);
    // After a goal change a goal more than four times the top speed away
    // (across) keeps the plan when keepFar, a nearer one otherwise. False,
    // with the answer, when no tree is built; else the goal to build for,
    // and whether it is a rebuild.
    bool goalFor(BotMain& owner, const Vehicle& v, bool keepFar, bool& rebuild, sarn::Pos3& goal,
                 BotScript*& answer);
};

namespace planframe {
// Move-to and patrol lists, the ones walked and driven on the ground.
bool groundList(unsigned kind);
} // namespace planframe

} // namespace kelv::vh::ai
