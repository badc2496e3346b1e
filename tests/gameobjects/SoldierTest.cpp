// The soldier template as scripts configure it, the soldier made from it,
// the control-object role a player enters, and the animation layers that
// pose its skeletons.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/WorldPref.h"
#include "base/math/MatrixFunctions.h"
#include "support/FakeGamePlayer.h"
#include "support/FakeVehicleObject.h"
#include "support/StubPlayer.h"
#include "support/TeamPlayer.h"
#include "world/ICameraObject.h"
#include "world/camera/NullCameraObject.h"
#include "world/camera/CameraTemplate.h"

#include "SoldierFixture.h"

namespace vhtest::soldier {
namespace {

using kelv::vh::gameobjects::ChildToSkeleton;

// A camera that is the face of an object.
class CameraFace : public sw::NullCameraObject {
public:
    // Keeps a bare pointer and takes no reference, so the object has to outlive this camera.
    explicit CameraFace(sw::IObject* object) : m_object(object) {}
    // The counts are constants because the camera lives on the test's stack; a real count could
    // try to delete it.
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    // Answers for IID_IObject alone and gives null for other ids. This is how a leaving player can
    // get from its default camera to the object it should look from.
    IBase* queryInterface(u32 iid) override { return iid == sw::IID_IObject ? m_object : nullptr; }

private:
    sw::IObject* m_object;
};

// Builds the expected bone turn in degrees, with the X turn as the left factor. The order matters
// as soon as both angles are non-zero, as in the case with spine pitch 20 and yaw -30.
Mat4 rotationXY(float x, float y)
{
    Mat4 a;
    Mat4 b;
    setRotateXDeg(a, x);
    setRotateYDeg(b, y);
    return a * b;
}

// Compares the three axis rows and the position in row 3, so translation is checked along with
// rotation. The fourth column is left out.
void expectMatrix(const Mat4& actual, const Mat4& expected, float tolerance = 1e-4f)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(actual[r][c], expected[r][c], tolerance) << "row " << r << " column " << c;
}

void expectPosition(const Mat4& m, float x, float y, float z)
{
    EXPECT_NEAR(m[3].x, x, 1e-3f);
    EXPECT_NEAR(m[3].y, y, 1e-3f);
    EXPECT_NEAR(m[3].z, z, 1e-3f);
}

// Looks the name up in the machine that is active at the moment of the call. An id is therefore
// good for that machine alone, and the tests install theirs with machineWithout() before asking.
int stateOf(const std::string& name)
{
    return AnimationStateMachine::getActiveAnimationStateMachine()->findState(name);
}

} // namespace

// Goes through the module's class list instead of the fixture's script path: find the row by class
// id, create through its factory, then ask the new template for its interfaces.
TEST_F(SoldierTest, ModuleOffersTheTemplateClass)
{
    std::vector<ClassRegInfo> rows;
    kelv::vh::gameobjects::ObjTemplVHModule().getClassList(rows);
    const auto soldier =
        std::find_if(rows.begin(), rows.end(), [](const ClassRegInfo& c) { return c.classId == 38035u; });
    ASSERT_NE(soldier, rows.end());
    EXPECT_EQ(soldier->name, "kelv.sarn.world.ObjectTemplate.VHSoldier");
    IBase* made = soldier->create(sw::IID_IObjectTemplate, nullptr);
    ASSERT_NE(made, nullptr);
    auto* t = static_cast<sw::IObjectTemplate*>(made);
    EXPECT_EQ(t->getClassID(), 38035u);
    EXPECT_EQ(t->queryImplementation(38035), t);
    EXPECT_NE(t->queryImplementation(sw::CID_BundleTemplate), nullptr);
    EXPECT_NE(made->queryInterface(kelv::vh::gameobjects::IID_IItemContainerTemplate), nullptr);
    EXPECT_NE(made->queryInterface(sw::IID_IBundleTemplate), nullptr);
    // A result of 0 means that the reference from creation was the last one, so the interface
    // queries above left none behind.
    EXPECT_EQ(made->release(), 0u);
}

