/*
 * Sets up the state that item and animation tests share and takes it down in a fixed order.
 * GameObjectsTest opens the skeleton pools, registers the module's classes and ties each template
 * class id to a type name, after which the helpers can create templates by id. On the way down
 * objects go first, then the state machine, then the templates, and the pools close last.
 * SeatObject stands apart from this: a test fills in its two pointers and uses it as a vehicle
 * position.
 */
#pragma once
// A world with the animated bundle, item, kit and kit part template classes, the
// skeleton pools, a temporary working folder for content files and the
// animation state machine, made fresh for each test.
#include <string>
#include <vector>

#include "animation/AnimationStateMachine.h"
#include "animation/Skeleton.h"
#include "gameobjects/ActiveKitPartTemplate.h"
#include "gameobjects/AnimatedBundleTemplate.h"
#include "gameobjects/ObjTemplVHModule.h"
#include "GameObjectClasses.h"
#include "support/TempFileManager.h"
#include "world/BundleFixture.h"
#include "world/IPlayerControlObject.h"
#include "world/NullPlayerControlObject.h"

namespace vhtest::gameobjects {

using namespace kelv::sarn;
using namespace kelv::sarn::world;
using kelv::vh::gameobjects::ActiveKitPartTemplate;
using kelv::vh::gameobjects::AnimatedBundleTemplate;

// A vehicle position whose occupant and player the test sets.
class SeatObject : public PlayerObject, public NullPlayerControlObject {
public:
    SeatObject() : PlayerObject(nullptr) {}
    // Forwarding to PlayerObject keeps one reference count for the whole object.
    u32 addRef() override { return PlayerObject::addRef(); }
    u32 release() override { return PlayerObject::release(); }
    IBase* queryInterface(u32 iid) override
    {
        // This interface belongs to the second base, so it is answered here with a cast that
        // adjusts the pointer. No reference is added on this path.
        if (iid == IID_IPlayerControlObject)
            return static_cast<IPlayerControlObject*>(this);
        return PlayerObject::queryInterface(iid);
    }
    int getPcoId() override { return 1; }
    IObject* getOccupingObject() override { return occupant; }
    IPlayer* getOccupingPlayer() override { return player; }
    // Both pointers are borrowed: the seat neither counts nor frees what a test puts here.
    IObject* occupant = nullptr;
    IPlayer* player = nullptr;
};

class GameObjectsTest : public vhtest::world::BundleTest {
protected:
    GameObjectsTest()
    {
        kelv::anim::Skeleton::initMemory();
        registerGameObjectClasses();
        m_templates->registerTemplateClass(kelv::vh::gameobjects::CID_AnimatedBundleTemplate, "AnimatedBundle");
        m_templates->registerTemplateClass(kelv::vh::gameobjects::CID_ActiveKitPartTemplate, "ActiveKitPart");
        m_templates->registerTemplateClass(kelv::vh::gameobjects::CID_ItemTemplate, "Item");
        m_templates->registerTemplateClass(kelv::vh::gameobjects::CID_KitTemplate, "Kit");
        m_templates->registerTemplateClass(kelv::vh::gameobjects::CID_KitPartTemplate, "KitPart");
    }
    ~GameObjectsTest() override
    {
        for (IObject* root : m_roots)
            root->immediateDestroy();
        // The base destructor runs after this one and must not find pointers to destroyed objects.
        m_roots.clear();
        kelv::anim::AnimationStateMachine::shutdown();
        m_templates->deleteAll();
        kelv::anim::Skeleton::closeMemory();
    }

    AnimatedBundleTemplate* animated(const std::string& name)
    {
        return static_cast<AnimatedBundleTemplate*>(
            m_templates->createTemplate(kelv::vh::gameobjects::CID_AnimatedBundleTemplate, name));
    }
    ActiveKitPartTemplate* kitPart(const std::string& name)
    {
        return static_cast<ActiveKitPartTemplate*>(
            m_templates->createTemplate(kelv::vh::gameobjects::CID_ActiveKitPartTemplate, name));
    }

    void writeFile(const std::string& name, const std::string& bytes)
    {
        // A failed ASSERT returns from this helper only, so the calling test goes on without the
        // file.
        ASSERT_TRUE(m_files.folder().write(name, bytes));
    }
    std::string readFile(const std::string& name) const { return m_files.folder().read(name); }

    TempFileManager m_files;
};

} // namespace vhtest::gameobjects
