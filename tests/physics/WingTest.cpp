/*
 * Tests wings from the bare lift formula up to a wing part pushing a fake vehicle. A wing's update
 * turns the part by its flap angle and stores a smaller tilt in its physics node; the node's own
 * step then makes a push from that and the vehicle's speed. Tests therefore set angle or input
 * first, update the wing, and only then step the node. Damage messages scale the lifts the wing
 * keeps for itself, apart from those in the template.
 */
#include <cmath>

#include "base/math/MatrixFunctions.h"
#include "physics/PhysicsWing.h"
#include "physics/VehiclePartsFixture.h"
#include "physics/Wing.h"
#include "physics/WingTemplate.h"

namespace vhtest::physicstest {
namespace {

// Multiply by it to get radians, divide by it to get degrees.
constexpr float c_radians = 3.14159265f / 180.0f;

class WingTest : public VehiclePartsTest {
protected:
    WingTest() { m_wingTemplate = part<WingTemplate>("Wing", "wing"); }
    Wing* wing(kelv::sarn::world::IObject* root, const Vec3& at = Vec3())
    {
        return attach<Wing>(m_wingTemplate, root, at);
    }
    static PhysicsWing& nodeOf(Wing* w) { return *dynamic_cast<PhysicsWing*>(w->m_physicsNode); }
    // The angle a matrix's up row is turned about the X axis, in degrees.
    static float tilt(const Mat4& m) { return std::atan2(m.getRow(1).z, m.getRow(1).y) / c_radians; }