// Script lines act on the template that trooper() leaves active. They run in sequence on that one
// template, so later expectations build on the bindings and part entries made by earlier lines.
TEST_F(SoldierTest, ScriptLinesConfigureTheTemplate)
{
    machineWithout();
    VHSoldierTemplate* t = trooper();
    ASSERT_NE(t, nullptr);
    // Created after trooper(), so messages from building the template are not among the recorded
    // ones.
    DebugRecorder debug;

    // The binding concerns the child added last; underscores stand for blanks.
    ASSERT_EQ(t->childToSkeleton().size(), 1u);
    EXPECT_EQ(t->childToSkeleton()[0].childIndex, 0);
    EXPECT_EQ(t->childToSkeleton()[0].bone, Head);
    // Three lines aimed at the same child, index 1. The unknown toe bone leaves it unbound, the
    // right hand then binds it with a bone count of 3, and the spine comes too late because the
    // child is taken.
    script({"ObjectTemplate.bindToSkeletonPart Bip01_Toe 0", "ObjectTemplate.bindToSkeletonPart Bip01_R_Hand 3",
            "ObjectTemplate.bindToSkeletonPart Bip01_Spine 0"});
    ASSERT_EQ(t->childToSkeleton().size(), 2u) << "unknown bone ignored, second binding of a child refused";
    EXPECT_EQ(t->childToSkeleton()[1].childIndex, 1);
    EXPECT_EQ(t->childToSkeleton()[1].bone, RightHand);
    EXPECT_EQ(t->childToSkeleton()[1].boneCount, 3);
    EXPECT_TRUE(debug.contains(c_DTWarning, "bound already"));

    // The part list grows to the children present; only the last is written.
    script({"ObjectTemplate.setIsFirstPersonPart 1", "ObjectTemplate.setLodValue 0.5"});
    // Two children give two entries although the part lines came after both were added. Entry 0
    // keeps the defaults, 0 and 1.0, which shows that the setters wrote to entry 1 alone.
    ASSERT_EQ(t->partInfos().size(), 2u);
    EXPECT_EQ(t->partInfos()[0].isFirstPersonPart, 0);
    EXPECT_FLOAT_EQ(t->partInfos()[0].lodValue, 1.0f);
    EXPECT_EQ(t->partInfos()[1].isFirstPersonPart, 1);
    EXPECT_FLOAT_EQ(t->partInfos()[1].lodValue, 0.5f);

    // Pose indices run from 0 to 2. The line for pose 3 must be dropped and not bent to the last
    // pose, which is why the x of pose 2 is expected to be still 0 below.
    script({"ObjectTemplate.setPoseCameraPos 1 0/1.2/0.3", "ObjectTemplate.setPoseCameraPos 3 9/9/9",
            "ObjectTemplate.setLiePointUpDownAngle 10 -5", "ObjectTemplate.setCharacterHeight -0.8",
            "ObjectTemplate.healFactor 0.3", "ObjectTemplate.soldierStandingIcon stand.tga", "ObjectTemplate.id 42"});
    EXPECT_FLOAT_EQ(t->getPoseCameraPos(1).y, 1.2f);
    EXPECT_FLOAT_EQ(t->getPoseCameraPos(2).x, 0.0f);
    EXPECT_FLOAT_EQ(t->m_liePointUpDownAngle.first, 10.0f);
    EXPECT_FLOAT_EQ(t->m_liePointUpDownAngle.second, -5.0f);
    EXPECT_FLOAT_EQ(t->m_characterHeight, -0.8f);
    // A property line without an argument reads the value back as text.
    EXPECT_EQ(run("ObjectTemplate.healFactor"), "0.3");
    EXPECT_EQ(run("ObjectTemplate.soldierStandingIcon"), "stand.tga");
    EXPECT_EQ(run("ObjectTemplate.id"), "42");

    // Default states: layer 2 is ignored quietly, an unknown name is reported.
    EXPECT_EQ(t->getAnimationState(0), stateOf("Lb_Stand"));
    EXPECT_EQ(t->getAnimationState(1), stateOf("Ub_Stand"));
    // Drops the binding warning recorded earlier; otherwise the check for an empty record could
    // not tell whether the layer 2 line was quiet.
    debug.clear();
    run("ObjectTemplate.setAnimationState 2 Lb_Lie");
    EXPECT_EQ(t->getAnimationState(2), -1);
    EXPECT_TRUE(debug.records().empty());
    run("ObjectTemplate.setAnimationState 0 Lb_Nowhere");
    EXPECT_TRUE(debug.contains(c_DTWarning, "default init state not found: Lb_Nowhere"));
    // The failed look-up leaves the earlier default in place and does not reset it to -1.
    EXPECT_EQ(t->getAnimationState(0), stateOf("Lb_Stand"));
}

