/*
 * Turns a vehicle by rewriting its transformation instead of its inputs. Each step measures the
 * signed angle between the vehicle's forward axis and the wanted direction in the ground plane,
 * then rebuilds the three axes around a heading at most one small turn further on. Reaching the
 * direction does not finish the statement; the break condition or a failure does.
 */
#include "ai/interpreter/EntryTurnToMedium.h"

#include <algorithm>
#include <cmath>

#include "ai/core/Bot.h"
#include "ai/core/Checkpoints.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/PlaneTools.h"
#include "ai/interpreter/EntryParts.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/plan/BAPControls.h"

namespace kelv::vh::ai {

namespace {

constexpr float c_pi = 3.1415927f;
constexpr float c_halfPi = 1.5707964f;
// This is pi / 800, so a quarter turn takes 400 steps.
constexpr float c_turnPerStep = 0.003926991f;

float signOf(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

// Drops the height: the result's y holds the world's z, which is why the heading is later built as
// (d.x, 0, d.y).
sarn::Vec2 flat(const sarn::Vec3& v)
{
    sarn::Vec2 f(v.x, v.z);
    f.normalize();
    return f;
}

} // namespace

bool EntryTurnToMedium::execute(BotScript* statement, Bot* bot, bool& ok, bool& done)
{
    checkpointPassed("AIPlanInterpreter/EntryTurnToMedium", 75);
    auto* turn = dynamic_cast<BAPATurn*>(statement);
    if (turn && turn->m_breakCondition && turn->m_breakCondition->evaluate(bot)) {
        ok = done = true;
        return true;
    }
    // Without its record, the plug-ins a vehicle turns by or a direction, the turn fails.
    Information* own = turn ? equipmentOf(bot) : nullptr;
    AIObject* object = own ? own->aiObject() : nullptr;
    // This comes before the plug-in checks, so a step that fails on them has still put the physics
    // to sleep.
    if (object)
        sleepPhysics(own);
    auto* motion = object ? plugInOf<IPIMobile>(own, IPKMobile) : nullptr;
    bool known = false;
    sarn::Vec2 d;
    if (motion && own->getPlugIn(IPKControlInfo) && own->getPlugIn(IPKPhysical))
        d = flat(turn->getDirection(known));
    ok = known;
    done = !known;
    if (!known)
        return true;
    const sarn::Mat4 m = own->getTransformation();
    const sarn::Vec2 f = flat(m.getRow(2));
    const sarn::Vec2 r = flat(m.getRow(0));
    // Zero is straight ahead and right is negative: a direction fully to the right has a dot of 1,
    // so acos gives 0 and a is -pi/2. The inner clamp keeps rounding from taking acos out of its
    // domain.
    float a = std::clamp(std::acos(std::clamp(sarn::dot(r, d), -1.0f, 1.0f)) - c_halfPi, -c_halfPi, c_halfPi);
    // Behind, the error grows on from a quarter turn at the side to a half straight behind.
    if (sarn::dot(f, d) < 0.0f)
        a = a == 0.0f ? c_pi : signOf(a) * c_pi - a;
    if (std::fabs(a) > turn->m_tolerance) {
        sarn::Vec3 heading(d.x, 0.0f, d.y);
        // With less than one step left, the heading stays the wanted direction itself, so the turn
        // does not overshoot.
        if (std::fabs(a) > c_turnPerStep)
            sarn::rotateXZ(object->getTransformation().getRow(2), heading, signOf(a) * c_turnPerStep);
        const sarn::Pos3 at = own->getPosition();
        float height = 0.0f, radius = 0.0f;
        // Straight up is the default, so without an environment the vehicle is set level.
        sarn::Vec3 n(0.0f, 1.0f, 0.0f);
        if (IAIEnvironment* world = IAIEnvironment::instance)
            world->getPathfindingHeightAndNormal(bot, at.x, at.z, height, n, radius);
        sarn::Vec3 right = sarn::cross(n, heading);
        sarn::Vec3 forward;
        if (right.normalize() == 0) {
            forward = sarn::cross(right, n);
            if (forward.normalize() == 0) {
                // Starting from the present matrix changes only the three axes and keeps the rest.
                sarn::Mat4 next = object->getTransformation();
                next.setRow(0, right);
                next.setRow(1, n);
                next.setRow(2, forward);
                object->setTransformation(next, bot->getSide());
            }
        }
    }
    // The matrix was read before the turn, so this is the facing at the start of the step.
    turn->m_entryVector = m.getRow(2);
    turn->m_entryValue1 = motion->getSpeedMagnitude();
    return true;
}

} // namespace kelv::vh::ai
