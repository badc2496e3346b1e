#pragma once
// A world with the spawn system in it: the game's spawn point manager in the
// world's place, a terrain of 100 by 200 with ground at 0 and water at -10,
// a game server whose combat area and harmful ground the test sets, the
// entry-point search, and the spawn commands on the test's console.
#include <vector>

#include "gameobjects/ScriptedWorldTest.h"
#include "rules/VHSpawnPoint.h"
#include "rules/VHSpawnPointManager.h"
#include "rules/VHSpawnPointTemplate.h"
#include "rules/VHSpawnSystemModule.h"
#include "support/FakeEntryPoints.h"
#include "support/FakeTerrain.h"
#include "support/FakeVehicleHost.h"
#include "support/ModuleClasses.h"
#include "world/IGame.h"
#include "world/ITerrain.h"

namespace vhtest::rules {

using namespace kelv::vh::rules;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;

class SpawnTest : public vhtest::gameobjects::ScriptedWorldTest {
protected:
    SpawnTest()
    {
        registerModuleClassesOnce<VHSpawnSystemModule>();
        m_templates->registerTemplateClass(kelv::vh::gameobjects::CID_VHSpawnPointTemplate, "SpawnPoint");
        m_spawns = new VHSpawnPointManager;
        m_savedSpawnPoints = kelv::sarn::world::spawnPointManager;
        kelv::sarn::world::spawnPointManager = m_spawns;
        m_terrain.sizeX = 100.0f;
        m_terrain.sizeZ = 200.0f;
        m_terrain.water = -10.0f;
        m_terrain.material = 1;
        m_savedTerrain = kelv::sarn::collision::terrainBase;
        kelv::sarn::collision::terrainBase = &m_terrain;
        m_savedGame = kelv::vh::game;
        kelv::vh::game = static_cast<kelv::vh::IGame*>(&m_host);
        m_host.harmfulMaterial = 7;
        m_registry.registerConsoleObjects(VHSpawnSystemModule::commands());
        m_point = makeTemplate("point", 1);
    }
    ~SpawnTest() override
    {
        // The points leave the manager while it is still the world's.
        m_manager->deleteAllRegisteredObjects();
        kelv::sarn::world::spawnPointManager = m_savedSpawnPoints;
        m_spawns->release();
        kelv::sarn::collision::terrainBase = m_savedTerrain;
        kelv::vh::game = m_savedGame;
    }

    VHSpawnPointTemplate* makeTemplate(const std::string& name, int group)
    {
        auto* t = dynamic_cast<VHSpawnPointTemplate*>(m_templates->createTemplate("SpawnPoint", name));
        if (t)
            t->m_group = group;
        return t;
    }
    // Made, placed and initialised as a script's Object.create does.
    VHSpawnPoint* place(VHSpawnPointTemplate* t, const Pos3& at)
    {
        kelv::sarn::world::IObject* o = t->createObject();
        if (o == nullptr)
            return nullptr;
        o->setAbsolutePosition(at);
        o->init();
        return dynamic_cast<VHSpawnPoint*>(o);
    }

    FakeTerrain m_terrain;
    FakeVehicleHost m_host;
    FakeEntryPoints m_entries;
    VHSpawnPointManager* m_spawns = nullptr;
    VHSpawnPointTemplate* m_point = nullptr;

private:
    kelv::sarn::world::ISpawnPointManager* m_savedSpawnPoints = nullptr;
    kelv::sarn::collision::ITerrain* m_savedTerrain = nullptr;
    kelv::sarn::IBase* m_savedGame = nullptr;
};

} // namespace vhtest::rules