// These settings are static members shared by all soldiers of the process, so the test saves what
// it changes and puts it back at the end. The checks in between are EXPECT, not ASSERT, so that a
// failure still reaches the restoring lines.
TEST_F(SoldierTest, ClassWideSettingsAreCheckedAndLimited)
{
    const float latency = VHSoldierTemplate::latency;
    const float shake = VHSoldierTemplate::cameraShakeFactor;
    // One entry is enough: the line for pose 3 is refused, and the strafe speed is not saved
    // because its line must leave it unchanged.
    const auto forward = VHSoldierTemplate::directionalSpeed[1];
    DebugRecorder debug;
    const struct {
        const char* line;
        const char* read;
        const char* expected;
    } cases[] = {
        {"Soldier.cameraShakeFactor 3", "Soldier.cameraShakeFactor", "1"},
        {"Soldier.cameraShakeFactor -2", "Soldier.cameraShakeFactor", "-1"},
        {"Soldier.cameraShakeFactor 0.5", "Soldier.cameraShakeFactor", "0.5"},
        {"Admin.collisionLatency 0.25", "Admin.collisionLatency", "0.25"},
        // Stored as given: the hit test bounds its look-back.
        {"Admin.collisionLatency -1", "Admin.collisionLatency", "-1"},
    };
    // Writes with one line and reads back with another. The shake factor is limited to the range
    // -1 to 1, so 3 comes back as 1 and -2 as -1, while the latency is not limited at all.
    for (const auto& c : cases) {
        run(c.line);
        EXPECT_EQ(run(c.read), c.expected) << c.line;
    }
    // The first line is valid and sets forward 3 and backward 2.5 for pose 1. The next two are
    // refused, one for its pose index 3 and one for its negative speed.
    run("Soldier.setForwardSpeed 1 3 2.5");
    run("Soldier.setForwardSpeed 3 9 9");
    run("Soldier.setStrafeSpeed 1 -1");
    EXPECT_FLOAT_EQ(VHSoldierTemplate::directionalSpeed[1].forward, 3.0f);
    EXPECT_FLOAT_EQ(VHSoldierTemplate::directionalSpeed[1].backward, 2.5f);
    EXPECT_FLOAT_EQ(VHSoldierTemplate::strafeSpeed[1], 2.0f);
    // The two refused lines account for both warnings. The recorder was running during the table
    // above as well, so limiting a shake factor is shown to be silent.
    EXPECT_EQ(debug.texts(c_DTWarning).size(), 2u);
    VHSoldierTemplate::latency = latency;
    VHSoldierTemplate::cameraShakeFactor = shake;
    VHSoldierTemplate::directionalSpeed[1] = forward;
}

