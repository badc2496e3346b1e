// The free camera as death camera: the view of the place of death, then a
// living teammate followed from behind and above.
#include <algorithm>
#include <cmath>

#include "base/WorldPref.h"
#include "world/IGame.h"
#include "world/IVHPlayer.h"
#include "world/IPhysicsNode.h"
#include "world/IObjectManager.h"
#include "world/camera/CameraSupport.h"
#include "world/camera/FreeCamera.h"
#include "world/player/IPlayerManager.h"
#include "world/player/IPlayerStanding.h"

namespace kelv::sarn::world {

namespace {

// The stopped clock, compared by exact equality here and in handleUpdate, so this value, the one
// in FreeCamera.cpp and the member's initial value must stay equal.
constexpr float c_noTimer = -1.0f;
constexpr float c_followAfter = 10.0f;
// The clock runs through the stages in seconds: rise until 3, swing from 3 to 5, the last picture
// held until 10, then a teammate is followed.
constexpr float c_riseTime = 3.0f;
constexpr float c_swingEnd = 5.0f;
constexpr float c_riseBase = 1.0f;
constexpr float c_riseHeight = 29.0f;
constexpr float c_swingHeight = 30.0f;
constexpr float c_turnRate = 0.5f;
constexpr float c_angleLimit = 1000.0f;
// Equals c_turnRate * c_riseTime (0.5 * 3), the angle the turning picture has reached when the
// rise ends; change one of them and the view jumps as the swing starts. In the same way
// c_swingHeight is c_riseBase + c_riseHeight.
constexpr float c_swingStartAngle = 1.5f;
constexpr float c_damping = -2.0f;

int teamOf(IPlayer* player)
{
    auto* standing = player ? static_cast<IPlayerStanding*>(player->queryInterface(IID_IPlayerStanding)) : nullptr;
    return standing ? standing->getTeam() : 0;
}

bool isAlive(IPlayer* player)
{
    vh::IVHPlayer* vh = vh::getVHPlayerFace(player);
    return vh && vh->getIsAlive();
}

int deathCameraType()
{
    return deathCameraSetup ? deathCameraSetup->getDeathCameraType() : 0;
}

float limited(float angle)
{
    return std::clamp(angle, -c_angleLimit, c_angleLimit);
}

IPlayer* playerFromId(int id)
{
    return playerManager ? playerManager->getPlayerFromId(id) : nullptr;
}

} // namespace

// Switching off only clears the flag. Switching on resets the followed player and the traced
// object, so a caller that knows the killer must set the trace id after this call. Without an
// object the clock stays stopped and updateDeathCamera leaves the view where it is.
void FreeCamera::setDeathCamera(bool on, IObject* killed)
{
    if (!on) {
        m_deathCameraOn = false;
        return;
    }
    m_deathCameraOn = true;
    m_followedPlayerId = -1;
    m_traceObjectId = 0xFFFFFFFFu;
    if (killed == nullptr) {
        m_deathTimer = c_noTimer;
        return;
    }
    m_killTrans = killed->getAbsoluteTransformation();
    m_deathTimer = 0.0f;
    const Pos3 k = m_killTrans.getTranslation();
    // A place that is not finite, or exactly the origin, counts as no place of death, and a
    // teammate is followed at once. The clock stays at 0 then, which is enough, since a followed
    // player takes precedence over the kill view.
    const bool unusable = !std::isfinite(k.x) || !std::isfinite(k.y) || !std::isfinite(k.z) ||
                          k == Pos3(0.0f, 0.0f, 0.0f);
    if (!unusable)
        return;
    followNextPlayer(false);
    if (m_followedPlayerId != -1)
        return;
    // Nobody to follow: wait above the team's spawn side.
    setAbsoluteTransformation(Mat4());
    // The position is set after the whole transformation, which would otherwise overwrite it.
    setAbsolutePosition(deathCameraSetup ? deathCameraSetup->getBeforeSpawnCameraPosition(teamOf(m_occupant))
                                         : Pos3(0.0f, 0.0f, 0.0f));
    // Stopping the clock keeps killView from replacing this waiting position on the next update.
    m_deathTimer = c_noTimer;
}

// Walks the player list once and takes the first eligible player after the followed one, or the
// first eligible one of the walk if none comes after. With 4, 7 and 9 eligible, 7 leads to 9, 9
// wraps to 4, and backwards 7 leads to 4. If nobody qualifies the id is left as it was, so callers
// test it for -1.
void FreeCamera::followNextPlayer(bool backwards)
{
    if (playerManager == nullptr)
        return;
    const int team = teamOf(m_occupant);
    const int own = m_occupant ? m_occupant->getId() : -1;
    IPlayer* first = nullptr;
    bool passedCurrent = false;
    // True when the walk has found the next player.
    const auto visit = [&](IPlayer* p) {
        // A followed player who has died fails here, before the id comparison, so passedCurrent
        // stays false and the walk ends at the first eligible player.
        if (p == nullptr || teamOf(p) != team || !isAlive(p) || p->getIsAIPlayer() || p->getId() == own)
            return false;
        if (p->getId() == m_followedPlayerId) {
            passedCurrent = true;
            return false;
        }
        if (first == nullptr)
            first = p;
        if (!passedCurrent)
            return false;
        m_followedPlayerId = p->getId();
        return true;
    };
    const PlayerList& players = playerManager->getPlayers();
    // The walk depends on order and on state: visit captures by reference, so copies of it made by
    // any_of share first and passedCurrent.
    const bool found = backwards ? std::any_of(players.rbegin(), players.rend(), visit)
                                 : std::any_of(players.begin(), players.end(), visit);
    if (!found && first)
        m_followedPlayerId = first->getId();
}

void FreeCamera::deathCameraInput(const io::PlayerInput& input)
{
    IBase* g = vh::game;
    auto* status = g ? static_cast<vh::IGame*>(g->queryInterface(vh::IID_IGame)) : nullptr;
    if (status && status->getGameStatus() == vh::GameStatus::Paused)
        return;
    if (g == nullptr || g->queryInterface(vh::IID_IGameServer) == nullptr)
        return;
    // One press moves on by one player: the button must be seen released before it counts again,
    // so holding it down does not race through the team.
    if (!pressed(input, io::PIToggleCameraMode)) {
        m_toggleReleased = true;
        return;
    }
    if (!m_toggleReleased)
        return;
    followNextPlayer(false);
    // This also starts a stopped clock, without which updateDeathCamera would return before
    // reaching the follow view.
    if (m_followedPlayerId != -1)
        m_deathTimer = c_followAfter;
    m_toggleReleased = false;
}

// Chooses the view for one step: first it settles whom to follow, then it draws either the kill
// view or the follow view, and last it lifts the eye out of the ground. With free flight enabled
// it does nothing.
void FreeCamera::updateDeathCamera()
{
    if (m_enableFreeCamera)
        return;
    if (!m_deathCameraOn) {
        groundClamp();
        return;
    }
    if (m_deathTimer == c_noTimer)
        return;
    // While nobody is found the id stays -1, so the search is repeated on each later update.
    if (m_deathTimer > c_followAfter && m_followedPlayerId == -1)
        followNextPlayer(false);
    if (m_followedPlayerId != -1) {
        IPlayer* p = playerFromId(m_followedPlayerId);
        if (p == nullptr) {
            followNextPlayer(false);
        } else if (!isAlive(p)) {
            // The followed player died too: show that death and that killer.
            setDeathCamera(true, p->getVehicle());
            // Must come after setDeathCamera, which resets m_traceObjectId and would wipe the id
            // taken over here.
            vh::IVHPlayer* vh = vh::getVHPlayerFace(p);
            ICameraObject* camera = vh ? vh->getDefaultCamera() : nullptr;
            if (camera)
                m_traceObjectId = camera->getTraceObjectId();
        }
    }
    // The id and the clock are read again because the block above may have changed both:
    // setDeathCamera clears the id, and stops the clock if the dead player had no vehicle.
    if (m_followedPlayerId == -1) {
        if (m_deathTimer != c_noTimer)
            killView();
    } else if (IPlayer* p = playerFromId(m_followedPlayerId)) {
        followView(p);
    }
    groundClamp();
}

void FreeCamera::killView()
{
    const float t = m_deathTimer;
    const Pos3 k = m_killTrans.getTranslation();
    const int type = deathCameraType();
    if ((type == 0 || type == 1) && t < c_riseTime) {
        // Straight down on the place of death while the picture turns.
        const float a = limited(t / c_riseTime * 3.14f * 0.5f);
        // The sine makes the rise fast at first and slow at the top: height 1 at t = 0, about 21.5
        // at 1.5 s and 30 at 3 s.
        const Pos3 eye = k + Vec3(0.0f, c_riseBase + c_riseHeight * std::sin(a), 0.0f);
        const float c = limited(c_turnRate * t);
        // The view points straight down, so the up vector has to be horizontal; a vertical one
        // would be parallel to the view and leave the picture's turn undefined.
        setAbsoluteTransformation(lookAt(eye, k, Vec3(std::cos(c), 0.0f, std::sin(c))));
        return;
    }
    if (type != 1 || t < c_riseTime || !(t < c_swingEnd))
        return;
    IObject* killer = objectManager ? objectManager->getObjectFromGrid(m_traceObjectId) : nullptr;
    if (killer == nullptr)
        return;
    // Runs from 0 to 1 over the swing, 0.5 at t = 4; the factor is 1 / (c_swingEnd - c_riseTime)
    // and must follow those two.
    const float s = (t - c_riseTime) * 0.5f;
    const Pos3 eye = k + Vec3(0.0f, c_swingHeight, 0.0f);
    const Pos3 target = k + (killer->getAbsolutePosition() - k) * s;
    const Vec3 u0(std::cos(c_swingStartAngle), 0.0f, std::sin(c_swingStartAngle));
    // The up vector goes from the rise's last one to the world's along with the target; the blend
    // is not of unit length in between, hence the normalize.
    Vec3 up = u0 + (c_worldUp - u0) * s;
    up.normalize();
    setAbsoluteTransformation(lookAt(eye, target, up));
}

void FreeCamera::followView(IPlayer* followed)
{
    ICameraObject* camera = followed->getCamera();
    auto* cameraObject = camera ? static_cast<IObject*>(camera->queryInterface(IID_IObject)) : nullptr;
    if (cameraObject == nullptr)
        return;
    const Mat4& m = cameraObject->getAbsoluteTransformation();
    Pos3 t = m.getTranslation();
    IObject* vehicle = followed->getVehicle();
    // The outermost parent gives the distance by its size, and it is handed to the ray check as
    // the object the followed player belongs to.
    IObject* root = getRootParent(vehicle ? vehicle : cameraObject);
    float dist = root->getBoundingRadius();
    if (IPlayerControlObject* pco = vehicleOf(vehicle)) {
        dist *= pco->getRidingWithDistMod();
        const Vec3 r = pco->getRidingWithOffset();
        // A passenger looks from the seat's offset.
        if (!(r == Vec3(0.0f, 0.0f, 0.0f)))
            t = t - m.getRow(2) * r.z - m.getRow(0) * r.x + m.getRow(1) * r.y;
    }
    physics::IPhysicsNode* node = physicsNodeOf(root);
    // The share of the chase smoothing for one step, made independent of the step rate: at 30
    // steps a second it is 1 - exp(-2 / 30), about 0.065.
    const float k = 1.0f - std::exp(c_damping / g_simulationFps);
    Pos3 eye = chaseEye(m, dist, -1.0f, t, m_chaseOffset, node ? &node->getPositionalSpeed() : nullptr, k);
    checkIfRayHitAnyObject(t, eye, root);
    setAbsoluteTransformation(lookAt(eye, t, c_worldUp));
    // Stored after the ray check and relative to the target, so the next step starts from the eye
    // really used and moves along with the player.
    m_chaseOffset = eye - t;
}

void FreeCamera::groundClamp()
{
    Pos3 q = getAbsolutePosition();
    // The higher of ground and water counts; the eye is only ever raised, and its direction is
    // kept.
    const float h = std::max(terrainHeight(q.x, q.z), waterLevel(q.x, q.z)) + c_eyeClearance;
    if (h > q.y) {
        q.y = h;
        setAbsolutePosition(q);
    }
}

} // namespace kelv::sarn::world
