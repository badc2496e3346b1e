// Magazines, the weapon link, the end of a shot cycle, reload, ejection,
// refills and heat.
#include <algorithm>
#include <cstdint>

#include "gameobjects/FireArms.h"
#include "gameobjects/FireArmsTemplate.h"
#include "gameobjects/GameObjectLookups.h"
#include "gameobjects/IItemContainerObject.h"
#include "gameobjects/IPlayerNotices.h"
#include "world/IArmorHost.h"
#include "world/IGame.h"
#include "world/IPlayer.h"
#include "world/IPlayerControlObject.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using world::IObject;

namespace {

// The first player-controllable object from o up through its parents.
IObject* controlObjectAbove(IObject* o)
{
    // The search begins with o itself, so a controllable object is its own answer.
    for (; o != nullptr; o = static_cast<IObject*>(o->m_parent))
        if (o->queryInterface(world::IID_IPlayerControlObject) != nullptr)
            return o;
    return nullptr;
}

bool isFireArmsClass(const IObject* o)
{
    if (o == nullptr || o->m_template == nullptr)
        return false;
    const u32 id = o->m_template->getClassID();
    return id == CID_FireArmsTemplate || id == CID_HandFireArmsTemplate;
}

int clampedRounds(std::int64_t n)
{
    return static_cast<int>(std::clamp<std::int64_t>(n, 0, 0x7FFFFFFF));
}

} // namespace

// Each hop uses the cached link if there is one, else looks up the item in the carrier's slot. A
// link that does not resolve is not cached, so the next call tries again, which lets a weapon find
// its partner once the slot is filled.
FireArms* FireArms::magazineHolder()
{
    FireArms* current = this;
    // A chain is at most as long as the carrier has slots; the bound keeps a
    // link loop from spinning.
    for (int hops = 0; hops < 64 && current->settings().weaponLink != -1; ++hops) {
        if (current->m_linkedWeapon != nullptr) {
            current = current->m_linkedWeapon;
            continue;
        }
        IObject* carrier = controlObjectAbove(current);
        auto* items =
            carrier ? static_cast<IItemContainerObject*>(carrier->queryInterface(IID_IItemContainerObject)) : nullptr;
        IObject* item = items ? items->getItem(current->settings().weaponLink) : nullptr;
        auto* linked = isFireArmsClass(item) ? dynamic_cast<FireArms*>(item) : nullptr;
        // A slot that names the weapon itself ends the chain instead of caching a loop of one.
        if (linked == nullptr || linked == current)
            break;
        current->m_linkedWeapon = linked;
        current = linked;
    }
    return current;
}

// Follows cached links without resolving new ones. Until magazineHolder has found the partner, the
// timers and chamber used are therefore this weapon's own.
FireArms* FireArms::timerHolder()
{
    FireArms* current = this;
    for (int hops = 0; hops < 64 && current->m_linkedWeapon != nullptr; ++hops)
        current = current->m_linkedWeapon;
    return current;
}

// Magazines of 30, 30 and 12 give 72. Negative counts add nothing, and the 64-bit sum is capped to
// what an int can hold.
int FireArms::getTotalAmmo()
{
    const std::vector<int>& mags = getAmmo();
    if (settings().numOfMag == -1 || (!mags.empty() && mags.front() == -1))
        return -1;
    std::int64_t total = 0;
    for (int rounds : mags)
        total += std::max(rounds, 0);
    return clampedRounds(total);
}

int* FireArms::getAmmoInActiveMag()
{
    std::vector<int>& mags = getAmmo();
    return mags.empty() ? nullptr : &mags.front();
}

// Exact comparison works because Reload copies this same setting into the timer; the first
// countdown step makes them differ.
bool FireArms::startedReloading()
{
    return reloadTimer() == settings().reloadTime;
}

bool FireArms::startedEjecting()
{
    return ejectTimer() == settings().ejectClipTime;
}

bool FireArms::getHasHeat() const
{
    return settings().coolDownPerStep < settings().heatAddWhenFire;
}

