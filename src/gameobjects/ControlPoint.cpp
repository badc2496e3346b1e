/*
 * Turns who stands near a point into who owns it. In each frame of play handleFrameUpdate sorts
 * the living players within the radius into defenders and attackers and picks one step, such as
 * losingControl or gotControl. The steps share the status, the two timers and the owner; those
 * that settle whether the point works end in CPEnable or CPDisable, which pass the result to the
 * spawn groups and object spawners of the game mode session. The enabled flag lets these two act
 * only on a change, though they may be called every frame. The owner must be set before they run,
 * because both hand m_team on.
 */
#include "gameobjects/ControlPoint.h"

#include "base/Debug.h"
#include "gameobjects/GameModePlayers.h"
#include "gameobjects/IGameModeSession.h"
#include "world/IObjectManager.h"
#include "world/IObjectSpawner.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh::gameobjects {

using sarn::world::IObject;
using sarn::world::IPlayer;

ControlPoint::ControlPoint(ControlPointTemplate* t)
    : AnimatedBundle(t), m_cpTemplate(t), m_loseControlTimer(t->settings.timeToLoseControl),
      m_getControlTimer(t->settings.timeToGetControl), m_team(t->settings.team)
{
    updateFlags(sarn::world::OFHasUpdate | sarn::world::OFFrameUpdate, sarn::world::OFVisible);
}

ControlPoint::~ControlPoint()
{
    leaveList();
}

// Called from both destroy and the destructor. m_listed lets only the first call remove the point,
// and a point that init never listed is left alone.
void ControlPoint::leaveList()
{
    if (m_listed && sarn::world::objectManager != nullptr)
        sarn::world::objectManager->removeControlPoint(this);
    m_listed = false;
}

void ControlPoint::destroy()
{
    leaveList();
    AnimatedBundle::destroy();
}

sarn::IBase* ControlPoint::queryInterface(u32 iid)
{
    if (iid == IID_IControlPoint)
        return static_cast<IControlPoint*>(this);
    return AnimatedBundle::queryInterface(iid);
}

void ControlPoint::init()
{
    AnimatedBundle::init();
    if (sarn::world::objectManager != nullptr) {
        m_controlPointId = sarn::world::objectManager->addControlPoint(this);
        m_listed = true;
    }
    updateTeamGeometry();
    // An owned point goes through control(0) so that its spawn group and spawners are handed over
    // at the start. One without an owner stays Neutral and disabled, as its members begin.
    if (m_team != 0)
        control(0);
}

void ControlPoint::initNetworkableComp()
{
    if (m_cpTemplate->getNetworkableInfo().empty())
        return;
    // Fatal only for content loaded with the level; a point made in play
    // goes on without replication.
    if (!sarn::world::setNetworkableComp(this, CID_ControlPointNetworkable))
        sarn::Debug(sarn::world::BundleTemplate::levelLoading() ? sarn::c_DTError : sarn::c_DTWarning)
            << "Failed to create ControlPointNetworkable";
}

bool ControlPoint::isInside(IPlayer* player) const
{
    float distance = 0.0f;
    // The life test comes first, so a dead player is never measured. A player exactly on the
    // radius counts as inside.
    return gamemode::isAlive(player) && gamemode::distanceTo(player, getAbsolutePosition(), distance) &&
           distance <= getRadius();
}

