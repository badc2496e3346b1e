/*
 * Checks the free camera as a flying view, as a seat for one player and as the view shown after a
 * death. Flight is driven through handlePlayerInput, while the death view takes two calls:
 * handleUpdate advances the timer and updateDeathCamera places the camera from it. With a usable
 * place of death the camera rises above it; otherwise it follows a teammate, or waits at a
 * position chosen by team. Which players can be followed depends on the occupant, so those tests
 * seat one first with spectatorOf().
 */
#include <cmath>
#include <limits>

#include "world/camera/CameraFixture.h"

namespace vhtest::world::cameras {
namespace {

class FreeCameraTest : public CameraTest {
protected:
    // Runs before the base fixture's destructor, so the global no longer points to a test's local
    // setup while the world is torn down.
    ~FreeCameraTest() override { deathCameraSetup = nullptr; }

    // A free camera with the occupant seated in it.
    FreeCamera* spectatorOf(Teammate& occupant)
    {
        FreeCamera* camera = freeCamera();
        int inputId = 0;
        // The cast picks the enter() with an input id, as the camera has another one as a player
        // control object. EXPECT is used because gtest's ASSERT macros can't stand in a function
        // that returns a value.
        EXPECT_TRUE(static_cast<IEntryPointObject*>(camera)->enter(&occupant, inputId));
        return camera;
    }

    void addPlayers(std::initializer_list<Teammate*> players)
    {
        for (Teammate* p : players)
            m_players.addPlayer(p);
    }

