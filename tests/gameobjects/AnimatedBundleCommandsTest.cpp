// The animated bundle, item, kit and kit part template commands as content
// scripts run them: listed as the tables have them, active only for their own
// templates, and converting flags, input names and per-second rates.
#include <algorithm>
#include <sstream>
#include <string>

#include "GameObjectsFixture.h"
#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "animation/BoneManager.h"
#include "gameobjects/KitTemplate.h"
#include "gameobjects/ObjTemplVHModule.h"
#include "gameobjects/commands/GameObjectCodecs.h"
#include "support/SkeletonFileWriter.h"
#include "world/commands/BaseTemplateModule.h"

namespace vhtest::gameobjects {
namespace {

using kelv::vh::gameobjects::VHSoldierTemplate;

// Runs console lines against a real registry and template manager. A template made through
// m_templates becomes the one that later ObjectTemplate lines act on, so the order of creation and
// commands matters in every test here.
class AnimatedBundleCommandsTest : public GameObjectsTest {
protected:
    AnimatedBundleCommandsTest()
    {
        // Both lists are needed, as the scripts mix commands that are general to object templates
        // with those of this module.
        for (auto* list : {&kelv::sarn::world::ObjTemplBaseModule::commands(),
                           &kelv::vh::gameobjects::ObjTemplVHModule::commands()})
            m_registry.registerConsoleObjects(*list);
        m_console.setAccess(7);
        m_templates->createTemplate("SimpleObject", "grip");
        // "Left Hand" is the second bone, index 1, which the binding test looks for. Its name
        // holds a space, so scripts write it as Left_Hand.
        writeFile("skel/gun.ske", vhtest::skeletonFile(2, {vhtest::placedBone("Bip01", 0xFFFF, 0, 0, 0),
                                                           vhtest::placedBone("Left Hand", 0, 1, 0, 0)}));
    }

    // Executes one line and returns the text it answers. A command given without a value answers
    // with the current one, and an unknown or inactive one answers with an error text.
    std::string run(const std::string& line)
    {
        std::string result;
        m_console.executeLine(line + "\n", result, false, false, false, true, true);
        return result;
    }