void ControlPoint::handleFrameUpdate(float t)
{
    if (!gamemode::serverIsPlaying() || sarn::world::playerManager == nullptr)
        return;
    bool defenders = false;
    int attackers = 0;
    u32 count = 0;
    // Whoever is inside and not of the owner's team is an attacker. On a neutral point teams 1 and
    // 2 together therefore reach the early return, and timers, status and enabled state keep their
    // values for that frame.
    for (IPlayer* player : sarn::world::playerManager->getPlayers()) {
        if (!isInside(player))
            continue;
        const int team = gamemode::teamOf(player);
        if (team == m_team) {
            defenders = true;
            continue;
        }
        // Two attacking teams hold the point still.
        if (count > 0 && team != attackers)
            return;
        attackers = team;
        ++count;
    }
    const ControlPointSettings& s = m_cpTemplate->settings;
    if (defenders) {
        if (attackers == 0)
            control(0);
        else if (s.loseControlWhenEnemyClose) {
            if (m_loseControlTimer > 0.0f)
                losingControl(attackers, t);
            else if (m_status == LosingControl)
                lostControl(attackers);
        } else if (s.disableIfEnemyInsideRadius)
            control(attackers);
        else
            control(0);
    } else if (attackers != 0) {
        // minNrToTakeControl guards only the capture of a neutral point; a single attacker can
        // drain an owned one. When another team takes over a half-done capture, one frame goes to
        // faildGettingControl, which clears the old team and refills the timers, and the count
        // starts on the next.
        if (m_team != 0) {
            // The timer is tested before it is reduced. With timeToLoseControl 5 and frames of 0.5
            // s, ten frames bring it to 0 and the eleventh calls lostControl.
            if (m_loseControlTimer > 0.0f)
                losingControl(attackers, t);
            else
                lostControl(attackers);
        } else if ((m_gettingControlTeam != 0 && m_gettingControlTeam != attackers) || count < s.minNrToTakeControl)
            faildGettingControl();
        else if (m_getControlTimer > 0.0f)
            gettingControl(attackers, t);
        else if (gotControl(attackers))
            awardCapture(attackers);
    } else if (m_team == 0)
        faildGettingControl();
    else if (!s.loseControlWhenNotClose)
        control(0);
    else if (m_loseControlTimer > 0.0f)
        losingControl(-1, t);
    else if (m_status == LosingControl)
        lostControl(-1);
}

// Runs right after a capture and looks at the players afresh, so each living member of the team
// still inside scores. It relies on handleFrameUpdate having checked playerManager.
void ControlPoint::awardCapture(int team)
{
    IGameModeSession* session = gameModeSession;
    if (session == nullptr)
        return;
    for (IPlayer* player : sarn::world::playerManager->getPlayers())
        if (isInside(player) && gamemode::teamOf(player) == team)
            session->handleScore(player, c_scoreAttack);
}

bool ControlPoint::refuses(int team) const
{
    // Zero means any team may take the point. The census passes -1 when nobody is near, and that
    // is refused too once a team is set, so such a point does not drain while empty. Widening to
    // long long keeps a large unsigned value from comparing equal to -1.
    const u32 only = m_cpTemplate->settings.onlyTakeableByTeam;
    return only != 0 && static_cast<long long>(only) != team;
}

void ControlPoint::restartTimers()
{
    m_loseControlTimer = m_cpTemplate->settings.timeToLoseControl;
    m_getControlTimer = m_cpTemplate->settings.timeToGetControl;
}

void ControlPoint::faildGettingControl()
{
    m_gettingControlTeam = 0;
    restartTimers();
}

void ControlPoint::gettingControl(int team, float time)
{
    if (refuses(team))
        return;
    m_status = GettingControl;
    m_getControlTimer -= time;
    m_gettingControlTeam = team;
}

bool ControlPoint::gotControl(int team)
{
    if (refuses(team))
        return false;
    m_status = Controlled;
    restartTimers();
    // The owner changes before CPEnable, which assigns the spawn group and spawners to m_team.
    setTeam(static_cast<unsigned>(team));
    CPEnable();
    return true;
}

// The argument works as a switch rather than as a new owner: 0 enables the point, any other value
// disables it. Both timers go back to full either way, so a partial loss is forgotten.
void ControlPoint::control(int team)
{
    m_status = Controlled;
    restartTimers();
    if (team != 0)
        CPDisable();
    else
        CPEnable();
}

void ControlPoint::losingControl(int team, float time)
{
    if (refuses(team))
        return;
    m_loseControlTimer -= time;
    m_status = LosingControl;
    if (m_cpTemplate->settings.disableWhenLosingControl)
        CPDisable();
    else
        CPEnable();
}

