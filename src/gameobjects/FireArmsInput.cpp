// The trigger logic: fire, alternate-fire, eject and reload messages, the
// per-step update that runs the timers and the delayed, automatic and
// charged shots, and the readiness checks the soldier asks.
#include <algorithm>
#include <cmath>

#include "gameobjects/FireArms.h"
#include "gameobjects/FireArmsTemplate.h"
#include "gameobjects/VHSoldier.h"
#include "world/IGame.h"
#include "world/IPlayer.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using world::IObject;
using world::TemplateMessage;

namespace {

constexpr TemplateMessage c_fireInput{6};
constexpr TemplateMessage c_altFireInput{7};
constexpr TemplateMessage c_ejectMessage{8};
constexpr TemplateMessage c_reloadMessage{9};
constexpr TemplateMessage c_enabledMessage{22};

// Only with this bit in the update's flags does the short update run.
constexpr u32 c_shortUpdate = 4;
// Input keeps a weapon awake this long.
constexpr float c_awakeAfterInput = 15.0f;
constexpr float c_awakeAfterEnable = 1.0f;

bool runs(float timer)
{
    return timer > 0.0f;
}

// Rounds added by a charge weapon's update, clamped before conversion.
int chargeRounds(float perUpdate)
{
    return static_cast<int>(std::lround(std::clamp(perUpdate, -1.0e6f, 1.0e6f)));
}

} // namespace

int FireArms::currentInputIndex()
{
    auto* g = vh::game ? static_cast<vh::IGame*>(vh::game->queryInterface(vh::IID_IGame)) : nullptr;
    return g ? g->getCurrentInputIndex() : 0;
}

bool FireArms::isSoldier(const IObject* o)
{
    return o != nullptr && o->m_template != nullptr && o->m_template->getClassID() == world::CID_VHSoldierTemplate;
}

void FireArms::setInhibtAltFire(bool on)
{
    m_inhibitAltFire = on;
    m_lastAltFireMessage = on ? m_messageClock : 0.0f;
}

void FireArms::requestReload()
{
    auto* parent = static_cast<IObject*>(m_parent);
    (isSoldier(parent) ? parent : static_cast<IObject*>(this))->handleMessage(c_reloadMessage, nullptr);
}

void FireArms::handleMessage(TemplateMessage message, IPlayer* player)
{
    const FireArmsSettings& s = settings();
    m_localHumanUser = player != nullptr && !player->getIsRemote() && !player->getIsAIPlayer();
    if (message == c_enabledMessage) {
        m_justEnabled = false;
        m_inhibitAltFire = s.altFireOnce;
        if (s.altFireOnce)
            m_lastAltFireMessage = m_messageClock;
        m_fireOnceLatch = s.fireOnce;
        if (s.fireOnce)
            m_lastFireMessage = m_messageClock;
        updateFlags(world::OFHasUpdate, 0);
        m_keepAwakeTimer = c_awakeAfterEnable;
        if (s.autoReload)
            if (const int* active = getAmmoInActiveMag(); active != nullptr && *active == 0)
                requestReload();
        return;
    }
    if (m_justEnabled)
        return;

    const bool isInput = message == c_fireInput || message == c_altFireInput || message == c_ejectMessage ||
                         message == c_reloadMessage;
    if (message == c_altFireInput) {
        m_lastAltFireMessage = m_messageClock;
        if (m_inhibitAltFire) {
        } else if (s.velocityDependentOnHeat) {
            m_triggerHeld = true;
            m_delayedFirePlayer = player;
        } else {
            if (s.zoomFov > 0.0f) {
                if (m_zoomFov > 0.0f)
                    setZoom(false);
                else if (!runs(reloadTimer()) && !runs(overheatTimer()) &&
                         (s.unZoomBetweenFireTime == 0.0f ||
                          (s.unZoomBetweenFireTime > 0.0f && !runs(fireTimer()))))
                    setZoom(true);
            }
            if (s.inputFire == io::PIAltFire) {
                auto* parent = dynamic_cast<FireArms*>(static_cast<IObject*>(m_parent));
                const bool parentBusy =
                    parent != nullptr && parent->m_fireArmsTemplate->getClassID() == CID_HandFireArmsTemplate &&
                    (runs(parent->reloadTimer()) || runs(parent->overheatTimer()) ||
                     (runs(parent->fireTimer()) && !(parent->fireTimer() > parent->m_timeBetweenShots)));
                if (!parentBusy && !runs(reloadTimer()) && !runs(overheatTimer())) {
                    m_triggerHeld = true;
                    if (!runs(fireTimer()) && !s.autoFire)
                        Fire(player);
                }
            }
        }
    } else if (message == c_fireInput) {
        m_lastFireMessage = m_messageClock;
        const bool refused = m_fireOnceLatch || s.inputFire != io::PIFire ||
                             (m_childFireArms != nullptr && !m_childFireArms->isReadyToUseFire()) ||
                             runs(reloadTimer()) || runs(overheatTimer());
        if (!refused) {
            if (s.velocityDependentOnHeat)
                m_heat = 1.0f;
            m_triggerHeld = true;
            if (!runs(fireTimer()) && !s.autoFire)
                Fire(player);
        }
    } else if (message == c_ejectMessage) {
        if (!runs(ejectTimer()) && !runs(fireTimer()))
            EjectClip();
    } else if (message == c_reloadMessage) {
        const int* active = getAmmoInActiveMag();
        const bool notFull = active != nullptr && *active != s.magSize;
        if (s.inputReload == io::PIReload &&
            (m_childFireArms == nullptr || m_childFireArms->isReadyToUse()) && !runs(reloadTimer()) &&
            !runs(ejectTimer()) && !runs(fireTimer()) &&
            (((notFull || getAmmo().size() > 1 || s.numOfMag == -1) && getTotalAmmo() != 0) || !bulletInChamber()))
            Reload();
    }
    if (isInput) {
        updateFlags(world::OFHasUpdate, 0);
        m_keepAwakeTimer = c_awakeAfterInput;
    }
    const bool busy = runs(ejectTimer()) || runs(reloadTimer()) || runs(overheatTimer()) ||
                      (runs(fireTimer()) && !(fireTimer() > m_timeBetweenShots)) || m_delayedFirePending;
    if (!busy)
        Bundle::handleMessage(message, player);
}

