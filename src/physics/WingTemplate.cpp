/*
 * Creates wings and their physics nodes, and saves a wing template's settings as script lines. The
 * lines use the command names that the vehicle command list binds, so running them sets the values
 * again.
 */
#include "physics/WingTemplate.h"

#include <sstream>

#include "base/math/VectorText.h"
#include "physics/PartNodes.h"
#include "physics/PhysicsWing.h"
#include "physics/Wing.h"
#include "world/ScriptNames.h"

namespace kelv::sarn::physics {

const world::IObjectTemplate* WingTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_WingTemplate ? this : RotationalBundleTemplate::queryImplementation(classId);
}

world::IObject* WingTemplate::constructObject()
{
    return new Wing(this);
}

void WingTemplate::setPhysicsNodeComponent(world::ICompositeObject* object)
{
    installPartNode(object, new PhysicsWing(this, object));
}

void WingTemplate::setRegulateToLift(float target)
{
    m_regulate = true;
    m_regulateToLift = target;
}

bool WingTemplate::makeScript(io::IStream* stream)
{
    if (!RotationalBundleTemplate::makeScript(stream))
        return false;
    std::ostringstream out;
    const auto line = [&out](const char* command, const auto& value) {
        out << "ObjectTemplate." << command << ' ' << value << '\n';
    };
    // Values equal to their member initialisers are skipped, so the numbers compared here must
    // match those in the class; otherwise a saved script would load with a different value.
    if (m_pitchOffset != 0.0f)
        line("setPitchOffset", m_pitchOffset);
    line("setPositionOffset", m_positionOffset);
    if (m_wingLift != 1.0f)
        line("setWingLift", m_wingLift);
    if (m_flapLift != 0.1f)
        line("setFlapLift", m_flapLift);
    // Running setRegulateToLift switches the regulator on, so the line is written just when it is
    // on already.
    if (m_regulate) {
        line("setRegulateToLift", m_regulateToLift);
        line("setWingToRegulatorRatio", m_wingToRegulatorRatio);
    }
    return world::writeAll(stream, out.str());
}

} // namespace kelv::sarn::physics
