/*
 * Moves a bot's vehicle or soldier along its path by writing a new transformation each step.
 * place() serves both kinds through its soldier flag and reports through ok and done. It checks
 * the statement, the break condition and the AI object in that order, puts physics to sleep, takes
 * a target from BotMain, then works out position, height and frame and sets them in one call.
 */
#include "ai/interpreter/EntryMoveToLight.h"

#include "ai/bot/BotMain.h"
#include "ai/core/Checkpoints.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAITimer.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/interpreter/InfanteryControl.h"
#include "ai/knowledge/Information.h"
#include "ai/plan/BAPMoveTo.h"

namespace kelv::vh::ai {

namespace {

// A pose outside these three gives zero speed, so the soldier stays where it is for that step.
float poseSpeed(int pose, float maxSpeed)
{
    switch (pose) {
    case SPStanding: return maxSpeed;
    case SPCrouching: return maxSpeed * 0.5f;
    case SPLying: return maxSpeed * 0.25f;
    default: return 0.0f;
    }
}

} // namespace

bool EntryMoveToLight::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryMoveToLight", 74);
    return place(statement, bot, ok, done, false);
}

bool EntryMoveToLight::place(BotScript* statement, Bot* bot, bool& ok, bool& done, bool soldier)
{
    // The aircraft's moves share the type; a script may still install this
    // entry where they run.
    auto* move = dynamic_cast<BAPAMoveTo*>(statement);
    if (move == nullptr) {
        ok = false;
        done = true;
        return true;
    }
    if (move->m_breakCondition && move->m_breakCondition->evaluate(bot)) {
        ok = done = true;
        return true;
    }
    done = false;
    Information* own = equipmentOf(bot);
    AIObject* object = own ? own->aiObject() : nullptr;
    if (object == nullptr) {
        ok = false;
        done = true;
        return true;
    }
    sleepPhysics(own);
    auto* main = dynamic_cast<BotMain*>(bot);
    const sarn::Pos3 pos = own->getPosition();
    // Without a timer the step lasts zero seconds: nothing advances and the passing distance
    // shrinks to the bare metre. With 0.1 s at 20 m/s it is 1 + 2 = 3 metres.
    const float step = IAITimer::instance ? IAITimer::instance->getTimeIncrease() : 0.0f;
    sarn::Pos2 towards;
    // A position counts as passed within a metre and one step at top speed.
    if (main == nullptr ||
        !main->getLightPathTarget(sarn::Pos2(pos.x, pos.z), 1.0f + step * maxSpeedOf(own), towards)) {
        ok = true; // waits in place for a path
        return true;
    }
    sarn::Vec2 d(towards.x - pos.x, towards.y - pos.z);
    d.normalize();

    ok = true;
    sarn::Pos3 next = pos;
    if (soldier) {
        IAIEnvironment* world = IAIEnvironment::instance;
        const float fire = static_cast<float>(world ? world->getIncommingFire(bot).size() : 0u);
        const float control = world ? world->getControl(bot) : 0.0f;
        const float time = IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f;
        const SoldierPose wanted = move->computeCurrentPose(fire, control, time, pos);
        // The wanted pose goes out through the player input, while the speed below follows the
        // pose the object has now. A false result is passed on in ok, yet the soldier is still
        // moved.
        ok = infanteryPose(inputOf(bot), static_cast<SoldierPose>(object->getSoldierPose()), wanted);
        const float speed = poseSpeed(object->getSoldierPose(), maxSpeedOf(own));
        next.x = pos.x + step * d.x * speed;
        next.z = pos.z + step * d.y * speed;
    } else {
        // At a top speed of 20 and a step of 0.5 s the vehicle advances 20 * 0.5 * 0.65 = 6.5
        // metres.
        const float speed = maxSpeedOf(own);
        next.x = pos.x + speed * (step * d.x) * 0.65f;
        next.z = pos.z + speed * (step * d.y) * 0.65f;
    }

    // Keep the height above the surface the vehicle moves on.
    float h0 = 0.0f, h1 = 0.0f, radius = 0.0f;
    sarn::Vec3 n0, n(0.0f, 1.0f, 0.0f);
    IAIEnvironment* world = IAIEnvironment::instance;
    // Both heights are needed to carry the offset over: at height 12 above ground 10, with ground
    // 11 ahead, the new height is 12 - 10 + 11 = 13. If either query fails, the old height stays.
    if (world && world->getPathfindingHeightAndNormal(bot, pos.x, pos.z, h0, n0, radius) &&
        world->getPathfindingHeightAndNormal(bot, next.x, next.z, h1, n, radius))
        next.y = pos.y - h0 + h1;
    if (soldier)
        n = sarn::Vec3(0.0f, 1.0f, 0.0f);

    sarn::Mat4 m = own->getTransformation();
    // Standing on the path point gives no heading: the rows stay as they were.
    if (d.x != 0.0f || d.y != 0.0f) {
        const sarn::Vec3 f(d.x, 0.0f, d.y);
        const sarn::Vec3 right = sarn::cross(f, n);
        m.setRow(0, right);
        m.setRow(1, n);
        m.setRow(2, sarn::cross(n, right));
    }
    m.setRow(3, next);
    object->setTransformation(m, bot->getSide());
    move->setStatus(0);
    return true;
}

} // namespace kelv::vh::ai
