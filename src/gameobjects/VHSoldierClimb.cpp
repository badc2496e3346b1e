// Ladders and water: how a soldier that touches a ladder gets onto it, is
// held on it while it climbs and leaves it at the top, the bottom or the
// water, and when it starts and stops swimming. Only a server decides that a
// climb begins or ends; a client just holds its soldier on the ladder.
#include <cfloat>
#include <cmath>

#include "animation/AnimationStateMachine.h"
#include "gameobjects/SoldierNames.h"
#include "gameobjects/VHSoldier.h"
#include "world/ICameraObject.h"
#include "world/IGeometry.h"
#include "world/IPhysicsNode.h"
#include "world/ITerrain.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using io::PlayerInput;
using io::PlayerInputMap;
using T = VHSoldierTemplate;

namespace {

constexpr float c_ladderMargin = 0.4f;
// Measured along the ladder's forward axis; being negative, it puts the climber behind the
// ladder's plane, facing it.
constexpr float c_ladderStandOff = -0.48f;
constexpr float c_inputDeadZone = 0.001f;
// Deepest water below its surface from which a soldier can get onto a ladder.
constexpr float c_deepestBoarding = 0.48f;
// How well the movement must line up with the ladder's forward axis.
constexpr float c_boardingAlignment = 0.8f;
constexpr float c_dropFromTop = 2.0f;
constexpr float c_bottomMargin = 1.6f;
constexpr float c_topMargin = 0.8f;
constexpr float c_waterEndsDescent = 0.5f;
constexpr float c_liftOverTop = 2.0f;
const Vec3 c_leaveAcceleration(0.0f, -100.0f, 0.0f);
constexpr float c_swimEndDepth = 0.35f;
// The start depth lies above the end depth, and c_swimmerDepth lies between them. A swimmer held
// at 0.4 is therefore deeper than 0.35 and does not stop at once, and a soldier at 0.4 does not
// start by depth alone.
constexpr float c_swimStartDepth = 0.43f;
constexpr float c_swimmerDepth = 0.4f;

// An unmapped channel reads as zero, and setChannel leaves it unmapped, so its stale value is
// neither used nor changed.
float channel(const PlayerInput& input, PlayerInputMap i)
{
    return input.isInputMapped(i) ? input.values[i] : 0.0f;
}

void setChannel(PlayerInput& input, PlayerInputMap i, float v)
{
    if (input.isInputMapped(i))
        input.values[i] = v;
}

float deadZone(float v)
{
    return std::fabs(v) < c_inputDeadZone ? 0.0f : v;
}

// Without a terrain there is no water.
float waterLevel(float x, float z)
{
    return collision::terrainBase != nullptr ? collision::terrainBase->getWaterLevel(x, z) : -FLT_MAX;
}

// The ladder's axes with the position as translation: the climber faces the
// way the ladder does.
Mat4 onLadderFrame(const Mat4& ladder, const Pos3& position)
{
    Mat4 m = ladder;
    m.setTranslation(position);
    return m;
}

} // namespace

// Keeps the height of the given position but moves it sideways into the ladder's width and to the
// stand-off distance. If lateral holds c_noLadderPosition, the sideways offset is worked out and
// stored there; later calls reuse it, so the climber stays on one line. The height is not clamped
// to the ladder.
Vec3 getLadderClosestPosition(const Vec3& position, float& lateral, world::IObject* ladder)
{
    if (ladder == nullptr || ladder->m_geometry == nullptr)
        return Vec3(0.0f, 0.0f, 0.0f);
    const LocalBoundingBox& box = ladder->m_geometry->getBoundingBox();
    const Mat4& m = ladder->getAbsoluteTransformation();
    const Vec3 d = position - m.getTranslation();
    float x = dot(d, m.getRow(0));
    const float y = dot(d, m.getRow(1));
    const bool unfixed = lateral == VHSoldier::c_noLadderPosition;
    if (!unfixed)
        x = lateral;
    // With a box from -0.6 to 0.6 the offset is kept between -0.2 and 0.2.
    if (x < box.m_min.x + c_ladderMargin)
        x = box.m_min.x + c_ladderMargin;
    else if (x > box.m_max.x - c_ladderMargin)
        x = box.m_max.x - c_ladderMargin;
    if (unfixed)
        lateral = x;
    return m.getTranslation() + m.getRow(0) * x + m.getRow(1) * y + m.getRow(2) * c_ladderStandOff;
}

Vec3 getRelativeLadderPosition(world::IObject* object, world::IObject* ladder)
{
    if (ladder == nullptr || ladder->m_geometry == nullptr)
        return Vec3(0.0f, 0.0f, 0.0f);
    Mat4 inverse;
    inverse.setInverse(ladder->getAbsoluteTransformation());
    return inverse.transformPoint(object->getAbsolutePosition());
}

// Needs a non-null m_ladder, which the callers test first. The soldier also takes over the
// ladder's rotation.
void VHSoldier::placeOnLadder()
{
    const Vec3 at = getLadderClosestPosition(getAbsolutePosition(), m_ladderPosition, m_ladder);
    setAbsoluteTransformation(onLadderFrame(m_ladder->getAbsoluteTransformation(), at));
}

