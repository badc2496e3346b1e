/*
 * Puts in place the globals that world code works through before each test and takes them down
 * afterwards. Class registration happens once per process, while the pools, both managers and a
 * default template are made anew for each test. Tests draw objects from that template through
 * make() and read what a template or object would save through scriptOf(). Setup runs from classes
 * to pools to templates to objects, and teardown lets the object manager go before the templates.
 */
#pragma once
// A world of its own per test: template and object managers over fake
// cullers, the object pools, and a template class whose objects are player
// objects with physics nodes, so hierarchies can be linked; a fake physics
// world gives simple objects their nodes, responses and armours.
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "base/ClassFactory.h"
#include "base/ClassManager.h"
#include "base/Component.h"
#include "io/MemStream.h"
#include "support/DebugRecorder.h"
#include "support/FakeArmor.h"
#include "support/FakeGame.h"
#include "support/FakeMesh.h"
#include "support/FakePhysicsNode.h"
#include "support/FakePhysicsWorld.h"
#include "support/FakeResponsePhysics.h"
#include "world/ObjectManager.h"
#include "world/Objects.h"
#include "world/culler/BinTreeCuller.h"
#include "world/culler/QuadTreeCuller.h"
#include "world/templ/CountedTemplate.h"
#include "world/templ/ObjectTemplate.h"
#include "world/templ/ObjectTemplateManager.h"

namespace vhtest::world {

using namespace kelv::sarn;
using namespace kelv::sarn::world;

// A template class of its own id; its objects carry a physics node.
template <u32 ClassId>
class TestTemplate : public CountedTemplate<ClassId> {
public:
    IBase* queryInterface(u32 iid) override
    {
        // Answered here before the base is asked; the cast picks the IConsoleSaveable part, whose
        // address can differ from that of the whole object.
        if (iid == io::IID_IConsoleSaveable)
            return static_cast<io::IConsoleSaveable*>(this);
        return CountedTemplate<ClassId>::queryInterface(iid);
    }
    IObject* createObject() override
    {
        auto* object = new PlayerObject(this);
        auto* node = new FakePhysicsNode;
        object->setComponent(IID_IPhysicsNode, node);
        // Gives up the reference held since new, which leaves the node to the object that now has
        // it as a component.
        node->release();
        return object;
    }
};

constexpr u32 c_testClass = 38014;
constexpr u32 c_cameraClass = 38002;
constexpr u32 c_bundleClass = 38001;

// The static of an inline function is shared by all translation units, so however many fixtures
// are built, the lambda registers the classes once.
inline void registerTestClasses()
{
    static const bool once = [] {
        classManager.registerClass({CID_BinTreeCuller, "test.Culler.Bin", &ClassFactory<BinTreeCuller>::create});
        classManager.registerClass({CID_QuadTreeCuller, "test.Culler.Quad", &ClassFactory<QuadTreeCuller>::create});
        classManager.registerClass(
            {c_testClass, "test.Template.Simple", &ClassFactory<TestTemplate<c_testClass>>::create});
        classManager.registerClass(
            {c_cameraClass, "test.Template.Camera", &ClassFactory<TestTemplate<c_cameraClass>>::create});
        classManager.registerClass(
            {c_bundleClass, "test.Template.Bundle", &ClassFactory<TestTemplate<c_bundleClass>>::create});
        return true;
    }();
    (void)once;
}

class WorldTest : public ::testing::Test {
protected:
    WorldTest()
    {
        registerTestClasses();
        createObjectPools();
        m_templates = new ObjectTemplateManager;
        objectTemplateManager = m_templates;
        // These names are what createTemplate is given: "SimpleObject" leads to id 38014 and from
        // there to the factory registered for it.
        m_templates->registerTemplateClass(c_bundleClass, "Bundle");
        m_templates->registerTemplateClass(c_cameraClass, "Camera");
        m_templates->registerTemplateClass(c_testClass, "SimpleObject");
        m_manager = new ObjectManager;
        objectManager = m_manager;
        m_template = m_templates->createTemplate("SimpleObject", "thing");
    }
    ~WorldTest() override
    {
        // The global is cleared after the release, so code that runs while the manager goes can
        // still reach it.
        m_manager->release();
        objectManager = nullptr;
        m_templates->deleteAll();
        m_templates->release();
        objectTemplateManager = nullptr;
        releaseObjectPools();
    }

    IObject* make(u32 extraFlags = 0)
    {
        IObject* o = m_template->createObject();
        o->init();
        if (extraFlags)
            o->updateFlags(extraFlags, 0);
        return o;
    }

    static std::string scriptOf(io::IConsoleSaveable* s)
    {
        auto* stream = new io::MemStream;
        s->makeScript(static_cast<io::IStream*>(static_cast<io::IMemStream*>(stream)));
        // The length is passed so that the text needs no terminator, and the bytes are copied out
        // before the stream is released.
        std::string text(static_cast<const char*>(stream->getPtr()), stream->getSize());
        stream->release();
        return text;
    }

    // Members are built before the constructor body and destroyed after the destructor body, so
    // both fakes are there for the whole setup and teardown.
    DebugRecorder m_debug;
    FakePhysicsWorld m_physics;
    ObjectTemplateManager* m_templates = nullptr;
    ObjectManager* m_manager = nullptr;
    IObjectTemplate* m_template = nullptr;
};

} // namespace vhtest::world