    // Must stay declared before the console, which takes it in its constructor: members are built
    // in the order of declaration.
    ConsoleObjects m_registry;
    io::OldConsole m_console{true, m_registry};
};

// Goes through the class list the way a registry would: find the row by id, create the object from
// it, and check what it claims to be.
TEST_F(AnimatedBundleCommandsTest, ModuleMakesBothTemplateClasses)
{
    std::vector<ClassRegInfo> rows;
    kelv::vh::gameobjects::ObjTemplVHModule().getClassList(rows);
    const std::pair<u32, const char*> expected[] = {
        {38044, "kelv.sarn.world.ObjectTemplate.AnimatedBundle"},
        {38076, "kelv.sarn.world.ObjectTemplate.ActiveKitPart"},
    };
    for (const auto& [id, name] : expected) {
        SCOPED_TRACE(name);
        const u32 wanted = id; // clang 14 captures no structured binding
        // The row is searched for by id, so neither its place in the list nor the other rows
        // matter.
        auto row =
            std::find_if(rows.begin(), rows.end(), [wanted](const ClassRegInfo& r) { return r.classId == wanted; });
        ASSERT_NE(row, rows.end());
        EXPECT_EQ(row->name, name);
        IBase* made = row->create(IID_IObjectTemplate, nullptr);
        ASSERT_NE(made, nullptr);
        auto* t = static_cast<IObjectTemplate*>(made);
        EXPECT_EQ(t->getClassID(), id);
        // A template answers for its own class id and for each of its base classes, and with the
        // same pointer every time.
        EXPECT_EQ(t->queryImplementation(id), t);
        for (u32 base : {CID_BundleTemplate, CID_SimpleObjectTemplate, CID_ObjectTemplate})
            EXPECT_EQ(t->queryImplementation(base), t);
        EXPECT_NE(made->queryInterface(IID_IBundleTemplate), nullptr);
        EXPECT_NE(made->queryInterface(io::IID_IConsoleSaveable), nullptr);
        // A count of 0 after a single release shows that create gave one reference and that the
        // two interface queries above added none.
        EXPECT_EQ(made->release(), 0u);
    }
}

TEST_F(AnimatedBundleCommandsTest, ABundleScriptBindsItsPartAndItsStateBeforeTheSkeletonIsIgnored)
{
    // Made by its type word, as "ObjectTemplate.create AnimatedBundle gun" does.
    m_templates->createTemplate("AnimatedBundle", "gun");
    // The same binding is given twice, before and after createSkeleton. The bone name can only be
    // looked up once a skeleton is loaded, so the first one has nothing to bind to and just the
    // second may show up below.
    for (const char* line : {"ObjectTemplate.bindToSkeletonPart Left_Hand",
                             "ObjectTemplate.createSkeleton skel/gun.ske", "ObjectTemplate.addTemplate grip",
                             "ObjectTemplate.bindToSkeletonPart Left_Hand", "ObjectTemplate.setAnimationState Raise",
                             "ObjectTemplate.addSkeletonIK Left_Hand 0/1/0 0/90/0",
                             "ObjectTemplate.setAnimatedTextureSpeed 0.5/0.25", "ObjectTemplate.setCheckBoneDistance 2",
                             "ObjectTemplate.useAsBone 1/2/3", "ObjectTemplate.setBoneOriginOffset 0/0.5/0",
                             "ObjectTemplate.useSkeletonPartAsMain anything"})
        run(line);
    auto* t = static_cast<AnimatedBundleTemplate*>(m_templates->getTemplate("gun"));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getClassID(), kelv::vh::gameobjects::CID_AnimatedBundleTemplate);
    ASSERT_NE(t->getSkeleton(), nullptr);
    // Asserted, not merely expected, because the next line reads the first element.
    ASSERT_EQ(t->getChildToSkeleton().size(), 1u) << "the binding before the skeleton is lost";
    // Left_Hand was resolved to the bone's index in gun.ske, with the underscore matching the
    // space in the name.
    EXPECT_EQ(t->getChildToSkeleton()[0].boneIndex, 1);
    EXPECT_EQ(t->getInitialAnimationState(), "Raise");
    ASSERT_EQ(t->getIkInfos().size(), 1u);
    EXPECT_EQ(t->getIkInfos()[0].position, Vec3(0, 1, 0));
    EXPECT_EQ(t->getAnimatedTextureSpeed(), Vec2(0.5f, 0.25f));
    EXPECT_EQ(t->getCheckBoneDistance(), 2.0f);
    ASSERT_EQ(t->getBoneInfos().size(), 1u);
    EXPECT_EQ(t->getBoneInfos()[0].boneOffset, Vec3(1, 2, 3));
    // useAsBone adds the entry and setBoneOriginOffset then fills in that same entry, so the list
    // still holds one.
    EXPECT_EQ(t->getBoneInfos()[0].originOffset, Vec3(0, 0.5f, 0));
    EXPECT_TRUE(t->getUseSkeletonPartAsMain());
    // Values the bundle would divide or scroll by must be numbers.
    for (const char* line : {"ObjectTemplate.setCheckBoneDistance 0", "ObjectTemplate.setCheckBoneDistance nan",
                             "ObjectTemplate.setAnimatedTextureSpeed inf/0"})
        run(line);
    // Zero, nan and inf were refused, and the values set by the script are still in place.
    EXPECT_EQ(t->getCheckBoneDistance(), 2.0f);
    EXPECT_EQ(t->getAnimatedTextureSpeed(), Vec2(0.5f, 0.25f));