// Measured in the ladder's own space: with a box top at 6 the zone begins at 5.2 and has no upper
// end.
bool VHSoldier::inLadderTopZone()
{
    if (m_ladder == nullptr || m_ladder->m_geometry == nullptr)
        return false;
    return getRelativeLadderPosition(this, m_ladder).y >= m_ladder->m_geometry->getBoundingBox().m_max.y - c_topMargin;
}

// A ladder with a nonzero m_ladderContact is only being touched; with zero contact it is being
// climbed. The contact is cleared at the end of each call, so a touch has to be reported again
// before the next one.
void VHSoldier::handleClimbAction(PlayerInput& input, Vec3& moveDirection)
{
    if (m_parent != nullptr || anim::AnimationStateMachine::getActiveAnimationStateMachine() == nullptr)
        return;
    const T& t = *m_soldierTemplate;
    const Vec3 savedDirection = moveDirection;
    bool stop = false;
    float action = deadZone(channel(input, io::PIAction));

    if (m_ladder == nullptr) {
        if (m_responsePhysics != nullptr)
            m_responsePhysics->removeFromCollisionGroup(c_ladderCollisionGroup);
    } else {
        float throttle = deadZone(channel(input, io::PIThrottle));
        const bool server = isGameServer();
        const int lower = animationLayer(0).getCurrentState();
        if (!server) {
            // A client never gets onto a ladder by itself.
            if (m_ladderContact != 0) {
                m_ladderContact = 0;
                m_ladder = nullptr;
            }
        } else if (m_ladderContact == 0) {
            // On the server a climb ends when the lower body reaches the StopClimbing state or the
            // action input is used.
            if ((lower >= 0 && lower == t.state(T::StopClimbing)) || action != 0.0f)
                stop = true;
        } else {
            if (throttle > 0.0f) {
                const float w = dot(m_ladder->getAbsoluteTransformation().getRow(2), moveDirection);
                const Pos3& s = getAbsolutePosition();
                const Pos3& l = m_ladder->getAbsolutePosition();
                // Below the ladder's origin the soldier must move along its forward axis, above it
                // against that axis, as when stepping backwards off a ledge. An alignment of 0.8
                // allows about 37 degrees of deviation for a level unit direction.
                const bool intoFace = s.y < l.y && w > c_boardingAlignment;
                const bool offBack = s.y > l.y && w < -c_boardingAlignment;
                if (waterLevel(s.x, s.z) - s.y < c_deepestBoarding && (intoFace || offBack)) {
                    // Clearing the contact turns the touch into a climb, so the block below
                    // already holds the soldier on the ladder in this same call.
                    m_ladderContact = 0;
                    setAnimationStates(soldier_names::c_climbLadder);
                    m_upperBodyYaw = 0.0f;
                    m_headYaw = 0.0f;
                    if (m_responsePhysics != nullptr)
                        m_responsePhysics->addToCollisionGroup(c_ladderCollisionGroup);
                    if (offBack) {
                        Pos3 lowered = getAbsolutePosition();
                        // placeOnLadder keeps the height, so the drop has to be made before it to
                        // bring the soldier down from the top onto the rungs.
                        lowered.y -= c_dropFromTop;
                        setAbsolutePosition(lowered);
                        placeOnLadder();
                    }
                }
            }
            // A touch that did not lead to boarding forgets the ladder, otherwise the next call
            // would take it for a climb in progress.
            if (m_ladderContact != 0)
                m_ladder = nullptr;
        }

        if (m_ladder != nullptr && m_ladderContact == 0) {
            placeOnLadder();
            // Once there is throttle, the look pitch picks the direction: negative goes down and
            // positive up, at full rate. Holding back while looking up therefore climbs; at pitch
            // zero the throttle keeps its own sign.
            if (throttle != 0.0f) {
                if (m_upperBodyPitch < 0.0f)
                    throttle = -1.0f;
                else if (m_upperBodyPitch > 0.0f)
                    throttle = 1.0f;
            }
            moveDirection = m_ladder->getAbsoluteTransformation().getRow(1);
            if (server && m_ladder->m_geometry != nullptr) {
                const Vec3 rel = getRelativeLadderPosition(this, m_ladder);
                const LocalBoundingBox& box = m_ladder->m_geometry->getBoundingBox();
                // Only a descent ends the climb here, so a soldier who has just boarded near the
                // ground can still go up.
                if (rel.y < box.m_min.y + c_bottomMargin && throttle < 0.0f) {
                    stop = true;
                } else if (rel.y >= box.m_max.y - c_topMargin) {
                    const int c = animationLayer(0).getCurrentState();
                    const bool exiting = c >= 0 && c == t.state(T::LbClimbLadderExit);
                    const bool stopping = c >= 0 && c == t.state(T::StopClimbing);
                    // Pushing on at the top ends the climb, unless an exit or stop state is
                    // already playing. The exit and End1 states force the throttle to 1, so the
                    // upward motion goes on without input.
                    if (throttle > 0.0f && !exiting && !stopping)
                        stop = true;
                    if (exiting || (c >= 0 && c == t.state(T::LbClimbLadderEnd1)))
                        throttle = 1.0f;
                }
            }
            if (server && throttle < 0.0f) {
                const Pos3& s = getAbsolutePosition();
                if (waterLevel(s.x, s.z) - s.y > c_waterEndsDescent)
                    stop = true;
            }
            setChannel(input, io::PIThrottle, throttle);
        }
    }

    if (stop) {
        // stopClimbing clears m_ladder, and the direction goes back from the ladder's up axis to
        // the caller's. The action is zeroed so that the press that ended the climb is not handled
        // again further on.
        stopClimbing();
        moveDirection = savedDirection;
        action = 0.0f;
    }
    setChannel(input, io::PIAction, action);
    m_ladderContact = 0;
}

