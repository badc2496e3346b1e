// The soldier's pose, the mirrors of its weapon's state, recoil and the
// state word its networkable replicates.
#include "gameobjects/SoldierRecoil.h"
#include "gameobjects/VHSoldier.h"
#include "world/IGame.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

namespace {

// The game's current input index; 0 outside a game.
u32 currentInputIndex()
{
    // The game object is reached through its interface query, and a null answer from that query
    // also ends as index 0.
    if (vh::game == nullptr)
        return 0;
    auto* g = static_cast<IGame*>(vh::game->queryInterface(vh::IID_IGame));
    return g != nullptr ? static_cast<u32>(g->getCurrentInputIndex()) : 0;
}

// The bit operations promote to int, hence the cast back to 16 bits. Bits outside the given mask
// keep their value in both cases.
void setBit(std::uint16_t& word, std::uint16_t bit, bool on)
{
    word = static_cast<std::uint16_t>(on ? (word | bit) : (word & ~bit));
}

// A weapon state mirrored in a bit of the word; without a weapon false and
// the word unchanged.
bool mirrorFromWeapon(IHeldFireArms* weapon, std::uint16_t& word, std::uint16_t bit, bool (IHeldFireArms::*get)())
{
    if (weapon == nullptr)
        return false;
    const bool on = (weapon->*get)();
    setBit(word, bit, on);
    return on;
}

// Without a weapon neither side changes. With one, the bit records the value asked for and is not
// read back from the weapon.
void mirrorToWeapon(IHeldFireArms* weapon, std::uint16_t& word, std::uint16_t bit, void (IHeldFireArms::*set)(bool),
                    bool on)
{
    if (weapon == nullptr)
        return;
    (weapon->*set)(on);
    setBit(word, bit, on);
}

} // namespace

// Looked up anew on each call from the active item index. An empty slot and an item without the
// firearms interface both give null, so callers need a single check.
IHeldFireArms* VHSoldier::getHeldFireArms()
{
    IPlayerObject* item = getItem(m_activeItemIndex);
    return item != nullptr ? static_cast<IHeldFireArms*>(item->queryInterface(IID_IHeldFireArms)) : nullptr;
}

// Crouching wins when both flags are set. The results 0, 1 and 2 are also the range the template
// accepts for its camera positions.
int VHSoldier::getPose() const
{
    const std::uint32_t flags = getStateFlags();
    return (flags & VHSoldierTemplate::IsCrouching) ? 1 : (flags & VHSoldierTemplate::IsLying) ? 2 : 0;
}

const Vec3& VHSoldier::getPoseCameraPosition(int pose) const
{
    return m_soldierTemplate->getPoseCameraPos(pose);
}

bool VHSoldier::isSwimming() const
{
    return (getStateFlags() & VHSoldierTemplate::IsSwimming) != 0;
}

bool VHSoldier::getIsZoomed()
{
    return mirrorFromWeapon(getHeldFireArms(), m_stateBits, SBZoomed, &IHeldFireArms::isZoomed);
}

void VHSoldier::setIsZoomed(bool on)
{
    mirrorToWeapon(getHeldFireArms(), m_stateBits, SBZoomed, &IHeldFireArms::setZoom, on);
}

bool VHSoldier::getInhibtAltFire()
{
    return mirrorFromWeapon(getHeldFireArms(), m_stateBits, SBInhibitAltFire, &IHeldFireArms::getInhibtAltFire);
}

void VHSoldier::setInhibtAltFire(bool on)
{
    mirrorToWeapon(getHeldFireArms(), m_stateBits, SBInhibitAltFire, &IHeldFireArms::setInhibtAltFire, on);
}

void VHSoldier::getRecoilState()
{
    if (IHeldFireArms* weapon = getHeldFireArms())
        mirrorRecoil(weapon);
}

// The counter's bits are cleared first because the OR below can only add bits; a weapon without
// recoil therefore leaves them zero. The mask keeps five bits, so a counter of 33 would be stored
// as 1.
void VHSoldier::mirrorRecoil(IHeldFireArms* weapon)
{
    m_stateBits = static_cast<std::uint16_t>(m_stateBits & ~SBRecoilCounter);
    if (weapon->hasTemplate() && weapon->getHasRecoilForce())
        m_stateBits = static_cast<std::uint16_t>(m_stateBits | ((m_recoilCounter & 31) << c_recoilCounterShift));
}

