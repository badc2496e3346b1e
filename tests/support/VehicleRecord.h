#pragma once
// A vehicle's record as the driving controls read it, without a world: a
// record whose motion, shape and placement are the caller's, over a real AI
// object whose template carries the motion and control plug-ins given.
#include <memory>

#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeGameLink.h"

namespace vhtest {

class VehicleRecord {
public:
    VehicleRecord(std::shared_ptr<kelv::vh::ai::AITemplateMobile> mobile,
                  std::shared_ptr<kelv::vh::ai::AITemplateControlInfo> control, kelv::sarn::Pos3 at)
        : m_template(std::make_shared<kelv::vh::ai::AITemplate>("vehicle")), record(nullptr, at), controls(&record)
    {
        m_template->addPlugIn(mobile);
        m_template->addPlugIn(control);
        m_object = m_template->createAIObject(1, &m_body);
        m_object->setObject(&m_body);
        m_object->init();
        m_body.aiObject = m_object;
        record.describe(m_object);
        record.plugIns[kelv::vh::ai::IPKMobile] = &motion;
        record.plugIns[kelv::vh::ai::IPKPhysical] = &shape;
        record.plugIns[kelv::vh::ai::IPKControlInfo] = &controls;
    }
    ~VehicleRecord() { m_object->release(); }
    VehicleRecord(const VehicleRecord&) = delete;
    VehicleRecord& operator=(const VehicleRecord&) = delete;

    // Faces the horizontal unit direction (x, 0, z), up along y, at its position.
    void face(const kelv::sarn::Vec3& forward)
    {
        record.transformation.setRow(0, kelv::sarn::Vec3(forward.z, 0.0f, -forward.x));
        record.transformation.setRow(1, kelv::sarn::Vec3(0.0f, 1.0f, 0.0f));
        record.transformation.setRow(2, forward);
        record.transformation.setRow(3, record.position);
    }

private:
    std::shared_ptr<kelv::vh::ai::AITemplate> m_template;
    AITestObject m_body;
    kelv::vh::ai::AIObject* m_object = nullptr;

public:
    FakeInformation record;
    FakePIMobile motion;
    FakePIPhysical shape;
    kelv::vh::ai::IPIControlInfo controls;
};

} // namespace vhtest
