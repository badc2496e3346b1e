/*
 * Moves a wing's flap and works out the orientation in which its lift acts. On an update the
 * clipped flap angle gives two turns of the same bundle transformation: a partial one, handed to
 * the physics node as the lift orientation, and the full one, which stays as the wing's pose.
 * Armour messages scale the wing's own lift factors or restore them from the template.
 */
#include "physics/Wing.h"

#include <algorithm>
#include <cstring>

#include "base/math/MatrixFunctions.h"
#include "physics/PartNodes.h"
#include "physics/PhysicsWing.h"
#include "physics/WingTemplate.h"
#include "world/IArmor.h"

namespace kelv::sarn::physics {

namespace {

constexpr float c_minLiftShare = 0.1f;

Mat4 rotationX(float degrees)
{
    Mat4 m;
    setRotateXDeg(m, degrees);
    return m;
}

} // namespace

// The result refers into memo and holds until that memo is made again; separate memos for lift and
// flap keep one turn from overwriting the other.
const Mat4& Wing::turn(Turn& memo, float angle, const Mat4& bundle)
{
    // Bit for bit, so that a NaN or a signed zero is made again just as it was.
    static_assert(sizeof(Mat4) == 16 * sizeof(float));
    if (!memo.made || std::memcmp(&memo.angle, &angle, sizeof angle) != 0 ||
        std::memcmp(&memo.bundle, &bundle, sizeof bundle) != 0) {
        memo.turned = rotationX(angle) * bundle;
        memo.angle = angle;
        memo.bundle = bundle;
        memo.made = true;
    }
    return memo.turned;
}

Wing::Wing(WingTemplate* t)
    : RotationalBundle(t), m_wingLift(t->m_wingLift), m_flapLift(t->m_flapLift), m_wingTemplate(t)
{
}

PhysicsWing* Wing::node()
{
    return partNodeOf<PhysicsWing>(this);
}

float Wing::calculateNeutralLift(const Vec3& velocity, float pitchDegrees, float liftFactor) const
{
    const Mat4 parent = m_parent ? m_parent->getAbsoluteTransformation() : Mat4();
    const Mat4 m = (rotationX(pitchDegrees) * getBundleTransformation()) * parent;
    return calculateLift(velocity, m.getRow(2), m.getRow(1), liftFactor);
}

void Wing::handleUpdate(float step, u32)
{
    PhysicsWing* n = node();
    if (n == nullptr) {
        warnOnce(m_toldNoNode, "No physicsNodeComp!");
        return;
    }
    const WingTemplate* t = m_wingTemplate;
    // The regulator's value replaces the pitch input before the angle is worked out, so whatever
    // input stood there is lost.
    if (t->m_regulate)
        m_input.y = m_regulatorInput;
    calculateAndClipAngle(t, 1, step);
    const float total = m_flapLift + m_wingLift;
    // With the template defaults the share is 0.1 / 1.1, about 0.09, so a flap at 22 degrees turns
    // the lift by 2 degrees before the pitch offset is taken off. Factors that sum to zero give a
    // share of 0, which avoids the division.
    const float share = total != 0.0f ? m_flapLift / total : 0.0f;
    const Mat4 bundle = getBundleTransformation();
    const Mat4& lifting = turn(m_liftTurn, m_angle.y * share - t->m_pitchOffset, bundle);
    Mat4 orientation;
    if (m_parent && !(m_flags & world::OFAbsoluteMaster) && getChild() == nullptr) {
        // The pose the lift turn would give, taken without setting it: the
        // wing's own pose is set once, and nothing below it waits for it.
        orientation = lifting * m_parent->getAbsoluteTransformation();
    } else {
        // This pose is set to read the absolute one back; the flap turn at the end replaces it.
        setRelativeTransformation(lifting);
        orientation = getAbsoluteTransformation();
    }
    orientation.setTranslation(Vec3(0.0f, 0.0f, 0.0f));
    n->m_liftOrientation = orientation;
    setRelativeTransformation(turn(m_flapTurn, m_angle.y, bundle));
}

void Wing::cutLift()
{
    world::IObject* root = world::getRootParent(this);
    const float radius = root->getBoundingRadius();
    // Places the wing within the root's bounding radius along x, with 0.5 at the root's own
    // position. With radius 10 and the wing 5 to the positive side, k is (5 + 10) / 20 = 0.75, and
    // a last hit at negative x turns it into 0.25.
    float k = radius > 0.0f
                  ? ((getAbsolutePosition().x - root->getAbsolutePosition().x) + radius) / (2.0f * radius)
                  : 0.5f;
    k = std::clamp(k, c_minLiftShare, 1.0f);
    vh::rules::IArmor* armor = nearestArmor();
    if (armor && armor->getLastHitPlace().x < 0.0f)
        k = 1.0f - k;
    // Starting from the template's values keeps repeated critical messages from compounding.
    m_wingLift = k * m_wingTemplate->m_wingLift;
    m_flapLift = k * m_wingTemplate->m_flapLift;
}

// A wing takes its messages itself: they go neither to its base nor to its children.
void Wing::handleMessage(world::TemplateMessage message, world::IPlayer*)
{
    if (node() == nullptr) {
        warnOnce(m_toldNoNode, "no physicsNodeComp!");
        return;
    }
    switch (static_cast<int>(message)) {
    case vh::rules::AMCriticallyDamaged:
        if (!nearestArmorIsSending())
            return;
        setCriticallyDamaged(true);
        cutLift();
        break;
    case vh::rules::AMDestroyed:
        if (nearestArmorIsSending())
            setDestroyedMark(true);
        break;
    case vh::rules::AMBackToNormal:
        if (nearestArmorIsSending()) {
            setCriticallyDamaged(false);
            m_wingLift = m_wingTemplate->m_wingLift;
            m_flapLift = m_wingTemplate->m_flapLift;
        }
        break;
    default:
        break;
    }
}

} // namespace kelv::sarn::physics
