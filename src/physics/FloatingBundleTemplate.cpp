/*
 * Makes floats and their physics nodes from one set of values, and writes those values back as
 * script commands.
 */
#include "physics/FloatingBundleTemplate.h"

#include <sstream>

#include "physics/FloatingBundle.h"
#include "physics/PartNodes.h"
#include "physics/PhysicsFloatingBundle.h"
#include "world/ScriptNames.h"

namespace kelv::sarn::physics {

const world::IObjectTemplate* FloatingBundleTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_FloatingBundleTemplate ? this : RotationalBundleTemplate::queryImplementation(classId);
}

world::IObject* FloatingBundleTemplate::constructObject()
{
    return new FloatingBundle(this);
}

void FloatingBundleTemplate::setPhysicsNodeComponent(world::ICompositeObject* object)
{
    auto* node = new PhysicsFloatingBundle(this);
    // Each node gets its own copy of the two lifts when it is made.
    node->m_maximumLift = m_floatMaxLift;
    node->m_minimumLift = m_floatMinLift;
    installPartNode(object, node);
}

void FloatingBundleTemplate::setHullHeight(float height)
{
    // A refused height leaves the previous one in place, so the divisor stays above 0.
    if (acceptPositive(height, "hullHeight"))
        m_hullHeight = height;
}

bool FloatingBundleTemplate::makeScript(io::IStream* stream)
{
    if (!RotationalBundleTemplate::makeScript(stream))
        return false;
    std::ostringstream out;
    const auto line = [&out](const char* command, float value) {
        out << "ObjectTemplate." << command << ' ' << value << '\n';
    };
    // Only values that differ from the defaults are written, so these constants must match the
    // initial values in the header. A hull height of 2 gives "ObjectTemplate.setHullHeight 2", one
    // of 1 gives no line.
    if (m_waterHeight != 0.0f)
        line("setWaterHeight", m_waterHeight);
    if (m_hullHeight != 1.0f)
        line("setHullHeight", m_hullHeight);
    if (m_floatMaxLift != 10.0f)
        line("setFloatMaxLift", m_floatMaxLift);
    if (m_floatMinLift != 10.0f)
        line("setFloatMinLift", m_floatMinLift);
    if (m_dragModifier != 400.0f)
        line("setDragModifier", m_dragModifier);
    return world::writeAll(stream, out.str());
}

} // namespace kelv::sarn::physics
