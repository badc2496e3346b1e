#pragma once
// Units as a side's knowledge holds them, for the strategic AI: a vehicle
// whose seat the test fills, its AI object of a template with a unit part
// of a set vehicle type (and a motion part of a set search map when it
// moves), and its record in the current pool with the side, security,
// strengths and kinds the test gives it.
#include <memory>

#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeVehicleObject.h"

namespace vhtest {

class StrategicUnit {
public:
    using Pos3 = kelv::sarn::Pos3;

    // Occupied, mobile on search map 0, of strength type 0 and security 1.
    StrategicUnit(int side, Pos3 at, int vehicleType = 0, bool mobile = true)
    {
        auto unitPart = std::make_shared<kelv::vh::ai::AITemplateUnit>();
        unitPart->m_equipmentType = vehicleType;
        aiTemplate->addPlugIn(unitPart);
        if (mobile) {
            auto moves = std::make_shared<kelv::vh::ai::AITemplateMobile>();
            moves->m_vehicleNumber = 0;
            aiTemplate->addPlugIn(moves);
        }
        body.occupied = true;
        object = aiTemplate->createAIObject(side, &body);
        object->setObject(&body);
        record.describe(object);
        record.side = side;
        record.position = at;
        record.types = 1u << kelv::vh::ai::ITUnit;
        record.plugIns[kelv::vh::ai::IPKPhysical] = &physical;
        record.plugIns[kelv::vh::ai::IPKUnit] = &unit;
        if (mobile)
            record.plugIns[kelv::vh::ai::IPKMobile] = &motion;
    }
    ~StrategicUnit() { object->release(); }
    StrategicUnit(const StrategicUnit&) = delete;
    StrategicUnit& operator=(const StrategicUnit&) = delete;

    unsigned handle() const { return record.handle; }
    // Attack first, then defence.
    StrategicUnit& strategic(float attack, float defence)
    {
        unit.setStrategicStrengths(attack, defence);
        return *this;
    }
    StrategicUnit& battle(int type, float value)
    {
        unit.setBattleStrength(type, value);
        return *this;
    }
    StrategicUnit& ofKind(int informationType)
    {
        record.types |= 1u << static_cast<unsigned>(informationType);
        return *this;
    }
    // Filed in the unit grid of that side for the fake world to find.
    void fileIn(FakeAIEnvironment& world, int gridSide) { world.grids[gridSide][1]->addInfo(record.handle); }

    std::shared_ptr<kelv::vh::ai::AITemplate> aiTemplate = std::make_shared<kelv::vh::ai::AITemplate>("unitAI");
    FakeVehicleObject body;
    kelv::vh::ai::AIObject* object = nullptr;
    FakePIPhysical physical;
    FakePIUnit unit;
    FakePIMobile motion;
    FakeInformation record;
};

} // namespace vhtest
