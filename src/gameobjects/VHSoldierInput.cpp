// One tick of a player's (or a bot's) input on its soldier: stance, look,
// movement ramps and speeds, jumping, the forces on the body and the movement
// and air bits of the state word.
#include <algorithm>
#include <cmath>

#include "base/Debug.h"
#include "base/WorldPref.h"
#include "base/math/MatrixFunctions.h"
#include "gameobjects/ActiveKitPartTemplate.h"
#include "gameobjects/ISeatLookLimits.h"
#include "gameobjects/SoldierMotion.h"
#include "gameobjects/SoldierNames.h"
#include "gameobjects/VHSoldier.h"
#include "physics/ResponsePhysics.h"
#include "world/IItemObject.h"
#include "world/IPhysicsNode.h"
#include "world/ITerrain.h"
#include "world/ObjectUtils.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using io::PlayerInput;
using io::PlayerInputMap;

namespace {

// The sound trigger of the jump state: no second jump while it plays.
constexpr int c_SstJump = 4;
// Half the turn angle of the head, degrees.
constexpr float c_headLimit = 30.0f;
// A seat whose template offers no look limits gets these fixed values instead. 18 is 0.6 of the 30
// degree head limit, the same share as the turn factor.
constexpr float c_seatedHeadLimit = 18.0f;
constexpr float c_seatedTurnFactor = 0.6f;
constexpr float c_seatedPitchFactor = 0.4f;
// Falling faster than this from higher than c_parachuteFallHeight opens the fall pose.
constexpr float c_parachuteFallSpeed = -8.0f;
constexpr float c_parachuteFallHeight = 10.0f;
constexpr float c_longInAirTime = 0.34f;
const Vec3 c_centre(0.0f, 0.0f, 0.0f);

// The input's value, 0 for an input it does not carry.
float value(const PlayerInput& input, PlayerInputMap i)
{
    return input.isInputMapped(i) ? input.values[i] : 0.0f;
}

float sign(float x)
{
    return x > 0.0f ? 1.0f : x < 0.0f ? -1.0f : 0.0f;
}

// Clamps to low..high without the ordering std::clamp needs: the limits come
// from scripts.
float limit(float x, float low, float high)
{
    // With crossed limits the low one wins: limit(5, 10, 3) takes min(5, 3) = 3, then max(10, 3) =
    // 10.
    return std::max(low, std::min(x, high));
}

// The look-limit factors of the seat the soldier sits in; null for any other parent.
const ISeatLookLimits* seatOf(const world::IObject* parent)
{
    if (parent == nullptr || parent->m_template == nullptr)
        return nullptr;
    auto* t = const_cast<world::IObjectTemplate*>(parent->m_template);
    return static_cast<const ISeatLookLimits*>(t->queryInterface(IID_ISeatLookLimits));
}

int contactCount(physics::IResponsePhysics* response)
{
    // A null response, or one of another class, fails the cast and counts as no contact.
    // handlePlayerInput then treats the soldier as airborne and applies air control.
    auto* standard = dynamic_cast<physics::ResponsePhysics*>(response);
    return standard != nullptr ? standard->getContactCount() : 0;
}

} // namespace

