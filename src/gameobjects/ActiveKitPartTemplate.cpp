/*
 * Stores the script's settings for a kit part the soldier operates and picks the animation names
 * that fit the soldier's pose. The numeric setters here pass their value through one check and
 * then convert it, so a refused value leaves the earlier setting in place. The heat and
 * persistence getters in the class undo the conversion and give back script units, while the
 * per-tick getters hand out the stored numbers. Both animation queries go through poseOf, so they
 * agree on the pose for the same flags and state word.
 */
#include "gameobjects/ActiveKitPartTemplate.h"

#include <cmath>

#include "base/Debug.h"
#include "gameobjects/ActiveKitPart.h"

namespace kelv::vh::gameobjects {

namespace {

// The soldier's state word: airborne for a while (bit 14) and the two
// parachute states (bits 13 and 4).
constexpr int c_airborneBits = 0x6010;
// Compared with the whole of c_airborneBits, so this bit counts only while both parachute bits are
// clear.
constexpr int c_airborne = 0x4000;
constexpr int c_isCrouching = 32;
constexpr int c_isLying = 64;

// A script value the part would turn into a rate: refused unless finite and,
// where it divides, above 0.
bool accepted(float value, bool positive, const char* command)
{
    // NaN and infinities fail isfinite. Zero passes for plain rates but not for a value that is
    // divided by.
    if (std::isfinite(value) && (positive ? value > 0.0f : value >= 0.0f))
        return true;
    sarn::Debug(sarn::c_DTWarning) << "ObjectTemplate." << command << " refused " << value
                                   << (positive ? ": must be finite and above 0" : ": must be finite and not negative");
    return false;
}

} // namespace

const Vec3 ActiveKitPartTemplate::m_zeroAcceleration{0.0f, 0.0f, 0.0f};

void setAnim(std::string& target, const std::string& name)
{
    target = name == "Empty" || name == "empty" ? std::string() : name;
}

const sarn::world::IObjectTemplate* ActiveKitPartTemplate::queryImplementation(u32 classId) const
{
    // Answers for its own class id and leaves other ids to the base class.
    return classId == CID_ActiveKitPartTemplate ? this : KitPartTemplate::queryImplementation(classId);
}

sarn::world::IObject* ActiveKitPartTemplate::constructObject()
{
    return new ActiveKitPart(this);
}

void ActiveKitPartTemplate::setDefaultAnims(const std::string& lower, const std::string& upper)
{
    setAnim(m_defaultLowerAnim, lower);
    setAnim(m_defaultUpperAnim, upper);
}

void ActiveKitPartTemplate::setInAirAnims(const std::string& lower, const std::string& upper)
{
    setAnim(m_inAirLowerAnim, lower);
    setAnim(m_inAirUpperAnim, upper);
}

void ActiveKitPartTemplate::setCrouchingAnims(const std::string& lower, const std::string& upper)
{
    setAnim(m_crouchingLowerAnim, lower);
    setAnim(m_crouchingUpperAnim, upper);
}

void ActiveKitPartTemplate::setLyingAnims(const std::string& lower, const std::string& upper)
{
    setAnim(m_lyingLowerAnim, lower);
    setAnim(m_lyingUpperAnim, upper);
}

void ActiveKitPartTemplate::setActiveHeatIncrement(float perSecond)
{
    if (accepted(perSecond, false, "activeHeatIncrement"))
        m_activeHeatIncrement = perSecond / c_ticksPerSecond;
}

void ActiveKitPartTemplate::setPassiveHeatIncrement(float perSecond)
{
    if (accepted(perSecond, false, "passiveHeatIncrement"))
        m_passiveHeatIncrement = perSecond / c_ticksPerSecond;
}

void ActiveKitPartTemplate::setCoolingFactor(float perSecond)
{
    if (accepted(perSecond, false, "coolingFactor"))
        m_coolingFactor = perSecond / c_ticksPerSecond;
}

void ActiveKitPartTemplate::setBurstFrequency(float perSecond)
{
    if (accepted(perSecond, true, "burstFrequency"))
        m_burstPeriod = 1.0f / perSecond;
}

void ActiveKitPartTemplate::setActiveEffectPersistance(float seconds)
{
    if (accepted(seconds, false, "activeEffectPersistance"))
        m_activeEffectPersistance = seconds * c_ticksPerSecond;
}

ActiveKitPartTemplate::Pose ActiveKitPartTemplate::poseOf(int flags, int stateWord)
{
    // The order of the tests decides when several apply. State 0x4000 is InAir whatever the flags
    // say; 0x6000 has a parachute bit and falls through to the flags. Flags 96 hold both lying and
    // crouching and give Lying.
    if ((stateWord & c_airborneBits) == c_airborne)
        return Pose::InAir;
    if (flags & c_isLying)
        return Pose::Lying;
    if (flags & c_isCrouching)
        return Pose::Crouching;
    return Pose::Default;
}

int ActiveKitPartTemplate::animOverride(std::string& lower, std::string& upper, int flags, int stateWord) const
{
    // The default pair stands unless the switch replaces it. A pose with an empty name does not
    // borrow the default one.
    const std::string* pair[2] = {&m_defaultLowerAnim, &m_defaultUpperAnim};
    switch (poseOf(flags, stateWord)) {
    case Pose::InAir:
        pair[0] = &m_inAirLowerAnim;
        pair[1] = &m_inAirUpperAnim;
        break;
    case Pose::Lying:
        pair[0] = &m_lyingLowerAnim;
        pair[1] = &m_lyingUpperAnim;
        break;
    case Pose::Crouching:
        pair[0] = &m_crouchingLowerAnim;
        pair[1] = &m_crouchingUpperAnim;
        break;
    case Pose::Default:
        break;
    }
    // The two halves are independent: lower alone gives 1, upper alone 2, both 3 and neither 0.
    int result = 0;
    if (!pair[0]->empty()) {
        lower = *pair[0];
        result = 1;
    }
    if (!pair[1]->empty()) {
        upper = *pair[1];
        result += 2;
    }
    return result;
}

bool ActiveKitPartTemplate::fallBackAnimOverride(std::string& name, int flags, int stateWord) const
{
    // The explicit return type keeps this a reference to the member; a deduced one would copy the
    // string.
    const std::string& chosen = [&]() -> const std::string& {
        switch (poseOf(flags, stateWord)) {
        case Pose::InAir:
            return m_inAirFallbackAnimOverride;
        case Pose::Lying:
            return m_lyingFallbackAnimOverride;
        case Pose::Crouching:
            return m_crouchingFallbackAnimOverride;
        case Pose::Default:
            break;
        }
        return m_defaultFallbackAnimOverride;
    }();
    // An empty name for the pose means no override, even if the default pose has one, and the
    // caller's name stays untouched.
    if (chosen.empty())
        return false;
    name = chosen;
    return true;
}

} // namespace kelv::vh::gameobjects