// createObject() turns the bone and state names into indices held by the template, then gives the
// new soldier its own skeletons, layers and parts. The checks follow that order.
TEST_F(SoldierTest, CreateObjectResolvesTheNamesAndGivesTwoSkeletonsAndFourLayers)
{
    machineWithout();
    VHSoldierTemplate* t = trooper();
    VHSoldier* s = soldierOf(t);
    ASSERT_NE(s, nullptr);

    EXPECT_EQ(t->m_spineBone, Spine);
    EXPECT_EQ(t->m_headBone, Head);
    EXPECT_EQ(t->m_rightHandBone, RightHand);
    EXPECT_EQ(t->state(VHSoldierTemplate::LbDieHead), stateOf("Lb_DieHead"));
    EXPECT_EQ(t->state(VHSoldierTemplate::LbStandInVehicle), stateOf("Lb_StandInVehicle"));

    ASSERT_NE(s->getSkeleton(), nullptr);
    ASSERT_NE(s->getCollisionSkeleton(), nullptr);
    // The soldier poses a copy. If it shared the template's skeleton, or used one for both drawing
    // and hit tests, posing one would move the other.
    EXPECT_NE(s->getSkeleton(), t->skeleton());
    EXPECT_NE(s->getSkeleton(), s->getCollisionSkeleton());
    EXPECT_EQ(s->getSkeleton()->getBoneCount(), c_testBoneCount);
    EXPECT_EQ(s->getCollisionSkeleton()->getBoneCount(), c_testBoneCount);

    EXPECT_EQ(s->getAnimationState(0), stateOf("Lb_Stand"));
    EXPECT_EQ(s->getAnimationState(1), stateOf("Ub_Stand"));
    // Layers 0 and 1, the lower and upper body, are reached by index. The camera shake and hand
    // sign instances have their own accessors, so index 2 gives null.
    EXPECT_NE(s->getAnimationLayer(0), s->getAnimationLayer(1));
    EXPECT_EQ(s->getAnimationLayer(2), nullptr);
    EXPECT_NE(&s->cameraShakeInstance(), &s->handSignInstance());

    // The parts: the helmet bound to the head, the parachute found and held back.
    ASSERT_EQ(s->getChildToSkeleton().size(), 1u);
    const ChildToSkeleton& helmet = s->getChildToSkeleton()[0];
    ASSERT_NE(helmet.child, nullptr);
    EXPECT_EQ(helmet.child->m_template->getName(), "helmet");
    EXPECT_EQ(helmet.bone, Head);
    ASSERT_NE(s->getParachute(), nullptr);
    EXPECT_EQ(s->getParachute()->m_template->getName(), "Parachute");
    EXPECT_TRUE(s->getParachute()->m_flags & sw::OFDisabled);

    // Twelve slots, each starting at -1.
    EXPECT_EQ(s->m_itemSlots, std::vector<int>(12, -1));
    ASSERT_EQ(s->getPcos().size(), 1u);
    // The cast picks the control-object base of the soldier, so that pointers of the same
    // interface type are compared.
    EXPECT_EQ(s->getPcos().at(0), static_cast<sw::IPlayerControlObject*>(s));
    EXPECT_EQ(s->queryInterface(sw::IID_IPlayerControlObject), static_cast<sw::IPlayerControlObject*>(s));
    EXPECT_NE(s->queryInterface(kelv::vh::gameobjects::IID_IVHSoldier), nullptr);
    EXPECT_NE(s->queryInterface(kelv::vh::gameobjects::IID_IItemContainerObject), nullptr);
    // This trooper has no camera among its parts, so there is none to make active.
    EXPECT_EQ(s->getActiveCamera(), nullptr);
}

