/*
 * Checks a weapon's script settings, keeps them in one FireArmsSettings struct and writes them
 * back as script lines. A checking setter tests its value first, then either assigns it or passes
 * it to refuse, which warns and leaves the struct as it was. makeScript lets the base class write
 * first and then appends the text of ownScript, which leaves out many settings that hold their
 * usual value. constructObject ties the template to the weapons built from it by handing itself to
 * each new FireArms.
 */
#include "gameobjects/FireArmsTemplate.h"

#include <cmath>
#include <sstream>

#include "animation/AnimationStateMachine.h"
#include "base/Debug.h"
#include "base/WorldPref.h"
#include "gameobjects/FireArms.h"
#include "world/ScriptNames.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

namespace {

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Compares exactly, with no tolerance, so a tiny component still counts as set, while -0.0 counts
// as zero.
bool nonZero(const Vec3& v) { return v.x != 0.0f || v.y != 0.0f || v.z != 0.0f; }

// Returns void so that a setter can warn and leave in a single return statement.
void refuse(const char* command, const auto& value, const char* why)
{
    refuseSetting(command, value, why);
}

} // namespace

std::string inputChannelName(int channel)
{
    std::ostringstream name;
    // The cast selects the stream operator of PlayerInputMap; a plain int would print as digits.
    name << static_cast<io::PlayerInputMap>(channel);
    return name.str();
}

const world::IObjectTemplate* FireArmsTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_FireArmsTemplate ? this : AnimatedBundleTemplate::queryImplementation(classId);
}

world::IObject* FireArmsTemplate::constructObject()
{
    return new FireArms(this);
}

// The member pointer lets one check serve many settings. The command name is used only for the
// warning, so it has to match the member by the caller's care.
void FireArmsTemplate::setFinite(float FireArmsSettings::* member, float value, const char* command)
{
    if (!std::isfinite(value))
        return refuse(command, value, "not finite");
    m_s.*member = value;
}

void FireArmsTemplate::setFinite(Vec3 FireArmsSettings::* member, const Vec3& value, const char* command)
{
    if (!finite(value))
        return refuse(command, value, "not finite");
    m_s.*member = value;
}

// Zero is refused along with negatives, NaN and infinity, because these settings are used as
// divisors.
void FireArmsTemplate::setPositive(float FireArmsSettings::* member, float value, const char* command)
{
    if (!(std::isfinite(value) && value > 0.0f))
        return refuse(command, value, "not a positive finite number");
    m_s.*member = value;
}

// Differs from setPositive only in that 0 passes.
void FireArmsTemplate::setNonNegative(float FireArmsSettings::* member, float value, const char* command)
{
    if (!(std::isfinite(value) && value >= 0.0f))
        return refuse(command, value, "not a finite number of 0 or more");
    m_s.*member = value;
}

// The limit applies to the size and leaves the sign free: -1e9 is stored, while 2e9 and -2e9 are
// both refused.
void FireArmsTemplate::setBounded(float FireArmsSettings::* member, float value, const char* command)
{
    if (!(std::isfinite(value) && std::fabs(value) <= c_maxShotMagnitude))
        return refuse(command, value, "not a finite number of at most 1e+09 in size");
    m_s.*member = value;
}

// The lowest rate accepted, 0.001 shots a second, means 1000 seconds between shots, so the
// interval stays finite. Zero and negative rates fail the same test.
void FireArmsTemplate::setRoundOfFire(float value)
{
    if (!(std::isfinite(value) && value >= c_minRoundOfFire))
        return refuse("roundOfFire", value, "not a finite rate of at least 0.001 shots a second");
    m_s.roundOfFire = value;
}

void FireArmsTemplate::setMagSize(int value)
{
    // 0 and -1 have meanings of their own.
    if (value < -1 || value > c_maxMagazineCount)
        return refuse("magSize", value, "outside -1 to 1000");
    m_s.magSize = value;
}

// Has the same range as setMagSize: -1 and 0 pass, 1000 is the largest count, and 1001 is refused.
void FireArmsTemplate::setNumOfMag(int value)
{
    if (value < -1 || value > c_maxMagazineCount)
        return refuse("numOfMag", value, "outside -1 to 1000");
    m_s.numOfMag = value;
}

// PINumInput is one past the last channel, so the highest accepted value is PINumInput - 1.
void FireArmsTemplate::setInput(int FireArmsSettings::* member, int value, const char* command)
{
    if (value < 0 || value >= io::PINumInput)
        return refuse(command, value, "not an input channel");
    m_s.*member = value;
}