// Closes the cycle in a fixed order: chamber, rounds, timer, then dummy rounds and charge. An
// empty or unlimited (-1) magazine fails the test for more than zero and is left as it is.
void FireArms::fireFinished()
{
    const FireArmsSettings& s = settings();
    bulletInChamber() = true;
    if (int* active = getAmmoInActiveMag(); active != nullptr && *active > 0) {
        const int barrels = m_fireArmsTemplate->getNumBarrels();
        // Barrels that fire together use a round each unless blastAmmoCount makes the blast count
        // as one. Two such barrels take 2 rounds, and a magazine holding 1 ends at 0, not below.
        const int taken = barrels >= 2 && !s.asynchronyFire && !s.blastAmmoCount ? barrels : 1;
        *active = std::max(*active - taken, 0);
        // The record falls with the magazine so that checkIfToTriggerRefillSound sees a later
        // refill as a rise.
        m_totalAmmoRecord = std::max(m_totalAmmoRecord - taken, 0);
        // Done where the game answers as a server: the shot that brings the record to zero
        // destroys the vehicle found from the root parent upwards.
        if (s.destroyVehicleWhenNoAmmo && m_totalAmmoRecord == 0 && rules::armorHost != nullptr &&
            vh::game != nullptr && vh::game->queryInterface(vh::IID_IGameServer) != nullptr)
            if (IObject* vehicle = controlObjectAbove(static_cast<IObject*>(world::getRootParent(this))))
                rules::armorHost->giveDamage(vehicle, 1.0e10f, -1, -1, -1, Pos3(0.0f, 0.0f, 0.0f), -1, false, true);
    }
    fireTimer() = 0.0f;
    if (s.disableWhenFired) {
        for (IObject* d : m_dummies)
            d->updateFlags(world::OFDisabled, 0);
    } else if (m_fireArmsTemplate->getNumBarrels() < 2) {
        for (IObject* d : m_dummies)
            d->updateFlags(world::OFVisible, 0);
    }
    // The heat is the charge of the shot here, so it and the held trigger are reset and the next
    // shot builds up from nothing.
    if (s.velocityDependentOnHeat) {
        m_heat = 0.0f;
        m_triggerHeld = false;
    }
}

// Starts the timer only; the magazines change in ReloadFinished. Callers must heed false, as then
// no timer was started.
bool FireArms::Reload()
{
    const FireArmsSettings& s = settings();
    if (s.magSize == 0 || s.magType == MagCharge)
        return false;
    if (s.allowReloadOnEmptyClipOnly) {
        const int* active = getAmmoInActiveMag();
        if (active == nullptr || *active >= 1)
            return false;
    }
    reloadTimer() = s.reloadTime;
    if (s.hideDuringFireTime > 0.0f)
        if (IObject* first = static_cast<IObject*>(getChild()))
            first->updateFlags(0, world::OFDisabled);
    // Also drops a pending zoom, whose marker value is above zero.
    if (m_zoomFov > 0.0f)
        setZoom(false);
    return true;
}

void FireArms::ReloadFinished()
{
    const FireArmsSettings& s = settings();
    // A shot cycle still open is closed first, and this call then leaves the magazine order alone.
    if (!bulletInChamber()) {
        fireFinished();
        return;
    }
    // Undoes what fireFinished did to the dummy rounds: they are shown again, and enabled if
    // firing disabled them.
    for (IObject* d : m_dummies)
        d->updateFlags(world::OFVisible, s.disableWhenFired ? u32{world::OFDisabled} : u32{0});
    if (s.magType == MagCharge)
        return;
    std::vector<int>& mags = getAmmo();
    // With unlimited magazines the front one is refilled in place and none is used up.
    if (s.numOfMag == -1) {
        if (!mags.empty())
            mags.front() = s.magSize;
    } else if (mags.size() > 1) {
        // A part-used magazine goes to the back: 12, 30, 30 becomes 30, 30, 12. An empty one, or
        // any when partial ones are discarded, is dropped: 0, 30, 30 becomes 30, 30. A last single
        // magazine stays.
        if (!s.discardPartialMagazines && mags.front() != 0)
            std::rotate(mags.begin(), mags.begin() + 1, mags.end());
        else
            mags.erase(mags.begin());
    }
    // The clip counts as loaded only with rounds, or unlimited ones, in front; otherwise the flag
    // keeps its value.
    if (!mags.empty() && (mags.front() > 0 || mags.front() == -1))
        m_clipLoaded = true;
}