// Each case breaks one thing the soldier needs and expects createObject() to return null with a
// single message. The last case repeats the first during level loading, where the same text is
// reported as an error and not as a warning.
TEST_F(SoldierTest, TemplateFaultsRefuseTheSoldierWithAWarning)
{
    write("headless.ske", bipedSkeleton(false));
    const struct {
        const char* what;
        const char* skeleton;
        std::vector<std::string> leftOut;
        bool loading;
        DebugType type;
        const char* text;
    } cases[] = {
        {"no skeleton file", "missing.ske", {}, false, c_DTWarning, "no skeleton set"},
        {"no head bone", "headless.ske", {}, false, c_DTWarning, "Bip01 Head not found"},
        {"a death state missing", "soldier.ske", {"Lb_DieHead"}, false, c_DTWarning, "die state not found nr:16"},
        {"while the level loads", "missing.ske", {}, true, c_DTError, "no skeleton set"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The machine has to be in place before the template, since the template's state names are
        // looked up in it.
        machineWithout(c.leftOut);
        VHSoldierTemplate* t = trooper(c.skeleton);
        ASSERT_NE(t, nullptr);
        DebugRecorder debug;
        sw::BundleTemplate::setLevelLoading(c.loading);
        EXPECT_EQ(t->createObject(), nullptr);
        // The loading flag is static, so it is reset right after the call; left on, it would turn
        // the warnings of later cases and tests into errors.
        sw::BundleTemplate::setLevelLoading(false);
        EXPECT_TRUE(debug.contains(c.type, c.text));
        // Exactly one record: creation stops at the first fault and does not go on to report
        // others.
        EXPECT_EQ(debug.records().size(), 1u);
        // Clears the templates so that the next case can build its trooper anew with another
        // skeleton.
        m_templates->deleteAll();
    }
}

TEST_F(SoldierTest, CamerasAmongThePartsAreKeptInCameraIdOrder)
{
    constexpr u32 c_cameraClass = 48002;
    // A function-local static registers the class once per process, even if the test is run
    // repeatedly.
    static const bool once = classManager.registerClass(
        {c_cameraClass, "test.Template.SoldierCamera", &ClassFactory<sw::CameraTemplate>::create});
    (void)once;
    m_templates->registerTemplateClass(c_cameraClass, "RealCamera");
    machineWithout();
    VHSoldierTemplate* t = trooper();
    // The camera with id 2 is added first and the one with id 1 second, so the expected order can
    // come from the ids but not from the order of adding.
    for (auto [name, id] : {std::pair{"eyes", 2}, {"scope", 1}}) {
        auto* camera = static_cast<sw::CameraTemplate*>(m_templates->createTemplate(c_cameraClass, name));
        camera->m_cameraId = id;
        t->addTemplate(name);
    }
    VHSoldier* s = soldierOf(t);
    ASSERT_NE(s, nullptr);
    std::vector<std::string> order;
    for (sw::ICameraObject* camera : s->getCameras())
        order.push_back(static_cast<sw::IObject*>(camera->queryInterface(sw::IID_IObject))->m_template->getName());
    EXPECT_EQ(order, (std::vector<std::string>{"scope", "eyes"}));
    // The camera with the lowest id starts as the active one.
    EXPECT_EQ(s->getActiveCamera(), s->getCameras().front());
}

// Follows one soldier through the ways in and out: no player at all, a human who enters and leaves
// through exitPlayer(), then a bot that enters and leaves through exit(). The steps share the
// soldier and the player, so their order matters.
TEST_F(SoldierTest, PlayerEntersAndLeaves)
{
    machineWithout();
    VHSoldier* s = soldierOf(trooper());
    ASSERT_NE(s, nullptr);
    // Stands for what a player looks from without a soldier. It is destroyed at the very end
    // because each exit hands it to the player as its new vehicle.
    sw::IObject* cameraObject = m_template->createObject();
    CameraFace camera(cameraObject);
    TeamPlayer player;
    player.defaultCamera = &camera;

    // Entering with a null player and leaving an empty soldier must both do nothing.
    s->enter(nullptr, false);
    EXPECT_FALSE(s->isOccupied());
    s->exit(false);
    EXPECT_EQ(player.vehicle, nullptr);

    // Sets angles and a lying pose on purpose, so that the reset done by enter() can be seen.
    s->m_upperBodyPitch = s->m_headYaw = 12.0f;
    s->setAnimationState(0, "Lb_Lie", true);
    s->enter(&player, false);
    EXPECT_EQ(player.vehicle, s);
    EXPECT_EQ(player.vehicleInputId, 0);
    EXPECT_EQ(s->getOccupingPlayer(), &player);
    EXPECT_TRUE(s->isOccupied());
    EXPECT_EQ(s->getTeam(), 2);
    // A human gets the full speed factor; only a bot draws a lower one, as the loop below shows.
    EXPECT_FLOAT_EQ(s->m_aiSkill, 1.0f);
    EXPECT_EQ(s->m_upperBodyPitch, 0.0f);
    EXPECT_EQ(s->m_headYaw, 0.0f);
    EXPECT_EQ(s->getAnimationState(0), stateOf("Lb_Stand")) << "entering resets the layers";

    // Leaving as a dead occupant keeps the soldier marked as occupied.
    EXPECT_TRUE(s->exitPlayer());
    EXPECT_EQ(player.vehicle, cameraObject);
    EXPECT_EQ(player.vehicleInputId, -1);
    EXPECT_EQ(s->getOccupingPlayer(), nullptr);
    EXPECT_TRUE(s->isOccupied());
    // The occupant is gone after the first call, so a second one has nobody to move and reports
    // false.
    EXPECT_FALSE(s->exitPlayer());

    // A bot draws one of 32 speed steps from 0.7 to 1.0 at every enter.
    player.bot = true;
    for (int i = 0; i < 8; ++i) {
        s->enter(&player, false);
        // Turns the factor back into its step number: 0.7 is step 0 and 1.0 is step 31, with 0.3 /
        // 31 between neighbours. A value drawn from the 32 steps gives a whole number here, within
        // rounding.
        const float steps = (s->m_aiSkill - 0.7f) / (0.3f / 31.0f);
        EXPECT_GE(s->m_aiSkill, 0.7f);
        EXPECT_LE(s->m_aiSkill, 1.0f);
        EXPECT_NEAR(steps, std::round(steps), 1e-3f);
        // Unlike exitPlayer(), this way out also clears the occupied mark.
        s->exit(false);
        EXPECT_FALSE(s->isOccupied());
    }

    // Adding the same object twice keeps one entry, so a single removal empties the list.
    s->addPlayerInputObject(cameraObject);
    s->addPlayerInputObject(cameraObject);
    EXPECT_EQ(s->m_playerInputObjects.size(), 1u);
    s->removePlayerInputObject(cameraObject);
    EXPECT_TRUE(s->m_playerInputObjects.empty());
    cameraObject->immediateDestroy();
}

TEST_F(SoldierTest, ASoldierDestroyedAtOnceLetsItsVehicleGoAndLeavesTheControlObjects)
{
    machineWithout();
    sw::IObject* s = trooper()->createObject();
    ASSERT_NE(s, nullptr);
    auto* vehicle = new FakeVehicleObject(m_template);
    vehicle->init();
    // The soldier is made a child of the vehicle before its own init(), so it already has the
    // vehicle as parent when it is destroyed.
    vehicle->addChild(s);
    s->init();
    // Searches the manager's control objects by address and does not look into the soldier,
    // because it is called again after the soldier has been destroyed.
    const auto registered = [this, s] {
        for (const auto& [id, object] : m_manager->getPcoMap())
            if (object == s)
                return true;
        return false;
    };
    EXPECT_TRUE(registered());
    s->immediateDestroy();
    // One exit, not two: the vehicle is told once although destruction also removes the soldier
    // from the control objects.
    EXPECT_EQ(vehicle->exits, 1);
    EXPECT_FALSE(registered());
    vehicle->immediateDestroy();
}

// The first check runs with no game set, the second with a server as the global game. No local
// player exists in either, so the change in the answer comes from the server alone.
TEST_F(SoldierTest, KitPartEffectsRunOnAGameServerOrForTheLocalPlayersVehicle)
{
    machineWithout();
    VHSoldier* s = soldierOf(trooper());
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(kelv::vh::gameobjects::ghostActiveKitPart(s)) << "no game, no local player";
    FakeGame server;
    server.isServer = true;
    kelv::vh::game = static_cast<kelv::vh::IGame*>(&server);
    EXPECT_TRUE(kelv::vh::gameobjects::ghostActiveKitPart(s));
    // The global points at an object on this test's stack and must be cleared before that object
    // goes away.
    kelv::vh::game = nullptr;
}

TEST_F(SoldierTest, LayersPoseTheSkeletonTheHitSkeletonAndTheBoundPart)
{
    machineWithout();
    VHSoldier* s = soldierOf(trooper());
    ASSERT_NE(s, nullptr);
    sw::IObject* helmet = s->getChildToSkeleton()[0].child;
    helmet->updateFlags(sw::OFVisible, 0);

    // Entered on the first advance, blended in fully over the next 0.2 s.
    s->advanceAnimationLayers(0.1f);
    s->advanceAnimationLayers(0.2f);
    s->updateAnimations(0.1f);
    // The animation lifts the pelvis to 1.5 along the skeleton's up; the root
    // turn stands the skeleton up and lowers it by the character height.
    const Skeleton& posed = *s->getSkeleton();
    // The pelvis at 1.5 comes out at 0.6, so the root lowers the body by 0.9. The head then lies
    // 0.7 above the pelvis, and the hand 0.5 above it and 0.4 to the side.
    expectPosition(posed.getBoneAbsolute(Pelvis), 0.0f, 0.6f, 0.0f);
    expectPosition(posed.getBoneAbsolute(Head), 0.0f, 1.3f, 0.0f);
    expectPosition(posed.getBoneAbsolute(RightHand), 0.4f, 1.1f, 0.0f);
    // The rigid part sits on its bone, turned half about Y.
    expectMatrix(helmet->getRelativeTransformation(),
                 kelv::vh::gameobjects::rotateToSarnAxis * posed.getBoneAbsolute(Head));

    // Hit tests read the second skeleton: posed only when asked.
    EXPECT_GT(std::fabs(s->getCollisionSkeleton()->getBoneAbsolute(Head)[3].y - 1.3f), 0.1f);
    s->poseCollisionSkeleton();
    for (int bone = 0; bone < c_testBoneCount; ++bone)
        expectMatrix(s->getCollisionSkeleton()->getBoneAbsolute(bone), posed.getBoneAbsolute(bone));
}

// The look angles reach the bones with their sign turned: a pitch of 8 bends the spine by -8.
// Standing, -50 is cut to 20; lying, the limits are the 10 and -5 set by the script line, so -50
// gives 10 and 50 gives -5. In Lb_Look the spine stays straight whatever the angles.
TEST_F(SoldierTest, SpineAndHeadFollowTheLookWithinTheirLimits)
{
    machineWithout();
    VHSoldierTemplate* t = trooper();
    run("ObjectTemplate.setLiePointUpDownAngle 10 -5");
    VHSoldier* s = soldierOf(t);
    ASSERT_NE(s, nullptr);
    const struct {
        const char* lowerState;
        float pitch;
        float yaw;
        float spinePitch; // of the first two spine bones; the third takes half
        float spineYaw;
    } cases[] = {
        {"Lb_Stand", -50.0f, 30.0f, 20.0f, -30.0f},
        {"Lb_Stand", 8.0f, 0.0f, -8.0f, 0.0f},
        {"Lb_Lie", -50.0f, 0.0f, 10.0f, 0.0f},
        {"Lb_Lie", 50.0f, 0.0f, -5.0f, 0.0f},
        {"Lb_Look", -50.0f, 30.0f, 0.0f, 0.0f},
    };
    // The head angles are the same for all cases: pitch 4 becomes -4, and yaw 3 is turned and
    // doubled to -6. The head follows them even where the spine does not.
    s->m_headPitch = 4.0f;
    s->m_headYaw = 3.0f;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.lowerState) + " " + std::to_string(c.pitch));
        // Forced, so the new lower state decides the limits in the very next update without
        // advancing the layers.
        s->setAnimationState(0, c.lowerState, true);
        s->m_upperBodyPitch = c.pitch;
        s->m_upperBodyYaw = c.yaw;
        s->updateAnimations(0.01f);
        const Skeleton::Bone* bones = s->getSkeleton()->m_bones;
        for (int bone : {Spine, Spine1})
            expectMatrix(bones[bone].m_postAbsolute, rotationXY(c.spinePitch, c.spineYaw));
        // The last spine bone takes half the pitch but the full yaw, for example 10 and -30 in the
        // first case.
        expectMatrix(bones[Spine2].m_postAbsolute, rotationXY(c.spinePitch / 2.0f, c.spineYaw));
        expectMatrix(bones[Head].m_postAbsolute, rotationXY(-4.0f, -6.0f));
    }
}

