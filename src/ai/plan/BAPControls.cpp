/*
 * Actions here mostly hold parameters: they take ownership of their conditions, record the input
 * channels they claim as bits in m_controls, and report failure if executed directly. The
 * exceptions finish in a single step with success: resetting controls, updating the vehicle,
 * notifying the bot and switching physics. Turning and rolling also read the bot's current
 * equipment through information handles, which may fail to resolve, so each use checks for null.
 * Variables passed to an action stay with the plan's context and are not deleted here.
 */
#include "ai/plan/BAPControls.h"

#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/PlanBot.h"
#include "base/Debug.h"
#include "base/Saturate.h"

namespace kelv::vh::ai {

VH_AI_POOL(BAPATriggerContinously, 10)
VH_AI_POOL(BAPAResetControls, 10)
VH_AI_POOL(BAPASense, 5)
VH_AI_POOL(BAPATurnTowardsDirection, 10)
VH_AI_POOL(BAPATurnTowardsObject, 10)
VH_AI_POOL(BAPARoll3d, 10)
VH_AI_POOL(BAPASoldierPose, 10)
VH_AI_POOL(BAPAUpdateVehicle, 10)
VH_AI_POOL(BAPANotifyBot, 10)
VH_AI_POOL(BAPAPhysicsEnable, 10)

namespace {

// Channels 0 to 54 map to their own bit, so channel 3 gives 8. Anything else, such as -1 or 55,
// gives 0, which callers can test as "no channel"; the check also keeps a negative or oversized
// shift, which is undefined, from happening.
std::uint64_t channelBit(int channel) { return channel >= 0 && channel <= 54 ? std::uint64_t(1) << channel : 0; }

// Asking a secondary object's primary for the side's record makes it when missing.
void touchPrimaryInformation(Information* information, int side)
{
    // An unresolved handle, a missing object or an object that is itself primary needs nothing.
    // The record returned by the primary is ignored, as only its creation matters.
    IAIObject* object = information ? information->getAIObject() : nullptr;
    if (object && !object->isPrimary())
        if (IAIObject* primary = object->getPrimaryObject())
            primary->getInformation(side);
}

} // namespace

// The action takes over all three conditions and deletes them at its end, so one object must not
// be passed twice or given to another action too. A test needed in several places goes in as
// separate copies from BAPConSharedCondition.
BAPATriggerContinously::BAPATriggerContinously(sarn::io::PlayerInputMap input, BAPCondition* pressCondition,
                                               BAPCondition* releaseCondition, BAPCondition* stopCondition,
                                               std::uint64_t controls, int planId)
    : BAPAction(planId), m_input(input), m_pressCondition(pressCondition), m_releaseCondition(releaseCondition),
      m_stopCondition(stopCondition)
{
    m_controls = controls;
    ownCondition(m_pressCondition, this);
    ownCondition(m_releaseCondition, this);
    ownCondition(m_stopCondition, this);
}

BAPATriggerContinously::~BAPATriggerContinously()
{
    delete m_pressCondition;
    delete m_releaseCondition;
    delete m_stopCondition;
}

bool BAPATriggerContinously::execute(Bot*, bool& ok, bool& done) { return failWithoutExecutor(ok, done); }

// The input value 0 is only a filler here. Channel 0 is a real channel, so readers must ask
// hasSingleInput(), which looks at m_controls, before they use getInput().
BAPAResetControls::BAPAResetControls(bool resetSteering, bool resetLook, bool resetButtons, int planId)
    : BAPAction(planId), m_resetSteering(resetSteering), m_resetLook(resetLook), m_resetButtons(resetButtons),
      m_input(static_cast<sarn::io::PlayerInputMap>(0))
{
}

BAPAResetControls::BAPAResetControls(sarn::io::PlayerInputMap input, int planId)
    : BAPAction(planId), m_resetSteering(false), m_resetLook(false), m_resetButtons(false), m_input(input)
{
    // Channel 0 becomes bit value 1, so a valid input always leaves m_controls nonzero. An out of
    // range input leaves it 0 with all three flags false, and the action then names nothing to
    // clear.
    m_controls = channelBit(static_cast<int>(input));
    if (m_controls == 0) {
        // The flag is shared by all instances, so only the first bad input of the process is
        // logged.
        static bool warned = false;
        if (!warned) {
            warned = true;
            sarn::Debug(sarn::c_DTWarning) << "setInput out of range: " << static_cast<int>(input) << ". Max is: "
                                           << 55;
        }
    }
}

bool BAPAResetControls::execute(Bot*, bool& ok, bool& done)
{
    // No channel is touched in this call; it only reports a finished, successful step.
    ok = true;
    done = true;
    return true;
}

BAPASense::BAPASense(BAPCondition* attentionCondition, BAPCondition* breakCondition, int planId)
    : BAPAction(planId), m_attentionCondition(attentionCondition), m_breakCondition(breakCondition)
{
    ownCondition(m_attentionCondition, this);
    ownCondition(m_breakCondition, this);
}

BAPASense::~BAPASense()
{
    delete m_attentionCondition;
    delete m_breakCondition;
}

bool BAPASense::execute(Bot*, bool& ok, bool& done) { return failWithoutExecutor(ok, done); }

// Shared part of both turns: it keeps the tolerance and owns the break condition, while the
// derived class supplies the direction through getDirection().
BAPATurn::BAPATurn(float tolerance, BAPCondition* breakCondition, std::uint64_t controls, int planId)
    : BAPAction(planId), m_breakCondition(breakCondition), m_tolerance(tolerance)
{
    m_controls = controls;
    ownCondition(m_breakCondition, this);
}

BAPATurn::~BAPATurn() { delete m_breakCondition; }

bool BAPATurn::execute(Bot*, bool& ok, bool& done) { return failWithoutExecutor(ok, done); }

BAPATurnTowardsDirection::BAPATurnTowardsDirection(const sarn::Vec3& direction, float tolerance,
                                                   BAPCondition* breakCondition, std::uint64_t controls, int planId)
    : BAPATurn(tolerance, breakCondition, controls, planId), m_direction(direction)
{
}

sarn::Vec3 BAPATurnTowardsDirection::getDirection(bool& valid)
{
    // A fixed direction is known at any time and is handed back exactly as given, without being
    // normalised.
    valid = true;
    return m_direction;
}

BAPATurnTowardsObject::BAPATurnTowardsObject(Bot* bot, unsigned target, float tolerance, BAPCondition* breakCondition,
                                             std::uint64_t controls, int planId)
    : BAPATurn(tolerance, breakCondition, controls, planId), m_bot(bot), m_target(target)
{
    // Prepares the records for both ends of the later subtraction, the bot's equipment and the
    // target. A null bot is accepted, but getDirection() will then report the direction as
    // unknown.
    if (bot) {
        touchPrimaryInformation(resolveInformation(bot->getCurrentEquipment()), bot->getSide());
        touchPrimaryInformation(resolveInformation(target), bot->getSide());
    }
}

sarn::Vec3 BAPATurnTowardsObject::getDirection(bool& valid)
{
    // Both handles are resolved anew on each call, so the result follows a moving target or a
    // change of equipment, and becomes invalid once either no longer resolves.
    Information* target = resolveInformation(m_target);
    Information* equipment = m_bot ? resolveInformation(m_bot->getCurrentEquipment()) : nullptr;
    // Without its own position the bot cannot tell where the object lies.
    valid = target && equipment;
    // The unit vector is just a well-formed filler; callers must look at valid before turning
    // towards it.
    if (!valid)
        return sarn::Vec3(1.0f, 0.0f, 0.0f);
    // Equipment at (10, 0, 5) and a target at (13, 0, 9) give (3, 0, 4), whose length 5 is the
    // distance.
    return target->getPosition() - equipment->getPosition();
}

BAPARoll3d::BAPARoll3d(Bot* bot, int rollMode, float rollValue, float maxSpeed, BAPCondition* breakCondition,
                       std::uint64_t controls, float altitude, int planId)
    : BAPAction(planId), m_maxSpeed(maxSpeed), m_rollValue(rollValue), m_rollMode(rollMode), m_altitude(altitude),
      m_breakCondition(breakCondition)
{
    m_controls = controls;
    ownCondition(m_breakCondition, this);
    // Without a bot or resolvable equipment the start vectors stay as default constructed, and the
    // previous attitude keeps the axes set in the class.
    if (Information* equipment = bot ? resolveInformation(bot->getCurrentEquipment()) : nullptr) {
        const sarn::Vec3 facing = equipment->getFaceing();
        // Dropping the height leaves the horizontal course: a climbing facing of (0.6, 0.8, 0)
        // becomes (0.6, 0, 0) and, normalised, (1, 0, 0).
        m_startHeading = sarn::Vec3(facing.x, 0.0f, facing.z);
        m_startHeading.normalize();
        // Row 1 of the transformation serves as the up axis and row 0 as the right axis. Unlike
        // the heading, they keep the aircraft's tilt.
        m_startUp = equipment->getTransformation().getRow(1);
        m_startUpCopy = m_startUp;
        m_previousRight = equipment->getTransformation().getRow(0);
        // Starting the previous attitude from the current one keeps a first comparison from
        // measuring against the class defaults.
        m_previousUp = m_startUp;
    }
}

BAPARoll3d::~BAPARoll3d() { delete m_breakCondition; }

bool BAPARoll3d::execute(Bot*, bool& ok, bool& done) { return failWithoutExecutor(ok, done); }

namespace {
constexpr std::uint64_t c_poseChannels =
    (std::uint64_t(1) << sarn::io::PILie) | (std::uint64_t(1) << sarn::io::PICrouch);
}

BAPASoldierPose::BAPASoldierPose(SoldierPose pose, BAPCondition* runCondition, int planId)
    : BAPASoldierPose(pose, runCondition, nullptr, planId)
{
}

// The one pose fills the normal, incoming fire and danger slots alike, so the thresholds passed
// with it only choose between equal poses.
BAPASoldierPose::BAPASoldierPose(SoldierPose pose, BAPCondition* runCondition, BAPCondition* breakCondition,
                                 int planId)
    : BAPAction(planId), BAPAComponentSoldierPose(pose, pose, 2.0f, pose, 0.0f, 5.0f), m_runCondition(runCondition),
      m_breakCondition(breakCondition)
{
    m_controls = c_poseChannels;
    ownCondition(m_runCondition, this);
    ownCondition(m_breakCondition, this);
}

BAPASoldierPose::BAPASoldierPose(SoldierPose normalPose, SoldierPose incomingFirePose, int fireObjectsThreshold,
                                 SoldierPose dangerPose, float controlThreshold, BAPCondition* runCondition,
                                 BAPCondition* breakCondition, int planId)
    : BAPAction(planId), BAPAComponentSoldierPose(normalPose, incomingFirePose, static_cast<float>(fireObjectsThreshold),
                                                  dangerPose, controlThreshold, 5.0f),
      m_runCondition(runCondition), m_breakCondition(breakCondition)
{
    m_controls = c_poseChannels;
    ownCondition(m_runCondition, this);
    ownCondition(m_breakCondition, this);
}

BAPASoldierPose::~BAPASoldierPose()
{
    delete m_runCondition;
    delete m_breakCondition;
}

bool BAPASoldierPose::execute(Bot*, bool& ok, bool& done) { return failWithoutExecutor(ok, done); }

bool BAPAUpdateVehicle::execute(Bot* bot, bool& ok, bool& done)
{
    // A bot that planBot() does not accept is skipped, and the action still succeeds.
    if (PlanBot* p = planBot(bot))
        p->setUpdateCurrentEquipment();
    ok = true;
    done = true;
    return true;
}

bool BAPANotifyBot::execute(Bot* bot, bool& ok, bool& done)
{
    // The variables are read when the action runs, so values computed by earlier statements count.
    // A missing bot, variable or record means nothing is added, without making the action fail.
    if (m_type == NTSpotted) {
        BotSpottedObject* seen =
            bot && m_targetVariable ? bot->getSpottedObjectFromHandle(m_targetVariable->m_value) : nullptr;
        // The saturating sum stops at the limit of the type, so a large count cannot wrap round.
        if (seen && m_amount)
            seen->m_notifyCount = sarn::saturatingAdd(seen->m_notifyCount, m_amount->m_value);
    } else {
        static bool warned = false;
        if (!warned) {
            warned = true;
            sarn::Debug(sarn::c_DTWarning) << "Unkown type";
        }
    }
    ok = true;
    done = true;
    return true;
}

bool BAPAPhysicsEnable::execute(Bot* bot, bool& ok, bool& done)
{
    Information* equipment = bot ? resolveInformation(bot->getCurrentEquipment()) : nullptr;
    IAIObject* object = equipment ? equipment->getAIObject() : nullptr;
    // A secondary object is left alone, as is one without the physical plug-in; both cases still
    // end in success.
    if (object && object->isPrimary())
        if (auto* physical = plugInOf<AIObjectPhysical>(object, AIOFPhysical)) {
            // Comparing with the present state first makes a repeated request harmless: enabling
            // twice calls enablePhysics() once. The bot cannot be null here, since the equipment
            // was found through it.
            if (m_enable && !physical->hasPhysicsEnabled())
                physical->enablePhysics(bot->getSide());
            else if (!m_enable && physical->hasPhysicsEnabled())
                physical->disablePhysics(bot->getSide());
        }
    ok = true;
    done = true;
    return true;
}

} // namespace kelv::vh::ai
