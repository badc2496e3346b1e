/*
 * Answers interface and class queries for the template, creates its objects, stores its settings
 * and writes them back as script lines. Some setters change related settings too, so the order in
 * which they are called can matter. makeScript writes the base part, the sound part and then its
 * own, and stops at the first that fails. Most settings are written only when they differ from a
 * default; those defaults must equal the fields' starting values, or a changed value would be
 * missing when the script is read back.
 */
#include "world/templ/SimpleObjectTemplate.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "base/Debug.h"
#include "base/WorldPref.h"
#include "base/math/VectorText.h"
#include "world/templ/SimpleObject.h"

namespace kelv::sarn::world {

namespace {

// The grip's script constant; null for a combination of flags.
const char* gripName(PhysicsGripFlags grip)
{
    // Only exact values match. Two flags joined together equal none of the cases and fall through
    // to null.
    switch (grip) {
    case c_PGFNoGrip:
        return "c_PGFNoGrip";
    case c_PGFContactGrip:
        return "c_PGFContactGrip";
    case c_PGFRollGrip:
        return "c_PGFRollGrip";
    case c_PGFEngineGrip:
        return "c_PGFEngineGrip";
    case c_PGFRollGripWhenOccupied:
        return "c_PGFRollGripWhenOccupied";
    case c_PGFDummyGrip:
        return "c_PGFDummyGrip";
    case c_PGFEngineDummyGrip:
        return "c_PGFEngineDummyGrip";
    case c_PGFStaticFriction:
        return "c_PGFStaticFriction";
    default:
        return nullptr;
    }
}

} // namespace

std::ostream& operator<<(std::ostream& os, PhysicsGripFlags grip)
{
    const char* name = gripName(grip);
    // A combination of flags prints as contact grip here, so writeSimpleScript asks gripName first
    // and writes the number instead.
    return os << (name ? name : "c_PGFContactGrip");
}

u32 SimpleObjectTemplate::release()
{
    // The count is copied before the delete, since the member no longer exists afterwards.
    const int count = --m_refCount;
    if (count == 0)
        delete this;
    return static_cast<u32>(count);
}

// Each cast picks the base that belongs to the id asked for. No reference is added, so the caller
// gets a plain view of the template and must not release it for this call.
IBase* SimpleObjectTemplate::queryInterface(u32 iid)
{
    if (iid == IID_IBase || iid == IID_IObjectTemplate)
        return static_cast<IObjectTemplate*>(this);
    if (iid == io::IID_IConsoleSaveable)
        return static_cast<io::IConsoleSaveable*>(this);
    if (iid == IID_ISimpleObjectTemplate)
        return static_cast<ISimpleObjectTemplate*>(this);
    return nullptr;
}

// Knows its own class id and passes others to the base class, so a query for a base class's id
// also succeeds.
const IObjectTemplate* SimpleObjectTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_SimpleObjectTemplate ? this : ObjectTemplate::queryImplementation(classId);
}

IObject* SimpleObjectTemplate::createObject()
{
    return new SimpleObject(this);
}

void SimpleObjectTemplate::setPhysicsComponent(IObject*)
{
    Debug(c_DTError) << "Should not set PhysicsComponent but PhysicsNodeComponent!";
}

void SimpleObjectTemplate::removePhysicsComponent(IObject*)
{
    Debug(c_DTError) << "Removing physicsComponent, not physicsNodeComponent!";
}

void SimpleObjectTemplate::setPhysicsSwitch(PhysicsSwitch s, bool on)
{
    // The bit operations work on int, and the cast brings the result back to the one byte that
    // holds all switches.
    m_physicsSwitches = static_cast<unsigned char>(on ? m_physicsSwitches | s : m_physicsSwitches & ~s);
}

// Rounds up, so a small positive amount never becomes zero: 0.2 gives 1 and 10.0 stays 10, while
// -3 gives 0. The work is done in double because float cannot hold 4294967295 exactly, and the
// upper limit is checked first because casting a larger value would be undefined.
u32 SimpleObjectTemplate::wholeHitPoints(float hitPoints)
{
    const double up = std::ceil(static_cast<double>(hitPoints));
    if (!(up > 0.0)) // also NaN
        return 0;
    return up >= 4294967295.0 ? 0xFFFFFFFFu : static_cast<u32>(up);
}

void SimpleObjectTemplate::setTimeToStartFadeAfterDeath(float seconds)
{
    m_timeToStartFadeAfterDeath = seconds;
    // A start time has an effect only with fading switched on, so setting one switches it on.
    m_props.fadeAtTimeToLiveAfterDeath = true;
}

void SimpleObjectTemplate::setResetWhenRemoved(bool reset)
{
    m_resetWhenRemoved = reset;
    // A reset brings a destroyed object back, which needs the repair setting. Passing false later
    // does not take that setting away again.
    if (reset)
        m_props.canBeRepairedAndDestroyed = true;
}

void SimpleObjectTemplate::setSinkInToLandAfterDeathSpeed(float speed)
{
    // Kept as a distance per simulation step and turned back by the getter: at 30 steps a second,
    // a speed of 3 is stored as 0.1.
    m_sinkInToLandAfterDeathSpeed = speed / g_simulationFps;
    // These replace whatever life and fade start were set before. A life of 10 with a start of 8
    // leaves a fade over the last 2 seconds.
    m_props.timeToLiveAfterDeath = 10.0f;
    m_timeToStartFadeAfterDeath = 8.0f;
    m_props.fadeAtTimeToLiveAfterDeath = true;
}