// Sets only the upper layer, since networkForceAnimationState calls this when the lower one is
// already climbing. The stored offset is reset so that placeOnLadder takes a new one from where
// the soldier stands.
void VHSoldier::startClimbing()
{
    if (m_responsePhysics != nullptr)
        m_responsePhysics->addToCollisionGroup(c_ladderCollisionGroup);
    m_ladderContact = 0;
    setAnimationState(1, soldier_names::c_climbLadder.upper, true);
    if (m_ladder != nullptr) {
        m_ladderPosition = c_noLadderPosition;
        placeOnLadder();
    }
}

// The top zone test and the lift need m_ladder, so it is cleared only at the end. With a parent
// there is neither lift nor push, and the exit time is zero.
void VHSoldier::stopClimbing()
{
    if (m_responsePhysics != nullptr)
        m_responsePhysics->removeFromCollisionGroup(c_ladderCollisionGroup);
    if (m_parent != nullptr) {
        m_ladderExitTime = 0.0f;
    } else {
        if (inLadderTopZone()) {
            // Over the top: up, then one step along the ladder's forward axis.
            Pos3 raised = getAbsolutePosition();
            raised.y += c_liftOverTop;
            const Mat4& ladder = m_ladder->getAbsoluteTransformation();
            // The stand-off of -0.48 plus one unit forward leaves the soldier 0.52 past the
            // ladder's plane, 2 higher than before.
            const Vec3 at = getLadderClosestPosition(raised, m_ladderPosition, m_ladder) + ladder.getRow(2);
            setAbsoluteTransformation(onLadderFrame(ladder, at));
        }
        auto* root = static_cast<IObject*>(world::getRootParent(this));
        if (root->m_physicsNode != nullptr)
            root->m_physicsNode->addAccelerationAtRelativePosition(Vec3(0.0f, 0.0f, 0.0f), c_leaveAcceleration);
        m_ladderExitTime = c_ladderExitTime;
    }
    setDefaultAnimationStates();
    m_ladder = nullptr;
    m_ladderContact = 0;
    m_ladderPosition = c_noLadderPosition;
}

void VHSoldier::updateClimbing(float) {}

void VHSoldier::updateSwimming(float)
{
    collision::ITerrain* terrain = collision::terrainBase;
    if (terrain == nullptr || terrain->getSizeX() == -1.0f || (getStateFlags() & T::IsClimbing))
        return;
    // A copy, because holdBelowSurface moves the soldier and still needs the old x and z.
    const Pos3 p = getAbsolutePosition();
    const float w = terrain->getWaterLevel(p.x, p.z);
    const float depth = std::max(w - p.y, 0.0f);
    const auto holdBelowSurface = [&] {
        if (w > p.y)
            setAbsolutePosition(Pos3(p.x, w - c_swimmerDepth, p.z));
    };
    // A dead soldier in water is kept 0.4 below the surface, 9.6 for a level of 10, and changes no
    // swim state.
    if (m_isDead) {
        holdBelowSurface();
        return;
    }
    m_isSwimming = (getStateFlags() & T::IsSwimming) ? 1 : 0;
    if (m_isSwimming) {
        if (depth < c_swimEndDepth) {
            setAnimationStates(soldier_names::c_endSwim);
        } else {
            holdBelowSurface();
        }
        return;
    }
    // Without a camera only the depth tells.
    ICameraObject* camera = getActiveCamera();
    const auto* eye =
        camera != nullptr ? static_cast<IObject*>(camera->queryInterface(world::IID_ICompositeObject)) : nullptr;
    // A submerged camera starts swimming even when the depth is under 0.43.
    if ((eye != nullptr && w > eye->getAbsolutePosition().y) || depth > c_swimStartDepth) {
        setAnimationStates(soldier_names::c_startSwim);
    }
}

// Refreshes the flag from the lower layer, then blanks the action input for as long as the soldier
// swims.
void VHSoldier::handleSwimAction(PlayerInput& input, Vec3&)
{
    m_isSwimming = (getStateFlags() & T::IsSwimming) ? 1 : 0;
    if (m_isSwimming)
        setChannel(input, io::PIAction, 0.0f);
}

} // namespace kelv::vh::gameobjects
