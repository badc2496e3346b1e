/*
 * Points a bot's view along a stored direction and lets it sense there. Both createPlan methods go
 * through begin, which either returns the owner for a new tree or returns null and leaves the
 * result in answer, such as a running plan that still fits. lookOut then makes the look-and-sense
 * group they share; the vehicle can swap it for a turn of its body, and the soldier adds a pose to
 * it. The direction is stored in the wrapper so that the next request can be compared with it.
 */
#include "ai/plangen/BBPScout.h"

#include <cmath>

#include "ai/bot/BotMain.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/Information.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPPrecision.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/PlanBuilder.h"
#include "ai/plangen/PlanVehicle.h"
#include "base/Random.h"

namespace kelv::vh::ai {

using namespace planframe;

namespace {

constexpr float c_senseWithin = 0.1745329201221466f; // 10 degrees
constexpr float c_turnTolerance = 0.0872664600610733f; // 5 degrees
// Cosine of the largest angle at which a plan is kept: 10 degrees apart gives 0.985 and keeps it,
// 20 degrees gives 0.940 and builds a new one.
constexpr float c_sameWay = 0.95f;

// Looks along the direction and senses once the view is within 10 degrees of it.
BAPStatement* lookOut(Builder& b, const sarn::Vec3& d, std::uint64_t look, BAPStatement* extra)
{
    // An end condition that is constantly false, so the look does not finish by itself. The view
    // owns it once made; before that it has to be deleted here.
    auto* never = b.make<BAPConFalse>();
    auto* view = never ? b.make<BAPALookInDir>(d, 0.0f, never, look, b.id) : nullptr;
    if (view == nullptr)
        delete never;
    // Measures the view node itself, so the view has to exist before the sensing can be built.
    BAPCondition* near = view ? b.make<BAPCConLookDeviation>(view, c_senseWithin, true) : nullptr;
    BAPCondition* neverSense = b.make<BAPConFalse>();
    BAPStatement* sense = near && neverSense ? b.make<BAPASense>(near, neverSense, b.id) : nullptr;
    if (sense == nullptr) {
        delete near;
        delete neverSense;
    }
    return b.group<BAPCombinerParallel>({b.make<BAPICScout>(), view, sense, extra});
}

} // namespace

BBPScoutVehicle::BBPScoutVehicle(int id) : m_direction(perBot(sarn::Vec3())) { m_id = id; }

void BBPScoutVehicle::init(const sarn::Vec3& direction, Bot* bot)
{
    const int i = slot(bot);
    if (i >= 0) {
        sarn::Vec3& d = m_direction[static_cast<std::size_t>(i)];
        d = direction;
        // Unit length is what makes the dot product in begin a cosine: (3, 0, 4) is kept as (0.6,
        // 0, 0.8).
        d.normalize();
    }
    markInitiated(bot);
}

sarn::Vec3 BBPScoutVehicle::getDirection(Bot* bot)
{
    const int i = slot(bot);
    return i < 0 ? sarn::Vec3() : m_direction[static_cast<std::size_t>(i)];
}

BotMain* BBPScoutVehicle::begin(Bot* bot, bool release, sarn::Vec3& d, Equipment& own,
                                const AITemplateControlInfo*& controls, BotScript*& answer)
{
    BotMain* owner = initiatedOwner(*this, bot, answer);
    if (owner == nullptr)
        return nullptr;
    if (release)
        owner->resetAllControls(true, false, true);
    d = getDirection(bot);
    auto* wrapper = holdsOwnPlan(*owner, m_id) ? dynamic_cast<BAPIWScout*>(rootOf(*owner)) : nullptr;
    // The comparison is with the direction the tree was built for, not the last one asked for, so
    // small changes add up: ten steps of 2 degrees the same way end in a new tree. A zero
    // direction gives 0 and is not kept.
    if (wrapper && wrapper->getInfoType() == BAPInfoWrapper::ITScout && sarn::dot(d, wrapper->m_direction) > c_sameWay) {
        answer = owner->getPlan();
        return nullptr;
    }
    clearPlanState(*owner);
    discardPlan(*owner);
    // The controls are read from own.record, so the equipment has to be read first.
    if (!readEquipment(bot, own) || (controls = controlTemplateOf(own.record)) == nullptr)
        return nullptr;
    return owner;
}

BotScript* BBPScoutVehicle::createPlan(Bot* bot)
{
    sarn::Vec3 d;
    Equipment own;
    const AITemplateControlInfo* controls = nullptr;
    BotScript* answer = nullptr;
    BotMain* owner = begin(bot, true, d, own, controls, answer);
    if (owner == nullptr)
        return answer;
    const AITemplateMobile* mobile = mobileTemplateOf(own.record);
    const bool turnable = mobile && mobile->m_isTurnable && own.record->getPlugIn(IPKMobile) != nullptr;

    Builder b{m_id};
    BAPStatement* look = lookOut(b, d, lookControlsOf(*controls), nullptr);
    if (turnable && look) {
        // While the gun cannot reach the direction the vehicle turns instead.
        BAPContext* context = owner->getScriptContext();
        auto* reachable = context ? context->newVariable<bool>(true) : nullptr;
        auto* towards = context ? context->newVariable<sarn::Vec3>(d) : nullptr;
        BAPCondition* aims = reachable && towards ? b.make<BAPConObjectValidYawAiming>(~0u, reachable, towards)
                                                  : nullptr;
        auto* never = b.make<BAPConFalse>();
        BAPStatement* turn =
            never ? b.make<BAPATurnTowardsDirection>(d, c_turnTolerance, never, own.driveControls, m_id) : nullptr;
        if (turn == nullptr)
            delete never;
        // The whole look-and-sense group is one branch, so the vehicle does not sense while it is
        // turning.
        look = b.iff(aims, look, turn, true);
    }
    BAPStatement* body = b.group<BAPCombinerParallel>({b.make<BAPAResetControls>(true, false, false, m_id), look});
    return wrapped<BAPIWScout>(b, d, body, this);
}

BotScript* BBPScoutInfantery::createPlan(Bot* bot)
{
    sarn::Vec3 d;
    Equipment own;
    const AITemplateControlInfo* controls = nullptr;
    BotScript* answer = nullptr;
    // No release here: the soldier's tree does it as its first step, so asking again while the
    // plan is kept does not disturb his controls.
    if (begin(bot, false, d, own, controls, answer) == nullptr)
        return answer;

    // Lying under fire from 1 to 10 attackers, the count drawn for each tree.
    const int threshold = static_cast<int>(1.0f + 9.0f * sarn::Rand.getUniform());
    Builder b{m_id};
    auto* run = b.make<BAPConTrue>();
    auto* end = b.make<BAPConTrue>();
    BAPStatement* pose = run && end ? b.make<BAPASoldierPose>(SPStanding, SPLying, threshold, SPCrouching, 0.0f, run,
                                                              end, m_id)
                                    : nullptr;
    // The pose owns both conditions once made; otherwise they are deleted here, whichever of them
    // exist.
    if (pose == nullptr) {
        delete run;
        delete end;
    }
    BAPStatement* look = lookOut(b, d, lookControlsOf(*controls), pose);
    BAPStatement* body = b.group<BAPCombinerSerial>({b.make<BAPAResetControls>(true, false, true, m_id), look});
    return wrapped<BAPIWScout>(b, d, body, this);
}

} // namespace kelv::vh::ai
