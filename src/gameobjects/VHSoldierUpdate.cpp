// The soldier's tick: its position history for lag compensation, the upright
// correction, parachute landing, the camera, the hit-detection pose, the
// throw by an explosion and the falls.
#include <cmath>
#include <cstdlib>

#include "animation/Skeleton.h"
#include "base/WorldPref.h"
#include "base/math/MatrixFunctions.h"
#include "world/ITerrain.h"
#include "gameobjects/ActiveKitPartTemplate.h"
#include "gameobjects/SoldierMotion.h"
#include "gameobjects/SoldierNames.h"
#include "gameobjects/VHSoldier.h"
#include "geometry/ISkeletonCollisionMesh.h"
#include "world/IArmor.h"
#include "world/ICameraObject.h"
#include "world/IGame.h"
#include "world/IPhysicsNode.h"
#include "world/IPlayer.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

// Two constants share this name, one in the class and one in the namespace. Inside the member
// functions the unqualified name means the class's one, which handleUpdate uses to wrap the ring
// index, so the build stops here if the two sizes drift apart.
static_assert(VHSoldier::c_positionHistorySize == gameobjects::c_positionHistorySize);

namespace {

// The update flag with which the caller skips the history, camera and hit pose.
constexpr u32 c_updateSkipsHistory = 4;
// Below this vertical speed a falling or parachuting soldier has landed.
constexpr float c_landingSpeed = 2.0f;
// Squared speed above which a living soldier is thrown.
constexpr float c_throwSpeedSqr = 64.0f;

const Vec3 c_worldUp(0.0f, 1.0f, 0.0f);

// The forward axis becomes dir, the others orthonormal to it around the up axis.
void faceAlong(Mat4& m, Vec3 dir)
{
    // A non-zero result means the vector could not be normalised. The matrix is written only after
    // both checks, so a zero dir, or one parallel to the current up axis whose cross product
    // vanishes, leaves it unchanged.
    if (dir.normalize() != 0)
        return;
    Vec3 side = cross(m.getRow(1), dir);
    if (side.normalize() != 0)
        return;
    // The old up axis only served to find the side axis. It is recomputed here because it need not
    // be perpendicular to dir.
    Vec3 up = cross(dir, side);
    up.normalize();
    m.setRow(0, side);
    m.setRow(1, up);
    m.setRow(2, dir);
}

} // namespace

Pos3 VHSoldier::getLatencyPosition(IPlayer* shooter)
{
    // Only the server rewinds, and only for a remote shooter aiming at a soldier without a parent.
    // A latency setting of 0 turns the rewind off; each of these cases answers with the present
    // position.
    if (m_parent != nullptr || !isGameServer() || shooter == nullptr || !shooter->getIsRemote() ||
        VHSoldierTemplate::latency == 0.0f)
        return getAbsolutePosition();
    // The ping is unsigned: a negative one is a huge one, and cut like it.
    const float ping = static_cast<float>(static_cast<unsigned>(shooter->getPing()));
    // The lag is in seconds. With the default latency of 0.1, a ping of 80 gives 0.18; a ping of
    // 500 is cut to 0.2 and gives 0.3, the most this setting allows.
    const float lag = VHSoldierTemplate::latency + std::min(ping / 1000.0f, 0.2f);
    return lookBackPosition(m_positionHistory, m_positionHistoryIndex, lag, g_simulationFps);
}

