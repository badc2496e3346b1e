/*
 * Checks the camera's view modes, temporary views, recorded fly-by frames, computed view matrices,
 * field of view and saved script. Each test hangs cameras under a vehicle or soldier of the
 * fixture, drives them through setViewMode, handleUpdate, handlePlayerInput or getTransformation,
 * and compares the state or matrix that results. Permissions sit on the shared camera template, so
 * changing one there affects every camera made from it. The last view mode, the clock and the
 * vehicle field of view flag belong to the Camera class, so the tests compare the clock with an
 * earlier reading rather than a fixed value.
 */
#include <cmath>

#include "support/NullRenderView.h"
#include "world/IRenderView.h"
#include "world/camera/CameraFixture.h"

namespace vhtest::world::cameras {
namespace {

Mat4 placedAt(const Vec3& position)
{
    Mat4 m;
    m.setTranslation(position);
    return m;
}

TEST_F(CameraTest, ViewModesFollowTheTemplatePermissions)
{
    Camera* camera = cameraIn(vehicle());
    // Gives the extern trace a place to look from, so that in the table mode 17 depends on its
    // permission alone.
    camera->setExternCameraTrans(placedAt(Vec3(1.0f, 2.0f, 3.0f)));
    // Pointers to members let a row name the permission it sets.
    bool CameraTemplate::*const inside = &CameraTemplate::m_insideAllowed;
    // A null member pointer tests false, so such a row leaves all permissions on and shows that
    // the mode itself is refused.
    bool CameraTemplate::*const none = nullptr;
    struct Case {
        int mode;
        bool CameraTemplate::*flag; // the one permission the case sets
        bool allowed;
        int start;
        bool taken;
        int after;
    };
    // Start and requested mode differ in each row, so a refusal shows as an unchanged mode. Mode 0
    // is a special case: it is taken but reads back as 3. The last rows try numbers that no
    // permission opens, among them one below the range.
    const Case cases[] = {
        {0, inside, true, 14, true, 3},
        {0, inside, false, 14, false, 14},
        {3, inside, false, 14, false, 14},
        {12, &CameraTemplate::m_chaseAllowed, true, 14, true, 12},
        {12, &CameraTemplate::m_chaseAllowed, false, 14, false, 14},
        {13, &CameraTemplate::m_frontChaseAllowed, false, 14, false, 14},
        {14, &CameraTemplate::m_flyByAllowed, true, 12, true, 14},
        {14, &CameraTemplate::m_flyByAllowed, false, 12, false, 12},
        {16, &CameraTemplate::m_traceAllowed, true, 14, true, 16},
        {16, &CameraTemplate::m_traceAllowed, false, 14, false, 14},
        {17, &CameraTemplate::m_externTraceAllowed, true, 14, true, 17},
        {17, &CameraTemplate::m_externTraceAllowed, false, 14, false, 14},
        {1, none, true, 14, false, 14},
        {11, none, true, 14, false, 14},
        {15, none, true, 14, false, 14},
        {18, none, true, 14, false, 14},
        {-3, none, true, 14, false, 14},
    };
    for (const Case& c : cases) {
        // Turns everything on again, since an earlier row may have cleared a permission that this
        // row's start mode needs.
        for (bool CameraTemplate::*f :
             {inside, &CameraTemplate::m_chaseAllowed, &CameraTemplate::m_frontChaseAllowed,
              &CameraTemplate::m_flyByAllowed, &CameraTemplate::m_traceAllowed, &CameraTemplate::m_externTraceAllowed})
            m_camera->*f = true;
        ASSERT_TRUE(camera->setViewMode(c.start, nullptr, false));
        if (c.flag)
            m_camera->*c.flag = c.allowed;
        EXPECT_EQ(camera->setViewMode(c.mode, nullptr, false), c.taken) << c.mode << " allowed " << c.allowed;
        EXPECT_EQ(camera->getViewMode(), c.after) << c.mode << " allowed " << c.allowed;
    }

    // The extern trace needs a place to look from.
    camera->setViewMode(14, nullptr, false);
    // All permissions are still on from the last row, so the refusal of mode 17 can come only from
    // the default matrix, which counts as no place.
    camera->setExternCameraTrans(Mat4());
    EXPECT_FALSE(camera->setViewMode(17, nullptr, false));
    EXPECT_EQ(camera->getViewMode(), 14);
}

// Going to an outside mode shows the soldier in third person and going back inside shows it in
// first person. The camera must find the soldier both as its direct parent and as the occupant of
// a vehicle.
TEST_F(CameraTest, ViewModeChangesSwitchTheSoldiersRepresentation)
{
    Soldier* own = soldier();
    Camera* soldierCamera = cameraIn(own);
    Vehicle* tank = vehicle();
    Soldier* driver = soldier();
    // The one link from the tank to its driver; the tank's camera has to ask the vehicle who sits
    // in it.
    tank->seated = driver;
    Camera* tankCamera = cameraIn(tank);

    for (Camera* camera : {soldierCamera, tankCamera}) {
        EXPECT_TRUE(camera->setViewMode(12, nullptr, false));
        EXPECT_TRUE(camera->setViewMode(12, nullptr, false)); // no change, no switch
        EXPECT_EQ(camera->getPreviousViewMode(), 12);
        EXPECT_TRUE(camera->setViewMode(0, nullptr, true));
        EXPECT_TRUE(camera->getUseOutsideHudOffset());
    }
    // Three mode calls per camera give two entries, because the repeated 12 must not switch the
    // soldier again.
    const std::vector<std::string> switched = {"thirdPerson", "firstPerson"};
    EXPECT_EQ(own->log, switched);
    EXPECT_EQ(driver->log, switched);
    EXPECT_EQ(tankCamera->getPcoId(), 7);
    // The camera keeps the id it got at the first question, so the later change to 9 goes unseen.
    tank->pcoId = 9; // found once
    EXPECT_EQ(tankCamera->getPcoId(), 7);
}

TEST_F(CameraTest, TemporaryViewIsSavedAndRestored)
{
    m_camera->m_externTraceAllowed = true;
    m_camera->setInputToYaw(io::PIYaw);
    // Made by hand because cameraIn() sends the enter message, which would already have ended the
    // initial temporary view.
    auto* fresh = static_cast<Camera*>(m_camera->createObject());
    fresh->init();
    vehicle()->addChild(fresh);
    // A new camera counts as running a temporary view until a player enters.
    EXPECT_EQ(fresh->getTemporaryTime(), Camera::c_initialTemporaryTime);
    // Message 2 ends the initial view even with a null player; -1 then stands for no temporary
    // view running.
    fresh->handleMessage(static_cast<TemplateMessage>(2), nullptr);
    EXPECT_EQ(fresh->getTemporaryTime(), -1.0f);

    Camera* camera = cameraIn(vehicle());
    const Mat4 own = placedAt(Vec3(1.0f, 2.0f, 3.0f));
    camera->setExternCameraTrans(own);
    camera->setTemporaryTransformation(placedAt(Vec3(5.0f, 0.0f, 0.0f)), 5.0f);
    const Mat4 second = placedAt(Vec3(6.0f, 0.0f, 0.0f));
    // The new matrix replaces the shown one, but the remaining time becomes the larger of 5 and 2.
    // The camera's own matrix must stay saved from the first call, or the first temporary one
    // would come back at the end.
    camera->setTemporaryTransformation(second, 2.0f);
    EXPECT_EQ(camera->getTemporaryTime(), 5.0f); // the longer time holds
    EXPECT_EQ(camera->getViewMode(), CVMExternTrace);
    EXPECT_EQ(camera->getExternCameraTrans().getTranslation(), second.getTranslation());

    camera->handlePlayerInput(nullptr, input({{io::PIYaw, 1.0f}}), 0.1f);
    EXPECT_EQ(camera->m_input.x, 0.0f); // turning waits for the view to end
    camera->handleUpdate(1.0f, 4);      // this argument leaves the camera alone
    // Four steps of one second take the time from 5 to 1, so the view still holds; the fifth step
    // below brings it to the end and restores mode and matrix.
    for (int step = 0; step < 4; ++step)
        camera->handleUpdate(1.0f, 0);
    EXPECT_EQ(camera->getViewMode(), CVMExternTrace);
    camera->handleUpdate(1.0f, 0);
    EXPECT_EQ(camera->getTemporaryTime(), -1.0f);
    EXPECT_EQ(camera->getViewMode(), CVMInside);
    EXPECT_EQ(camera->getExternCameraTrans().getTranslation(), own.getTranslation());

    // The use key ends a temporary view at once; then input turns the camera.
    camera->setTemporaryTransformation(second, 30.0f);
    // With 30 seconds left, only the key can have ended the view here.
    camera->handlePlayerInput(nullptr, input({{io::PIUse, 1.0f}}), 0.1f);
    EXPECT_EQ(camera->getViewMode(), CVMInside);
    EXPECT_EQ(camera->getExternCameraTrans().getTranslation(), own.getTranslation());
    camera->handlePlayerInput(nullptr, input({{io::PIYaw, 1.0f}}), 0.1f);
    EXPECT_EQ(camera->m_input.x, 1.0f);
}

TEST_F(CameraTest, FlyByFramesAreRecordedAndInterpolated)
{
    Camera* camera = cameraIn(vehicle());
    const Pos3 first(0.0f, 0.0f, 0.0f);
    const Pos3 second(10.0f, 20.0f, 0.0f);
    // The first frame is stored at once. The next at 200 is refused because the stored one is 100
    // old, less than 480; at 580 the age is exactly 480, which is enough.
    camera->writeFrame(100.0f, first, 480.0f);
    camera->writeFrame(200.0f, second, 480.0f); // the oldest frame is too young
    EXPECT_EQ(camera->getTraceFrames().size(), 1u);
    camera->writeFrame(580.0f, second, 480.0f);
    ASSERT_EQ(camera->getTraceFrames().size(), 2u);

    EXPECT_EQ(camera->readFrame(50.0f), first); // before the oldest frame
    // The time 340 lies 240 of 480 after the first frame, so the result is halfway between (0, 0,
    // 0) and (10, 20, 0).
    expectNear(camera->readFrame(340.0f), Pos3(5.0f, 10.0f, 0.0f));
    // Reading changes the list, so this late time comes last: it drops the first frame, which the
    // reads above still needed.
    EXPECT_EQ(camera->readFrame(1000.0f), second); // older frames are dropped
    EXPECT_EQ(camera->getTraceFrames().size(), 1u);
}

TEST_F(CameraTest, ChaseViewIsDampedAndKeptAboveTheTerrain)
{
    struct Case {
        const char* what;
        float dt;
        Vec3 speed;
        float terrain;
        Pos3 eye;
    };
    // Camera 5 ahead of the vehicle, so the view distance is 6 and the chase
    // point lies at (0, 1.8, -6) from the camera.
    const float k = 1.0f - std::exp(-1.0f);
    // With the camera at z 5, the chase point is at height 1.8 and z -1. A forward speed of 10
    // puts it 6 further back, at z -7. Terrain at 5 lifts the eye from 1.8 to 6, one above the
    // ground. The long steps of 100 make the damping vanish, so those rows check the point itself.
    const Case cases[] = {
        {"a long step reaches the point", 100.0f, Vec3(0.0f, 0.0f, 0.0f), -100.0f, Pos3(0.0f, 1.8f, -1.0f)},
        {"half a second goes 1 - 1/e of the way", 0.5f, Vec3(0.0f, 0.0f, 0.0f), -100.0f,
         Pos3(0.0f, 1.8f * k, 5.0f - 6.0f * k)},
        {"speed leads the point", 100.0f, Vec3(0.0f, 0.0f, 10.0f), -100.0f, Pos3(0.0f, 1.8f, -7.0f)},
        {"terrain lifts the eye", 100.0f, Vec3(0.0f, 0.0f, 0.0f), 5.0f, Pos3(0.0f, 6.0f, -1.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_terrain.height = c.terrain;
        // A new vehicle and camera for each row, so no damped position carries over from the row
        // before.
        Vehicle* v = vehicle();
        nodeOf(v)->positionalSpeed = c.speed;
        Camera* camera = cameraIn(v, Vec3(0.0f, 0.0f, 5.0f));
        ASSERT_FLOAT_EQ(v->getBoundingRadius(), 5.0f);
        ASSERT_TRUE(camera->setViewMode(CVMChase, nullptr, false));
        Mat4 view;
        EXPECT_TRUE(camera->getTransformation(c.dt, view));
        expectNear(view.getTranslation(), c.eye);
        // Row 2 is the view's forward axis and must point from the eye, after any lift, to the
        // camera. In the first row that is (0, -1.8, 6) normalised, about (0, -0.287, 0.958).
        Vec3 toCamera = Pos3(0.0f, 0.0f, 5.0f) - c.eye;
        toCamera.normalize();
        expectNear(view.getRow(2), toCamera);
    }

    // A step of 0 gives the last view moved with the camera, and leaves the clock.
    Vehicle* v = vehicle();
    Camera* camera = cameraIn(v, Vec3(0.0f, 0.0f, 5.0f));
    camera->setViewMode(CVMChase, nullptr, false);
    Mat4 last;
    camera->getTransformation(100.0f, last);
    // The clock is shared by all cameras and has already advanced in the rows above, so it is
    // compared with its value just before the zero step.
    const float clock = Camera::timeStamp;
    v->setAbsolutePosition(Pos3(1.0f, 0.0f, 0.0f));
    Mat4 again;
    camera->getTransformation(0.0f, again);
    // The terrain is still at 5 from the last row, so the view being moved is the lifted one; it
    // shifts by 1 along x with the vehicle and keeps its direction.
    expectNear(again.getTranslation(), last.getTranslation() + Vec3(1.0f, 0.0f, 0.0f));
    expectNear(again.getRow(2), last.getRow(2));
    EXPECT_EQ(Camera::timeStamp, clock);
}

TEST_F(CameraTest, InsideViewLooksThroughTheSoldiersShake)
{
    Vehicle* tank = vehicle();
    Soldier* driver = soldier();
    driver->shakeMatrix.setTranslation(Vec3(0.0f, 0.5f, 0.0f));
    tank->seated = driver;
    Camera* camera = cameraIn(tank, Vec3(0.0f, 0.0f, 5.0f));
    m_camera->m_outsideHudOffset = Vec3(1.0f, 0.0f, 0.0f);
    Mat4 view;

    // The vehicle's shake plays for one step only.
    tank->shake = 5;
    camera->getTransformation(0.1f, view);
    // One call starts shake 5, updates the soldier and stops the shake with -1, so the next frame
    // doesn't start it anew.
    EXPECT_EQ(driver->log, (std::vector<std::string>{"trigger 5", "update", "trigger -1"}));
    // The camera's place (0, 0, 5) plus the soldier's shake of 0.5 upwards. The HUD offset is set
    // but not used, as the mode was not asked for with the outside flag.
    expectNear(view.getTranslation(), Pos3(0.0f, 0.5f, 5.0f));

    // Without one, only a disabled soldier is updated here.
    tank->shake = -1;
    driver->log.clear();
    camera->getTransformation(0.1f, view);
    EXPECT_TRUE(driver->log.empty());
    // A disabled soldier has to be updated by the camera, or its shake matrix would stand still in
    // the inside view.
    driver->updateFlags(OFDisabled, 0);
    camera->setViewMode(CVMInside, nullptr, true);
    camera->getTransformation(0.1f, view);
    EXPECT_EQ(driver->log, std::vector<std::string>{"update"});
    expectNear(view.getTranslation(), Pos3(1.0f, 0.5f, 5.0f)); // the outside HUD offset
}

TEST_F(CameraTest, FlyByViewWatchesFromWhereItBeganAboveTheTerrain)
{
    m_terrain.height = 2.0f;
    Vehicle* v = vehicle();
    Camera* camera = cameraIn(v, Vec3(0.0f, 0.0f, 5.0f));
    ASSERT_TRUE(camera->setViewMode(CVMFlyBy, nullptr, false));
    Mat4 view;
    camera->getTransformation(0.1f, view);
    // 3.2 view distances (6) ahead, lifted 0.5 above the terrain.
    const Pos3 eye(0.0f, 2.5f, 24.2f);
    expectNear(view.getTranslation(), eye);
    // Moves the camera from z 5 to z 6: the eye must stay where the view began while its direction
    // follows.
    v->setAbsolutePosition(Pos3(0.0f, 0.0f, 1.0f));
    camera->getTransformation(0.1f, view);
    expectNear(view.getTranslation(), eye);
    Vec3 toCamera = Pos3(0.0f, 0.0f, 6.0f) - eye;
    toCamera.normalize();
    expectNear(view.getRow(2), toCamera);
    // The second call comes 0.1 seconds after the first, too soon for another frame, so the eye is
    // read from a single one.
    EXPECT_EQ(camera->getTraceFrames().size(), 1u);
}

TEST_F(CameraTest, VehicleFieldOfViewIsSetAndRestored)
{
    struct View : vhtest::NullRenderView {
        // The view lives on the stack, so counting references must not delete it; a constant count
        // keeps it alive.
        u32 addRef() override { return 1; }
        u32 release() override { return 1; }
        IBase* queryInterface(u32) override { return nullptr; }
        float getFieldOfView() const override { return fov; }
        void setFieldOfView(float value) override { fov = value; }
        void setPlayerDefinedFOVEnabled(bool on) override { playerDefined = on; }

        float fov = 1.0472f;
        bool playerDefined = false;
    } view;
    Vehicle* plane = vehicle();
    plane->fov = 0.8f;
    Camera* camera = cameraIn(plane);
    camera->setVehicleFOV(&view);
    EXPECT_EQ(view.fov, 0.8f);
    EXPECT_TRUE(view.playerDefined);
    // A repeated call must not save 0.8 as the view's own value, or the check for 1.0472 below
    // would fail.
    camera->setVehicleFOV(&view); // stays while it holds
    EXPECT_EQ(view.fov, 0.8f);
    // A field of view of 0 means the vehicle asks for none, so the saved value comes back and the
    // flag is cleared.
    plane->fov = 0.0f;
    camera->setVehicleFOV(&view);
    EXPECT_EQ(view.fov, 1.0472f);
    EXPECT_FALSE(view.playerDefined);
    EXPECT_FALSE(Camera::vehicleFovSet);
}

TEST_F(CameraTest, DefaultTemplateWritesOnlyTheFlyByLine)
{
    // The lines after the create line, which names the class.
    const auto body = [](io::IConsoleSaveable* t) {
        const std::string text = scriptOf(t);
        // If there were no newline, find() would give npos, npos + 1 would wrap to 0, and the
        // whole text would be compared.
        return text.substr(text.find('\n') + 1);
    };
    // Lines that a template without camera settings writes too; what follows them comes from the
    // camera.
    const std::string base = body(rotational("plain"));
    EXPECT_EQ(body(m_camera), base + "ObjectTemplate.CVMFlyBy 1\n");
    // The fly-by line goes when its permission is off, while the id and the offset are written
    // once they differ from their defaults, in this order.
    m_camera->m_flyByAllowed = false;
    m_camera->m_cameraId = -2;
    m_camera->m_outsideHudOffset = Vec3(0.0f, 0.5f, 0.0f);
    EXPECT_EQ(body(m_camera), base + "ObjectTemplate.CameraId -2\nObjectTemplate.OutsideHudOffset 0/0.5/0\n");
}

} // namespace
} // namespace vhtest::world::cameras
