#pragma once
// Vehicles made by script lines in a world with an object grid: position,
// seat and entry point templates, soldiers from the soldier fixture, and a
// player of a team who takes or refuses what he is given to control.
#include <string>
#include <vector>

#include "SoldierFixture.h"
#include "gameobjects/PlayerControlObject.h"
#include "gameobjects/PlayerControlObjectTemplate.h"
#include "gameobjects/SeatObject.h"
#include "gameobjects/SeatObjectTemplate.h"
#include "support/CrewPlayer.h"
#include "world/EntryPointTemplate.h"

namespace vhtest::vehicle {

using namespace kelv::sarn;
namespace sw = kelv::sarn::world;
namespace go = kelv::vh::gameobjects;
using go::PlayerControlObject;
using go::PlayerControlObjectTemplate;
using go::VHSoldier;
using go::VHSoldierTemplate;

using TeamPlayer = vhtest::CrewPlayer;

class VehicleTest : public vhtest::soldier::SoldierTest {
protected:
    VehicleTest()
    {
        static const bool once = classManager.registerClass(
            {sw::CID_EntryPointTemplate, "test.Template.EntryPoint", &ClassFactory<sw::EntryPointTemplate>::create});
        (void)once;
        m_templates->registerTemplateClass(sw::CID_PlayerControlObjectTemplate, "PlayerControlObject");
        m_templates->registerTemplateClass(go::CID_SeatObjectTemplate, "SeatObject");
        m_templates->registerTemplateClass(sw::CID_EntryPointTemplate, "EntryPoint");
        m_manager->initGrid(Vec2(0.0f, 0.0f), Vec2(1024.0f, 1024.0f), 0, Vec3());
    }
    ~VehicleTest() override
    {
        // The soldiers are the soldier fixture's to destroy.
        for (sw::IObject* o : m_vehicles) {
            for (const auto& [id, position] : dynamic_cast<PlayerControlObject*>(o)->getPcos())
                if (position->getOccupingObject() != nullptr)
                    position->exit(false);
            o->immediateDestroy();
        }
    }

    PlayerControlObjectTemplate* positionTemplate(const std::string& name, const std::vector<std::string>& lines = {})
    {
        run("ObjectTemplate.create PlayerControlObject " + name);
        script(lines);
        return dynamic_cast<PlayerControlObjectTemplate*>(m_templates->getTemplate(name));
    }
    // A vehicle of the template standing at the place, in the grid.
    PlayerControlObject* vehicleOf(const std::string& name, const Vec3& at = Vec3(100.0f, 0.0f, 100.0f))
    {
        sw::IObject* o = m_templates->getTemplate(name)->createObject();
        o->setAbsolutePosition(at);
        o->init();
        o->updateFlags(sw::OFCollision, 0);
        m_manager->updateObjectsInGrid();
        m_vehicles.push_back(o);
        return dynamic_cast<PlayerControlObject*>(o);
    }
    // A soldier on foot controlled by the player.
    VHSoldier* soldierFor(TeamPlayer& player)
    {
        if (m_trooper == nullptr) {
            machineWithout();
            m_trooper = trooper();
        }
        VHSoldier* s = soldierOf(m_trooper);
        player.vehicle = s;
        return s;
    }

    // Outlive the vehicles, which may still point at them.
    TeamPlayer m_driver;
    TeamPlayer m_other;

private:
    std::vector<sw::IObject*> m_vehicles;
    VHSoldierTemplate* m_trooper = nullptr;
};

} // namespace vhtest::vehicle