void VHSoldier::handleUpdate(float deltaTime, u32 flags)
{
    const bool seated = m_parent != nullptr;
    const VHSoldierTemplate& t = *m_soldierTemplate;

    // A. Timers and history.
    if (!(flags & c_updateSkipsHistory)) {
        // The countdown may end a tick slightly below zero; the next tick then sets it to exactly
        // 0.
        if (m_ladderExitTime > 0.0f)
            m_ladderExitTime -= deltaTime;
        else
            m_ladderExitTime = 0.0f;
        const Pos3 position = getAbsoluteTransformation().getTranslation();
        // The first update writes the present position into every slot, so a look back before the
        // ring has gone round once finds a real position in each of them.
        if (!m_positionHistoryFilled) {
            m_positionHistory.fill(position);
            m_positionHistoryFilled = true;
        }
        // The slot is written before the index advances, so between ticks the index names the
        // oldest entry and the one before it the newest. getLatencyPosition hands on this same
        // index, so the two must keep that order.
        m_positionHistory[m_positionHistoryIndex % c_positionHistorySize] = position;
        m_positionHistoryIndex = (m_positionHistoryIndex + 1) % c_positionHistorySize;
    }

    // B, C.
    physics::IPhysicsNode* node = m_physicsNode;
    // The history above is also kept for a disabled soldier or one without a physics node.
    // Everything below relies on the node.
    if ((m_flags & world::OFDisabled) || node == nullptr)
        return;
    Bundle::handleUpdate(deltaTime, flags);

    // Sampled once for the upright correction. The kit part test further down asks for the flags
    // again, because a landing in between can change the animation states.
    const std::uint32_t lowerFlags = getStateFlags();
    const bool parachuting = (m_stateBits & SBParachute) != 0;

    // D. The ladder, the kit parts of the network, then upright or along the
    // ground when lying or dead.
    if (!seated) {
        // A ladder belongs to a larger object, so the armor is looked up at its root. The climb
        // ends once that object is destroyed or its hit points are down to the critical damage
        // level; a root without armor never ends it here.
        if (m_ladder != nullptr) {
            auto* root = static_cast<IObject*>(world::getRootParent(m_ladder));
            auto* armor = static_cast<rules::IArmor*>(root->queryComponent(rules::IID_IArmor, rules::IID_IArmor));
            if (armor != nullptr && (armor->isDestroyed() || armor->getHitPoints() <= armor->getCriticalDamage())) {
                stopClimbing();
                // Cleared so that the kit part test later in this tick already sees a soldier off
                // the ladder.
                m_ladder = nullptr;
            }
        }
        if (!m_activeKitParts.empty() && !ghostActiveKitPart(this))
            for (IActiveKitPart* part : m_activeKitParts)
                part->simpleUpdate();
        Mat4 m = node->getAbsoluteTransformation();
        Vec3 up = m.getRow(1);
        // A dead body's hit mesh follows the spine bone horizontally, with the height offset kept
        // at 0. The template's bone index is checked against this soldier's own skeleton before
        // use.
        if (m_isDead && m_skeletonCollisionMesh != nullptr && m_skeleton != nullptr && t.m_spineBone >= 0 &&
            t.m_spineBone < m_skeleton->getBoneCount()) {
            const Vec3 spine = m_skeleton->getBoneAbsolute(t.m_spineBone).getTranslation();
            m_skeletonCollisionMesh->setCollisionOffset(Vec3(spine.x, 0.0f, spine.z));
        }
        const bool lying = m_isDead || (lowerFlags & VHSoldierTemplate::IsLying);
        // Each tick halves the lean: an up axis of (0.6, 0.8, 0) becomes (0.3, 0.9, 0) before it
        // is normalised. An axis that is almost level or points down is replaced outright, since
        // blending opposite vectors could give a zero one.
        if (!lying) {
            if (up.y <= 0.1f)
                up = c_worldUp;
            else
                up += (c_worldUp - up) * 0.5f;
        } else {
            // A lying or dead body turns a tenth of the way to the ground's normal each tick.
            // Terrain is asked for the normal under the body; other ground uses the stored contact
            // normal, unless it is steeper than about 72 degrees (y below 0.3), when the body goes
            // back to upright.
            const Pos3 at = m.getTranslation();
            if (m_groundIsTerrain && collision::terrainBase != nullptr) {
                Vec3 normal = c_worldUp;
                collision::terrainBase->getNormal(at.x, at.z, normal);
                up += (normal - up) * 0.1f;
            } else if (m_groundNormal.y < 0.3f) {
                up = c_worldUp;
            } else {
                up += (m_groundNormal - up) * 0.1f;
            }
        }
        // The blended axis is neither of unit length nor perpendicular to the other two, so the
        // matrix must be made orthonormal before the node gets it.
        m.setRow(1, up);
        orthonormaliseAroundUp(m);
        node->setAbsoluteTransformation(m);
    }

    // E. Parachute landing.
    const int lowerState = animationLayer(0).getCurrentState();
    if (!parachuting) {
        const Vec3 v = node->getPositionalSpeed();
        if (lowerState == t.state(VHSoldierTemplate::LbParachuteFall) && std::fabs(v.y) < c_landingSpeed) {
            setAnimationStates(soldier_names::c_parachuteHitGround);
        }
        // lowerState was read before the landing above, so on the landing tick it still names the
        // fall and the override cannot replace the animation just started.
        if (ghostActiveKitPart(this) && !m_activeKitParts.empty() && !seated &&
            lowerState != t.state(VHSoldierTemplate::LbParachuteFall) && m_ladder == nullptr &&
            !(getStateFlags() & VHSoldierTemplate::IsSwimming))
            applyKitPartAnimOverride();
    } else if (m_isFirstPerson || isGameServer()) {
        // The on-ground bit is cleared on every tick under the parachute, before the landing test.
        m_stateBits = static_cast<std::uint16_t>(m_stateBits & ~SBOnGround);
        if (std::fabs(node->getPositionalSpeed().y) < c_landingSpeed)
            setIsParachuting(false);
    }

    // F. Camera and hit-detection pose.
    if (!(flags & c_updateSkipsHistory)) {
        if (ICameraObject* camera = getActiveCamera())
            if (auto* object = static_cast<IObject*>(camera->queryInterface(world::IID_ICompositeObject))) {
                Mat4 x;
                Mat4 y;
                setRotateXDeg(x, -2.5f * m_upperBodyPitch);
                setRotateYDeg(y, -3.0f * m_upperBodyYaw);
                Mat4 m = x * y;
                const Vec3 current = object->getRelativeTransformation().getTranslation();
                // The camera covers half the remaining way to its pose position per update: from
                // height 1.6 to 1.0 it passes 1.3 and 1.15. The rotation is rebuilt from pitch and
                // yaw each time, so only the translation carries over.
                m.setTranslation(current + (getPoseCameraPosition(getPose()) - current) * 0.5f);
                object->setRelativeTransformation(m);
            }
        if (m_collisionSkeleton != nullptr) {
            m_hitPoseTimer -= deltaTime;
            if (m_hitPoseTimer <= 0.0f) {
                // A random start spreads the re-poses of many soldiers over the ticks.
                const int rate = std::max(1, static_cast<int>(std::lround(std::clamp(g_simulationFps, 1.0f, 1000.0f))));
                // At 30 ticks per second the next pose follows after 0.5 to about 1.47 seconds.
                // The rate is held to at least 1, as the remainder of a division by 0 is
                // undefined.
                m_hitPoseTimer = static_cast<float>(std::rand() % rate) / g_simulationFps + 0.5f;
                if (isGameServer()) {
                    // The server runs the visual update itself, with viewer distance and level of
                    // detail set to 0 for that one call. It must come before the hit pose is
                    // taken, and both values are put back afterwards.
                    const float distance = m_viewerDistance;
                    const float detail = m_levelOfDetail;
                    m_viewerDistance = 0.0f;
                    m_levelOfDetail = 0.0f;
                    handleVisualUpdate(deltaTime, 0.0f);
                    m_viewerDistance = distance;
                    m_levelOfDetail = detail;
                }
                poseCollisionSkeleton();
            }
        }
    }

    // A seated soldier is done here, so neither the soldier clock nor the pack events below
    // advance for him.
    if (seated)
        return;

    // G.1 The shown repair progress stays a second.
    if (m_repairProgress != -1.0f) {
        // A changed value restarts the one-second hold, so progress that keeps changing stays
        // shown. Only a value that stands still for longer is reset to -1, which means none.
        if (m_repairProgress == m_repairProgressShown) {
            m_repairProgressHold -= deltaTime;
            if (m_repairProgressHold < 0.0f) {
                m_repairProgressHold = 0.0f;
                m_repairProgress = m_repairProgressShown = -1.0f;
            }
        } else {
            m_repairProgressShown = m_repairProgress;
            m_repairProgressHold = 1.0f;
        }
    }

    // The landing above may have changed the state.
    const int stateNow = animationLayer(0).getCurrentState();
    const int explosionForward = t.state(VHSoldierTemplate::LbExplosionForward);
    const int explosionBackward = t.state(VHSoldierTemplate::LbExplosionBackward);
    // While either explosion state plays, no new throw is started, for the living or the dead.
    const bool exploding = stateNow == explosionForward || stateNow == explosionBackward;
    if (!m_isDead) {
        // G.2.1 Thrown by an explosion just now.
        if (WorldPref::mWorldTime - m_fallStartTime < 0.2 && !parachuting && !exploding) {
            // A living soldier is thrown only within 0.2 seconds of the fall's start and above a
            // speed of 8; (6, 6, 0) has a squared speed of 72 and qualifies. The sign of the dot
            // product with his facing axis picks the forward or backward animation.
            Vec3 v = node->getPositionalSpeed();
            if (v.lengthSqr() > c_throwSpeedSqr) {
                v.normalize();
                const bool forward = dot(v, getAbsoluteTransformation().getRow(2)) > 0.0f;
                setAnimationStates(forward ? soldier_names::c_explosionForward : soldier_names::c_explosionBackward);
            }
        }
        updateSwimming(deltaTime);
        // G.2.3 Falling before the parachute opens, or gliding under it.
        m_stateBits = static_cast<std::uint16_t>(m_stateBits & ~SBParachuteFall);
        if (!parachuting && stateNow == t.state(VHSoldierTemplate::LbParachuteFall)) {
            m_stateBits = static_cast<std::uint16_t>(m_stateBits | SBParachuteFall);
            if (ICameraObject* camera = getActiveCamera())
                if (auto* object = static_cast<IObject*>(camera->queryInterface(world::IID_ICompositeObject))) {
                    // In free fall the push follows the camera's view, with its upward part cut so
                    // that looking up gives no lift. Under the parachute it follows the soldier's
                    // own facing instead.
                    Vec3 push = object->getAbsoluteTransformation().getRow(2) * t.m_parachuteSpeed;
                    push.y = std::min(push.y, 0.0f);
                    node->addAccelerationAtRelativePosition(Vec3(0.0f, 0.0f, 0.0f), push);
                }
        } else if (parachuting) {
            node->addAccelerationAtRelativePosition(Vec3(0.0f, 0.0f, 0.0f),
                                                   getAbsoluteTransformation().getRow(2) * t.m_parachuteSpeed);
        }
        closePackEvents();
        m_soldierClock += deltaTime;
        return;
    }

    // G.3 Dead: the body lies down along the ground and can still be thrown.
    if (m_responsePhysics != nullptr) {
        // Only the vertical part is kept, so a horizontal surface speed set before death stops
        // acting on the body.
        const Vec3 surface = m_responsePhysics->getSurfacePositionalSpeed();
        m_responsePhysics->setSurfacePositionalSpeed(Vec3(0.0f, surface.y, 0.0f));
    }
    node->setRotationalSpeed(Vec3(0.0f, 0.0f, 0.0f));
    Mat4 m = node->getAbsoluteTransformation();
    const Vec3 up = m.getRow(1);
    // By itself this closes 70 percent of the gap to the ground normal per tick, leaving 30 and
    // then 9 percent, much faster than the blend further up.
    m.setRow(1, up + (m_groundNormal - up) * 0.7f);
    orthonormaliseAroundUp(m);
    node->setAbsoluteTransformation(m);
    const Vec3 v = node->getPositionalSpeed();
    if (!node->getHasSeparatePhysicsUpdate() && parachuting && std::fabs(v.y) < c_landingSpeed)
        setIsParachuting(false);
    node->setRotationalSpeed(Vec3(0.0f, 0.0f, 0.0f));
    if (!parachuting && !exploding && v.lengthSqr() > c_throwSpeedSqr) {
        Vec3 dir = v;
        dir.normalize();
        const bool forward = dot(dir, getAbsoluteTransformation().getRow(2)) > 0.0f;
        setAnimationStates(forward ? soldier_names::c_explosionForward : soldier_names::c_explosionBackward);
        Mat4 body = getAbsoluteTransformation();
        // The body is turned to match its animation: facing along the flight when thrown forward,
        // against it when thrown backward.
        faceAlong(body, forward ? dir : -dir);
        node->setAbsoluteTransformation(body);
    }
    updateSwimming(deltaTime);
}