void FireArmsTemplate::setCoolDownPerSec(float perSecond)
{
    // A negative loss would heat an idle weapon without end.
    if (!(std::isfinite(perSecond) && perSecond >= 0.0f))
        return refuse("coolDownPerSec", perSecond, "not a finite number of 0 or more");
    // The rate is a divisor here, so it must be set before a script gives this command. At 60
    // steps a second, a loss of 6 per second is stored as 0.1 per step. The stored value is not
    // recomputed if the rate changes afterwards.
    if (!(std::isfinite(g_simulationFps) && g_simulationFps > 0.0f))
        return refuse("coolDownPerSec", perSecond, "no simulation rate");
    m_s.coolDownPerStep = perSecond / g_simulationFps;
}

// Undoes the division in setCoolDownPerSec with the rate of the moment: 0.1 per step at 60 steps a
// second gives 6. Rounding can make the result differ slightly from the number first set, but a
// stored 0 comes back as exactly 0.
float FireArmsTemplate::getCoolDownPerSec() const
{
    return m_s.coolDownPerStep * g_simulationFps;
}

void FireArmsTemplate::setTracerTemplate(const std::string& name, const RandomDistribution& interval)
{
    m_s.tracerTemplate = name;
    m_s.tracerInterval = interval;
}

void FireArmsTemplate::addFireArmsPosition(const Vec3& position, const Vec3& rotation)
{
    // Both vectors are tested before either is stored. Refusing between the two pushes would leave
    // the lists with different lengths, and ownScript indexes both with the same i.
    if (!finite(position) || !finite(rotation))
        return refuse("addFireArmsPosition", position, "not finite");
    m_s.barrelPositions.push_back(position);
    m_s.barrelRotations.push_back(rotation);
}

void FireArmsTemplate::setFireDev(float max, float add, float decrease)
{
    // All three values are tested before the first is assigned, so a bad one never leaves a mix of
    // old and new. With 2, 0.5 and NaN, the warning shows the NaN and the earlier three stay.
    for (float v : {max, add, decrease})
        if (!(std::isfinite(v) && std::fabs(v) <= c_maxShotMagnitude))
            return refuse("setFireDev", v, "not a finite number of at most 1e+09 in size");
    m_s.fireDevMax = max;
    m_s.fireDevAdd = add;
    m_s.fireDevDecrease = decrease;
}

void FireArmsTemplate::setMinDev(float value)
{
    setBounded(&FireArmsSettings::minDev, value, "setMinDev");
}

// The name is resolved at once and only the resulting index is kept, so the call depends on which
// state machine is active at that moment. Without one, the earlier index stays.
void FireArmsTemplate::setFireCameraShakeAnimationState(const std::string& name)
{
    if (const anim::AnimationStateMachine* machine = anim::AnimationStateMachine::getActiveAnimationStateMachine())
        m_s.fireCameraShakeState = machine->findState(name);
}

// Base lines come first in the stream. If the base fails, nothing of this class is written and the
// failure is passed on.
bool FireArmsTemplate::makeScript(io::IStream* stream)
{
    if (!AnimatedBundleTemplate::makeScript(stream))
        return false;
    return world::writeAll(stream, ownScript());
}