    // The first two values are id and team, the third is alive and the fourth marks a bot. The
    // occupant is on team 1 like all but m_enemy.
    Teammate m_a{1, 1}, m_bot{5, 1, true, true}, m_b{2, 1}, m_dead{6, 1, false}, m_enemy{7, 2}, m_c{3, 1},
        m_occupant{4, 1};
};

TEST_F(FreeCameraTest, FreeFlightMovesByCheckedInputs)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        bool enabled;
        float side, throttle;
        bool walk, run;
        float dt;
        Vec3 moved;
    };
    // The base speed is 20 a second, so a full throttle for 0.1 seconds moves 2. Walking takes a
    // tenth of that and running ten times as much, so both together cancel out. A value that is
    // not finite counts as 0 without spoiling the other axis.
    const Case cases[] = {
        {"too small to count", true, 0.005f, 0.0f, false, false, 0.1f, Vec3(0.0f, 0.0f, 0.0f)},
        {"forward at base speed", true, 0.0f, 1.0f, false, false, 0.1f, Vec3(0.0f, 0.0f, 2.0f)},
        {"walk slows", true, 0.0f, 1.0f, true, false, 0.1f, Vec3(0.0f, 0.0f, 0.2f)},
        {"run speeds up", true, 0.0f, 1.0f, false, true, 0.1f, Vec3(0.0f, 0.0f, 20.0f)},
        {"walk and run together", true, 0.0f, 1.0f, true, true, 0.1f, Vec3(0.0f, 0.0f, 2.0f)},
        {"side step along the right axis", true, -1.0f, 0.0f, false, false, 0.5f, Vec3(-10.0f, 0.0f, 0.0f)},
        {"both at once", true, 1.0f, -0.5f, false, false, 0.5f, Vec3(10.0f, 0.0f, -5.0f)},
        {"a throttle that is no number is 0", true, 1.0f, nan, false, false, 0.5f, Vec3(10.0f, 0.0f, 0.0f)},
        {"an infinite side step is 0", true, inf, 1.0f, false, false, 0.1f, Vec3(0.0f, 0.0f, 2.0f)},
        {"nothing but bad values", true, nan, -inf, false, false, 0.1f, Vec3(0.0f, 0.0f, 0.0f)},
        {"free flight off", false, 1.0f, 1.0f, false, false, 0.1f, Vec3(0.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreeCamera::m_enableFreeCamera = c.enabled;
        FreeCamera* camera = freeCamera();
        // Far from the origin and well above the ground at -100, so a movement comes from the
        // input alone.
        const Pos3 start(100.0f, 50.0f, 100.0f);
        camera->setAbsolutePosition(start);
        camera->handlePlayerInput(&m_local,
                                  input({{io::PIYaw, c.side},
                                         {io::PIThrottle, c.throttle},
                                         {io::PIWalk, c.walk ? 1.0f : 0.0f},
                                         {io::PIRun, c.run ? 1.0f : 0.0f}}),
                                  c.dt);
        expectNear(camera->getAbsolutePosition() - start, c.moved);
        // Looks at the axes as well as the position, since a bad input that reached the matrix
        // would stay in it for later frames.
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 4; ++col)
                ASSERT_TRUE(std::isfinite(camera->getAbsoluteTransformation()[r][col]));
    }

    // Mouse look turns about the up axis and keeps the camera level.
    FreeCamera::m_enableFreeCamera = true;
    FreeCamera* camera = freeCamera();
    camera->handlePlayerInput(&m_local, input({{io::PIMouseLookX, 0.9f}}), 0.1f);
    const Vec3 forward = camera->getAbsoluteTransformation().getRow(2);
    // An input of 0.9 in this step turns by 9 degrees, a cosine of about 0.988. The cosine is the
    // same for both directions, so the test leaves the side of the turn open.
    EXPECT_NEAR(dot(forward, Vec3(0.0f, 0.0f, 1.0f)), std::cos(9.0f * c_degToRad), 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
    // A level right axis shows that the turn added no roll.
    EXPECT_NEAR(camera->getAbsoluteTransformation().getRow(0).y, 0.0f, 1e-5f);
}

TEST_F(FreeCameraTest, UpdateKeepsClearOfTheGroundAndCountsTheDeathTimer)
{
    m_terrain.height = 10.0f;
    FreeCamera* camera = freeCamera();
    // Half a unit above ground at 10; the update must lift the camera to one unit above, and leave
    // x and z alone.
    camera->setAbsolutePosition(Pos3(3.0f, 10.5f, 4.0f));
    camera->handleUpdate(0.5f, 0);
    expectNear(camera->getAbsolutePosition(), Pos3(3.0f, 11.0f, 4.0f));

    camera->setDeathCamera(true, nullptr);
    camera->handleUpdate(0.5f, 0);
    EXPECT_EQ(camera->getDeathTimer(), -1.0f); // waiting: the timer stands
    IObject* killed = make();
    // Away from the origin on purpose, since an object at the origin does not count as a usable
    // place of death.
    killed->setAbsolutePosition(Pos3(1.0f, 2.0f, 3.0f));
    camera->setDeathCamera(true, killed);
    camera->handleUpdate(0.5f, 0);
    camera->handleUpdate(0.25f, 0);
    // Starts at 0 once there is a place of death, then 0.5 and 0.25 add up. These values are exact
    // in binary, so plain equality holds.
    EXPECT_EQ(camera->getDeathTimer(), 0.75f);
    m_game.isServer = false; // only a server runs the timer
    camera->handleUpdate(0.5f, 0);
    EXPECT_EQ(camera->getDeathTimer(), 0.75f);
}

TEST_F(FreeCameraTest, SeatsOnePlayerAndLetsAnyExitClearIt)
{
    FreeCamera* camera = freeCamera();
    auto* entry = static_cast<IEntryPointObject*>(camera->queryInterface(IID_IEntryPointObject));
    auto* pco = static_cast<IPlayerControlObject*>(camera->queryInterface(IID_IPlayerControlObject));
    ASSERT_NE(entry, nullptr);
    ASSERT_NE(pco, nullptr);
    EXPECT_EQ(camera->queryInterface(IID_ICameraObject), static_cast<ICameraObject*>(camera));
    EXPECT_EQ(camera->queryInterface(12345), nullptr);
    // Reports itself occupied while nobody is seated, yet enter() below still takes a player; this
    // answer can't be used to find a free seat.
    EXPECT_TRUE(pco->isOccupied());
    EXPECT_EQ(camera->getPcos().at(0), pco);
    EXPECT_EQ(camera->getCameras().front(), static_cast<ICameraObject*>(camera));

    int inputId = 0;
    EXPECT_TRUE(entry->enter(&m_a, inputId));
    // The id is an output: entering overwrites the 0 passed in with -1.
    EXPECT_EQ(inputId, -1);
    EXPECT_FALSE(entry->enter(&m_b, inputId));
    EXPECT_EQ(entry->getPlayer(), &m_a);
    // The exit is asked for by a player who isn't seated, and still removes the one who is. With
    // the seat empty, the next exit returns false.
    EXPECT_TRUE(entry->exit(&m_b));
    EXPECT_EQ(entry->getPlayer(), nullptr);
    EXPECT_FALSE(entry->exit(&m_a));

    // Entering through this interface also sets the player's vehicle to the camera, which both
    // ways of leaving have to undo.
    pco->enter(&m_a, false);
    EXPECT_EQ(m_a.vehicle, camera);
    // The result is false although the player does leave, so it says nothing about success.
    EXPECT_FALSE(camera->exitPlayer());
    EXPECT_EQ(m_a.vehicle, nullptr);
    EXPECT_EQ(camera->getViewMode(), 3); // exitPlayer leaves the view mode
    pco->enter(&m_a, false);
    // Unlike exitPlayer, this also puts the view mode back to 0.
    camera->exit(true);
    EXPECT_EQ(pco->getOccupingPlayer(), nullptr);
    EXPECT_EQ(camera->getViewMode(), 0);

    EXPECT_TRUE(camera->setViewMode(0, nullptr, false));
    // Mode 3 was reported above while a player was seated, but it can't be asked for from outside.
    EXPECT_FALSE(camera->setViewMode(3, nullptr, false));
    EXPECT_EQ(camera->getViewMode(), 0);
}

TEST_F(FreeCameraTest, FollowNextPlayerSkipsBotsTheDeadTheOtherTeamAndTheOccupant)
{
    addPlayers({&m_a, &m_bot, &m_b, &m_dead, &m_enemy, &m_c, &m_occupant});
    FreeCamera* camera = spectatorOf(m_occupant);
    EXPECT_EQ(camera->getFollowedPlayerId(), -1);
    // From nobody the search starts at the first player, goes through 1, 2 and 3 in the order they
    // were added, passes over 5, 6, 7 and the occupant 4, and wraps round to 1.
    for (int expected : {1, 2, 3, 1}) {
        camera->followNextPlayer(false);
        EXPECT_EQ(camera->getFollowedPlayerId(), expected);
    }
    // Backwards from 1 it wraps to the end of the list and passes over the occupant again, which
    // gives 3.
    camera->followNextPlayer(true);
    EXPECT_EQ(camera->getFollowedPlayerId(), 3);
    camera->followNextPlayer(true);
    EXPECT_EQ(camera->getFollowedPlayerId(), 2);

    // With one teammate left it stays with that one; with none, with nobody.
    m_b.alive = false;
    m_c.alive = false;
    camera->followNextPlayer(false);
    EXPECT_EQ(camera->getFollowedPlayerId(), 1);
    camera->followNextPlayer(false);
    EXPECT_EQ(camera->getFollowedPlayerId(), 1);
    m_a.team = 2;
    // A new camera is needed because the first one still follows player 1; this one starts with
    // nobody.
    FreeCamera* lonely = spectatorOf(m_occupant);
    lonely->followNextPlayer(false);
    EXPECT_EQ(lonely->getFollowedPlayerId(), -1);
}

TEST_F(FreeCameraTest, EachPressOfTheToggleMovesOnByOnePlayer)
{
    addPlayers({&m_a, &m_b, &m_c, &m_occupant});
    FreeCamera* camera = spectatorOf(m_occupant);
    const io::PlayerInput down = input({{io::PIToggleCameraMode, 1.0f}});
    // The channel stays mapped with a value of 0, which is how a released key looks to the camera.
    const io::PlayerInput up = input({{io::PIToggleCameraMode, 0.0f}});
    // Five steps with the key held count as one press, so the camera moves on once and not at
    // every frame.
    for (int step = 0; step < 5; ++step)
        camera->handlePlayerInput(&m_occupant, down, 0.1f);
    EXPECT_EQ(camera->getFollowedPlayerId(), 1);
    // Following by key also sets the death timer to 10.
    EXPECT_EQ(camera->getDeathTimer(), 10.0f);
    // The release in between is what makes the next step a new press.
    camera->handlePlayerInput(&m_occupant, up, 0.1f);
    camera->handlePlayerInput(&m_occupant, down, 0.1f);
    EXPECT_EQ(camera->getFollowedPlayerId(), 2);

    // Paused, the toggle does nothing.
    struct PausedGame : FakeGame {
        kelv::vh::GameStatus getGameStatus() const override { return kelv::vh::GameStatus::Paused; }
    } paused;
    kelv::vh::game = static_cast<kelv::vh::IGame*>(&paused);
    camera->handlePlayerInput(&m_occupant, up, 0.1f);
    camera->handlePlayerInput(&m_occupant, down, 0.1f);
    EXPECT_EQ(camera->getFollowedPlayerId(), 2);
    // The paused game ends with this scope, so the global goes back to the fixture's game first.
    kelv::vh::game = static_cast<kelv::vh::IGame*>(&m_game);
}

TEST_F(FreeCameraTest, FollowViewGlidesBehindTheTeammateAndShowsItsDeath)
{
    addPlayers({&m_a, &m_occupant});
    Vehicle* ride = vehicle();
    ride->setAbsolutePosition(Pos3(50.0f, 0.0f, 50.0f));
    Camera* seen = cameraIn(ride, Vec3(0.0f, 0.0f, 5.0f));
    // The player's camera gives the point to look at, while its vehicle gives the place shown
    // after its death; they are 5 apart so that the test can tell them apart.
    m_a.camera = seen;
    m_a.vehicle = ride;
    FreeCamera* killer = freeCamera();
    killer->setTraceObjectId(77);
    // The trace id 77 on the player's default camera is what the spectator must take over when
    // that player dies.
    m_a.defaultCamera = killer;

    FreeCamera* camera = spectatorOf(m_occupant);
    IObject* killed = make();
    killed->setAbsolutePosition(Pos3(1.0f, 2.0f, 3.0f));
    camera->setDeathCamera(true, killed);
    camera->followNextPlayer(false);
    ASSERT_EQ(camera->getFollowedPlayerId(), 1);

    // Behind and above the followed view (radius 5), approached step by step.
    const Pos3 t(50.0f, 0.0f, 55.0f);
    const Vec3 o(0.0f, 1.5f, -5.0f);
    const float k = 1.0f - std::exp(-2.0f / 30.0f);
    // Each call covers a fixed step and no time is passed. The offset starts at 0 and closes about
    // 6.4 percent of the gap, so the first call gives about (50, 0.097, 54.678).
    camera->updateDeathCamera();
    expectNear(camera->getAbsolutePosition(), t + o * k);
    camera->updateDeathCamera();
    // Two steps leave (1 - k) squared of the way, so about 12.5 percent of the offset is reached.
    expectNear(camera->getAbsolutePosition(), t + o * (1.0f - (1.0f - k) * (1.0f - k)));
    Vec3 look = -o;
    look.normalize();
    // The offset grows along one line, so the direction from the camera to the followed point
    // stays the same at every step.
    expectNear(camera->getAbsoluteTransformation().getRow(2), look, 1e-3f);

    // The followed player dies: its place of death and its killer are shown.
    m_a.alive = false;
    // The camera stops following, restarts the timer at 0 and goes to one unit above the vehicle
    // at z 50, not to the followed camera at z 55.
    camera->updateDeathCamera();
    EXPECT_EQ(camera->getFollowedPlayerId(), -1);
    EXPECT_EQ(camera->getDeathTimer(), 0.0f);
    EXPECT_EQ(camera->getTraceObjectId(), 77u);
    expectNear(camera->getAbsolutePosition(), Pos3(50.0f, 1.0f, 50.0f));
}

TEST_F(FreeCameraTest, KillViewRisesAboveThePlaceOfDeath)
{
    FreeCamera* camera = spectatorOf(m_occupant);
    IObject* killed = make();
    const Pos3 k(10.0f, 0.0f, 20.0f);
    killed->setAbsolutePosition(k);
    camera->setDeathCamera(true, killed);
    camera->updateDeathCamera();
    // At time 0 the view is one unit above the place of death and looks straight down.
    expectNear(camera->getAbsolutePosition(), k + Vec3(0.0f, 1.0f, 0.0f));
    expectNear(camera->getAbsoluteTransformation().getRow(2), Vec3(0.0f, -1.0f, 0.0f));
    camera->handleUpdate(1.5f, 0);
    camera->updateDeathCamera();
    // Halfway through the 3 seconds the sine is about 0.707, so the height is about 21.5 of the 30
    // it approaches at the end.
    expectNear(camera->getAbsolutePosition(), k + Vec3(0.0f, 1.0f + 29.0f * std::sin(1.5f / 3.0f * 3.14f * 0.5f), 0.0f));
    // After 3 seconds the view stays where the last rising step left it.
    const Mat4 last = camera->getAbsoluteTransformation();
    // The timer goes from 1.5 to 3.5 with no placing in between, so the camera stays at about 21.5
    // and doesn't jump to the full height.
    camera->handleUpdate(2.0f, 0);
    camera->updateDeathCamera();
    expectNear(camera->getAbsolutePosition(), last.getTranslation());
    expectNear(camera->getAbsoluteTransformation().getRow(0), last.getRow(0));
}

TEST_F(FreeCameraTest, UnusablePlaceOfDeathFollowsATeammateOrWaitsAtTheSpawnSide)
{
    // Gives each side a place far from the other's, so a camera that asked for the wrong team
    // would show at once.
    struct Setup : IDeathCameraSetup {
        int getDeathCameraType() const override { return 0; }
        Pos3 getBeforeSpawnCameraPosition(int team) const override
        {
            return team == 1 ? Pos3(5.0f, 60.0f, 5.0f) : Pos3(900.0f, 60.0f, 900.0f);
        }
    } setup;
    deathCameraSetup = &setup;
    // Never moved from the origin, which the camera takes for a missing position; the other object
    // has a position that is no number.
    IObject* atOrigin = make();
    IObject* lost = make();
    lost->setAbsolutePosition(Pos3(std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f));
    // The occupant is the only player, and can't follow itself, so the camera has to wait at its
    // team's place with the timer at -1.
    addPlayers({&m_occupant});
    for (IObject* killed : {atOrigin, lost}) {
        FreeCamera* camera = spectatorOf(m_occupant);
        camera->setDeathCamera(true, killed);
        expectNear(camera->getAbsolutePosition(), Pos3(5.0f, 60.0f, 5.0f));
        EXPECT_EQ(camera->getDeathTimer(), -1.0f);
    }
    // With a living teammate in the game, the same unusable object makes the camera follow that
    // player, and the timer starts at 0.
    addPlayers({&m_b});
    FreeCamera* camera = spectatorOf(m_occupant);
    camera->setDeathCamera(true, atOrigin);
    EXPECT_EQ(camera->getFollowedPlayerId(), 2);
    EXPECT_EQ(camera->getDeathTimer(), 0.0f);
}

} // namespace
} // namespace vhtest::world::cameras
