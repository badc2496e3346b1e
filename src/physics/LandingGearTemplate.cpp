/*
 * Makes landing gear and writes its four thresholds back as script commands, after the lines of
 * the base template.
 */
#include "physics/LandingGearTemplate.h"

#include <sstream>

#include "physics/LandingGear.h"
#include "world/ScriptNames.h"

namespace kelv::sarn::physics {

const world::IObjectTemplate* LandingGearTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_LandingGearTemplate ? this : RotationalBundleTemplate::queryImplementation(classId);
}

world::IObject* LandingGearTemplate::constructObject()
{
    return new LandingGear(this);
}

bool LandingGearTemplate::makeScript(io::IStream* stream)
{
    if (!RotationalBundleTemplate::makeScript(stream))
        return false;
    std::ostringstream out;
    const auto line = [&out](const char* command, float value) {
        out << "ObjectTemplate." << command << ' ' << value << '\n';
    };
    // A threshold at its default is left out, so these constants must match the initial values in
    // the header. With only the up height changed, to 25, the one line added is
    // "ObjectTemplate.setGearUpHeight 25".
    if (m_gearDownHeight != 30.0f)
        line("setGearDownHeight", m_gearDownHeight);
    if (m_gearUpHeight != 20.0f)
        line("setGearUpHeight", m_gearUpHeight);
    if (m_gearDownEngineInput != 0.65f)
        line("setGearDownEngineInput", m_gearDownEngineInput);
    if (m_gearUpEngineInput != 0.85f)
        line("setGearUpEngineInput", m_gearUpEngineInput);
    return world::writeAll(stream, out.str());
}

} // namespace kelv::sarn::physics
