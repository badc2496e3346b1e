/*
 * Turns stored player input into engine speed, steering, heat and gear once per update and writes
 * speed, steering and gear to the PhysicsEngine node. Messages set m_running and m_disabled; a
 * stopped engine takes no player input and has zero speed. The node also carries feedback the
 * other way, which an update uses up and clears so that it does not count twice. The sound follows
 * at the end of the update, with the new speed.
 */
#include "physics/Engine.h"

#include <algorithm>
#include <cmath>

#include "physics/EngineTemplate.h"
#include "physics/PartNodes.h"
#include "physics/PhysicsEngine.h"
#include "world/IArmor.h"
#include "world/IPlayerControlObject.h"
#include "world/ISoundObject.h"

namespace kelv::sarn::physics {

namespace {

constexpr int c_playerEntered = 4;
constexpr int c_playerLeaving = 5;
constexpr float c_brakeInput = 0.1f;
// Share of the remaining difference added per update, not per second.
constexpr float c_speedResponse = 0.05f;
constexpr float c_maxSpeed = 1.2f;
constexpr float c_minSpeed = -1.0f;

float finiteOrZero(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

} // namespace

Engine::Engine(EngineTemplate* t) : RotationalBundle(t), m_engineTemplate(t)
{
    // Rockets and torpedoes run from the start.
    if (t->hasEngineBit(ETBSelfStarting))
        m_running = true;
}

IBase* Engine::queryInterface(u32 iid)
{
    // Engine does not derive from IEngine, so its view member answers; the view forwards reference
    // counts to the engine that holds it.
    if (iid == IID_IEngine)
        return &m_view;
    return RotationalBundle::queryInterface(iid);
}

PhysicsEngine* Engine::node()
{
    return partNodeOf<PhysicsEngine>(this);
}

void Engine::handlePlayerInput(world::IPlayer*, const io::PlayerInput& input, float)
{
    for (int axis = 0; axis < 3; ++axis) {
        const int channel = m_engineTemplate->getInputTo(axis);
        // The range tests stand before the shift and the array access, so a channel of -1 reaches
        // neither. An axis without valid input is set to 0 and keeps no old value.
        const bool given = m_running && !m_disabled && channel >= 0 && channel < 55 &&
                           channel < static_cast<int>(io::PlayerInput::count) &&
                           ((input.mappedMask >> static_cast<unsigned>(channel)) & 1u);
        const float value = given ? finiteOrZero(input.values[channel]) : 0.0f;
        (axis == 0 ? m_input.x : axis == 1 ? m_input.y : m_input.z) = value;
    }
}

bool Engine::vehicleIsOccupied()
{
    for (world::IObject* o = this; o; o = o->m_parent)
        if (auto* vehicle =
                static_cast<world::IPlayerControlObject*>(o->queryInterface(world::IID_IPlayerControlObject)))
            return vehicle->isOccupied();
    return false;
}

void Engine::handleMessage(world::TemplateMessage message, world::IPlayer* player)
{
    RotationalBundle::handleMessage(message, player);
    switch (static_cast<int>(message)) {
    case c_playerEntered:
        if (PhysicsEngine* n = node())
            n->enterPush();
        if (!m_disabled)
            m_running = true;
        break;
    case c_playerLeaving:
        m_running = false;
        break;
    case vh::rules::AMBackToNormal:
        if (nearestArmorIsSending())
            m_disabled = false;
        if (vehicleIsOccupied())
            m_running = true;
        break;
    case vh::rules::AMCriticallyDamaged:
    case vh::rules::AMDestroyed:
        // Damage stops the engine in either case, but sets the start block only when
        // nearestArmorIsSending holds.
        m_running = false;
        if (nearestArmorIsSending())
            m_disabled = true;
        break;
    default:
        break;
    }
}

void Engine::handleUpdate(float step, u32)
{
    const EngineTemplate* t = m_engineTemplate;
    // Replaces whatever handlePlayerInput stored, so such an engine gets full roll input.
    if (t->hasEngineBit(ETBSelfStarting))
        m_input.z = 1.0f;
    if (m_parent == nullptr)
        return;
    for (int axis = 0; axis < 3; ++axis) {
        const float maxSpeed = axis == 0 ? t->m_maxSpeed.x : axis == 1 ? t->m_maxSpeed.y : t->m_maxSpeed.z;
        if (maxSpeed != 0.0f)
            calculateAndClipAngle(t, axis, step);
    }
    // Without a roll range there is no throttle.
    const float throttle = t->m_maxRotation.z > 0.0f ? m_angle.z / t->m_maxRotation.z : 0.0f;
    const float steering = t->m_maxRotation.x > 0.0f ? m_angle.x / t->m_maxRotation.x : 0.0f;
    PhysicsEngine* n = node();
    if (n == nullptr) {
        warnOnce(m_toldNoNode, "No physicsNodeComp!");
        return;
    }
    if (n->m_gearChangeTimer > 0.0f)
        n->m_gearChangeTimer = std::max(0.0f, n->m_gearChangeTimer - step / t->getGearChangeTime());
    const float roll = m_input.z;
    // Braking means input against the present speed: -0.5 brakes at speed 0.4 but not at 0, where
    // it starts reverse.
    n->m_braking = (roll < -c_brakeInput && n->m_rpm > 0.0f) || (roll > c_brakeInput && n->m_rpm < 0.0f);
    // Settles at twice throttle minus feedback: throttle 0.4 without feedback ends near 0.8. Full
    // throttle climbs from 0 to 0.05, then 0.09875, and would head for 2, so the clamp below sets
    // the top.
    float speed = n->m_rpm + c_speedResponse * (throttle - n->m_feedback - 0.5f * n->m_rpm);
    if (!m_running) {
        n->m_rpm = 0.0f;
        speed = 0.0f;
    }
    // clamp lets NaN through, and the stored speed feeds the next update, so NaN becomes 0 first.
    speed = std::clamp(finiteOrZero(speed), c_minSpeed, c_maxSpeed);
    if (t->m_heatIncrement > 0.0f) {
        m_heat += t->m_heatIncrement * std::fabs(speed);
        m_heat -= t->m_coolingFactor;
        // Overheating switches the engine off, and cooling down later in this method does not
        // switch it on again.
        if (m_heat >= 1.0f) {
            m_running = false;
            m_heat = 1.0f;
            speed = 0.0f;
        } else if (m_heat < 0.0f) {
            m_heat = 0.0f;
        }
    }
    n->m_rpm = speed;
    n->m_steering = steering;
    // At limits of 0.7 and 0.3, a speed of 0.75 shifts up, 0.5 keeps the gear and 0.2 shifts down;
    // shifting up also waits for the timer.
    if (speed > t->m_gearUp && n->m_gearChangeTimer == 0.0f && n->m_gear < t->getNumberOfGears())
        ++n->m_gear;
    if (n->m_rpm < t->m_gearDown && n->m_gear > 1)
        --n->m_gear;
    n->m_lastFeedback = n->m_feedback;
    n->m_feedback = 0.0f;
    n->m_feedbackCount = 0.0f;
    updateSound();
}

void Engine::initNetworkableComp()
{
    if (!m_engineTemplate->getNetworkableInfo().empty())
        world::setNetworkableComp(this, CID_EngineNetworkable);
}

void Engine::updateSound()
{
    auto* sound = soundObject() ? static_cast<world::ISoundObject*>(soundObject()->queryInterface(world::IID_ISoundObject))
                                : nullptr;
    if (sound == nullptr)
        return;
    PhysicsEngine* n = node();
    if (n == nullptr) {
        warnOnce(m_toldNoNode, "No physicsNodeComp!");
        return;
    }
    if (m_running || EngineTemplate::m_alwaysPlaySound) {
        sound->play();
        // The magnitude makes reverse sound like forward.
        sound->setParameter(0, std::fabs(n->m_rpm));
    } else {
        sound->stop();
    }
}

bool Engine::hasHeat() const
{
    return m_engineTemplate->m_heatIncrement > 0.0f;
}

bool Engine::isHeatInversed() const
{
    return m_engineTemplate->m_inverseHeatBar;
}

int Engine::getHeatBarType() const
{
    return m_engineTemplate->getHeatBarType();
}

int Engine::View::getNumberOfGears() const
{
    return m_engine.m_engineTemplate->getNumberOfGears();
}

Vec3 Engine::View::getMinRotation() const
{
    return m_engine.m_engineTemplate->m_minRotation;
}

Vec3 Engine::View::getMaxRotation() const
{
    return m_engine.m_engineTemplate->m_maxRotation;
}

IPhysicsEngine* Engine::View::getPhysicsEngine()
{
    // May be null, as handleUpdate expects of node() too.
    return m_engine.node();
}

} // namespace kelv::sarn::physics
