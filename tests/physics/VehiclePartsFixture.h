#pragma once
// The vehicle part templates in a world of their own: the part classes under
// their real ids and type words, a vehicle root with a fake node to hang
// parts under, level terrain and water, and the real physics system.
#include <string>
#include <vector>

#include "base/SmartPtr.h"
#include "physics/BasicPhysicsSystem.h"
#include "physics/ObjTemplVehicleModule.h"
#include "physics/PhysicsIds.h"
#include "support/FakeMesh.h"
#include "support/FakeTerrain.h"
#include "support/FakeVehicleObject.h"
#include "world/WorldFixture.h"

namespace vhtest::physicstest {

using namespace kelv::sarn;
using namespace kelv::sarn::physics;
using vhtest::world::WorldTest;

constexpr float c_step = 1.0f / 30.0f;

class VehiclePartsTest : public WorldTest {
protected:
    VehiclePartsTest()
    {
        static const bool once = [] {
            ObjTemplVehicleModule module;
            std::vector<ClassRegInfo> classes;
            module.getClassList(classes);
            for (const ClassRegInfo& c : classes)
                classManager.registerClass(c);
            return true;
        }();
        (void)once;
        for (auto [id, word] : {std::pair{CID_EngineTemplate, "Engine"},
                                {CID_FloatingBundleTemplate, "FloatingBundle"},
                                {CID_SpringTemplate, "Spring"},
                                {CID_WingTemplate, "Wing"},
                                {CID_LandingGearTemplate, "LandingGear"}})
            m_templates->registerTemplateClass(id, word);
        m_system = SmartPtr<IPhysicsSystem>::adopt(new BasicPhysicsSystem);
        m_previousSystem = basicPhysicsSystem;
        basicPhysicsSystem = m_system.get();
        m_previousTerrain = kelv::sarn::collision::terrainBase;
        kelv::sarn::collision::terrainBase = &m_terrain;
        m_terrain.water = -1000.0f;
    }
    ~VehiclePartsTest() override
    {
        for (kelv::sarn::world::IObject* root : m_roots)
            root->immediateDestroy();
        kelv::sarn::collision::terrainBase = m_previousTerrain;
        basicPhysicsSystem = m_previousSystem;
    }

    template <class T>
    T* part(const char* type, const std::string& name)
    {
        return static_cast<T*>(m_templates->createTemplate(type, name));
    }

    // A vehicle root at the origin, destroyed with the fixture.
    FakeVehicleObject* vehicle()
    {
        auto* root = new FakeVehicleObject(m_template);
        root->init();
        m_roots.push_back(root);
        return root;
    }

    // An object of the template, hung under the parent at the place given,
    // in the order a bundle builds its children.
    template <class T>
    T* attach(kelv::sarn::world::IObjectTemplate* t, kelv::sarn::world::IObject* parent, const Vec3& at = Vec3())
    {
        auto* object = t->createObject();
        parent->addChild(object);
        Mat4 placement;
        placement.setTranslation(at);
        object->setRelativeTransformation(placement);
        object->init();
        return static_cast<T*>(object);
    }

    // Gives the object a box mesh of the radius, 2 by 2 by 2 around it.
    static void giveMesh(kelv::sarn::world::IObject* o, float radius)
    {
        auto* mesh = new FakeMesh;
        mesh->radius = radius;
        mesh->box = LocalBoundingBox(Vec3(-1.0f, -1.0f, -1.0f), Vec3(1.0f, 1.0f, 1.0f));
        o->setComponent(kelv::sarn::world::IID_IGeometry, static_cast<kelv::sarn::geom::IGeometry*>(mesh));
        mesh->release();
    }

    static FakeArmor* giveArmor(kelv::sarn::world::IObject* o)
    {
        auto* armor = new FakeArmor;
        o->setComponent(kelv::vh::rules::IID_IArmor, armor);
        armor->release();
        return armor;
    }

    static void message(kelv::sarn::world::IObject* o, int m)
    {
        o->handleMessage(static_cast<kelv::sarn::world::TemplateMessage>(m), nullptr);
    }

    FakeTerrain m_terrain;
    SmartPtr<IPhysicsSystem> m_system;

private:
    std::vector<kelv::sarn::world::IObject*> m_roots;
    IPhysicsSystem* m_previousSystem = nullptr;
    collision::ITerrain* m_previousTerrain = nullptr;
};

} // namespace vhtest::physicstest
