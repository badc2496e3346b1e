/*
 * Holds the tuning that its engines read through a pointer, so a setter also affects engines
 * already built and the template has to outlive them. Several setters refuse or clamp values, and
 * makeScript writes the settings as script commands after those of the base class.
 */
#include "physics/EngineTemplate.h"

#include <algorithm>
#include <sstream>

#include "physics/Engine.h"
#include "physics/PartNodes.h"
#include "physics/PhysicsEngine.h"
#include "world/ScriptNames.h"

namespace kelv::sarn::physics {

namespace {

constexpr int c_maxGears = 5;
constexpr unsigned c_engineTypeLimit = 27;

} // namespace

EngineTemplate::EngineTemplate()
{
    for (auto [at, value] : {std::pair{0, 0.7f}, {10, 0.8f}, {30, 0.9f}, {60, 1.0f}, {85, 0.85f}, {100, 0.7f}})
        m_torqueCurve.setKey(at, value);
    for (auto [at, value] : {std::pair{20, 3.5f}, {40, 2.2f}, {60, 1.5f}, {80, 1.1f}, {100, 0.94f}})
        m_gearRatios.setKey(at, value);
}

IBase* EngineTemplate::queryInterface(u32 iid)
{
    if (iid == IID_IEngineTemplate)
        return static_cast<IEngineTemplate*>(this);
    return RotationalBundleTemplate::queryInterface(iid);
}

const world::IObjectTemplate* EngineTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_EngineTemplate ? this : RotationalBundleTemplate::queryImplementation(classId);
}

world::IObject* EngineTemplate::constructObject()
{
    return new Engine(this);
}

void EngineTemplate::setPhysicsNodeComponent(world::ICompositeObject* object)
{
    auto* node = new PhysicsEngine;
    // Initialised first, so the node has its template before it is installed.
    node->init(this);
    installPartNode(object, node);
}

void EngineTemplate::setEngineType(int type)
{
    // As unsigned, -1 becomes a huge number, so one comparison refuses both ends; types 0 to 26
    // pass and others leave the old one.
    if (static_cast<unsigned>(type) < c_engineTypeLimit)
        m_engineType = type;
}

void EngineTemplate::setNumberOfGears(int gears)
{
    // A count out of range is pulled in and not refused: 0 becomes 1 and 9 becomes 5.
    m_numberOfGears = std::clamp(gears, 1, c_maxGears);
}

void EngineTemplate::setTorque(float torque)
{
    if (acceptPositive(torque, "torque"))
        m_torque = torque;
}

void EngineTemplate::setGearChangeTime(float seconds)
{
    // Engine::handleUpdate divides by this time, so 0 must not get in.
    if (acceptPositive(seconds, "gearChangeTime"))
        m_gearChangeTime = seconds;
}

void EngineTemplate::setNoPropellerEffectAtSpeed(float speed)
{
    if (acceptPositive(speed, "noPropellerEffectAtSpeed"))
        m_noPropellerEffectAtSpeed = speed;
}

bool EngineTemplate::makeScript(io::IStream* stream)
{
    if (!RotationalBundleTemplate::makeScript(stream))
        return false;
    std::ostringstream out;
    const auto line = [&out](const char* command, const auto& value) {
        out << "ObjectTemplate." << command << ' ' << value << '\n';
    };
    // A type without a constant is written as its number, which reads back.
    std::ostringstream type;
    type << static_cast<EngineType>(m_engineType);
    line("setEngineType", type.str().empty() ? std::to_string(m_engineType) : type.str());
    line("setTorque", m_torque);
    line("setDifferential", m_differential);
    // From here a value equal to the compared constant is left out, so that constant must match
    // the member's initial value or the setting is lost on reading back.
    if (m_numberOfGears != 1)
        line("setNumberOfGears", m_numberOfGears);
    if (m_gearUp != 0.7f)
        line("setGearUp", m_gearUp);
    if (m_gearDown != 0.3f)
        line("setGearDown", m_gearDown);
    if (m_gearChangeTime != 1.0f)
        line("setGearChangeTime", m_gearChangeTime);
    if (m_noPropellerEffectAtSpeed != 100.0f)
        line("setNoPropellerEffectAtSpeed", m_noPropellerEffectAtSpeed);
    // The other heat settings are written only along with an increment other than -1.
    if (m_heatIncrement != -1.0f) {
        line("HeatIncrement", m_heatIncrement);
        if (m_coolingFactor != 0.0f)
            line("CoolingFactor", m_coolingFactor);
        if (m_heatBarType != HBTRed)
            line("setHeatBarType", m_heatBarType == HBTGreen ? "G" : "B");
        if (m_inverseHeatBar)
            line("InverseHeatBar", 1);
    }
    // The lines are gathered first and go out in one call, whose result is returned.
    return world::writeAll(stream, out.str());
}

} // namespace kelv::sarn::physics
