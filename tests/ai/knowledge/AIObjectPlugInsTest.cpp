// AI object plug-ins: the noise a moving object makes by its speed, what a
// remembered record guesses of where it went, the circles that cover a long
// footprint, physics put to sleep only by the own side, the last portal
// passed, the last valid place of a mover, and camera directions within the
// camera's limits.
#include "ai/knowledge/KnowledgeFixture.h"

#include <algorithm>
#include <cmath>

#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "support/FakeAIPathfinding.h"
#include "support/FakePhysicsNode.h"

namespace vhtest::ai {
namespace {

using kelv::sarn::Pos2;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;
using kelv::vh::ai::AIObject;

// A place with a box-shaped geometry and a physics node.
class Body : public BoxPlace {
public:
    // The box runs from the place's own origin to size, not around it, so footprint centres come
    // out positive: a width of 2 has its middle at x = 1. The base gets a pointer into this very
    // object.
    explicit Body(Vec3 size) : BoxPlace(Vec3(0.0f, 0.0f, 0.0f), size) { m_physicsNode = &node; }
    // Cleared here because node is destroyed before the base's destructor runs, which would
    // otherwise still hold its address.
    ~Body() override { m_physicsNode = nullptr; }
    // A copy would keep m_physicsNode pointing at the source's node.
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;

    FakePhysicsNode node;
};

class AIObjectPlugInsTest : public KnowledgeFixture {
protected:
    AIObjectPlugInsTest()
    {
        // With no grace time and a degeneration of 20, a record's certainty falls evenly from 1 to
        // 0 over twenty seconds: 0.5 after ten.
        aiTemplate->m_allowedTimeDiff = 0.0f;
        aiTemplate->m_degeneration = 20.0f;
        mobileTemplate->m_maxSpeed = 10.0f;
        // The quietest and loudest radius; with the top speed of 10 above, the expected radius is
        // 10 + 90 * speed / 10.
        mobileTemplate->setSoundSphereRadius(10.0f, 100.0f);
        auto physical = std::make_shared<kelv::vh::ai::AITemplatePhysical>();
        // Marks the template as already derived, the state a first object's init otherwise leaves
        // behind.
        physical->m_initialised = true;
        EXPECT_TRUE(aiTemplate->addPlugIn(physical));
        EXPECT_TRUE(aiTemplate->addPlugIn(mobileTemplate));
    }
    // This body runs before the members go, so the AI objects are released while their bodies and
    // the mobile template still exist.
    ~AIObjectPlugInsTest() override
    {
        for (AIObject* o : made)
            o->release();
    }
    AIObjectPlugInsTest(const AIObjectPlugInsTest&) = delete;
    AIObjectPlugInsTest& operator=(const AIObjectPlugInsTest&) = delete;

    // A body of that size and its started AI object; both outlive the test's body.
    std::pair<Body&, AIObject&> start(Vec3 size)
    {
        // Held by pointer, so the returned reference stays good when a later call makes the vector
        // grow.
        Body& body = *bodies.emplace_back(std::make_unique<Body>(size));
        // Created on side 2. The plug-ins come from the template, so a test must add its own to
        // aiTemplate before calling this.
        AIObject* o = aiTemplate->createAIObject(2, &body);
        o->setObject(&body);
        o->init();
        made.push_back(o);
        return {body, *o};
    }