void FireArms::handleUpdate(float dt, u32 flags)
{
    const FireArmsSettings& s = settings();
    if (!std::isfinite(dt))
        dt = 0.0f;
    bool countdown = true;
    IObject* root = static_cast<IObject*>(world::getRootParent(this));
    VHSoldier* soldier = carryingSoldier();

    if (!bulletInChamber() && fireTimer() == 0.0f && isSoldier(root)) {
        m_justEnabled = false;
        root->handleMessage(c_reloadMessage, nullptr);
    }
    const bool shortUpdate = (flags & c_shortUpdate) != 0;
    if (shortUpdate && s.hasRecoilForce && soldier != nullptr) {
        const int now = currentInputIndex();
        for (int entry : m_recoilInputs)
            if (entry == now)
                soldier->calcRecoil();
    }
    if (!shortUpdate && s.fireOnce) {
        if (m_lastFireMessage == m_messageClock) {
            m_fireOnceLatch = true;
        } else {
            if (m_fireOnceLatch && isZoomed() && s.unZoomBetweenFireTime > 0.0f)
                setZoom(false);
            m_fireOnceLatch = false;
        }
    }
    if (s.altFireOnce)
        m_inhibitAltFire = m_lastAltFireMessage == m_messageClock;
    if (shortUpdate)
        return;

    if (runs(reloadTimer())) {
        reloadTimer() -= dt;
        if (reloadTimer() <= 0.0f)
            ReloadFinished();
        countdown = false;
    }
    if (runs(ejectTimer())) {
        ejectTimer() -= dt;
        if (ejectTimer() <= 0.0f)
            ejectTimer() = 0.0f;
    }
    if (runs(fireTimer())) {
        fireTimer() -= dt;
        if (fireTimer() <= 0.0f)
            fireFinished();
    }
    if (runs(overheatTimer()))
        overheatTimer() -= dt;
    m_messageClock += dt;

    const int* active = getAmmoInActiveMag();
    if ((m_localHumanUser || m_ejectRequested) && s.ejectClipTime > 0.0f && m_clipLoaded && !runs(ejectTimer()) &&
        !runs(fireTimer()) && active != nullptr && *active < 1) {
        auto* parent = static_cast<IObject*>(m_parent);
        (parent ? parent : static_cast<IObject*>(this))->handleMessage(c_ejectMessage, nullptr);
        m_ejectRequested = false;
    }
    active = getAmmoInActiveMag();
    if (s.autoReload && !runs(ejectTimer()) && !runs(reloadTimer()) && !runs(fireTimer()) && active != nullptr &&
        *active == 0)
        requestReload();

    if (m_delayedFirePending && runs(m_fireDelayTimer)) {
        m_fireDelayTimer -= dt;
        if (m_fireDelayTimer <= 0.0f) {
            m_delayedFirePending = false;
            Fire(m_delayedFirePlayer);
        }
    }

    if (runs(m_hideTimer)) {
        m_hideTimer -= dt;
        const bool hasPool = m_poolSize >= 1 && m_lastPoolIndex < static_cast<int>(m_pool.size());
        if (m_hideTimer > 0.0f) {
            if (hasPool)
                m_pool[static_cast<std::size_t>(m_lastPoolIndex)]->updateFlags(0, world::OFVisible);
        } else {
            if (hasPool)
                m_pool[static_cast<std::size_t>(m_lastPoolIndex)]->updateFlags(world::OFVisible, 0);
            m_hideTimer = 0.0f;
            if (IObject* first = static_cast<IObject*>(getChild()))
                first->updateFlags(0, world::OFDisabled);
            active = getAmmoInActiveMag();
            if (s.fireDelay > 0.0f && active != nullptr && *active == 1) {
                fireFinished();
                if (soldier != nullptr)
                    soldier->selectBestLoadedWeapon();
            }
        }
    }

    if (s.autoFire && !runs(reloadTimer()) && !runs(overheatTimer())) {
        if (!runs(fireTimer()))
            Fire(nullptr);
        m_triggerHeld = true;
    }

    if (s.magType == MagCharge)
        if (int* charge = getAmmoInActiveMag()) {
            const long long sum = static_cast<long long>(*charge) + chargeRounds(s.reloadTime);
            if (sum > s.magSize)
                *charge = s.magSize;
            else {
                *charge = static_cast<int>(std::max<long long>(sum, -1));
                countdown = false;
            }
        }

    if (s.recoilSpeed > 0.0f)
        kickStep(dt);
    else
        m_kickTimeLeft = 0.0f;

    if (!s.velocityDependentOnHeat) {
        if (!runs(fireTimer()) && !runs(overheatTimer()))
            m_heat = std::max(m_heat - s.coolDownPerStep, 0.0f);
    } else if (!m_delayedFirePending && !runs(fireTimer()) && !runs(reloadTimer())) {
        if (!m_triggerHeld && m_heat > 0.01f) {
            Fire(m_delayedFirePlayer);
            if (isSoldier(root))
                if (auto* shooter = dynamic_cast<VHSoldier*>(root))
                    shooter->triggerFireAnimation();
        } else if (m_triggerHeld) {
            m_heat = std::min(m_heat + s.heatAddWhenFire, 1.0f);
            m_triggerHeld = false;
        }
    }

    if (countdown) {
        m_keepAwakeTimer -= dt;
        if (m_keepAwakeTimer <= 0.0f)
            updateFlags(0, world::OFHasUpdate | world::OFFrameUpdate);
    }
}

