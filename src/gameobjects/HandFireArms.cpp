/*
 * Runs a weapon carried by a soldier: its spread, its selection and putting away, and its change
 * of owner. Spread is rebuilt at each update from the root soldier's input and pose, in separate
 * channels that grow and decay on their own and are then summed. enable and disable work as a pair
 * around m_enabled, and disable leaves the time from which enable works out how far a charge
 * magazine has filled. Picking up and dropping set the owner and enter or remove the weapon in the
 * carrier's item container.
 */
#include "gameobjects/HandFireArms.h"

#include <algorithm>
#include <cmath>

#include "base/WorldPref.h"
#include "gameobjects/IItemContainerObject.h"
#include "gameobjects/IPlayerNotices.h"
#include "gameobjects/Projectile.h"
#include "io/Clock.h"
#include "world/IGame.h"
#include "world/IObjectManager.h"
#include "world/IPlayer.h"
#include "world/IVHSoldier.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

namespace {

// Inputs this small count as none.
constexpr float c_inputThreshold = 0.01f;
// The notice that lets a selected weapon take messages again comes this late.
constexpr float c_enableNoticeDelay = 0.1f;

// An unmapped input may hold a stale value, so it reads as 0. A value that is not finite does too,
// as it would otherwise spread into every later sum.
float channel(const io::PlayerInput& input, io::PlayerInputMap which)
{
    const float v = input.isInputMapped(which) ? input.values[which] : 0.0f;
    return std::isfinite(v) ? v : 0.0f;
}

float finiteOrZero(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

// One input step of a spread channel: A its accumulator, I its input, C its
// cap, D its decay. The input is scaled by the stance factor f once more here.
void stepChannel(float& a, float in, float cap, float decay, float f)
{
    // With no input the channel just decays to 0. Below the cap it gains and decays in the same
    // step, so an input whose scaled gain is smaller than the decay still lets it sink.
    if (in == 0.0f) {
        a = std::max(a - decay, 0.0f);
    } else if (a < cap) {
        a = std::clamp(a + in * f - decay, 0.0f, std::max(cap, 0.0f));
    } else {
        // Left above a cap that shrank with the stance: it sinks to the cap.
        a = std::max(a - decay, cap);
    }
    a = finiteOrZero(a);
}

IItemContainerObject* containerOf(world::IObject* carrier)
{
    return carrier != nullptr
               ? static_cast<IItemContainerObject*>(carrier->queryInterface(IID_IItemContainerObject))
               : nullptr;
}

} // namespace

HandFireArms::HandFireArms(HandFireArmsTemplate* t)
    : FireArms(t), m_handTemplate(t), m_itemType(t->getItemType()), m_lastDisableTime(now())
{
    setJustEnabled(true);
}

// A clock set in s_clock takes the place of the system clock, for the constructor, enable and
// disable alike.
double HandFireArms::now()
{
    return (s_clock != nullptr ? *s_clock : io::systemClock()).now();
}

IBase* HandFireArms::queryInterface(u32 iid)
{
    // Each cast picks the base that belongs to the id, since the caller casts the result back to
    // that same interface. Ids not known here go on to the base class.
    if (iid == world::IID_IItemObject)
        return static_cast<world::IItemObject*>(this);
    if (iid == IID_IItem)
        return static_cast<IItem*>(this);
    if (iid == IID_IHeldFireArms)
        return static_cast<IHeldFireArms*>(this);
    return FireArms::queryInterface(iid);
}

// Null unless the top of the parent chain is a soldier by template class. The spread code then
// falls back to the plain weapon's behaviour.
IVHSoldier* HandFireArms::rootSoldier() const
{
    world::IObject* root = world::getRootParent(this);
    if (root == nullptr || root->m_template == nullptr || root->m_template->getClassID() != world::CID_VHSoldierTemplate)
        return nullptr;
    return static_cast<IVHSoldier*>(root->queryInterface(IID_IVHSoldier));
}

// Pose 0 stands, 1 crouches and any other value counts as lying. A factor that is zero, negative
// or not finite becomes 1.
float HandFireArms::stanceFactor(const IVHSoldier& soldier) const
{
    const HandDeviation& d = m_handTemplate->deviation();
    const int pose = soldier.getPose();
    const float f = pose == 0 ? d.stand : pose == 1 ? d.crouch : d.lie;
    // The factor divides the decay.
    return std::isfinite(f) && f > 0.0f ? f : 1.0f;
}

float HandFireArms::getDevMod()
{
    const IVHSoldier* soldier = rootSoldier();
    return soldier != nullptr ? stanceFactor(*soldier) : 1.0f;
}

// Works out what each input adds, steps the three channels, lets the fire spread decay, and sums
// everything with the template's minimum into m_totalSpread. Without a soldier at the root the
// base class does the work, and misc is not passed on.
void HandFireArms::updateDeviation(bool misc)
{
    const IVHSoldier* soldier = rootSoldier();
    if (soldier == nullptr) {
        FireArms::updateDeviation(false);
        return;
    }
    const io::PlayerInput& input = soldier->getPlayerInput();
    const float yaw = std::fabs(channel(input, io::PIYaw));
    const float throttle = std::fabs(channel(input, io::PIThrottle));
    const float lookX = std::fabs(channel(input, io::PIMouseLookX));
    const float lookY = std::fabs(channel(input, io::PIMouseLookY));
    const float f = stanceFactor(*soldier);
    const HandDeviation& d = m_handTemplate->deviation();

    // Throttle and yaw add a fixed amount once past the threshold, however hard they are pressed.
    // The look inputs below add in proportion to their size.
    const float speedIn = (throttle > c_inputThreshold ? d.speedThrottle * f : 0.0f) +
                          (yaw > c_inputThreshold ? d.speedYaw * f : 0.0f);
    const float turnIn = (lookY > c_inputThreshold ? lookY * d.turnY * f : 0.0f) +
                         (lookX > c_inputThreshold ? lookX * d.turnX * f : 0.0f);
    const float miscIn = misc ? d.miscAdd * f : 0.0f;
    // A smaller factor lowers gain and cap and speeds up the decay. With f 0.5, speedThrottle 1,
    // speedMax 1 and speedDecrease 0.05, the input is 0.5, the cap 0.5 and the decay 0.1; from 0
    // the channel goes to 0.5 * 0.5 - 0.1 = 0.15.
    stepChannel(m_speedSpread, finiteOrZero(speedIn), d.speedMax * f, d.speedDecrease / f, f);
    stepChannel(m_turnSpread, finiteOrZero(turnIn), d.turnMax * f, d.turnDecrease / f, f);
    stepChannel(m_miscSpread, finiteOrZero(miscIn), d.miscMax * f, d.miscDecrease / f, f);

    const FireArmsSettings& s = m_handTemplate->settings();
    m_fireSpread = finiteOrZero(std::max(m_fireSpread - s.fireDevDecrease / f, 0.0f));
    m_totalSpread =
        finiteOrZero(m_fireSpread + s.minDev + m_speedSpread + m_turnSpread + m_miscSpread + m_aiSpread);
    // Counts for one update; it has to be set again to widen the next one.
    m_aiSpread = 0.0f;
}

// Within this method the record only rises, so a total at or below it gives no notice. The record
// is raised even when the game has no notices interface.
void HandFireArms::checkIfToTriggerRefillSound()
{
    const int total = getTotalAmmo();
    if (total <= m_totalAmmoRecord)
        return;
    // Unlike a vehicle's weapon, the carried one tells its owner.
    if (auto* events = vh::game != nullptr ? static_cast<IPlayerNotices*>(
                                                 vh::game->queryInterface(IID_IPlayerNotices))
                                           : nullptr)
        events->notifyPlayer(c_noticeRefill, m_ownerId);
    m_totalAmmoRecord = total;
}

void HandFireArms::handlePickup(IPlayer* player, IObject* carrier)
{
    setOwnerId(player != nullptr ? player->getId() : -1);
    if (IItemContainerObject* container = containerOf(carrier))
        container->addItem(this, -1);
}

// The running shot is finished while the owner id still names the carrier and the weapon is still
// in the container; both are undone after it.
void HandFireArms::handleDrop(IPlayer*, IObject* carrier)
{
    reloadTimer() = 0.0f;
    // The shot cycle in progress ends and takes its round.
    if (fireTimer() > 0.0f)
        fireFinished();
    setOwnerId(-1);
    if (IItemContainerObject* container = containerOf(carrier))
        container->removeItem(this);
}

// Both refusals come before anything is changed, so a false result leaves the weapon as it was.
// True means it has just been selected.
bool HandFireArms::enable()
{
    if (m_enabled)
        return false;
    const FireArmsSettings& s = m_handTemplate->settings();
    if (m_handTemplate->getCantSelectWhenNoAmmo() && getTotalAmmo() == 0)
        return false;
    // A press still held from before cannot fire the weapon at once.
    if (s.altFireOnce) {
        m_inhibitAltFire = true;
        m_lastAltFireMessage = m_messageClock;
    }
    if (s.fireOnce) {
        m_fireOnceLatch = true;
        m_lastFireMessage = m_messageClock;
    }
    if (s.velocityDependentOnHeat)
        m_heat = 0.0f;
    m_enabled = true;
    m_triggerHeld = false;
    m_delayedFirePending = false;
    // A hide still pending from before is called off, and the first child is shown again at once.
    if (m_hideTimer > 0.0f) {
        m_hideTimer = 0.0f;
        if (IObject* first = getChild())
            first->updateFlags(0, world::OFDisabled);
    }
    m_fireDelayTimer = s.fireDelay;
    // No updates until the notice below sets the update flag again.
    updateFlags(0, world::OFHasUpdate | world::OFDisabled);
    m_keepAwakeTimer = 0.0f;

    if (s.magType == MagCharge) {
        int* active = getAmmoInActiveMag();
        if (active != nullptr && *active >= 0) {
            // The charge rate, per simulation step, for every step it was put away.
            const double gained = (now() - m_lastDisableTime) * s.reloadTime * g_simulationFps;
            // The bound keeps the sum within what an int can hold before magSize caps it; a gain
            // that is not finite counts as none. Part rounds are cut off.
            const double rounds = std::isfinite(gained) ? std::clamp(gained, 0.0, 1e9) : 0.0;
            *active = static_cast<int>(std::min<double>(*active + std::trunc(rounds), s.magSize));
        }
    }

    setJustEnabled(true);
    if (world::objectManager != nullptr)
        world::objectManager->postMessage(this, static_cast<world::TemplateMessage>(c_msgTimeToLive),
                                          c_enableNoticeDelay);
    return true;
}

// A second call returns at once, which keeps m_lastDisableTime at the moment the weapon was really
// put away. A later time would cost a charge magazine part of its gain.
void HandFireArms::disable()
{
    if (!m_enabled)
        return;
    if (m_handTemplate->settings().velocityDependentOnHeat)
        m_heat = 0.0f;
    m_enabled = false;
    updateFlags(world::OFDisabled, world::OFHasUpdate);
    setJustEnabled(true);
    m_keepAwakeTimer = 0.0f;
    // The timers are simply zeroed here, whereas handleDrop ends a running shot through
    // fireFinished.
    reloadTimer() = 0.0f;
    fireTimer() = 0.0f;
    setZoom(false);
    m_lastDisableTime = now();
}

// This getter and those below read the template's settings at each call, so weapons sharing a
// template give the same answers.
int HandFireArms::getSelectInhibitLink() const
{
    return m_handTemplate->settings().selectInhibitLink;
}

Vec3 HandFireArms::getSoldierCameraPosition() const
{
    return m_handTemplate->settings().soldierCameraPosition;
}

float HandFireArms::getZoomFov()
{
    return m_handTemplate->settings().zoomFov;
}

bool HandFireArms::getUseScope()
{
    return m_handTemplate->settings().useScope;
}

float HandFireArms::getReloadTime()
{
    return m_handTemplate->settings().reloadTime;
}

bool HandFireArms::getChangeWeaponWhenNoAmmo()
{
    return m_handTemplate->settings().changeWeaponWhenNoAmmo;
}

bool HandFireArms::getHasRecoilForce()
{
    return m_handTemplate->settings().hasRecoilForce;
}

bool HandFireArms::getGoBackOnRecoil()
{
    return m_handTemplate->settings().goBackOnRecoil;
}

// The reference leads into the template's settings, so it must not be kept beyond the template's
// life.
const RandomDistribution& HandFireArms::getRecoilForceUp()
{
    return m_handTemplate->settings().recoilForceUp;
}

const RandomDistribution& HandFireArms::getRecoilForceLeftRight()
{
    return m_handTemplate->settings().recoilForceLeftRight;
}

} // namespace kelv::vh::gameobjects