    // Kept as a member so that tests can change its values, even after an object has started;
    // initialised before the constructor body hands it to aiTemplate.
    std::shared_ptr<kelv::vh::ai::AITemplateMobile> mobileTemplate =
        std::make_shared<kelv::vh::ai::AITemplateMobile>();
    std::vector<std::unique_ptr<Body>> bodies;
    std::vector<AIObject*> made;
};

TEST_F(AIObjectPlugInsTest, NoiseGrowsWithSpeedUpToTheTopSpeed)
{
    auto [body, o] = start(Vec3(2.0f, 2.0f, 2.0f));
    auto* mobile = dynamic_cast<kelv::vh::ai::AIObjectMobile*>(o.getAIPlugIn(2));
    ASSERT_NE(mobile, nullptr);
    // Half the top speed gives 10 + 0.5 * 90 = 55; a speed of 12 is held at the top speed's 100.
    const struct {
        float speed, radius;
    } cases[] = {{0.0f, 10.0f}, {5.0f, 55.0f}, {10.0f, 100.0f}, {12.0f, 100.0f}};
    for (const auto& c : cases) {
        body.node.positionalSpeed = Vec3(0.0f, 0.0f, c.speed);
        EXPECT_FLOAT_EQ(mobile->getSoundSphereRadius(), c.radius) << "at " << c.speed;
    }
    // The object reads the template at each call, so this takes effect at once; speed / top speed
    // must not be computed here.
    mobileTemplate->m_maxSpeed = 0.0f;
    EXPECT_EQ(mobile->getSoundSphereRadius(), 10.0f) << "no top speed: the quietest";
}

TEST_F(AIObjectPlugInsTest, ARememberedMoverIsGuessedOnwardTheLessTheLessCertain)
{
    auto [body, o] = start(Vec3(2.0f, 2.0f, 2.0f));
    body.m_position = Pos3(100.0f, 0.0f, 0.0f);
    body.m_matrix.setTranslation(body.m_position);
    // Must be set before getInformation, since the record takes the speed it finds then.
    body.node.positionalSpeed = Vec3(2.0f, 0.0f, 0.0f);
    const unsigned known = o.getInformation(1);
    timer.gameTime = 10.0f;
    // Estimates count from this time: asking for 20 means ten seconds on.
    record(known)->setTime(10.0f);
    auto* guess = dynamic_cast<kelv::vh::ai::IPIMobile*>(record(known)->getPlugIn(kelv::vh::ai::IPKMobile));
    ASSERT_NE(guess, nullptr);
    // The record must answer from its own stored speed; reading the node now would turn the guess
    // round.
    body.node.positionalSpeed = Vec3(-50.0f, 0.0f, 0.0f); // unseen since
    EXPECT_EQ(guess->getSpeed(), Vec3(2.0f, 0.0f, 0.0f));
    Pos3 at;
    guess->getPositionEstimate(10.0f, at);
    EXPECT_EQ(at, Pos3(100.0f, 0.0f, 0.0f));
    // Ten seconds on, half sure: half of the way it would have gone.
    guess->getPositionEstimate(20.0f, at);
    // 100 + 2 * 10 seconds * 0.5 certainty = 110.
    EXPECT_NEAR(at.x, 110.0f, 1e-3f);
    // Thirty seconds exceed the degeneration of 20, so certainty has to stop at 0; at -0.5 the
    // guess would run backwards to 70.
    guess->getPositionEstimate(40.0f, at);
    EXPECT_EQ(at.x, 100.0f) << "no longer sure at all";
    // The overload without a time uses the game time, so 20 must give the same 110 again.
    timer.gameTime = 20.0f;
    guess->getPositionEstimate(at);
    EXPECT_NEAR(at.x, 110.0f, 1e-3f) << "now";
}

TEST_F(AIObjectPlugInsTest, CirclesCoverTheFootprintAlongItsLongerSide)
{
    // A 2 by 7 footprint holds three whole widths, so three centres cut the length into four steps
    // of 7 / 4 = 1.75, each at half the width. The second case swaps the axes. A step of -1 stands
    // for the object's smallest radius.
    const struct {
        Vec3 size;
        float step;
        std::vector<Pos2> centres;
    } cases[] = {
        {Vec3(2.0f, 1.0f, 7.0f), 1.75f, {Pos2(1.0f, 1.75f), Pos2(1.0f, 3.5f), Pos2(1.0f, 5.25f)}},
        {Vec3(7.0f, 1.0f, 2.0f), 1.75f, {Pos2(1.75f, 1.0f), Pos2(3.5f, 1.0f), Pos2(5.25f, 1.0f)}},
        {Vec3(2.0f, 1.0f, 3.0f), -1.0f, {Pos2(1.0f, 1.5f)}}, // one circle of the smallest radius
        {Vec3(0.0f, 1.0f, 3.0f), -1.0f, {Pos2(0.0f, 1.5f)}}, // no width: no division by it
    };
    for (const auto& c : cases) {
        // The pair is a temporary, but the object it refers to is held by the fixture, so the
        // plug-in stays valid.
        auto* physical = dynamic_cast<kelv::vh::ai::AIObjectPhysical*>(start(c.size).second.getAIPlugIn(1));
        ASSERT_NE(physical, nullptr);
        std::vector<Pos2> centres;
        const float step = physical->getSubSpheres2d(centres);
        EXPECT_FLOAT_EQ(step, c.step < 0.0f ? physical->getSmallestRadius() : c.step) << c.size.x << "x" << c.size.z;
        EXPECT_EQ(centres, c.centres) << c.size.x << "x" << c.size.z;
    }
}

TEST_F(AIObjectPlugInsTest, OnlyTheOwnSideSendsThePhysicsToSleepAndNothingStaysAsleepAfterTheAI)
{
    auto [body, o] = start(Vec3(2.0f, 2.0f, 2.0f)); // side 2
    auto* physical = dynamic_cast<kelv::vh::ai::AIObjectPhysical*>(o.getAIPlugIn(1));
    ASSERT_NE(physical, nullptr);
    EXPECT_TRUE(physical->hasPhysicsEnabled());
    EXPECT_FALSE(physical->disablePhysics(1));
    EXPECT_FALSE(body.node.sleeping) << "another side's call changes nothing";
    EXPECT_TRUE(physical->disablePhysics(2));
    EXPECT_TRUE(body.node.sleeping);
    EXPECT_FALSE(physical->hasPhysicsEnabled());
    // Waking is bound to the same side as putting to sleep.
    EXPECT_FALSE(physical->enablePhysics(1));
    EXPECT_TRUE(body.node.sleeping);
    EXPECT_TRUE(physical->enablePhysics(2));
    EXPECT_FALSE(body.node.sleeping);

    // Asleep again, so that the release below is what has to wake the node.
    physical->disablePhysics(2);
    // Taken out of the list first, or the fixture's destructor would release it a second time. The
    // body stays in bodies, so its node can still be read afterwards.
    made.erase(std::find(made.begin(), made.end(), &o));
    o.release();
    EXPECT_FALSE(body.node.sleeping);
}

TEST_F(AIObjectPlugInsTest, PortalEventsKeepTheLastPortalPassed)
{
    using kelv::sarn::world::PortalEvent;
    auto [body, o] = start(Vec3(2.0f, 2.0f, 2.0f));
    auto* mobile = dynamic_cast<kelv::vh::ai::AIObjectMobile*>(o.getAIPlugIn(2));
    ASSERT_NE(mobile, nullptr);
    EXPECT_EQ(mobile->getLastPassedPortal(), 0);
    mobile->portalEvent(PortalEvent(kelv::sarn::world::PETEnterSector, &body, nullptr, 7));
    EXPECT_EQ(mobile->getLastPassedPortal(), 7);
    // The event still names portal 7, but leaving must store -1 and not that number.
    mobile->portalEvent(PortalEvent(kelv::sarn::world::PETLeaveSector, &body, nullptr, 7));
    EXPECT_EQ(mobile->getLastPassedPortal(), -1) << "out of the portal system";
    mobile->portalEvent(PortalEvent(kelv::sarn::world::PETEnterSector, &body, nullptr, 2));
    EXPECT_EQ(mobile->getLastPassedPortal(), 2);
}

// The test's pathfinding front end, the one before it back at the end.
struct InstalledPathfinding {
    // The old instance is saved in the initialiser, before the body overwrites it.
    explicit InstalledPathfinding(kelv::vh::ai::IAIPathfinding* paths) : before(kelv::vh::ai::IAIPathfinding::instance)
    {
        kelv::vh::ai::IAIPathfinding::instance = paths;
    }
    ~InstalledPathfinding() { kelv::vh::ai::IAIPathfinding::instance = before; }
    InstalledPathfinding(const InstalledPathfinding&) = delete;
    InstalledPathfinding& operator=(const InstalledPathfinding&) = delete;
    kelv::vh::ai::IAIPathfinding* before;
};

TEST_F(AIObjectPlugInsTest, AMoverKeepsTheLastValidPlaceItWasToldOf)
{
    vhtest::FakeAIPathfinding paths; // valid where x >= 0
    // Declared after paths, so it is destroyed first and the global never points at a dead fake.
    const InstalledPathfinding installed(&paths);
    mobileTemplate->m_vehicleNumber = 0;
    auto [body, o] = start(Vec3(2.0f, 2.0f, 2.0f));
    auto* mobile = dynamic_cast<kelv::vh::ai::AIObjectMobile*>(o.getAIPlugIn(2));
    ASSERT_NE(mobile, nullptr);
    // The rows run in order on one mover, each starting from the place the row before left kept.
    const struct {
        const char* name;
        Pos3 at, kept;
    } moves[] = {
        {"valid", Pos3(10.0f, 0.0f, 5.0f), Pos3(10.0f, 0.0f, 5.0f)},
        {"invalid", Pos3(-10.0f, 0.0f, 5.0f), Pos3(10.0f, 0.0f, 5.0f)},
        {"back at the kept place", Pos3(10.0f, 0.0f, 5.0f), Pos3(10.0f, 0.0f, 5.0f)},
        {"valid again", Pos3(0.0f, 0.0f, 5.0f), Pos3(0.0f, 0.0f, 5.0f)},
        // Equal to the kept place, but not the same number.
        {"negative zero", Pos3(-0.0f, 0.0f, 5.0f), Pos3(-0.0f, 0.0f, 5.0f)},
        {"invalid after it", Pos3(-10.0f, 0.0f, 5.0f), Pos3(-0.0f, 0.0f, 5.0f)},
    };
    for (const auto& m : moves) {
        body.m_position = m.at;
        body.m_matrix.setTranslation(m.at);
        // Moving the body alone tells the mover nothing; this call makes it check the new place.
        o.positionChanged();
        Pos3 kept;
        ASSERT_TRUE(mobile->getValidPosition(kept)) << m.name;
        EXPECT_EQ(kept, m.kept) << m.name;
        // -0.0 == 0.0, so the comparison above passes either way; the sign shows that the newer
        // place was really stored.
        EXPECT_EQ(std::signbit(kept.x), std::signbit(m.kept.x)) << m.name;
    }
}

TEST_F(AIObjectPlugInsTest, CameraDirectionsAreMeasuredAgainstTheCameraBaseWithinItsLimits)
{
    using kelv::vh::ai::AIObjectControlInfo;
    const float pi = 3.1415927f;
    const kelv::sarn::Mat4 base; // right x, up y, forward z
    // Yaw needs the full circle: x = 0.5 with z = -0.866 is 150 degrees, where a sine alone would
    // give 30. Pitch is negative upwards.
    const struct {
        const char* name;
        Vec3 d;
        float yaw, pitch;
    } angles[] = {
        {"ahead", Vec3(0.0f, 0.0f, 1.0f), 0.0f, 0.0f},
        {"30 degrees right, behind", Vec3(0.5f, 0.0f, -0.8660254f), pi - pi / 6, 0.0f},
        {"30 degrees left, behind", Vec3(-0.5f, 0.0f, -0.8660254f), -(pi - pi / 6), 0.0f},
        {"up", Vec3(0.0f, 1.0f, 0.0f), 0.0f, -pi / 2},
    };
    for (const auto& a : angles) {
        EXPECT_NEAR(AIObjectControlInfo::yawOf(a.d, base), a.yaw, 1e-5f) << a.name;
        EXPECT_NEAR(AIObjectControlInfo::pitchOf(a.d, base), a.pitch, 1e-5f) << a.name;
    }

    auto camera = std::make_shared<kelv::vh::ai::AITemplateControlInfo>();
    ASSERT_TRUE(aiTemplate->addPlugIn(camera));
    auto [body, o] = start(Vec3(2.0f, 2.0f, 2.0f));
    body.m_position = Pos3(10.0f, 0.0f, 0.0f);
    body.m_matrix.setTranslation(body.m_position);
    auto* control = dynamic_cast<AIObjectControlInfo*>(o.getAIPlugIn(5));
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->validateCameraDirection(Vec3(0.0f, -0.6f, -0.8f))) << "free on both axes";
    // The difference is a zero vector, which has no direction to measure.
    EXPECT_FALSE(control->validateCameraDirectionByPos(Pos3(10.0f, 0.0f, 0.0f))) << "the base's own position";