bool FireArms::isReadyToUseFire()
{
    if (m_justEnabled || m_fireOnceLatch || runs(ejectTimer()) || runs(reloadTimer()) || runs(overheatTimer()))
        return false;
    if (runs(fireTimer()) && fireTimer() < m_timeBetweenShots)
        return false;
    if (m_delayedFirePending)
        return false;
    const int* active = getAmmoInActiveMag();
    return active == nullptr || *active > 0 || *active == -1;
}

bool FireArms::isReadyToUse()
{
    if (m_childFireArms != nullptr && !m_childFireArms->isReadyToUse())
        return false;
    return !m_inhibitAltFire && isReadyToUseFire();
}

bool FireArms::isAnimationReadyToUse()
{
    const FireArmsSettings& s = settings();
    if (s.inputFire != io::PIFire || m_justEnabled || m_fireOnceLatch || runs(ejectTimer()) || runs(reloadTimer()) ||
        runs(overheatTimer()))
        return false;
    if (s.fireOnce) {
        if (m_delayedFirePending && m_fireDelayTimer < s.fireDelay)
            return false;
        if (fireTimer() == m_timeBetweenShots)
            return true;
        if (runs(fireTimer()) && fireTimer() < m_timeBetweenShots)
            return false;
    }
    const int* active = getAmmoInActiveMag();
    return active == nullptr || *active > 0 || *active == -1;
}

bool FireArms::isAltFireAnimationReadyToUse()
{
    if (m_childFireArms != nullptr)
        return m_childFireArms->isAltFireAnimationReadyToUse();
    return m_delayedFirePending || (runs(fireTimer()) && fireTimer() <= m_timeBetweenShots);
}

} // namespace kelv::vh::gameobjects