    WingTemplate* m_wingTemplate = nullptr;
};

TEST_F(WingTest, LiftPeaksAtTwentyTwoAndAHalfDegreesAndStallsAtFortyFive)
{
    const Vec3 up(0.0f, 1.0f, 0.0f);
    // A velocity at the given angle to the wing's plane: at 0 it runs along Z within the plane,
    // and a positive angle leans it towards the normal.
    const auto at = [](float degrees, float speed) {
        return Vec3(0.0f, std::sin(degrees * c_radians), std::cos(degrees * c_radians)) * speed;
    };
    struct Row {
        const char* what;
        Vec3 velocity;
        float expected;
    };
    // Lift grows with the square of the speed, 400 here. A share of 0.75 is full at 22.5 degrees
    // and gone at 60, while a share of 0.25 follows the sine of the angle. The sign follows the
    // side the air comes from. At rest the result has to be a plain 0, as a NaN would fail the
    // comparison.
    const Row rows[] = {
        {"in the wing's plane", at(0.0f, 20.0f), 0.0f},
        {"at rest", Vec3(), 0.0f},
        {"22.5 degrees", at(22.5f, 20.0f), 400.0f * (0.75f + 0.25f * std::sin(22.5f * c_radians)) * 0.0025f},
        {"from the other side", at(-22.5f, 20.0f), -400.0f * (0.75f + 0.25f * std::sin(22.5f * c_radians)) * 0.0025f},
        {"stalled at 60", at(60.0f, 20.0f), 400.0f * 0.25f * std::sin(60.0f * c_radians) * 0.0025f},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(calculateLift(row.velocity, Vec3(), up, 1.0f), row.expected, 1e-4f) << row.what;
    // The same case worked out: 0.75 + 0.25 * 0.3827 = 0.8457, and 400 * 0.0025 is 1.
    EXPECT_NEAR(calculateLift(at(22.5f, 20.0f), Vec3(), up, 1.0f), 0.846f, 1e-3f);
}

TEST_F(WingTest, TheFlapTurnsFullyWhileTheLiftTurnsByItsShare)
{
    Wing* w = wing(vehicle());
    // Set directly, past input and flap speed; with no input the update leaves the angle where it
    // is.
    w->m_angle.y = 22.0f;
    w->handleUpdate(c_step, 0);
    // Of the flap's 22 degrees the lift takes 2, one eleventh. Only the size is compared, not the
    // direction.
    EXPECT_NEAR(std::fabs(tilt(nodeOf(w).m_liftOrientation)), 2.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(tilt(w->getRelativeTransformation())), 22.0f, 1e-3f);
    EXPECT_EQ(nodeOf(w).m_liftOrientation.getTranslation(), Vec3(0.0f, 0.0f, 0.0f));
}

TEST_F(WingTest, AWingWithAPartBelowItTiltsItsLiftAsOneWithout)
{
    // The same wing on two rolled vehicles, one with a part hung below it:
    // the roll and the flap's tilt do not commute.
    Mat4 turned;
    setRotateZDeg(turned, 30.0f);
    turned.setTranslation(Vec3(5.0f, 7.0f, -3.0f));
    Wing* wings[2] = {};
    for (Wing*& w : wings) {
        FakeVehicleObject* root = vehicle();
        root->setAbsoluteTransformation(turned);
        w = wing(root, Vec3(2.0f, 0.5f, 1.0f));
        w->m_angle.y = 22.0f;
    }
    // Hung before the update, so that the second wing already has a child when it works out its
    // transformations.
    wing(wings[1], Vec3(1.0f, 0.0f, 0.0f));
    for (Wing* w : wings)
        w->handleUpdate(c_step, 0);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Compared for exact equality: having a child may not change even the rounding.
            EXPECT_EQ(nodeOf(wings[0]).m_liftOrientation[r][c], nodeOf(wings[1]).m_liftOrientation[r][c]) << r << c;
            EXPECT_EQ(wings[0]->getAbsoluteTransformation()[r][c], wings[1]->getAbsoluteTransformation()[r][c])
                << r << c;
        }
    // The flap's 2 degrees, seen across the 30 degree roll.
    const float seen = std::atan(std::tan(2.0f * c_radians) / std::cos(30.0f * c_radians)) / c_radians;
    // About 2.31 degrees instead of 2. The stored orientation includes the vehicle's roll, which
    // shortens the Y part of the up row that tilt divides by.
    EXPECT_NEAR(std::fabs(tilt(nodeOf(wings[0]).m_liftOrientation)), seen, 1e-3f);
}

TEST_F(WingTest, AWingThatStepsOnMatchesAFreshOneAsItsFlapAndPlacementChange)
{
    // The wing hangs under a carrier whose template places it, so that both
    // the flap angle and the placement can change between steps.
    auto* carrierTemplate = part<WingTemplate>("Wing", "carrier");
    carrierTemplate->addTemplate("wing");
    Wing* carrier = attach<Wing>(carrierTemplate, vehicle());
    const auto hung = [&] {
        Wing* w = wing(carrier);
        // Ties the wing to child 0 of the carrier's template, the entry whose placement the loop
        // changes.
        w->setChildId(0);
        return w;
    };
    Wing* stepping = hung();
    struct Row {
        float flap;
        float placementYaw;
    };
    // The rows repeat a state, change only the flap, change only the placement, and go back each
    // time. A value kept from an earlier step and not renewed would set the stepping wing apart
    // from the fresh one, which has no earlier step.
    const Row rows[] = {{22.0f, 0.0f}, {22.0f, 0.0f}, {-5.0f, 0.0f}, {22.0f, 0.0f}, {22.0f, 30.0f}, {22.0f, 0.0f}};
    for (const Row& row : rows) {
        Mat4 placement;
        setRotateYDeg(placement, row.placementYaw);
        carrierTemplate->setTransformation(placement, 0);
        Wing* fresh = hung();
        for (Wing* w : {stepping, fresh}) {
            w->m_angle.y = row.flap;
            w->handleUpdate(c_step, 0);
        }
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(stepping->getRelativeTransformation()[r][c], fresh->getRelativeTransformation()[r][c])
                    << row.flap << " " << row.placementYaw << " " << r << c;
                EXPECT_EQ(nodeOf(stepping).m_liftOrientation[r][c], nodeOf(fresh).m_liftOrientation[r][c])
                    << row.flap << " " << row.placementYaw << " " << r << c;
            }
    }
}

TEST_F(WingTest, ARegulatedWingTakesTheRegulatorsInputNotThePilots)
{
    m_wingTemplate->setRegulateToLift(4.91f);
    m_wingTemplate->m_maxSpeed = Vec3(0.0f, 10.0f, 0.0f);
    m_wingTemplate->m_acceleration = Vec3(0.0f, 1000.0f, 0.0f);
    Wing* w = wing(vehicle());
    w->m_input.y = 1.0f;
    w->m_regulatorInput = -0.5f;
    w->handleUpdate(c_step, 0);
    // The update overwrites the pilot's 1 with the regulator's -0.5, so the flap turns to the
    // negative side.
    EXPECT_EQ(w->m_input.y, -0.5f);
    EXPECT_LT(w->m_angle.y, 0.0f);
}

TEST_F(WingTest, LiftPushesTheVehicleAgainstTheNormalAndIsCapped)
{
    FakeVehicleObject* root = vehicle();
    Wing* w = wing(root);
    // Gives the node its lift orientation before the first physics step.
    w->handleUpdate(c_step, 0);
    PhysicsWing& n = nodeOf(w);
    root->node->positionalSpeed = Vec3(0.0f, -5.0f, 20.0f); // sinking while flying forward
    n.updatePhysics(c_step);
    ASSERT_EQ(root->node->pushes.size(), 1u);
    EXPECT_GT(root->node->pushes[0].second.y, 0.0f) << "a wing moving down is pushed up";

    root->node->pushes.clear();
    // Straight through the wing at 2000, the 0.25 share of the lift formula alone would come to
    // 4000000 * 0.25 * 0.0025 = 2500, so the limit of 200 takes effect.
    root->node->positionalSpeed = Vec3(0.0f, -2000.0f, 0.0f);
    n.updatePhysics(c_step);
    EXPECT_NEAR(root->node->pushes[0].second.y, 200.0f, 1e-3f);

    // The speed stays at 2000, so the zero can only come from gravity. The push itself is still
    // made and recorded.
    m_system->setGravity(0.0f);
    root->node->pushes.clear();
    n.updatePhysics(c_step);
    EXPECT_EQ(root->node->pushes[0].second, Vec3(0.0f, 0.0f, 0.0f)) << "no gravity, no lift";
}

TEST_F(WingTest, CriticalDamageKeepsLiftByTheWingsPlaceAndTheHitsSide)
{
    m_wingTemplate->m_wingLift = 2.0f;
    struct Row {
        float x;
        float hitX;
        float share;
    };
    // A wing on the centre line keeps half, whichever side was hit. Further out the hit's side
    // decides, and the two wings are not mirror images: at 4 a hit at -1 leaves nothing, while at
    // -4 a hit at 1 still leaves a tenth. The last row keeps 2 * 0.9 = 1.8 of the wing lift and
    // 0.09 of the flap lift.
    const Row rows[] = {
        {0.0f, 1.0f, 0.5f}, {0.0f, -1.0f, 0.5f}, {4.0f, 0.0f, 1.0f},
        {4.0f, -1.0f, 0.0f}, {-4.0f, 1.0f, 0.1f}, {-4.0f, -1.0f, 0.9f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.x << " hit at " << row.hitX);
        FakeVehicleObject* root = vehicle();
        giveMesh(root, 4.0f);
        FakeArmor* armor = giveArmor(root);
        // Set before message 20, whose handling depends on where the last hit was.
        armor->lastHitPlace = Vec3(row.hitX, 0.0f, 0.0f);
        Wing* w = wing(root, Vec3(row.x, 0.0f, 0.0f));
        message(w, 20);
        EXPECT_TRUE(w->isCriticallyDamaged());
        EXPECT_NEAR(w->m_wingLift, 2.0f * row.share, 1e-5f);
        EXPECT_NEAR(w->m_flapLift, 0.1f * row.share, 1e-5f);
        m_wingTemplate->m_flapLift = 0.3f;
        message(w, 19);
        EXPECT_FALSE(w->isCriticallyDamaged());
        EXPECT_EQ(w->m_flapLift, 0.3f) << "restored from the template as it is now";
        // The next row's wing is made from this same template and expects to start from 0.1.
        m_wingTemplate->m_flapLift = 0.1f;
    }
}

TEST_F(WingTest, AWingWhoseNodeIsOfAnotherClassNeitherTurnsNorLifts)
{
    Wing* w = wing(vehicle());
    // A plain rigid body in place of the wing's own node: a body, but no wing
    // node. The own node goes back before the wing does, as its template
    // takes back the node it made.
    IPhysicsNode* own = w->m_physicsNode;
    // Keeps the node alive while the wing holds another one; the matching release comes after it
    // is back in place.
    own->addRef();
    auto* plain = new PhysicsNode;
    plain->setCompositeObject(w);
    w->setComponent(kelv::sarn::world::IID_IPhysicsNode, plain);
    plain->release();
    w->m_angle.y = 22.0f;
    w->handleUpdate(c_step, 0);
    // The angle is set, but without a wing node the update does not apply it to the part.
    EXPECT_EQ(tilt(w->getRelativeTransformation()), 0.0f);
    w->setComponent(kelv::sarn::world::IID_IPhysicsNode, own);
    own->release();
    // The angle survived the swap, so the next update with the own node turns the part by the full
    // 22 degrees.
    w->handleUpdate(c_step, 0);
    EXPECT_NEAR(std::fabs(tilt(w->getRelativeTransformation())), 22.0f, 1e-3f);
}

} // namespace
} // namespace vhtest::physicstest