    // x limits yaw to 45 degrees each way, y limits pitch from -10 to 20. As up is negative, 15
    // degrees up falls outside and 15 down inside.
    camera->setCameraRelativeMinRotationDeg(Vec3(-45.0f, -10.0f, 0.0f));
    camera->setCameraRelativeMaxRotationDeg(Vec3(45.0f, 20.0f, 0.0f));
    const float s15 = 0.25881905f, c15 = 0.96592583f;
    const struct {
        const char* name;
        Vec3 d;
        bool valid;
    } limits[] = {
        {"ahead", Vec3(0.0f, 0.0f, 1.0f), true},
        {"30 degrees right", Vec3(0.5f, 0.0f, 0.8660254f), true},
        {"60 degrees left", Vec3(-0.8660254f, 0.0f, 0.5f), false},
        {"15 degrees up, pitch -15", Vec3(0.0f, s15, c15), false},
        {"15 degrees down, pitch 15", Vec3(0.0f, -s15, c15), true},
    };
    for (const auto& l : limits)
        EXPECT_EQ(control->validateCameraDirection(l.d), l.valid) << l.name;
    // The body stands at (10, 0, 0), so this looks along (0, 0, 20): straight ahead, and not of
    // unit length. The next one is (20, 0, -20), a yaw of 135 degrees.
    EXPECT_TRUE(control->validateCameraDirectionByPos(Pos3(10.0f, 0.0f, 20.0f)));
    EXPECT_FALSE(control->validateCameraDirectionByPos(Pos3(30.0f, 0.0f, -20.0f))) << "behind, to the right";
}

} // namespace
} // namespace vhtest::ai