// Asks the kit parts in order until one returns a non-zero mask, in which bit 1 stands for the
// lower and bit 2 for the upper body. With no answer the mask stays 0, and both layers go back to
// the states they had before the override.
void VHSoldier::applyKitPartAnimOverride()
{
    std::string lower;
    std::string upper;
    int r = 0;
    const int flags = static_cast<int>(getStateFlags());
    for (IActiveKitPart* part : m_activeKitParts) {
        const ActiveKitPartTemplate* kt = part->getActiveKitPartTemplate();
        if (kt != nullptr && (r = kt->animOverride(lower, upper, flags, m_stateBits)) != 0)
            break;
    }
    struct Layer {
        int bit;
        // A reference, so that writing through the table changes the soldier's own member.
        int& saved;
        const std::string& name;
    } layers[] = {{1, m_kitPartSavedLowerState, lower}, {2, m_kitPartSavedUpperState, upper}};
    for (int i = 0; i < 2; ++i) {
        Layer& l = layers[i];
        if (r & l.bit) {
            // The state is saved only when an override begins; -1 marks that none is running.
            // Saving on later ticks would store the override's own state and lose the one to
            // return to.
            if (l.saved == -1)
                l.saved = getAnimationState(i);
            setAnimationState(i, l.name, true);
        } else if (l.saved != -1) {
            if (getAnimationState(i) != l.saved)
                setAnimationState(i, l.saved);
            l.saved = -1;
        }
    }
}

} // namespace kelv::vh::gameobjects