// A dead soldier, or one without a physics node, returns before anything is changed. After that
// the order matters: the gates edit the working input, the animation layers read it, their factors
// scale movement and turn, and only then are the ramps, the velocity and the state bits worked
// out.
void VHSoldier::handlePlayerInput(IPlayer* player, const PlayerInput& received, float deltaTime)
{
    physics::IPhysicsNode* node = m_physicsNode;
    if (m_isDead || node == nullptr)
        return;
    const VHSoldierTemplate& t = *m_soldierTemplate;
    const bool seated = m_parent != nullptr;
    // Turning is done further down by writing the transformation, so a spin left in the physics
    // node would add to it.
    node->setRotationalSpeed(Vec3(0.0f, 0.0f, 0.0f));
    const std::uint32_t flags = getStateFlags();

    // A value that is not finite counts as 0, here and for the layers.
    PlayerInput input = received;
    for (float& v : input.values)
        if (!std::isfinite(v))
            v = 0.0f;
    // The stored copy and the one the kit parts receive keep the player's cleaned values. All
    // later gating is done on work alone.
    m_playerInput = input;
    PlayerInput work = input;
    Vec3 direction = getAbsoluteTransformation().getRow(2);
    handleClimbAction(work, direction);
    handleSwimAction(work, direction);

    const bool parachuting = (m_stateBits & SBParachute) != 0;
    // A seat with locked look loses sideways look and strafe but keeps pitch. These gates must
    // come before S, T and lookX are read from work below.
    if (seated && (flags & VHSoldierTemplate::LockFreeLook)) {
        work.setInput(io::PIMouseLookX, 0.0f);
        work.setInput(io::PIYaw, 0.0f);
    }
    if (parachuting) {
        work.setInput(io::PIThrottle, 0.0f);
        work.setInput(io::PIYaw, 0.0f);
    }

    float S = value(work, io::PIYaw);
    float T = value(work, io::PIThrottle);
    float lookX = value(work, io::PIMouseLookX);
    float lookY = value(work, io::PIMouseLookY);
    float J = value(work, io::PIAction);
    const float W = cleanInputValue(value(work, io::PIWalk));
    T = cleanInputValue(snapMoveInput(T));
    S = cleanInputValue(snapMoveInput(S));
    lookX = cleanInputValue(lookX);
    lookY = cleanInputValue(lookY);

    // The layers see where the soldier moves, not the raw keys.
    work.setInput(io::PIThrottle, m_forwardMove > 50 ? 1.0f : m_forwardMove < -50 ? -1.0f : 0.0f);
    work.setInput(io::PIYaw, m_strafeMove > 50 ? 1.0f : m_strafeMove < -50 ? -1.0f : 0.0f);

    // Jumping only from the ground, upright, and not again while the jump plays.
    int trigger = animationLayer(1).getSoundTrigger();
    if (!seated && trigger == 0)
        trigger = animationLayer(0).getSoundTrigger();
    if ((flags & (VHSoldierTemplate::IsCrouching | VHSoldierTemplate::IsLying)) || !(m_stateBits & SBOnGround) ||
        trigger == c_SstJump)
        J = 0.0f;
    // Only the kit parts see the jump as a state flag.
    const int kitPartFlags =
        static_cast<int>(J != 0.0f ? (flags | VHSoldierTemplate::IsJumping) : (flags & ~VHSoldierTemplate::IsJumping));
    const bool runKitParts = !seated && !m_activeKitParts.empty() && ghostActiveKitPart(this);
    bool airMovementFree = false;
    if (!seated)
        for (IActiveKitPart* part : m_activeKitParts) {
            const ActiveKitPartTemplate* kt = part->getActiveKitPartTemplate();
            if (kt != nullptr && kt->getOverrideAirMovementInhibitations())
                airMovementFree = true;
        }

    // Falling fast from a height takes the parachute-fall pose.
    const int parachuteFall = t.state(VHSoldierTemplate::LbParachuteFall);
    if (!parachuting && !airMovementFree) {
        const Vec3 v = node->getPositionalSpeed();
        const Pos3& at = getAbsolutePosition();
        // The cheap tests come first and the terrain lookup last. Both layers must know the pose,
        // or only half the body would take it. Height is measured over the terrain, so a roof
        // below does not count. At 9 down per second, 12 above the ground opens the pose and 10
        // does not.
        if (v.y < c_parachuteFallSpeed && animationLayer(0).getCurrentState() != parachuteFall &&
            collision::terrainBase != nullptr && parachuteFall >= 0 &&
            t.state(VHSoldierTemplate::UbParachuteFall) >= 0) {
            Vec3 normal;
            if (at.y - collision::terrainBase->getHeightAndNormal(at.x, at.z, normal) > c_parachuteFallHeight) {
                setAnimationState(0, parachuteFall);
                setAnimationState(1, t.state(VHSoldierTemplate::UbParachuteFall));
            }
        }
    }

    if ((flags & VHSoldierTemplate::IsLying) && !m_isFirstPerson && T != 0.0f) {
        work.setInput(io::PIFire, 0.0f);
        work.setInput(io::PIReload, 0.0f);
    }

    // The weapon's animation gates fire; zoom and recoil bend the look.
    IHeldFireArms* weapon = nullptr;
    if (!seated)
        if (IPlayerObject* item = getItem(m_activeItemIndex)) {
            if (item->queryInterface(world::IID_IItemObject) == nullptr) {
                Debug(c_DTWarning) << "item null";
            } else {
                // weapon stays null when seated or when the item is no held firearm. It keeps
                // pointing at the item in hand at this moment, even if selectBestLoadedWeapon
                // below changes the selection, so the rest of the tick still deals with the old
                // item.
                weapon = static_cast<IHeldFireArms*>(item->queryInterface(IID_IHeldFireArms));
                if (item->m_flags & world::OFDisabled) {
                    work.setInput(io::PIFire, 0.0f);
                    work.setInput(io::PIAltFire, 0.0f);
                } else if (weapon != nullptr) {
                    if (!weapon->isAnimationReadyToUse())
                        work.setInput(io::PIFire, 0.0f);
                    if (!weapon->isAltFireAnimationReadyToUse())
                        work.setInput(io::PIAltFire, 0.0f);
                }
                if (weapon != nullptr) {
                    // Zoom scales the look before recoil is added, so the kick is not scaled with
                    // it.
                    if (weapon->isZoomed() && weapon->hasTemplate()) {
                        lookX *= weapon->getZoomFov();
                        lookY *= weapon->getZoomFov();
                    }
                    // A positive counter gives one kick per tick: 3 lasts three ticks. A negative
                    // one keeps kicking without being counted down here. The second test is needed
                    // because the recoil calls can change the counter.
                    if (m_recoilCounter != 0) {
                        lookX += yawRecoil();
                        lookY += pitchRecoil();
                        // A weapon without recoil force has just ended the sequence.
                        if (m_recoilCounter > 0)
                            --m_recoilCounter;
                    }
                    if (weapon->getTotalAmmo() == 0 && weapon->hasTemplate() && weapon->getChangeWeaponWhenNoAmmo())
                        selectBestLoadedWeapon();
                }
            }
        }

    float left = t.m_turnLeftRightAngle.first;
    float right = t.m_turnLeftRightAngle.second;
    float head = c_headLimit;
    const ISeatLookLimits* seat = seatOf(m_parent);
    if (seat != nullptr) {
        left *= seat->getLeftAngleMultiplier();
        right *= seat->getRightAngleMultiplier();
        head *= seat->getHeadMaxAngleMultiplier();
    } else if (seated) {
        left *= c_seatedTurnFactor;
        right *= c_seatedTurnFactor;
        head = c_seatedHeadLimit;
    }

    // The movement bits are rebuilt from the new ramps near the end, so none survives from the
    // last tick.
    m_stateBits = static_cast<std::uint16_t>(m_stateBits & ~SBMoveBits);

    // Stance, judged on the flags of the tick's start: crouch, then lie.
    if (!seated && !parachuting && animationLayer(0).getCurrentState() != parachuteFall) {
        const std::uint32_t notStanding = VHSoldierTemplate::IsSwimming | VHSoldierTemplate::IsClimbing |
                                          VHSoldierTemplate::IsCrouching | VHSoldierTemplate::IsLying;
        const bool standing = !(flags & notStanding);
        auto stance = [&](const soldier_names::StatePair& states) {
            setAnimationState(0, states.lower, true);
            // In first person the upper body follows only when the weapon is ready, so a change of
            // stance does not cut off what the hands are doing.
            if (!m_isFirstPerson || (weapon != nullptr && weapon->isReadyToUse()))
                setAnimationState(1, states.upper, true);
        };
        // A crouching soldier matches neither branch, so this input does not end a crouch. With
        // crouch and lie both set, both blocks run on the same old flags and the lie transition is
        // requested last.
        if (value(work, io::PICrouch) != 0.0f) {
            if (standing)
                stance(soldier_names::c_standToCrouch);
            else if (flags & VHSoldierTemplate::IsLying)
                stance(soldier_names::c_lieToCrouch);
        }
        if (value(work, io::PILie) != 0.0f) {
            if (flags & VHSoldierTemplate::IsCrouching) {
                stance(soldier_names::c_crouchToLie);
            } else if (flags & VHSoldierTemplate::IsLying) {
                stance(soldier_names::c_lieToStand);
            } else if (standing) {
                float f1 = 0.0f, f2 = 0.0f, f3 = 0.0f;
                animationLayer(0).getCurrentState(f1, f2, f3);
                // The state's forward factor must agree in sign with the throttle. T = 1 with f1 =
                // 0.8 gives a dive, while T = -1 or T = 0 gives the ordinary way down.
                if (T * f1 > 0.0f)
                    stance(soldier_names::c_runStandToLie); // a dive from a run
                else
                    stance(soldier_names::c_standToLie);
            }
        }
    }
    if (!seated && !(m_stateBits & SBOnGround))
        work.setInput(io::PIAction, 0.0f);

    // Turning: the upper body first, the body once it reaches a limit.
    float X = lookX * deltaTime * g_simulationFps;
    m_upperBodyYaw -= X;
    const float F = value(work, io::PIFire);
    // The head leads the turn at twice the rate while looking around or standing still. On the
    // move it swings back at 150 degrees a second without passing the middle: from 20, a tick of
    // 0.1 s gives 5 and the next gives 0. Firing centres it at once.
    if (F == 0.0f && (X != 0.0f || (T == 0.0f && S == 0.0f))) {
        m_headYaw -= 2.0f * X;
    } else if (m_headYaw != 0.0f) {
        if (F == 0.0f) {
            const float back = 150.0f * deltaTime;
            m_headYaw = m_headYaw > 0.0f ? std::max(0.0f, m_headYaw - back) : std::min(0.0f, m_headYaw + back);
        } else {
            m_headYaw = 0.0f;
            m_headPitch = 0.0f;
        }
    }
    m_headYaw = limit(m_headYaw, -head, head);
    const float wantedYaw = m_upperBodyYaw;
    m_upperBodyYaw = limit(m_upperBodyYaw, -right, left);
    // An unchanged value means the upper body took the whole turn, so a standing soldier's body
    // stays put. With a right limit of 40, a yaw of -38 and X = 5, the wanted -43 is cut to -40
    // and the body then turns by all of X.
    if (m_upperBodyYaw == wantedYaw) {
        work.setInput(io::PIMouseLookX, 0.0f);
        if (T == 0.0f && S == 0.0f)
            X = 0.0f;
    }

    // The lower layer's state scales this tick's movement and turn.
    float f1 = 0.0f, f2 = 0.0f, f3 = 0.0f;
    // All gates on work must be done by now, since the layers choose their transitions from it.
    // The upper layer's factors are thrown away, but its call is still needed for its own
    // transitions.
    animationLayer(0).checkTransitions(work, f1, f2, f3);
    {
        float u1 = 0.0f, u2 = 0.0f, u3 = 0.0f;
        animationLayer(1).checkTransitions(work, u1, u2, u3);
    }
    const float speedFactor = f1;
    T *= f1;
    X *= f2;
    S *= f3;

    const float Y = lookY * deltaTime * g_simulationFps;
    float up = t.m_pointUpDownAngle.first;
    float down = t.m_pointUpDownAngle.second;
    if (seat != nullptr) {
        up *= seat->getUpAngleMultiplier();
        down *= seat->getDownAngleMultiplier();
    } else if (seated) {
        up *= c_seatedPitchFactor;
        down *= c_seatedPitchFactor;
    }
    m_upperBodyPitch = limit(m_upperBodyPitch - Y, -down, up);

    auto turnBody = [&](float degrees) {
        // A seated soldier turns within its parent's frame, one on foot within the world's.
        Mat4 m = seated ? getRelativeTransformation() : getAbsoluteTransformation();
        yaw(m, degrees);
        world::setTransformation(this, m);
    };
    if (X != 0.0f)
        turnBody(3.0f * X);
    // Once the soldier moves, the body turns to where the upper body points. A yaw of -10 turns
    // the body by 30 degrees and drops to 0, at three degrees per unit as above.
    if ((S != 0.0f || T != 0.0f) && m_upperBodyYaw != 0.0f) {
        turnBody(-3.0f * m_upperBodyYaw);
        m_upperBodyYaw = 0.0f;
    }
    if (F == 0.0f)
        m_headPitch -= 2.0f * Y;
    m_headPitch = limit(m_headPitch, -head, head);

    applyMovementFactors(T, VHSoldierTemplate::moveAcceleration, VHSoldierTemplate::moveDeacceleration, m_forwardMove);
    applyMovementFactors(S, VHSoldierTemplate::moveAcceleration, VHSoldierTemplate::moveDeacceleration, m_strafeMove);

    float slowDown = 1.0f;
    // The request is used up here, so one request slows one tick.
    if (m_slowDownPending) {
        m_slowDownPending = 0;
        slowDown = t.m_slowDownMod;
    }

    // Speeds grow with the square of the ramped values.
    const int pose = getPose();
    const bool walking = W != 0.0f && pose == 0;
    const VHSoldierTemplate::DirectionalSpeed& speeds = VHSoldierTemplate::directionalSpeed[pose];
    // A ramp of 0 takes the backward speed. That adds no forward motion, but it becomes the cap
    // below for pure strafing.
    const float top = m_aiSkill * (m_forwardMove <= 0 ? speeds.backward : speeds.forward) * speedFactor;
    // The factor is 1/127, so a ramp of 127 gives 1 and full speed, while 64 gives 0.504 and,
    // squared, about a quarter of it. Squaring loses the sign, so sign() puts it back.
    const float f = static_cast<float>(m_forwardMove) * 0.007874016f;
    float forwardSpeed = sign(f) * f * f * top * slowDown;
    const float s = static_cast<float>(m_strafeMove) * 0.007874016f;
    float strafeSpeed = sign(s) * s * s * VHSoldierTemplate::strafeSpeed[pose] * slowDown;
    if (walking) {
        forwardSpeed *= VHSoldierTemplate::walkSpeedFactor;
        strafeSpeed *= VHSoldierTemplate::walkSpeedFactor;
    }
    Vec3 velocity = direction * forwardSpeed + getAbsoluteTransformation().getRow(0) * strafeSpeed;
    // Running diagonally must not beat the top speed: 4 forward and 3 sideways with a top of 4 has
    // length 5 and is scaled by 0.8. The length cannot be zero here, as its square exceeds top
    // squared.
    if (velocity.lengthSqr() > top * top)
        velocity *= std::fabs(top) / velocity.length();

    // The parts are updated before their accelerations are read below, so a push takes effect in
    // the same tick.
    if (runKitParts)
        for (IActiveKitPart* part : m_activeKitParts)
            part->update(input, kitPartFlags, player);

    const bool climbing = m_ladder != nullptr;
    if (!climbing) {
        node->setGravityModifier(1.0f);
        if (J == 0.0f) {
            if (contactCount(m_responsePhysics) == 0)
                node->addAccelerationAtRelativePosition(c_centre, velocity * 0.75f); // air control
        } else {
            Vec3 d(velocity.x, 0.0f, velocity.z);
            d.normalize();
            // Jumping uphill lifts less. On flat ground the dot product is 0, slope is 1 and lift
            // is 6. Against a normal of (-0.6, 0.8, 0) while running along +x, slope is 0.4 and
            // lift 1.92. Downhill, slope is held at 1.
            const float slope = std::min(1.0f, dot(d, m_groundNormal) + 1.0f);
            const float lift = 6.0f * m_groundNormal.y * slope;
            node->addAccelerationAtRelativePosition(
                c_centre, Vec3(-0.25f * velocity.x, lift - 0.25f * velocity.y, -0.25f * velocity.z) * g_simulationFps);
            // The take-off tick hands no surface speed to the response, and swimming adds no push
            // in it.
            velocity = Vec3(0.0f, 0.0f, 0.0f);
        }
        if (!seated) {
            // Kit parts push in the soldier's frame; small pushes are noise.
            const Mat4& frame = getAbsoluteTransformation();
            for (IActiveKitPart* part : m_activeKitParts) {
                const Vec3& a = part->getAcceleration();
                if (a.lengthSqr() > 1.0f)
                    node->addAccelerationAtRelativePosition(
                        c_centre, frame.getRow(0) * a.x + frame.getRow(1) * a.y + frame.getRow(2) * a.z);
            }
        }
        if (flags & VHSoldierTemplate::IsSwimming)
            node->addAccelerationAtRelativePosition(c_centre, velocity * 5.0f);
    } else {
        // On a ladder gravity is off and the velocity is set directly below, so the soldier stays
        // in place when there is no input.
        node->setGravityModifier(0.0f);
    }

    std::uint16_t bits = m_stateBits;
    if (m_forwardMove > 0)
        bits |= SBMoveForward;
    else if (m_forwardMove < 0)
        bits |= SBMoveBackward;
    if (m_strafeMove > 0)
        bits |= SBStrafePositive;
    else if (m_strafeMove < 0)
        bits |= SBStrafeNegative;
    if ((flags & VHSoldierTemplate::IsLying) && m_forwardMove == 0)
        bits = static_cast<std::uint16_t>(bits & ~SBMoveBits); // rolling sideways is no movement

    if (!climbing) {
        if (m_responsePhysics != nullptr)
            m_responsePhysics->setSurfacePositionalSpeed(velocity);
    } else {
        node->setPositionalSpeed(velocity);
    }

    // The bit tells whether the collision handling saw ground since the last tick. With ticks of
    // 0.1 s the air time goes 0.1 on the ground, then 0.2, 0.3 and 0.4. The next tick finds it
    // above 0.34 and sets the long-in-air bit.
    if (bits & SBOnGround) {
        bits = static_cast<std::uint16_t>(bits & ~SBLongInAir);
        m_airTime = deltaTime;
    } else if (m_airTime <= c_longInAirTime) {
        bits = static_cast<std::uint16_t>(bits & ~SBLongInAir);
        m_airTime += deltaTime;
    } else {
        bits |= SBLongInAir;
    }
    // The collision handling sets it again while the soldier stands on something.
    m_stateBits = static_cast<std::uint16_t>(bits & ~SBOnGround);

    if (weapon != nullptr && weapon->hasTemplate() && weapon->getTemplateClassID() == CID_HandFireArmsTemplate)
        weapon->updateDeviation(!climbing && J != 0.0f);
}

} // namespace kelv::vh::gameobjects
