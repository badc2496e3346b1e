#include "ai/plangen/BBPAvoidCollision2d.h"

#include <cmath>
#include <limits>

#include "ai/bot/BotMain.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/PlaneTools.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPMoveTo.h"
#include "ai/plangen/PlanBuilder.h"

namespace kelv::vh::ai {

using namespace planframe;

namespace {

constexpr float c_swerve = 0.5235988f;
// cos 105 degrees: an obstacle coming more head-on than this is passed on one side.
constexpr float c_headOn = -0.2588f;

float signOf(float x) { return x > 0.0f ? 1.0f : (x < 0.0f ? -1.0f : 0.0f); }

// Where the ray from p along e leaves the box; false when p lies outside or
// no border is met (a zero ray).
bool boxExit(const sarn::Pos2& min, const sarn::Pos2& max, const sarn::Vec2& e, const sarn::Pos2& p,
             sarn::Pos2& out)
{
    if (!sarn::insideCornerBox(p, min, max))
        return false;
    const float none = std::numeric_limits<float>::quiet_NaN();
    out = sarn::Pos2(none, none);
    sarn::getIntersection(min, max, e, p, out);
    return std::isfinite(out.x) && std::isfinite(out.y);
}

// The swerve for the heading d (of unit length), the obstacle's heading o,
// the velocity v and the offset r to the obstacle; radians, positive from x
// towards z.
float swerveAngle(const sarn::Vec2& d, const sarn::Vec2& o, const sarn::Vec2& v, const sarn::Vec2& r)
{
    const float c = sarn::dot(d, o);
    if (c <= c_headOn)
        return -c_swerve;
    const float s = signOf(d.y * o.x - d.x * o.y);
    if (c < 1.0f)
        return -s * c_swerve;
    return -s * signOf(sarn::dot(v, r)) * c_swerve;
}

} // namespace

BBPAvoidCollision2d::BBPAvoidCollision2d(int id) : m_contact(perBot(sarn::Vec2(0.0f, 0.0f))) { m_id = id; }

void BBPAvoidCollision2d::storeContact(std::size_t slot, const sarn::Vec3& contact)
{
    m_contact[slot] = sarn::Vec2(contact.x, contact.z);
}

BotScript* BBPAvoidCollision2d::createPlan(Bot* bot)
{
    BotMain* owner = prologue(bot);
    Sight at;
    if (owner == nullptr || !look(bot, at))
        return nullptr;
    sarn::Vec2 v = at.v;
    // At rest it swerves from where it faces.
    if (v.x == 0.0f && v.y == 0.0f) {
        const sarn::Vec3 forward = at.transformation.getRow(2);
        v = sarn::Vec2(forward.x, forward.z);
    }
    sarn::Vec2 d = v;
    d.normalize();
    const float a = swerveAngle(d, at.o, v, at.Q - at.P);
    const sarn::Vec2 e(v.x * std::cos(a) - v.y * std::sin(a), v.x * std::sin(a) + v.y * std::cos(a));

    IAIPathfinding* paths = IAIPathfinding::instance;
    sarn::Pos2 boxMin, boxMax, centre, exit;
    if (paths == nullptr || !paths->getBox(at.vehicleNumber, at.P, boxMin, boxMax, centre) ||
        !boxExit(boxMin, boxMax, e, at.P, exit))
        return nullptr;

    Builder b{m_id};
    auto* stop = b.conditions<BAPConOr>({b.make<BAPConTime>(1.5f * at.timeToContact, false, false),
                                         b.make<BAPConPosition>(exit, 1.0f)});
    auto* move = stop ? b.make<BAPAMoveToDirect>(bot, sarn::Pos3(exit.x, 0.0f, exit.y), at.maxSpeed, at.maxSpeed,
                                                 stop, at.driveControls, m_id, true)
                      : nullptr;
    if (move == nullptr || b.failed) {
        if (move)
            delete move;
        else
            delete stop;
        return nullptr;
    }
    return handOver(move, this);
}

} // namespace kelv::vh::ai
