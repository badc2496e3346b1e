/*
 * Builds springs and their nodes from one template and writes the template back as script text.
 * The commands are gathered in memory and go to the stream in one call, after the base has written
 * its own part.
 */
#include "physics/SpringTemplate.h"

#include <sstream>

#include "base/math/VectorText.h"
#include "physics/PartNodes.h"
#include "physics/PhysicsSpring.h"
#include "physics/Spring.h"
#include "world/ScriptNames.h"

namespace kelv::sarn::physics {

namespace {

constexpr u32 c_springCollisionGroup = 8;

} // namespace

SpringTemplate::SpringTemplate()
{
    addToCollisionGroup(c_springCollisionGroup);
}

const world::IObjectTemplate* SpringTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_SpringTemplate ? this : BundleTemplate::queryImplementation(classId);
}

world::IObject* SpringTemplate::constructObject()
{
    return new Spring(this);
}

void SpringTemplate::setPhysicsNodeComponent(world::ICompositeObject* object)
{
    installPartNode(object, new PhysicsSpring(this));
}

bool SpringTemplate::makeScript(io::IStream* stream)
{
    if (!BundleTemplate::makeScript(stream))
        return false;
    std::ostringstream out;
    // Forms one command a line: a strength of 2 gives "ObjectTemplate.setStrength 2".
    const auto line = [&out](const char* command, const auto& value) {
        out << "ObjectTemplate." << command << ' ' << value << '\n';
    };
    // Only values that differ from the defaults are written, so the constants compared here have
    // to match the member initialisers in the header.
    if (!(m_positionalFixation == Vec3(0.0f, 0.0f, 0.0f)))
        line("setPositionalFixation", m_positionalFixation);
    if (!(m_axisFixation == Vec3(0.0f, 1.0f, 0.0f)))
        line("setAxisFixation", m_axisFixation);
    if (m_strength != 1.0f)
        line("setStrength", m_strength);
    if (m_damping != 0.5f)
        line("setDamping", m_damping);
    return world::writeAll(stream, out.str());
}

} // namespace kelv::sarn::physics