void FireArms::EjectClip()
{
    ejectTimer() = settings().ejectClipTime;
    m_clipLoaded = false;
}

// Fills this weapon's own magazines, not those of a linked holder. Weapons with no magazine size
// or unlimited supply hand all the rounds back.
int FireArms::reloadAmmo(int rounds)
{
    const FireArmsSettings& s = settings();
    if (s.magSize == 0 || s.magSize == -1 || s.numOfMag == -1)
        return rounds;
    int leftover = 0;
    if (rounds > 0) {
        const std::int64_t size = s.magSize;
        // A single magazine is topped up directly: 20 rounds plus 15 with a size of 30 gives 30
        // and leaves 5 over.
        if (s.numOfMag == 1) {
            if (m_magazines.empty())
                m_magazines.push_back(0);
            const std::int64_t sum = static_cast<std::int64_t>(m_magazines.front()) + rounds;
            if (sum > size) {
                leftover = clampedRounds(sum - size);
                m_magazines.front() = s.magSize;
            } else {
                m_magazines.front() = static_cast<int>(sum);
            }
        } else if (s.numOfMag > 1 && !s.discardPartialMagazines) {
            std::int64_t remaining = rounds;
            for (std::size_t i = 0; i < static_cast<std::size_t>(s.numOfMag) && remaining > 0; ++i) {
                if (i == m_magazines.size())
                    m_magazines.push_back(0);
                // The active magazine in front is passed over; only spares are filled. With size
                // 30 and three magazines allowed, 20 rounds turn 10, 25 into 10, 30, 15.
                if (i == 0 || m_magazines[i] >= s.magSize)
                    continue;
                const std::int64_t sum = m_magazines[i] + remaining;
                if (sum <= size) {
                    m_magazines[i] = static_cast<int>(sum);
                    remaining = 0;
                } else {
                    remaining = sum - size;
                    m_magazines[i] = s.magSize;
                }
            }
            leftover = clampedRounds(remaining);
        } else if (s.numOfMag > 1) {
            const std::size_t wanted = static_cast<std::size_t>(s.numOfMag);
            if (m_magazines.size() < wanted) {
                // Here only full magazines are added, and the remainder is saved for the next
                // refill. With size 30, 10 saved rounds and 55 new ones make two magazines and
                // keep 5. Once the last place is filled, the remainder is returned instead and the
                // saved count is cleared.
                std::int64_t partial = static_cast<std::int64_t>(m_partialRounds) + rounds;
                while (m_magazines.size() < wanted && size > 0 && partial >= size) {
                    m_magazines.push_back(s.magSize);
                    partial -= size;
                }
                if (m_magazines.size() >= wanted) {
                    leftover = clampedRounds(partial);
                    m_partialRounds = 0;
                } else {
                    m_partialRounds = clampedRounds(partial);
                }
            } else {
                leftover = rounds;
            }
        }
    }
    // Asks for a reload when the active magazine is empty and a spare exists, but not while a
    // reload or shot is still running, since that would restart the timer.
    if (rounds > 0 && s.autoReload && reloadTimer() <= 0.0f && fireTimer() <= 0.0f) {
        const int* active = getAmmoInActiveMag();
        if (active != nullptr && *active == 0 && m_magazines.size() >= 2)
            requestReload();
    }
    checkIfToTriggerRefillSound();
    return leftover;
}

// Only a rise above the record gives a notice. The record is then raised even if no player was
// there to tell, so the same rounds are not announced later.
void FireArms::checkIfToTriggerRefillSound()
{
    const int total = getTotalAmmo();
    if (total <= m_totalAmmoRecord)
        return;
    // A vehicle's weapon tells the player in the position above it.
    world::IPlayerControlObject* side = controlSideOf(this);
    IPlayer* occupant = side != nullptr ? side->getOccupingPlayer() : nullptr;
    auto* notices = vh::game != nullptr && occupant != nullptr
                        ? static_cast<IPlayerNotices*>(vh::game->queryInterface(IID_IPlayerNotices))
                        : nullptr;
    if (notices != nullptr)
        notices->notifyPlayer(c_noticeRefill, occupant->getId());
    m_totalAmmoRecord = total;
}

} // namespace kelv::vh::gameobjects
