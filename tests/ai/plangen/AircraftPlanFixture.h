#pragma once
// The plan generators for a bot that flies: its own record is an aircraft
// over a map of 2000 x 1000, with a top speed of 40, a turn radius of 100
// and the four flight channels (yaw, pitch, roll, throttle: mask 15) and
// two aim channels (mouse look: mask 48).
#include <memory>

#include "ai/knowledge/AITemplatePlugIns.h"

#include "PlanGeneratorFixture.h"

namespace vhtest::ai {

class AircraftPlanFixture : public PlanGeneratorFixture {
protected:
    AircraftPlanFixture()
    {
        namespace io = kelv::sarn::io;
        wings->m_maxSpeed = 40.0f;
        wings->m_turnRadius = 100.0f;
        flight->m_driveThrottleControl = io::PIThrottle;
        flight->m_driveTurnControl = io::PIYaw;
        flight->m_driveRollControl = io::PIRoll;
        flight->m_drivePitchControl = io::PIPitch;
        flight->m_aimVerticalControl = io::PIMouseLookY;
        flight->m_aimHorizontalControl = io::PIMouseLookX;
        plane->addPlugIn(wings);
        plane->addPlugIn(flight);
        worlds.push_back(std::make_unique<PlaceObject>());
        kelv::vh::ai::AIObject* o = plane->createAIObject(1, worlds.back().get());
        o->setObject(worlds.back().get());
        o->init();
        objects.push_back(o);
        own.information.aiObject = o;
        own.information.plugIns[kelv::vh::ai::IPKControlInfo] = &controlInfo;
        place(kelv::sarn::Pos3(1000, 300, 500), kelv::sarn::Vec3(1, 0, 0));
        settings->setWorldMapSize(2000.0f, 1000.0f);
    }

    // The aircraft at p, heading along forward (its transformation's third row).
    void place(kelv::sarn::Pos3 p, kelv::sarn::Vec3 forward)
    {
        own.information.position = p;
        own.information.transformation = kelv::sarn::Mat4();
        own.information.transformation.setRow(2, forward);
        own.information.transformation.setTranslation(p);
    }

    static constexpr std::uint64_t c_flightControls = 15;
    std::shared_ptr<kelv::vh::ai::AITemplate> plane = std::make_shared<kelv::vh::ai::AITemplate>("plane");
    std::shared_ptr<kelv::vh::ai::AITemplateMobile> wings = std::make_shared<kelv::vh::ai::AITemplateMobile>();
    std::shared_ptr<kelv::vh::ai::AITemplateControlInfo3d> flight =
        std::make_shared<kelv::vh::ai::AITemplateControlInfo3d>();
    kelv::vh::ai::IPIControlInfo controlInfo{nullptr};
};

} // namespace vhtest::ai
