#pragma once
// Soldier templates made by script lines in a world of their own: the
// soldier's class and type word, a state machine holding every state the
// soldier looks up, and a small biped skeleton and animations written to a
// temporary folder.
#include <string>
#include <vector>

#include "animation/AnimationCommands.h"
#include "animation/AnimationStateMachine.h"
#include "animation/Skeleton.h"
#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "gameobjects/ObjTemplVHModule.h"
#include "gameobjects/VHSoldier.h"
#include "gameobjects/VHSoldierTemplate.h"
#include "support/AnimationFileWriter.h"
#include "support/SkeletonFileWriter.h"
#include "support/TempFileManager.h"
#include "world/BundleTemplate.h"
#include "ScriptedWorldTest.h"
#include "world/WorldFixture.h"
#include "world/commands/BaseTemplateModule.h"
#include "world/commands/WorldModule.h"

namespace vhtest::soldier {

using namespace kelv::sarn;
namespace sw = kelv::sarn::world;
using kelv::anim::AnimationStateMachine;
using kelv::anim::Skeleton;
using kelv::vh::gameobjects::VHSoldier;
using kelv::vh::gameobjects::VHSoldierTemplate;

// Bone positions of the test skeleton: the spine chain is spine, spine + 1,
// spine + 2, and the head is spine + 5.
enum TestBone { Pelvis, Spine, Spine1, Spine2, Neck, RightHand, Head, c_testBoneCount };

// Z up, as skeleton files are; the root turn stands it up.
inline std::string bipedSkeleton(bool withHead = true)
{
    std::vector<StoredSkeletonBone> bones = {
        placedBone("Bip01", 0xFFFF, 0, 0, -1.0f),   placedBone("Bip01 Spine", 0, 0, 0, -0.1f),
        placedBone("Bip01 Spine1", 1, 0, 0, -0.2f), placedBone("Bip01 Spine2", 2, 0, 0, -0.2f),
        placedBone("Bip01 Neck", 3, 0, 0, -0.1f),   placedBone("Bip01 R Hand", 3, 0.4f, 0, 0),
    };
    if (withHead)
        bones.push_back(placedBone("Bip01 Head", 4, 0, 0, -0.1f));
    return skeletonFile(2, bones);
}

// Two frames of one bone standing at the position.
inline std::string holdAnimation(const std::string& bone, std::array<float, 3> position)
{
    const std::vector<std::array<float, 4>> rotations(2, {0, 0, 0, 1});
    const std::vector<std::array<float, 3>> positions(2, position);
    return animationFile(2, 13, {keyTrack(bone, rotations, positions, 13)});
}

class SoldierTest : public vhtest::gameobjects::ScriptedWorldTest {
protected:
    SoldierTest()
    {
        static const bool once = [] {
            kelv::vh::gameobjects::ObjTemplVHModule module;
            std::vector<ClassRegInfo> classes;
            module.getClassList(classes);
            for (const ClassRegInfo& c : classes)
                classManager.registerClass(c);
            return true;
        }();
        (void)once;
        m_templates->registerTemplateClass(sw::CID_VHSoldierTemplate, "VHSoldier");
        sw::BundleTemplate::setLevelLoading(false);
        Skeleton::initMemory();
        for (auto* list : {&sw::worldModuleCommands(), &sw::ObjTemplBaseModule::commands(),
                           &kelv::anim::animationModuleCommands(), &kelv::vh::gameobjects::ObjTemplVHModule::commands()})
            m_registry.registerConsoleObjects(*list);
        write("soldier.ske", bipedSkeleton());
        // The pelvis lifted by 0.5 over its bind place, along the skeleton's up.
        write("anims/lift.baf", holdAnimation("bip01", {0, 0, -1.5f}));
    }
    ~SoldierTest() override
    {
        for (sw::IObject* o : m_soldiers)
            o->immediateDestroy();
        AnimationStateMachine::shutdown();
        m_templates->deleteAll();
        Skeleton::closeMemory();
    }

    void write(const std::string& name, const std::string& bytes) { ASSERT_TRUE(m_files.folder().write(name, bytes)); }

    // Every state the soldier looks up, but those left out; the defaults
    // Lb_Stand (playing lift) and Ub_Stand; Lb_Lie lying, Lb_Look locking the look.
    void machineWithout(const std::vector<std::string>& leftOut = {})
    {
        run("AnimationStateMachine.init");
        for (int i = 0; i < VHSoldierTemplate::c_namedStateCount; ++i) {
            const std::string name = VHSoldierTemplate::stateName(static_cast<VHSoldierTemplate::NamedState>(i));
            if (std::find(leftOut.begin(), leftOut.end(), name) == leftOut.end())
                run("AnimationStateMachine.createState " + name);
        }
        script({"AnimationStateMachine.createState Lb_Stand", "AnimationStateMachine.addAnimation anims/lift.baf 1 1",
                "AnimationStateMachine.createState Ub_Stand", "AnimationStateMachine.createState Lb_Lie",
                "AnimationStateMachine.setFlag 64", "AnimationStateMachine.createState Lb_Look",
                "AnimationStateMachine.setFlag 4", "AnimationStateMachine.createState Ub_Fire"});
    }

    // A soldier template with a helmet on the head and a parachute.
    VHSoldierTemplate* trooper(const std::string& skeleton = "soldier.ske")
    {
        script({"ObjectTemplate.create SimpleObject helmet", "ObjectTemplate.create SimpleObject Parachute",
                "ObjectTemplate.create VHSoldier trooper", "ObjectTemplate.createSkeleton " + skeleton,
                "ObjectTemplate.addTemplate helmet", "ObjectTemplate.bindToSkeletonPart Bip01_Head 0",
                "ObjectTemplate.addTemplate Parachute", "ObjectTemplate.setAnimationState 0 Lb_Stand",
                "ObjectTemplate.setAnimationState 1 Ub_Stand"});
        return dynamic_cast<VHSoldierTemplate*>(m_templates->getTemplate("trooper"));
    }

    // A soldier of the template, destroyed with the fixture; null when refused.
    VHSoldier* soldierOf(VHSoldierTemplate* t)
    {
        sw::IObject* o = t->createObject();
        if (o == nullptr)
            return nullptr;
        o->init();
        m_soldiers.push_back(o);
        return dynamic_cast<VHSoldier*>(o);
    }

    TempFileManager m_files;

private:
    std::vector<sw::IObject*> m_soldiers;
};

} // namespace vhtest::soldier