// Builds the text in memory through small helpers that decide whether a line is needed. A line
// that is left out makes a template reading the script keep its default from FireArmsSettings, so
// a fallback given here and the default there have to be changed together.
std::string FireArmsTemplate::ownScript() const
{
    std::ostringstream out;
    const auto line = [&out](const char* command, const auto& value) {
        out << "ObjectTemplate." << command << ' ' << value << '\n';
    };
    // Suits switches that start as false, since only a true value produces a line.
    const auto flag = [&line](const char* command, bool on) {
        if (on)
            line(command, 1);
    };
    // The comparison is exact: a roundOfFire of 10 gives no line, 10.5 does.
    const auto unless = [&line](const char* command, const auto& value, const auto& fallback) {
        if (value != fallback)
            line(command, value);
    };
    const auto vector = [&line](const char* command, const Vec3& v) {
        if (nonZero(v))
            line(command, v);
    };
    const auto input = [&line](const char* command, int value, int fallback) {
        const std::string name = inputChannelName(value);
        // A value without a constant name is left out, so the lines read back.
        if (value != fallback && !name.empty())
            line(command, name);
    };
    const FireArmsSettings& s = m_s;

    // The projectile position and the barrels are written only along with a projectile name. The
    // position is written even when it is zero, and each barrel gets its own line with position
    // and rotation, in list order, so reading them back keeps the barrel indexes.
    if (!s.projectileTemplate.empty()) {
        line("projectileTemplate", world::scriptName(s.projectileTemplate));
        line("projectilePosition", s.projectilePosition);
        for (std::size_t i = 0; i < s.barrelPositions.size(); ++i)
            out << "ObjectTemplate.addFireArmsPosition " << s.barrelPositions[i] << ' ' << s.barrelRotations[i]
                << '\n';
    }
    if (!s.tracerTemplate.empty())
        out << "ObjectTemplate.setTracerTemplate " << world::scriptName(s.tracerTemplate) << ' ' << s.tracerInterval
            << '\n';
    if (!s.visibleBarrelTemplate.empty())
        line("visibleBarrelTemplate", world::scriptName(s.visibleBarrelTemplate));
    // These three are written even at their defaults of 30, 3 and 200.
    line("magSize", s.magSize);
    line("numOfMag", s.numOfMag);
    line("velocity", s.velocity);
    unless("GUIIndex", s.GUIIndex, 0);
    unless("hideDuringFireTime", s.hideDuringFireTime, 0.0f);
    flag("autoReload", s.autoReload);
    unless("magType", s.magType, 0);
    unless("ammoType", s.ammoType, 0);
    unless("reloadtime", s.reloadTime, 1.0f);
    // Recoil speed and size are left out entirely when the weapon has no recoil force, whatever
    // values they hold.
    if (s.hasRecoilForce) {
        unless("recoilSpeed", s.recoilSpeed, 0.0f);
        unless("recoilSize", s.recoilSize, 1.0f);
    }
    unless("roundOfFire", s.roundOfFire, 10.0f);
    unless("fireingForce", s.fireingForce, 0.0f);
    input("setInputFire", s.inputFire, io::PIFire);
    input("setInputReload", s.inputReload, io::PIReload);
    flag("autoFire", s.autoFire);
    unless("zoomFov", s.zoomFov, -1.0f);
    unless("SoldierZoomFov", s.soldierZoomFov, -1.0f);
    vector("soldierZoomPosition", s.soldierZoomPosition);
    vector("soldierCameraPosition", s.soldierCameraPosition);
    flag("useScope", s.useScope);
    unless("UnZoomBetweenFireTime", s.unZoomBetweenFireTime, 0.0f);
    flag("fireInCameraDof", s.fireInCameraDof);
    vector("rotationalSpeed", s.rotationalSpeed);
    flag("selfDestroy", s.selfDestroy);
    unless("fireDelay", s.fireDelay, 0.0f);
    unless("heatAddWhenFire", s.heatAddWhenFire, 0.0f);
    // Converted back from the loss per step, because the command takes a loss per second.
    unless("coolDownPerSec", getCoolDownPerSec(), 0.0f);
    flag("fireOnce", s.fireOnce);
    flag("altFireOnce", s.altFireOnce);
    unless("delayToUse", s.delayToUse, 0.0f);
    // This switch starts as true, so the flag helper would write the wrong case; only the off
    // state needs a line.
    if (!s.addRootSpeed)
        line("addRootSpeed", 0);
    unless("setMinDev", s.minDev, 0.0f);
    // The command takes three values together, so one non-zero value writes them all: 0, 0.5 and 0
    // become "0 0.5 0".
    if (s.fireDevMax != 0.0f || s.fireDevAdd != 0.0f || s.fireDevDecrease != 0.0f)
        out << "ObjectTemplate.setFireDev " << s.fireDevMax << ' ' << s.fireDevAdd << ' ' << s.fireDevDecrease
            << '\n';
    if (s.hasRecoilForce) {
        line("setHasRecoilForce", 1);
        if (!s.goBackOnRecoil)
            line("setGoBackOnRecoil", 0);
        // A distribution is left out when its type is CRD_NONE and its a equals the fallback,
        // which is 1 for the upward kick and 0 for the sideways one.
        if (s.recoilForceUp.type != CRD_NONE || s.recoilForceUp.a != 1.0f)
            line("setRecoilForceUp", s.recoilForceUp);
        if (s.recoilForceLeftRight.type != CRD_NONE || s.recoilForceLeftRight.a != 0.0f)
            line("setRecoilForceLeftRight", s.recoilForceLeftRight);
    }
    flag("changeWeaponWhenNoAmmo", s.changeWeaponWhenNoAmmo);
    flag("destroyVehicleWhenNoAmmo", s.destroyVehicleWhenNoAmmo);
    flag("velocityDependentOnHeat", s.velocityDependentOnHeat);
    unless("timeToNotAllowChange", s.timeToNotAllowChange, 0.0f);
    return out.str();
}

} // namespace kelv::vh::gameobjects