TEST_F(SoldierTest, StrafingTwistsTheLegsAndTurnsTheSpineBack)
{
    machineWithout();
    VHSoldier* s = soldierOf(trooper());
    ASSERT_NE(s, nullptr);
    // Movement bits of the state word: 1 forward, 2 backward, 4 and 8 sideways.
    const struct {
        std::uint16_t bits;
        float twist;
    } targets[] = {{0, 0.0f}, {4, -0.8f}, {8, 0.8f}, {4 | 1, -0.4f}, {8 | 1, 0.5f}, {8 | 2, -0.5f}, {4 | 2, 0.4f}};
    // The twist moves by 3 per second, so an update of one second covers the widest step between
    // two cases, from -0.8 to 0.8. It therefore lands exactly on its target, which allows the
    // exact comparison.
    for (const auto& c : targets) {
        s->m_stateBits = c.bits;
        s->updateAnimations(1.0f);
        EXPECT_EQ(s->getStrafeTwist(), c.twist) << "bits " << c.bits;
    }

    // From straight: 0.8 / 3 seconds to the full twist, and no further.
    s->m_stateBits = 0;
    s->updateAnimations(1.0f);
    s->m_stateBits = 4;
    // 0.2 s at 3 per second gives 0.6. A further 0.1 s would reach 0.9, which is cut at the target
    // of 0.8.
    s->updateAnimations(0.2f);
    EXPECT_NEAR(s->getStrafeTwist(), -0.6f, 1e-5f);
    s->updateAnimations(0.1f);
    EXPECT_EQ(s->getStrafeTwist(), -0.8f);
    const Skeleton& posed = *s->getSkeleton();
    // Three spine bones turn by 24 degrees each, 72 together, which cancels the turn of the legs
    // and keeps the chest facing forward.
    for (int bone : {Spine, Spine1, Spine2})
        expectMatrix(posed.m_bones[bone].m_postAbsolute, rotationXY(0.0f, 24.0f));
    // The legs turn by -72 degrees about Y: the pelvis's side axis with them.
    Mat4 twist;
    // The twist is a fraction of 90 degrees: -0.8 times 90 is -72.
    setRotateYDeg(twist, -72.0f);
    const Mat4 root = kelv::vh::gameobjects::rotate90aroundX * twist;
    const Vec3 side = root.rotateVector(Vec3(1.0f, 0.0f, 0.0f));
    const Vec3 pelvisSide = posed.getBoneAbsolute(Pelvis).getRow(0);
    EXPECT_NEAR(pelvisSide.x, side.x, 1e-4f);
    EXPECT_NEAR(pelvisSide.z, side.z, 1e-4f);
    // Checks the expected axis itself against the sine of 72 degrees, so the test does not rest on
    // the matrix product above alone.
    EXPECT_NEAR(std::fabs(side.z), std::sin(72.0f * 3.14159265f / 180.0f), 1e-4f);
}

