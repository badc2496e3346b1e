#pragma once
// An aircraft's AI template for the aircraft controls: the four flight
// channels named, unit regulator values, the climb and bank limits given,
// the air type, and the motion and control plug-ins added; and a pilot
// seated in an AI object made from it.
#include <memory>

#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "support/FakeGameLink.h"

namespace vhtest {

inline void makeFlightTemplate(kelv::vh::ai::AITemplate& aircraft,
                               const std::shared_ptr<kelv::vh::ai::AITemplateMobile>& mobile,
                               const std::shared_ptr<kelv::vh::ai::AITemplateControlInfo3d>& control, float maxSpeed,
                               float maxClimb, float maxRoll)
{
    namespace io = kelv::sarn::io;
    mobile->m_maxSpeed = maxSpeed;
    control->m_driveThrottleControl = io::PIThrottle;
    control->m_drivePitchControl = io::PIPitch;
    control->m_driveRollControl = io::PIRoll;
    control->m_driveTurnControl = io::PIYaw;
    control->m_maxClimbAngle = maxClimb;
    control->m_maxRollAngle = maxRoll;
    control->m_pitchSensitivity = control->m_rollSensitivity = control->m_yawSensitivity = 1.0f;
    control->m_pitchLookAhead = control->m_rollLookAhead = control->m_yawLookAhead = 1.0f;
    control->m_pitchScale = control->m_rollScale = control->m_yawScale = 1.0f;
    aircraft.addPlugIn(mobile);
    aircraft.addPlugIn(control);
    aircraft.addType(kelv::vh::ai::ITAir);
}

// The AI object of the template over the body, started, the player seated in it.
inline kelv::vh::ai::AIObject* seatInAIObject(kelv::vh::ai::AITemplate& aircraft, AITestObject& body,
                                              AITestPlayer& player)
{
    kelv::vh::ai::AIObject* object = aircraft.createAIObject(1, &body);
    object->setObject(&body);
    object->init();
    body.aiObject = object;
    player.vehicle = &body;
    return object;
}

} // namespace vhtest