void ControlPoint::lostControl(int team)
{
    if (refuses(team))
        return;
    m_status = Neutral;
    // Setting the owner to 0 first makes CPDisable hand the spawners to team 0. If the template
    // forbids a change of team, the owner stays and the point is only disabled, until control(0)
    // enables it again.
    setTeam(0);
    CPDisable();
}

void ControlPoint::CPEnable()
{
    if (m_enabled)
        return;
    m_enabled = true;
    const ControlPointSettings& s = m_cpTemplate->settings;
    // A spawnGroupId of -1 switches off both groups here. With groups 5 and 6, team 1 gets group 5
    // and team 2 gets group 6; with group 5 alone, whoever owns the point gets it.
    if (s.spawnGroupId != -1 && gameModeSession != nullptr) {
        // With a second group each team has its own; a neutral owner gets neither.
        int group = -1;
        if (s.secondSpawnGroupId == -1 || m_team == 1)
            group = s.spawnGroupId;
        else if (m_team == 2)
            group = s.secondSpawnGroupId;
        if (group != -1)
            gameModeSession->setSpawnGroupTeam(group, m_team);
    }
    giveSpawners(true);
}

void ControlPoint::CPDisable()
{
    if (!m_enabled)
        return;
    m_enabled = false;
    const ControlPointSettings& s = m_cpTemplate->settings;
    // Both groups go back to team 0, whichever of them the owner held.
    if (gameModeSession != nullptr) {
        if (s.spawnGroupId != -1)
            gameModeSession->setSpawnGroupTeam(s.spawnGroupId, 0);
        if (s.secondSpawnGroupId != -1)
            gameModeSession->setSpawnGroupTeam(s.secondSpawnGroupId, 0);
    }
    giveSpawners(false);
}

void ControlPoint::giveSpawners(bool active)
{
    const int id = m_cpTemplate->settings.objectSpawnerId;
    const std::vector<IObject*>* spawners =
        id != -1 && gameModeSession != nullptr ? gameModeSession->getObjectSpawners(id) : nullptr;
    if (spawners == nullptr)
        return;
    for (IObject* o : *spawners) {
        auto* spawner = o != nullptr ? static_cast<IObjectSpawner*>(o->queryInterface(IID_IObjectSpawner)) : nullptr;
        if (spawner == nullptr)
            continue;
        // The team is the current owner even when the spawner is being switched off, as happens
        // while enemies disable a point that is still held.
        spawner->setTeam(m_team);
        spawner->setActive(active);
    }
}

float ControlPoint::getAreaValueTeam1() const
{
    return m_enabled ? static_cast<float>(m_cpTemplate->settings.areaValueTeam1) : 0.0f;
}

float ControlPoint::getAreaValueTeam2() const
{
    return m_enabled ? static_cast<float>(m_cpTemplate->settings.areaValueTeam2) : 0.0f;
}

void ControlPoint::setTeam(unsigned team)
{
    if (m_cpTemplate->settings.unableToChangeTeam)
        return;
    m_team = static_cast<int>(team);
    updateTeamGeometry();
}

void ControlPoint::updateTeamGeometry()
{
    IObject* child = getChild();
    auto* bundle = child != nullptr ? static_cast<IAnimatedBundle*>(child->queryInterface(IID_IAnimatedBundle)) : nullptr;
    if (bundle == nullptr)
        return;
    const std::string* geometry = m_cpTemplate->teamGeometry(m_team);
    bundle->setGeometry(geometry != nullptr ? *geometry : std::string());
}

void ControlPoint::reset()
{
    restartTimers();
    // The level's owner, whatever the template says of changing teams.
    m_team = m_cpTemplate->settings.team;
    m_gettingControlTeam = 0;
    updateTeamGeometry();
    if (m_team == 0) {
        // CPEnable and CPDisable return early when the flag already matches, so it is set to the
        // opposite first. That forces groups and spawners to be handed out again for the restored
        // owner.
        m_status = Neutral;
        m_enabled = true;
        CPDisable();
    } else {
        m_status = Controlled;
        m_enabled = false;
        CPEnable();
    }
}

} // namespace kelv::vh::gameobjects
