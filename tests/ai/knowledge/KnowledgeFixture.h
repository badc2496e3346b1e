#pragma once
// The knowledge model over stub world objects: a fresh information pool,
// the AI clock by hand, the test world's grids, and AI objects made from
// an AI template of the test's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AITemplates.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeAITimer.h"
#include "support/FakeMesh.h"
#include "support/FakeVHSoldier.h"
#include "support/WorldStubs.h"

namespace vhtest::ai {

// A template of the class given.
class KindTemplate : public StubTemplate<> {
public:
    explicit KindTemplate(kelv::sarn::u32 classId) : m_classId(classId) {}
    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32) override { return nullptr; }
    kelv::sarn::u32 getClassID() const override { return m_classId; }
    kelv::sarn::u32 getId() const override { return 9; }
    const std::string& getName() const override { return m_name; }
    const kelv::sarn::world::IObjectTemplate* queryImplementation(kelv::sarn::u32 c) const override
    {
        return c == m_classId ? this : nullptr;
    }

private:
    kelv::sarn::u32 m_classId;
    std::string m_name = "kind";
};

// A world object that is nothing but a place.
class PlaceObject : public StubObject {
public:
    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32) override { return nullptr; }
};

// A place at p with a box-shaped geometry from lo to hi in its own frame.
class BoxPlace : public PlaceObject {
public:
    BoxPlace(kelv::sarn::Vec3 lo, kelv::sarn::Vec3 hi, kelv::sarn::Pos3 p = {})
    {
        m_position = p;
        m_matrix.setTranslation(p);
        m_mesh->box.m_min = lo;
        m_mesh->box.m_max = hi;
        m_geometry = m_mesh;
    }
    ~BoxPlace() override
    {
        m_geometry = nullptr;
        m_mesh->release();
    }
    BoxPlace(const BoxPlace&) = delete;
    BoxPlace& operator=(const BoxPlace&) = delete;
    FakeMesh* mesh() { return m_mesh; }

private:
    FakeMesh* m_mesh = new FakeMesh;
};

// A soldier: a place whose soldier face the test sets.
class SoldierPlace : public PlaceObject, public FakeVHSoldier {
public:
    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32 iid) override
    {
        return iid == kelv::vh::gameobjects::IID_IVHSoldier ? static_cast<FakeVHSoldier*>(this) : nullptr;
    }
};

class KnowledgeFixture : public ::testing::Test {
protected:
    ~KnowledgeFixture() override
    {
        for (kelv::vh::ai::AIObject* o : objects)
            o->release();
    }

    // The AI object of a fresh stub object at p, started.
    kelv::vh::ai::AIObject& make(kelv::sarn::Pos3 p = {}, int side = 0)
    {
        worlds.push_back(std::make_unique<PlaceObject>());
        worlds.back()->m_position = p;
        worlds.back()->m_matrix.setTranslation(p);
        kelv::vh::ai::AIObject* o = aiTemplate->createAIObject(side, worlds.back().get());
        o->setObject(worlds.back().get());
        o->init();
        objects.push_back(o);
        return *o;
    }

    static kelv::vh::ai::Information* record(unsigned handle) { return kelv::vh::ai::resolveInformation(handle); }

    ScopedInformationPool pool;
    FakeAITimer timer;
    FakeAIEnvironment world;
    std::shared_ptr<kelv::vh::ai::AITemplate> aiTemplate = std::make_shared<kelv::vh::ai::AITemplate>("crateAI");
    std::vector<std::unique_ptr<PlaceObject>> worlds;
    std::vector<kelv::vh::ai::AIObject*> objects;
};

} // namespace vhtest::ai