    // The kit part commands are not active for a bundle template.
    EXPECT_EQ(run("ObjectTemplate.damping"), "Unknown object or method!");
    // Creating this template makes it the active one, so the same command that was unknown a line
    // earlier now answers with the default damping.
    m_templates->createTemplate("ActiveKitPart", "pack");
    EXPECT_EQ(run("ObjectTemplate.damping"), "1");
}

// Sends the settings in through script lines, checks what the template stored, and reads them back
// as a script would see them.
TEST_F(AnimatedBundleCommandsTest, KitPartCommandsConvertFlagsInputsAndRates)
{
    m_templates->createTemplate("ActiveKitPart", "jetpack");
    auto* t = static_cast<ActiveKitPartTemplate*>(m_templates->getTemplate("jetpack"));
    ASSERT_NE(t, nullptr);
    for (const char* line :
         {"ObjectTemplate.addToPossitiveMask Jumping", "ObjectTemplate.addToPossitiveMask 5",
          "ObjectTemplate.addToNegativeMask IsLying", "ObjectTemplate.addToNegativeMask lying",
          "ObjectTemplate.addToNegativeMask 8", "ObjectTemplate.setTrigger PIFire",
          "ObjectTemplate.setActivater PIAltFire", "ObjectTemplate.setActiveAcceleration 0/20/5",
          "ObjectTemplate.setDefaultAnims Lb_Fly Empty", "ObjectTemplate.setLyingFallbackAnimOverride Ub_Lie",
          "ObjectTemplate.activeHeatIncrement 45", "ObjectTemplate.coolingFactor 15",
          "ObjectTemplate.burstFrequency 4", "ObjectTemplate.activeEffectPersistance 0.5",
          "ObjectTemplate.overrideAirMovementInhibitations 1", "ObjectTemplate.damping 0.25",
          "ObjectTemplate.defaultEffectTemplate idle"})
        run(line);
    // Each call adds to the mask. The flag name works without its "Is", and the digit 5 stands for
    // IsCrouching.
    EXPECT_EQ(t->getPositiveMask(), u32(VHSoldierTemplate::IsJumping | VHSoldierTemplate::IsCrouching));
    // IsLying is accepted, while "lying" and 8 add nothing.
    EXPECT_EQ(t->getNegativeMask(), u32(VHSoldierTemplate::IsLying)) << "case counts; digits 1 to 7 only";
    EXPECT_EQ(t->getTrigger(), io::PIFire);
    EXPECT_EQ(t->getActivater(), io::PIAltFire);
    EXPECT_EQ(t->getActiveAcceleration(), Vec3(0, 20, 5));
    // Scripts speak in seconds, the template in ticks of a thirtieth: 45 becomes 1.5, 15 becomes
    // 0.5, and 0.5 seconds becomes 15 ticks.
    EXPECT_NEAR(t->activeHeatPerTick(), 1.5f, 1e-6f);
    EXPECT_NEAR(t->coolingPerTick(), 0.5f, 1e-6f);
    EXPECT_NEAR(t->persistenceTicks(), 15.0f, 1e-5f);
    EXPECT_TRUE(t->getOverrideAirMovementInhibitations());
    std::string lower, upper, fallback;
    // The answer is 1 because the default pair was given as "Lb_Fly Empty", which overrides the
    // lower body only.
    EXPECT_EQ(t->animOverride(lower, upper, 0, 0), 1);
    EXPECT_TRUE(t->fallBackAnimOverride(fallback, VHSoldierTemplate::IsLying, 0));
    EXPECT_EQ(fallback, "Ub_Lie");

    // Reading gives back the per-second numbers that were written, not the stored per-tick ones.
    // The passive heat was never set and shows its default of 0.
    const std::pair<const char*, const char*> reads[] = {
        {"activeHeatIncrement", "45"}, {"coolingFactor", "15"}, {"burstFrequency", "4"},
        {"activeEffectPersistance", "0.5"}, {"damping", "0.25"}, {"overrideAirMovementInhibitations", "1"},
        {"defaultEffectTemplate", "idle"}, {"passiveHeatIncrement", "0"}};
    for (const auto& [name, value] : reads)
        EXPECT_EQ(run(std::string("ObjectTemplate.") + name), value) << name;

    // An unknown input name is never pressed; a flag word outside the list changes nothing.
    run("ObjectTemplate.setTrigger Fire");
    // The earlier PIFire is not kept: a bad name replaces it with -1.
    EXPECT_EQ(static_cast<int>(t->getTrigger()), -1);
    // Starts from a real flag, so that a failed read which leaves the variable alone can be told
    // from one that resets it.
    VHSoldierTemplate::AsmFlags flag = VHSoldierTemplate::HideWeapon;
    std::istringstream("Flying") >> flag;
    EXPECT_EQ(flag, VHSoldierTemplate::HideWeapon);
    std::istringstream("2") >> flag;
    EXPECT_EQ(flag, VHSoldierTemplate::LockFreeLook);
}

// Walks from item to kit to kit part, each newly created template becoming the active one, and
// checks which commands each type answers to and which it does not know.
TEST_F(AnimatedBundleCommandsTest, ItemAndKitCommandsReachItemsKitsAndTheirParts)
{
    struct Read {
        const char* line;
        const char* answer;
    };
    // Runs each line and compares its answer, naming the line on failure. It acts on whichever
    // template was created last.
    const auto check = [&](std::initializer_list<Read> reads) {
        for (const Read& r : reads)
            EXPECT_EQ(run(r.line), r.answer) << r.line;
    };
    m_templates->createTemplate("Item", "medal");
    check({{"ObjectTemplate.yawSpeed", "1"},
           {"ObjectTemplate.itemType", "-1"},
           {"ObjectTemplate.team", "-1"},
           {"ObjectTemplate.teamChange", "0"},
           {"ObjectTemplate.kitTeam", "Unknown object or method!"}});

    // A kit is an item that never turns; its own settings come on top.
    m_templates->createTemplate("Kit", "medic");
    // The yaw speed default of 1 seen on the item is 0 for a kit, while kitTeam, unknown to the
    // item, now answers.
    check({{"ObjectTemplate.yawSpeed", "0"},
           {"ObjectTemplate.timeToLiveAftherDeath", "30"},
           {"ObjectTemplate.kitTeam", "0"},
           {"ObjectTemplate.healthBarIcon", ""}});
    // Bad values follow good ones on purpose: nan for the yaw speed, then 0 and inf after a time
    // to live of 45. The reads below must still show 0 and 45.
    for (const char* line :
         {"ObjectTemplate.itemType 3", "ObjectTemplate.team 2", "ObjectTemplate.teamChange 1",
          "ObjectTemplate.yawSpeed nan", "ObjectTemplate.timeToLiveAftherDeath 45",
          "ObjectTemplate.timeToLiveAftherDeath 0", "ObjectTemplate.timeToLiveAftherDeath inf",
          "ObjectTemplate.kitTeam 1", "ObjectTemplate.healthBarIcon hb", "ObjectTemplate.healthBarFullIcon hbf",
          "ObjectTemplate.addWeaponIcon rifle", "ObjectTemplate.addWeaponIcon rifle",
          "ObjectTemplate.setKitName 1 Medic", "ObjectTemplate.setKitName 1 Doctor",
          "ObjectTemplate.setKitIcon 2 cross", "ObjectTemplate.setKitActiveName 1 Medic_on"})
        run(line);
    auto* kit = static_cast<kelv::vh::gameobjects::KitTemplate*>(m_templates->getTemplate("medic"));
    check({{"ObjectTemplate.itemType", "3"},
           {"ObjectTemplate.team", "2"},
           {"ObjectTemplate.teamChange", "1"},
           {"ObjectTemplate.yawSpeed", "0"},
           {"ObjectTemplate.timeToLiveAftherDeath", "45"},
           {"ObjectTemplate.kitTeam", "1"},
           {"ObjectTemplate.healthBarFullIcon", "hbf"}});
    // The second name for slot 1, Doctor, did not replace the first.
    EXPECT_EQ(kit->getKitName(1), "Medic");
    EXPECT_EQ(kit->getKitIcon(2), "cross");
    EXPECT_EQ(kit->getKitActiveName(1), "Medic_on");
    // Weapon icons, unlike names, may repeat: both entries are kept, in order.
    EXPECT_EQ(kit->getWeaponIcons(), (std::vector<std::string>{"rifle", "rifle"}));

    // Kit part commands reach plain and active kit parts; a kit has none.
    EXPECT_EQ(run("ObjectTemplate.boneName"), "Unknown object or method!");
    // The bone has to be known to the manager first, because boneName looks its word up there.
    kelv::anim::BoneManager::getInstance().addBoneName("Bip01Neck");
    for (const char* type : {"KitPart", "ActiveKitPart"}) {
        SCOPED_TRACE(type);
        // The type is part of the name, so the two rounds make two separate templates.
        m_templates->createTemplate(type, std::string("helmet") + type);
        for (const char* line : {"ObjectTemplate.boneName bip01neck", "ObjectTemplate.copyLinksCount 2",
                                 "ObjectTemplate.setTeamGeometry 1 red", "ObjectTemplate.setTeamGeometry 1 blue"})
            run(line);
        // The script wrote bip01neck, yet the answer has the manager's spelling: the lookup
        // ignores case and the registered name is the one reported.
        check({{"ObjectTemplate.boneName", "Bip01Neck"}, {"ObjectTemplate.copyLinksCount", "2"}});
        // The item commands do not reach kit parts, which are no items, unlike the kit itself.
        EXPECT_EQ(run("ObjectTemplate.itemType"), "Unknown object or method!");
    }
}

} // namespace
} // namespace vhtest::gameobjects