TEST_F(SoldierTest, ForcedAndReceivedStates)
{
    machineWithout();
    VHSoldier* s = soldierOf(trooper());
    ASSERT_NE(s, nullptr);
    const int stand = stateOf("Lb_Stand");

    // A layer that does not exist and a name the machine does not know must both leave the lower
    // body standing, even though the change is forced.
    s->setAnimationState(2, "Lb_Lie", true);
    s->setAnimationState(0, "Lb_Nowhere", true);
    EXPECT_EQ(s->getAnimationState(0), stand);
    // Firing changes the upper body layer.
    s->triggerFireAnimation();
    EXPECT_EQ(s->getAnimationState(1), stateOf("Ub_Fire"));

    // From the network: only layers 0 and 1 and states the machine has.
    for (auto [layer, state] : {std::pair{5, stateOf("Lb_Lie")}, {0, -1}, {0, 100000}})
        s->networkForceAnimationState(layer, state);
    EXPECT_EQ(s->getAnimationState(0), stand);
    s->networkForceAnimationState(0, stateOf("Lb_Lie"));
    EXPECT_EQ(s->getAnimationState(0), stateOf("Lb_Lie"));
    // The pose is read from the lower body's state, so a state received from the network changes
    // it as well.
    EXPECT_EQ(s->getPose(), 2);

    // Records the current world time as the start of the fall.
    s->triggerFallingAnimation();
    EXPECT_EQ(s->m_fallStartTime, WorldPref::mWorldTime);
}

} // namespace vhtest::soldier