float SimpleObjectTemplate::getSinkInToLandAfterDeathSpeed() const
{
    return m_sinkInToLandAfterDeathSpeed * g_simulationFps;
}

void SimpleObjectTemplate::addArmorEffect(int level, const std::string& name, const Vec3& position)
{
    // The same index in all three lists describes one effect, so they must always grow together.
    m_armorEffectLevels.push_back(level);
    m_armorEffectNames.push_back(cleanName(name)); // an effect template's name, written to scripts
    m_armorEffectPositions.push_back(position);
}

bool SimpleObjectTemplate::makeScript(io::IStream* stream)
{
    if (!ObjectTemplate::makeScript(stream))
        return false;
    if (!SimpleSoundTemplate::makeScript(stream, getName()))
        return false;
    // The lines are gathered in memory and handed to the stream in one call, whose result is the
    // method's own.
    std::ostringstream out;
    writeSimpleScript(out);
    return writeAll(stream, out.str());
}

void SimpleObjectTemplate::writeSimpleScript(std::ostream& out)
{
    const SimpleObjectProperties& p = m_props;
    // Takes any value with a stream operator, so numbers, names, vectors and grips all get the
    // same line form.
    const auto line = [&out](const char* property, const auto& value) {
        out << "ObjectTemplate." << property << ' ' << value << '\n';
    };
    const auto differs = [](const Vec3& v, float from) { return v.x != from || v.y != from || v.z != from; };

    if (!m_geometry.empty())
        line("geometry", m_geometry);
    if (getPhysicsSwitch(PSHasMobilePhysics))
        line("hasMobilePhysics", 1);
    // The offset is written only along with a positive drag; without drag it is left out even if
    // it was set.
    if (p.drag > 0.0f) {
        line("drag", p.drag);
        if (differs(p.dragOffset, 0.0f))
            line("dragOffset", p.dragOffset);
    }
    if (p.mass != 1.0f)
        line("mass", p.mass);
    if (differs(p.inertiaModifier, 1.0f))
        line("inertiaModifier", p.inertiaModifier);
    if (getPhysicsSwitch(PSHasCollisionPhysics))
        line("hasCollisionPhysics", 1);
    if (getPhysicsSwitch(PSHasResponsePhysics))
        line("hasResponsePhysics", 1);
    if (getPhysicsSwitch(PSHasDecalEmitter))
        line("hasDecalEmitter", 1);
    // Everything in this block is written only for a template with armour, so hit points set on
    // one without it do not reach the script.
    if (p.hasArmor) {
        line("hasArmor", 1);
        if (m_hitPoints != 10)
            line("hitpoints", m_hitPoints);
        if (m_maxHitPoints != 10)
            line("maxHitPoints", m_maxHitPoints);
        if (p.material != -1)
            line("material", p.material);
        if (p.criticalDamage != 0.0f)
            line("criticalDamage", p.criticalDamage);
        // The default is 0.1 spread over one second's steps. The comparison is exact, so it holds
        // only for a field computed by the same expression.
        if (p.hpLostWhileCriticalDamage != 0.1f / g_simulationFps)
            line("hpLostWhileCriticalDamage", p.hpLostWhileCriticalDamage);
        // Uneven lists are cut to the shortest, as in setArmorComponent, so the script names the
        // same effects that the armour gets.
        const std::size_t effects = std::min(
            {m_armorEffectLevels.size(), m_armorEffectNames.size(), m_armorEffectPositions.size()});
        for (std::size_t i = 0; i < effects; ++i)
            out << "ObjectTemplate.addArmorEffect " << m_armorEffectLevels[i] << ' '
                << scriptName(m_armorEffectNames[i]) << ' ' << m_armorEffectPositions[i] << '\n';
        // The limit applies to the stored value per step: at 30 steps a second, speeds up to about
        // 0.003 are treated as none.
        if (m_sinkInToLandAfterDeathSpeed > 0.0001f)
            line("sinkInToLandAfterDeathSpeed", getSinkInToLandAfterDeathSpeed());
        if (p.damageFromWater)
            line("damageFromWater", 1);
    }
    // A combination of flags has no constant: its number reads back.
    if (m_grip != c_PGFContactGrip) {
        if (gripName(m_grip))
            line("grip", m_grip);
        else
            line("grip", static_cast<int>(m_grip));
    }
    if (!p.aiTemplate.empty())
        line("aiTemplate", p.aiTemplate);
    if (getPhysicsSwitch(PSHasDynamicShadow))
        line("hasDynamicShadow", 1);
    // The explosion settings stand outside the armour block, so they are written even when the
    // template has no armour.
    if (p.explosionRadius != 15.0f)
        line("explosionRadius", p.explosionRadius);
    if (p.explosionDamage != 10.0f)
        line("explosionDamage", p.explosionDamage);
    if (p.explosionMaterial != 204)
        line("explosionMaterial", p.explosionMaterial);
    if (p.explosionForce != 150.0f)
        line("explosionForce", p.explosionForce);
    if (p.explosionForceMod != 1.0f)
        line("explosionForceMod", p.explosionForceMod);
    if (p.explosionForceMax != 300.0f)
        line("explosionForceMax", p.explosionForceMax);
}

} // namespace kelv::sarn::world
