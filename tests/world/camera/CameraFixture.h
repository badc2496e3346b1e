#pragma once
// Real camera and free camera templates in the fixture's world, with the
// neighbours cameras ask: a vehicle players control, a soldier that records
// its first-person switches and shakes, a flat terrain with water, and the
// game's players with team, life and default camera.
#include <list>
#include <string>
#include <vector>

#include "support/FakeGame.h"
#include "support/FakeGamePlayer.h"
#include "support/FakeTerrain.h"
#include "support/FakeVHSoldier.h"
#include "support/FakeTeammate.h"
#include "support/StubPlayer.h"
#include "world/BundleFixture.h"
#include "world/camera/Camera.h"
#include "world/camera/CameraTemplate.h"
#include "world/camera/FreeCamera.h"
#include "world/camera/FreeCameraTemplate.h"
#include "world/player/PlayerManager.h"
#include "world/points/PointsFixture.h"

namespace vhtest::world::cameras {

constexpr u32 c_realCameraClass = 48002;
constexpr u32 c_realFreeCameraClass = 48027;

// Level ground and water, both far below the cameras.
struct FlatTerrain : FakeTerrain {
    FlatTerrain()
    {
        height = -100.0f;
        water = -100.0f;
    }
};

// A vehicle with what the cameras read of it.
class Vehicle : public Seat {
public:
    using Seat::Seat;
    int getPcoId() override { return pcoId; }
    IObject* getOccupingObject() override { return seated; }
    IPlayer* getOccupingPlayer() override { return driver; }
    int getVehicleCameraShake() override { return shake; }
    float getVehicleFov() override { return fov; }

    int pcoId = 7;
    IObject* seated = nullptr;
    IPlayer* driver = nullptr;
    int shake = -1;
    float fov = 0.0f;
};

// A soldier: its template is of the soldier class.
class Soldier : public SimpleObject, public FakeVHSoldier {
public:
    using SimpleObject::SimpleObject;
    u32 addRef() override { return SimpleObject::addRef(); }
    u32 release() override { return SimpleObject::release(); }
    IBase* queryInterface(u32 iid) override
    {
        if (iid == kelv::vh::gameobjects::IID_IVHSoldier)
            return static_cast<kelv::vh::gameobjects::IVHSoldier*>(this);
        return SimpleObject::queryInterface(iid);
    }
};

class SoldierTemplate : public SimpleObjectTemplate {
public:
    u32 getClassID() const override { return CID_VHSoldierTemplate; }
};

using vhtest::Teammate;

class CameraTest : public BundleTest {
protected:
    CameraTest()
    {
        static const bool once = [] {
            classManager.registerClass(
                {c_realCameraClass, "test.Template.RealCamera", &ClassFactory<CameraTemplate>::create});
            classManager.registerClass(
                {c_realFreeCameraClass, "test.Template.RealFreeCamera", &ClassFactory<FreeCameraTemplate>::create});
            return true;
        }();
        (void)once;
        m_camera = static_cast<CameraTemplate*>(m_templates->createTemplate(c_realCameraClass, "camera"));
        m_freeCamera =
            static_cast<FreeCameraTemplate*>(m_templates->createTemplate(c_realFreeCameraClass, "freeCamera"));
        collision::terrainBase = &m_terrain;
        kelv::vh::game = static_cast<kelv::vh::IGame*>(&m_game);
        playerManager = &m_players;
        Camera::lastViewMode = 18;
        Camera::vehicleFovSet = false;
        FreeCamera::m_enableFreeCamera = false;
    }
    ~CameraTest() override
    {
        playerManager = nullptr;
        kelv::vh::game = nullptr;
        collision::terrainBase = nullptr;
        FreeCamera::m_enableFreeCamera = false;
        m_manager->deleteAllRegisteredObjects();
        m_roots.clear();
        m_plain->release();
        m_soldierTemplate->release();
    }

    // A vehicle at the origin (a root), destroyed with the world.
    Vehicle* vehicle()
    {
        auto* v = new Vehicle(m_plain);
        v->init();
        return v;
    }

    Soldier* soldier()
    {
        auto* s = new Soldier(m_soldierTemplate);
        s->init();
        return s;
    }

    // A camera of the fixture's camera template under parent, at the given
    // place relative to it; a local human has entered, so no temporary view runs.
    Camera* cameraIn(IObject* parent, const Vec3& at = Vec3(0.0f, 0.0f, 0.0f))
    {
        auto* camera = static_cast<Camera*>(m_camera->createObject());
        camera->init();
        parent->addChild(camera);
        camera->setRelativePosition(at);
        camera->handleMessage(static_cast<TemplateMessage>(2), &m_local);
        return camera;
    }

    FreeCamera* freeCamera()
    {
        auto* camera = static_cast<FreeCamera*>(m_freeCamera->createObject());
        camera->init();
        return camera;
    }

    static io::PlayerInput input(std::initializer_list<std::pair<io::PlayerInputMap, float>> values)
    {
        io::PlayerInput in;
        for (const auto& [channel, value] : values) {
            in.setInputIsMapped(channel, true);
            in.setInput(channel, value);
        }
        return in;
    }

    static void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f)
    {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }

    SimpleObjectTemplate* m_plain = new SimpleObjectTemplate;
    SoldierTemplate* m_soldierTemplate = new SoldierTemplate;
    CameraTemplate* m_camera = nullptr;
    FreeCameraTemplate* m_freeCamera = nullptr;
    FlatTerrain m_terrain;
    FakeGame m_game;
    PlayerManager m_players;
    StubPlayer m_local;
};

} // namespace vhtest::world::cameras
