/*
 * Seats a player and turns that player's input into flight, or passes it to the death camera. The
 * shared switch m_enableFreeCamera decides between the two on each input, while m_deathCameraOn
 * gates the death camera's share. handleUpdate advances the clock that updateDeathCamera reads to
 * pick its stage, so the stages stand still on a machine without the game server. Both modes write
 * the object's own absolute transformation, which getTransformation hands out as the view.
 */
#include "world/camera/FreeCamera.h"

#include <cmath>

#include "base/math/MatrixFunctions.h"
#include "world/IGame.h"
#include "world/IPlayer.h"
#include "world/camera/CameraSupport.h"
#include "world/camera/FreeCameraTemplate.h"

namespace kelv::sarn::world {

namespace {

constexpr float c_noTimer = -1.0f;
constexpr float c_deadZone = 0.01f;
constexpr float c_flightSpeed = 20.0f;
constexpr float c_turnRate = 100.0f; // degrees per second at full input
constexpr float c_clearance = 1.0f;

} // namespace

FreeCamera::FreeCamera(FreeCameraTemplate* t) : Bundle(t)
{
    updateFlags(OFPhysics | OFInGrid, 0);
    updateFlags(OFHasUpdate, 0);
}

// Each face is a different base with its own address, so the cast must name the one asked for.
// IBase is answered through IObject because several bases lead to it. No reference is added, and
// other ids give null.
IBase* FreeCamera::queryInterface(u32 iid)
{
    if (iid == IID_IBase || iid == IID_IObject)
        return static_cast<IObject*>(this);
    if (iid == IID_ICameraObject)
        return static_cast<ICameraObject*>(this);
    if (iid == IID_IEntryPointObject)
        return static_cast<IEntryPointObject*>(this);
    if (iid == IID_IDeathCamera)
        return static_cast<IDeathCamera*>(this);
    if (iid == IID_IPlayerControlObject)
        return static_cast<IPlayerControlObject*>(this);
    if (iid == io::IID_IConsoleSaveable)
        return static_cast<io::IConsoleSaveable*>(this);
    return nullptr;
}

void FreeCamera::init()
{
    Bundle::init();
    m_cameras.push_back(this);
    m_pcos[0] = this;
}

void FreeCamera::initNetworkableComp()
{
    setNetworkableComp(this, CID_FreeCameraNetworkable);
}

bool FreeCamera::getTransformation(float, Mat4& out)
{
    out = getAbsoluteTransformation();
    return true;
}

bool FreeCamera::setViewMode(int mode, IObject*, bool)
{
    m_viewMode = 0;
    return mode == 0;
}

// Refuses a second occupant and then leaves inputId untouched. The other enter replaces the
// occupant without asking and also seats the player through setVehicle.
bool FreeCamera::enter(IPlayer* player, int& inputId)
{
    if (m_occupant)
        return false;
    m_occupant = player;
    inputId = getInputId();
    return true;
}

bool FreeCamera::exit(IPlayer*)
{
    if (m_occupant == nullptr)
        return false;
    m_occupant = nullptr;
    return true;
}

void FreeCamera::enter(IPlayer* player, bool)
{
    if (player == nullptr)
        return;
    m_occupant = player;
    player->setVehicle(this, getPcoId());
}

void FreeCamera::exit(bool)
{
    if (m_occupant == nullptr)
        return;
    exitPlayer();
    m_viewMode = 0;
}

bool FreeCamera::exitPlayer()
{
    // The player is told before m_occupant is cleared, and enter stores it before telling the
    // player, so getPlayer answers the same player during both setVehicle calls.
    if (IPlayer* occupant = m_occupant) {
        occupant->setVehicle(nullptr, -1);
        m_occupant = nullptr;
    }
    return false;
}

void FreeCamera::handleUpdate(float step, u32)
{
    IBase* gameServer = vh::game ? vh::game->queryInterface(vh::IID_IGameServer) : nullptr;
    if (gameServer && m_deathCameraOn && m_deathTimer != c_noTimer)
        m_deathTimer += step;
    Pos3 p = getAbsolutePosition();
    // Runs in every mode and looks at the terrain alone: over ground at 40 an eye at 40.5 is
    // raised to 41.
    const float g = terrainHeight(p.x, p.z) + c_clearance;
    if (g > p.y) {
        p.y = g;
        setAbsolutePosition(p);
    }
}

void FreeCamera::handlePlayerInput(IPlayer*, const io::PlayerInput& input, float step)
{
    if (m_parent)
        return;
    if (!m_enableFreeCamera) {
        if (m_deathCameraOn)
            deathCameraInput(input);
        return;
    }
    // Peers send these values: a value that is not a number reads as 0.
    const float lookY = channelValue(input, io::PIMouseLookY);
    const float lookX = channelValue(input, io::PIMouseLookX);
    const float side = channelValue(input, io::PIYaw);
    const float forward = channelValue(input, io::PIThrottle);
    // Input is dropped only when all four channels are below the dead zone; once one exceeds it,
    // the small values of the others count too.
    if (std::fabs(lookY) < c_deadZone && std::fabs(lookX) < c_deadZone && std::fabs(side) < c_deadZone &&
        std::fabs(forward) < c_deadZone)
        return;
    // The factors multiply: with the default values run gives 10, walk 0.1, and both together 1
    // again.
    float speed = FreeCameraTemplate::m_freeCameraBaseSpeed;
    if (pressed(input, io::PIWalk))
        speed *= FreeCameraTemplate::m_freeCameraSlowSpeed;
    if (pressed(input, io::PIRun))
        speed *= FreeCameraTemplate::m_freeCameraFastSpeed;

    Pos3 p = getAbsolutePosition();
    // Movement uses the axes from before this step's turn, row 0 for sideways and row 2 for
    // forward. At speed 1 and full input that is 20 units a second.
    p += getAbsoluteTransformation().getRow(0) * (side * speed * c_flightSpeed * step);
    setAbsolutePosition(p);
    p += getAbsoluteTransformation().getRow(2) * (forward * speed * c_flightSpeed * step);
    setAbsolutePosition(p);

    Mat4 m = getAbsoluteTransformation();
    yaw(m, lookX * step * c_turnRate);
    setTransformation(this, m);
    m = getAbsoluteTransformation();
    pitch(m, lookY * step * c_turnRate);
    setTransformation(this, m);

    // Level the roll: right stays horizontal, up and forward follow it.
    m = getAbsoluteTransformation();
    // Yaw and pitch in turn build up roll. Dropping the height of the right vector removes it, and
    // it must be fixed first, as up is computed from forward and right, and forward then from
    // right and up.
    Vec3 right(m.getRow(0).x, 0.0f, m.getRow(0).z);
    right.normalize();
    m.setRow(0, right);
    setTransformation(this, m);
    m = getAbsoluteTransformation();
    Vec3 up = cross(m.getRow(2), m.getRow(0));
    up.normalize();
    m.setRow(1, up);
    setTransformation(this, m);
    m = getAbsoluteTransformation();
    Vec3 ahead = cross(m.getRow(0), m.getRow(1));
    ahead.normalize();
    m.setRow(2, ahead);
    setTransformation(this, m);
}

} // namespace kelv::sarn::world
