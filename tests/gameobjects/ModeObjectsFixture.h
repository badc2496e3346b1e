#pragma once
// A world for the game-mode objects: the module's classes under their type
// words and its commands in a console of the test's own, a game server face
// that makes what spawners ask for, a player manager the test fills, and a
// vehicle template whose objects carry a fake armour.
#include <memory>
#include <string>
#include <vector>

#include "GameObjectsFixture.h"
#include "base/ConsoleObjects.h"
#include "base/WorldPref.h"
#include "console/OldConsole.h"
#include "gameobjects/ObjTemplVHModule.h"
#include "support/FakeArmor.h"
#include "support/FakeGame.h"
#include "support/FakeSpawnerGroups.h"
#include "support/FakeSpawnerServer.h"
#include "support/FakeVehicleObject.h"
#include "support/StubPlayer.h"
#include "world/IGame.h"
#include "world/commands/BaseTemplateModule.h"
#include "world/commands/WorldModule.h"
#include "world/player/PlayerManager.h"

namespace vhtest::gameobjects {

using kelv::vh::rules::IID_IArmor;

// Vehicles of the player-controllable class, each with an armour of its own.
// They are made under a class id of the tests' own, since the module makes
// real vehicles under the class's id.
constexpr kelv::sarn::u32 c_testVehicleClass = 0x7e570010;

class VehicleTemplate : public vhtest::world::TestTemplate<CID_PlayerControlObjectTemplate> {
public:
    IObject* createObject() override
    {
        auto* vehicle = new FakeVehicleObject(this);
        auto* armor = new FakeArmor;
        armor->maxHitPoints = 100;
        armor->hitPoints = 100.0f;
        vehicle->setComponent(IID_IArmor, armor);
        armor->release();
        return vehicle;
    }
};

inline FakeArmor* fakeArmorOf(IObject* object)
{
    return static_cast<FakeArmor*>(object->queryComponent(IID_IArmor, IID_IArmor));
}

class ModeObjectsTest : public GameObjectsTest {
protected:
    ModeObjectsTest()
    {
        static const bool once = [] {
            classManager.registerClass({c_testVehicleClass, "test.Template.Vehicle",
                                        &ClassFactory<VehicleTemplate>::create});
            return true;
        }();
        (void)once;
        using namespace kelv::vh::gameobjects;
        m_templates->registerTemplateClass(c_testVehicleClass, "PlayerControlObject");
        m_templates->registerTemplateClass(CID_ObjectSpawnerTemplate, "ObjectSpawner");
        m_templates->registerTemplateClass(CID_SupplyDepotTemplate, "SupplyDepot");
        m_templates->registerTemplateClass(CID_ObstacleTemplate, "Obstacle");
        m_templates->registerTemplateClass(CID_SonarObjectTemplate, "SonarObject");
        for (auto* list : {&kelv::sarn::world::worldModuleCommands(), &kelv::sarn::world::ObjTemplBaseModule::commands(),
                           &ObjTemplVHModule::commands()})
            m_registry.registerConsoleObjects(*list);
        m_console.setAccess(7);
        kelv::vh::game = static_cast<kelv::vh::IGame*>(&m_game);
        playerManager = &m_players;
        WorldPref::mWorldTime = 0.0;
    }
    ~ModeObjectsTest() override
    {
        for (IObject* object : m_server.made)
            if (!object->isObjectDestroyed())
                object->immediateDestroy();
        for (IObject* object : m_objects)
            object->immediateDestroy();
        m_manager->destroyObjects();
        playerManager = nullptr;
        kelv::vh::game = nullptr;
        WorldPref::mWorldTime = 0.0;
    }

    std::string run(const std::string& line)
    {
        std::string result;
        m_console.executeLine(line + "\n", result, false, false, false, true, true);
        return result;
    }
    void script(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            run(line);
    }
    // An object of the template, initialised and destroyed with the fixture.
    template <class T = IObject>
    T* place(const std::string& templateName, const Pos3& at = Pos3(0.0f, 0.0f, 0.0f))
    {
        IObject* object = m_templates->getTemplate(templateName)->createObject();
        object->init();
        object->setAbsolutePosition(at);
        m_objects.push_back(object);
        return dynamic_cast<T*>(object);
    }
    // Takes a spawned object out of the world at once.
    void removeSpawned(IObject* object)
    {
        std::erase(m_server.made, object);
        object->immediateDestroy();
    }
    // Players up to count, owned by the fixture.
    void setPlayers(int count)
    {
        while (static_cast<int>(m_stubs.size()) < count) {
            m_stubs.push_back(std::make_unique<StubPlayer>());
            m_players.addPlayer(m_stubs.back().get());
        }
    }

    FakeGame m_game;
    FakeSpawnerServer m_server;
    FakeSpawnerGroups m_groups;
    PlayerManager m_players;
    std::vector<std::unique_ptr<StubPlayer>> m_stubs;
    std::vector<IObject*> m_objects;
    ConsoleObjects m_registry;
    io::OldConsole m_console{true, m_registry};
};

} // namespace vhtest::gameobjects