std::uint16_t VHSoldier::getStateBits()
{
    // Read for every network update: one lookup serves the three mirrors,
    // none of which changes the selection.
    IHeldFireArms* weapon = getHeldFireArms();
    if (weapon == nullptr) {
        // Nothing to mirror; the other two mirrors still look, and warn of a lost item.
        getInhibtAltFire();
        getRecoilState();
        return m_stateBits;
    }
    mirrorFromWeapon(weapon, m_stateBits, SBZoomed, &IHeldFireArms::isZoomed);
    mirrorFromWeapon(weapon, m_stateBits, SBInhibitAltFire, &IHeldFireArms::getInhibtAltFire);
    mirrorRecoil(weapon);
    return m_stateBits;
}

void VHSoldier::setStateBits(std::uint16_t bits)
{
    setIsParachuting((bits & SBParachute) != 0);
    setIsZoomed((bits & SBZoomed) != 0);
    setInhibtAltFire((bits & SBInhibitAltFire) != 0);
    // Stored whole, over what the calls set.
    m_stateBits = bits;
    // Undoes the packing in mirrorRecoil, so the counter and the stored word agree afterwards.
    m_recoilCounter = (bits & SBRecoilCounter) >> c_recoilCounterShift;
}

// Starts a recoil sequence: the two bases are drawn once here, then scaled at each step by
// pitchRecoil and yawRecoil. When the weapon has no recoil, the earlier bases and counter stay as
// they are.
void VHSoldier::calcRecoil()
{
    IHeldFireArms* weapon = getHeldFireArms();
    if (weapon == nullptr || !weapon->hasTemplate() || !weapon->getHasRecoilForce())
        return;
    const RecoilBases bases =
        drawRecoilBases(currentInputIndex(), weapon->getRecoilForceUp(), weapon->getRecoilForceLeftRight());
    m_recoilPitch = bases.pitch;
    m_recoilYaw = bases.yaw;
    m_recoilCounter = weapon->getGoBackOnRecoil() ? c_recoilStepsGoingBack : c_recoilStepsKickOnly;
}

namespace {

// The counter is a reference because a held weapon without recoil ends the sequence. With no
// weapon the result is 0 but the counter is kept. It is not advanced here, so pitch and yaw read
// in the same step use the same table entry. An entry of 0.5, a base of 2 and a deviation factor
// of 1.5 give 1.5.
float recoilStep(IHeldFireArms* weapon, int& counter, float base)
{
    if (weapon == nullptr)
        return 0.0f;
    if (!weapon->hasTemplate() || !weapon->getHasRecoilForce()) {
        counter = 0;
        return 0.0f;
    }
    return recoilTableEntry(weapon->getGoBackOnRecoil(), counter) * base * weapon->getDevMod();
}

} // namespace

float VHSoldier::yawRecoil()
{
    return recoilStep(getHeldFireArms(), m_recoilCounter, m_recoilYaw);
}

float VHSoldier::pitchRecoil()
{
    return recoilStep(getHeldFireArms(), m_recoilCounter, m_recoilPitch);
}

// A running recoil sequence answers false before the weapon is even looked up. No weapon, or one
// of another template class, counts as not firing.
bool VHSoldier::isNotFireingOrHaveRecoil()
{
    if (m_recoilCounter != 0)
        return false;
    IHeldFireArms* weapon = getHeldFireArms();
    if (weapon == nullptr || !weapon->hasTemplate() || weapon->getTemplateClassID() != CID_HandFireArmsTemplate)
        return true;
    const float fireFinished = weapon->getTimeToFireFinished();
    const float noChange = weapon->getTimeToNotAllowChange();
    // Exactly -1 means the weapon sets no limit of its own, so firing must have run out
    // completely. With 0.2 left to fire, a limit of 0.3 gives true, while -1 gives false.
    if (noChange == -1.0f)
        return fireFinished <= 0.0f;
    return fireFinished <= noChange;
}

} // namespace kelv::vh::gameobjects
