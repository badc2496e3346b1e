/*
 * Decides at each update whether the gear is up or down, then lets the rotational bundle turn it
 * there. The sound plays while the angles change and stops once they rest.
 */
#include "physics/LandingGear.h"

#include <algorithm>

#include "physics/LandingGearTemplate.h"
#include "physics/PartNodes.h"
#include "physics/PhysicsEngine.h"
#include "world/ISoundObject.h"
#include "world/ITerrain.h"

namespace kelv::sarn::physics {

LandingGear::LandingGear(LandingGearTemplate* t) : RotationalBundle(t), m_lastAngles(m_angle), m_gearTemplate(t)
{
    if (IBase* s = soundObject())
        if (auto* sound = static_cast<world::ISoundObject*>(s->queryInterface(world::IID_ISoundObject)))
            sound->stop();
}

float LandingGear::height() const
{
    const Pos3 at = getAbsolutePosition();
    if (collision::terrainBase == nullptr)
        return at.y;
    // The smaller clearance counts: at 50 over ground at 10 and water at 20 the height is 30.
    return std::min(at.y - collision::terrainBase->getHeight(at.x, at.z),
                    at.y - collision::terrainBase->getWaterLevel(at.x, at.z));
}

float LandingGear::engineSpeed()
{
    for (world::IObject* o = this; o; o = o->m_parent)
        if (o->m_template && o->m_template->getClassID() == CID_EngineTemplate) {
            auto* engine = partNodeOf<PhysicsEngine>(o);
            return engine ? engine->getCurrentDifferentialRPM(0.0f) : m_gearTemplate->m_gearDownEngineInput;
        }
    // With the default inputs this 0.65 meets the test for down and misses the 0.85 for up, so
    // gear without an engine stays down.
    return m_gearTemplate->m_gearDownEngineInput;
}

void LandingGear::handleUpdate(float step, u32 argument)
{
    const LandingGearTemplate* t = m_gearTemplate;
    const float h = height();
    const float speed = engineSpeed();
    // With the defaults, at a height of 25 a speed of 0.5 extends the gear, 0.9 retracts it and
    // 0.7 keeps its state.
    if (t->m_gearDownHeight > h && speed <= t->m_gearDownEngineInput)
        m_retracted = false;
    if (t->m_gearUpHeight < h && speed >= t->m_gearUpEngineInput)
        m_retracted = true;
    const float input = m_retracted ? 1.0f : -1.0f;
    // Must be set before the base update, which moves the axes by it.
    m_input = Vec3(input, input, input);
    RotationalBundle::handleUpdate(step, argument);
    if (IBase* s = soundObject())
        if (auto* sound = static_cast<world::ISoundObject*>(s->queryInterface(world::IID_ISoundObject))) {
            if (m_angle == m_lastAngles)
                sound->stop();
            else
                sound->play();
        }
    m_lastAngles = m_angle;
}

} // namespace kelv::sarn::physics
