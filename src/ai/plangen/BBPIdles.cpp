/*
 * Gives bots without a task a plan that keeps them idle. Ground vehicles and soldiers release
 * their controls in an endless loop, while aircraft release all but the flight controls and, if
 * moving or airborne, fly at their current position. Each generator must be initiated for a bot
 * before it builds, and each hands back its own plan while that still fits. The flying variant
 * also keeps an altitude per bot, set at initiation and read when the plan is built.
 */
#include "ai/plangen/BBPIdles.h"

#include "ai/bot/BotMain.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plangen/PlanFrame.h"

namespace kelv::vh::ai {

namespace {

using namespace planframe;

// Every control released, again and again: the plan never ends by itself.
BAPStatement* releaseForever(int id)
{
    auto* reset = make<BAPAResetControls>(true, true, true, id);
    if (reset == nullptr)
        return nullptr;
    auto* always = make<BAPConTrue>();
    if (always == nullptr) {
        delete reset;
        return nullptr;
    }
    // The loop takes over both the condition and the reset; if it cannot be made, both are deleted
    // here.
    auto* loop = make<BAPFlowCWhile>(always, reset, id);
    if (loop == nullptr) {
        delete always;
        delete reset;
    }
    return loop;
}

} // namespace

BBPIdle2d::BBPIdle2d(int id) { m_id = id; }

void BBPIdle2d::init(Bot* bot) { markInitiated(bot); }

// The altitude is ignored, since it means nothing on the ground.
void BBPIdle2d::init(float, Bot* bot) { markInitiated(bot); }

BotScript* BBPIdle2d::createPlan(Bot* bot)
{
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    if (!isInitiated(bot))
        return notInitiated(*owner, true);
    if (holdsOwnPlan(*owner, m_id))
        return owner->getPlan();
    clearPlanState(*owner);
    // A valid plan of another generator is the bot core's to replace.
    if (!owner->hasPlan())
        discardPlan(*owner);
    return handOver(releaseForever(m_id), this);
}

// Every bot starts with the default altitude, so the init without an altitude leaves a usable
// value in place.
BBPIdle3d::BBPIdle3d(int id)
{
    m_id = id;
    m_altitude = perBot(c_defaultAltitude);
}

void BBPIdle3d::init(Bot* bot) { markInitiated(bot); }

void BBPIdle3d::init(float altitude, Bot* bot)
{
    // A bot without a slot gets neither an altitude nor the initiated mark.
    const int i = slot(bot);
    if (i < 0)
        return;
    m_altitude[static_cast<std::size_t>(i)] = altitude;
    markInitiated(bot);
}

BotScript* BBPIdle3d::createPlan(Bot* bot)
{
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    if (!isInitiated(bot))
        return notInitiated(*owner, true);
    Equipment own;
    if (!readEquipment(bot, own))
        return nullptr;
    if (holdsOwnPlan(*owner, m_id)) {
        // Holding a plan with this id is not enough: its root must also be an idle wrapper, or the
        // plan is built anew.
        auto* wrapper = dynamic_cast<BAPInfoWrapper*>(rootOf(*owner));
        if (wrapper && wrapper->getInfoType() == BAPInfoWrapper::ITIdle)
            return owner->getPlan();
    }
    clearPlanState(*owner);
    discardPlan(*owner);

    // The flight controls stay as they are.
    auto* reset = make<BAPAResetControls>(false, true, true, m_id);
    if (reset == nullptr)
        return nullptr;
    auto* body = make<BAPCombinerSerial>(m_id);
    if (body == nullptr) {
        delete reset;
        return nullptr;
    }
    body->addStatement(reset);
    // Parked on the ground it stays parked.
    if (own.speedMagnitude > 0.1f || owner->isAirBorn()) {
        const float altitude = m_altitude[static_cast<std::size_t>(slot(bot))];
        auto* never = make<BAPConFalse>();
        // The position read at build time serves as both points, and the stop condition stays
        // false, so the aircraft keeps to that place until the plan is replaced.
        auto* fly = never ? make<BAPAMoveTo3d>(bot, own.position, own.position, own.maxSpeed, own.maxSpeed, never,
                                               own.driveControls, altitude, m_id)
                          : nullptr;
        // never is either null or still unowned here, so deleting it is right in both cases; body
        // already holds the reset.
        if (fly == nullptr) {
            delete never;
            delete body;
            return nullptr;
        }
        body->addStatement(fly);
    }
    auto* root = make<BAPIWIdle>(own.position, body, m_id);
    // Up to this point body belongs to this method; once made, the root carries it into the
    // handover.
    if (root == nullptr) {
        delete body;
        return nullptr;
    }
    return handOver(root, this);
}

BBPIdleInfantery::BBPIdleInfantery(int id) { m_id = id; }

void BBPIdleInfantery::init(Bot* bot) { markInitiated(bot); }

void BBPIdleInfantery::init(float, Bot* bot) { markInitiated(bot); }

BotScript* BBPIdleInfantery::createPlan(Bot* bot)
{
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    if (!isInitiated(bot))
        return notInitiated(*owner, true);
    // Soldiers clear before the reuse test, also when the plan is reused.
    clearPlanState(*owner);
    if (holdsOwnPlan(*owner, m_id))
        return owner->getPlan();
    // Unlike the ground vehicle's idle, this drops another generator's plan even while that plan
    // is valid.
    discardPlan(*owner);
    return handOver(releaseForever(m_id), this);
}

} // namespace kelv::vh::ai
