// The soldier, animated bundle, item, hand firearm, firearm, firearm bundle
// and projectile template commands as scripts and consoles run them: a line
// in, the printed value or the template's state out; the values each run
// refuses; and the lines each template writes back reading back to the same
// text.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SoldierFixture.h"
#include "base/WorldPref.h"
#include "gameobjects/FireArmsBundleTemplate.h"
#include "gameobjects/HandFireArmsTemplate.h"
#include "gameobjects/ItemTemplate.h"
#include "gameobjects/ProjectileTemplate.h"
#include "support/DebugRecorder.h"
#include "support/TextLines.h"

namespace vhtest::soldier {
namespace {

namespace go = kelv::vh::gameobjects;

// The tests lean on the active template: make() leaves its new template active, so a line run
// afterwards acts on that one until the next make() or create line.
class TemplateRunsTest : public SoldierTest {
protected:
    TemplateRunsTest()
    {
        // A create line finds a template class by its word, so the words have to be registered
        // before a test calls make() with one of these kinds.
        const std::pair<u32, const char*> words[] = {
            {go::CID_AnimatedBundleTemplate, "AnimatedBundle"}, {go::CID_ItemTemplate, "Item"},
            {go::CID_KitTemplate, "Kit"},                       {go::CID_FireArmsTemplate, "FireArms"},
            {go::CID_HandFireArmsTemplate, "HandFireArms"},     {sw::CID_ProjectileTemplate, "Projectile"},
            {go::CID_FireArmsBundleTemplate, "FireArmsBundle"}, {go::CID_FlagTemplate, "Flag"},
        };
        for (const auto& [id, word] : words)
            m_templates->registerTemplateClass(id, word);
        // This is the child that the addTemplate lines name. It has to exist before them, and the
        // read-back test makes it again after it deletes all templates.
        run("ObjectTemplate.create SimpleObject part");
    }

    // A fresh template of the kind, active, with the lines run on it.
    sw::IObjectTemplate* make(const std::string& kind, const std::vector<std::string>& lines = {})
    {
        // The counter gives names t0, t1, t2 and so on, so a case starts from defaults and not
        // from what an earlier case stored.
        const std::string name = "t" + std::to_string(m_made++);
        run("ObjectTemplate.create " + kind + " " + name);
        script(lines);
        return m_templates->getTemplate(name);
    }

    // The cast gives null when the template made is not a T, or when none was made, so callers
    // assert on the result before they use it.
    template <class T>
    T* make(const std::string& kind, const std::vector<std::string>& lines = {})
    {
        return dynamic_cast<T*>(make(kind, lines));
    }

    // Gives the script text the template writes for itself, which is what the read-back test
    // compares.
    static std::string printed(sw::IObjectTemplate* t)
    {
        return scriptOf(dynamic_cast<io::IConsoleSaveable*>(t));
    }

    // Gives the number the active machine has for a state name. The tests compare against this
    // instead of a fixed number, since the numbering belongs to the machine. A machine has to be
    // active first, so the tests that use it begin with machineWithout().
    static int stateOf(const std::string& name)
    {
        return AnimationStateMachine::getActiveAnimationStateMachine()->findState(name);
    }

    // Counts on through a whole test, even past deleteAll, so a name is not used twice.
    int m_made = 0;
};

// A get after the lines prints the text.
struct Printed {
    const char* kind;
    // An empty list means that the get is expected to print the default.
    std::vector<std::string> lines;
    const char* get;
    // The exact text, so number formatting is tested too: a float set as 0.30000001 prints as 0.3,
    // and vectors print with slashes.
    const char* text;
};

// Each row makes its own template, runs its lines and then one get. Rows without lines fix the
// defaults, and the others show that a set reaches the field its get reads.
TEST_F(TemplateRunsTest, GetsPrintDefaultsAndWhatTheSetsStored)
{
    // Several rows pin behaviour that is easy to break. A projectile's radius of 2.5 reads back as
    // 2, so it is held as a whole number. The names type and magType reach one field, as do
    // healFactor, setHealFactor and getHealFactor. Related kinds keep different defaults: yawSpeed
    // is 1 for an item and 0 for a kit, delayToUse is 0 for a firearm and 0.5 for a hand-held one,
    // and inputReload is 24 for a firearm and 9 for a bundle.
    const std::vector<Printed> cases = {
        // Soldier templates.
        {"VHSoldier", {}, "ObjectTemplate.healFactor", "0.1"},
        {"VHSoldier", {}, "ObjectTemplate.slowDownMod", "0.4"},
        {"VHSoldier", {}, "ObjectTemplate.center1pHands", "0/0/0"},
        {"VHSoldier", {}, "ObjectTemplate.repairDistance", "3"},
        {"VHSoldier", {}, "ObjectTemplate.disarmMinesDistance", "2"},
        {"VHSoldier", {}, "ObjectTemplate.healDistance", "5"},
        {"VHSoldier", {}, "ObjectTemplate.radioLanguage", ""},
        {"VHSoldier", {"ObjectTemplate.healFactor 1.5"}, "ObjectTemplate.healFactor", "1.5"},
        {"VHSoldier", {"ObjectTemplate.setHealFactor 0.30000001"}, "ObjectTemplate.getHealFactor", "0.3"},
        {"VHSoldier", {"ObjectTemplate.center1pHands 0/1.5/-2"}, "ObjectTemplate.center1pHands", "0/1.5/-2"},
        {"VHSoldier", {"ObjectTemplate.id 5"}, "ObjectTemplate.id", "5"},
        {"VHSoldier", {"ObjectTemplate.soldierStandingIcon \"stand up.tga\""}, "ObjectTemplate.soldierStandingIcon",
         "stand up.tga"},
        {"VHSoldier", {"ObjectTemplate.teamFlagIcon flag.tga"}, "ObjectTemplate.teamFlagIcon", "flag.tga"},
        // An unreadable float re-applies the last value the command read.
        {"VHSoldier", {"ObjectTemplate.repairFactor 0.25", "ObjectTemplate.repairFactor abc"},
         "ObjectTemplate.repairFactor", "0.25"},
        // Items and kits.
        {"Item", {}, "ObjectTemplate.itemType", "-1"},
        {"Item", {}, "ObjectTemplate.yawSpeed", "1"},
        {"Kit", {}, "ObjectTemplate.yawSpeed", "0"},
        {"Item", {}, "ObjectTemplate.team", "-1"},
        {"Item", {}, "ObjectTemplate.teamChange", "0"},
        {"Kit", {"ObjectTemplate.team 2", "ObjectTemplate.teamChange 1"}, "ObjectTemplate.team", "2"},
        {"Kit", {"ObjectTemplate.teamChange 1"}, "ObjectTemplate.teamChange", "1"},
        {"Item", {"ObjectTemplate.itemType 4"}, "ObjectTemplate.itemType", "4"},
        {"Flag", {}, "ObjectTemplate.yawSpeed", "1"},
        {"Flag", {"ObjectTemplate.team 2"}, "ObjectTemplate.team", "2"},
        {"Flag", {"ObjectTemplate.teamChange 1"}, "ObjectTemplate.teamChange", "1"},
        {"Flag", {"ObjectTemplate.itemType 5"}, "ObjectTemplate.itemType", "5"},
        // Hand-held firearms: their own itemType, and every firearm command.
        {"HandFireArms", {}, "ObjectTemplate.itemIndex", "-1"},
        {"HandFireArms", {}, "ObjectTemplate.itemType", "-1"},
        {"HandFireArms", {"ObjectTemplate.itemType 3", "ObjectTemplate.itemIndex 2"}, "ObjectTemplate.itemType", "3"},
        {"HandFireArms", {"ObjectTemplate.cantSelectWhenNoAmmo 1"}, "ObjectTemplate.cantSelectWhenNoAmmo", "1"},
        {"HandFireArms", {}, "ObjectTemplate.delayToUse", "0.5"},
        {"HandFireArms", {"ObjectTemplate.magSize 12"}, "ObjectTemplate.magSize", "12"},
        // Firearms.
        {"FireArms", {}, "ObjectTemplate.delayToUse", "0"},
        {"FireArms", {}, "ObjectTemplate.inputFire", "8"},
        {"FireArms", {}, "ObjectTemplate.inputReload", "24"},
        {"FireArms", {}, "ObjectTemplate.velocity", "200"},
        {"FireArms", {}, "ObjectTemplate.roundOfFire", "10"},
        {"FireArms", {}, "ObjectTemplate.magSize", "30"},
        {"FireArms", {}, "ObjectTemplate.numOfMag", "3"},
        {"FireArms", {}, "ObjectTemplate.weaponLink", "-1"},
        {"FireArms", {}, "ObjectTemplate.zoomFov", "-1"},
        {"FireArms", {}, "ObjectTemplate.crossHairIcon", "hk.tga"},
        {"FireArms", {}, "ObjectTemplate.scopeIcon", "sniper.tga"},
        {"FireArms", {}, "ObjectTemplate.sightIcon", "scout_ring_128x128.tga"},
        {"FireArms", {}, "ObjectTemplate.ammoBarPosX", "5"},
        {"FireArms", {}, "ObjectTemplate.ammoBarPosY", "-11"},
        {"FireArms", {}, "ObjectTemplate.ammoBarTextPosX", "6"},
        {"FireArms", {}, "ObjectTemplate.ammoBarTextPosY", "4"},
        {"FireArms", {}, "ObjectTemplate.timeToNotAllowChange", "-1"},
        {"FireArms", {}, "ObjectTemplate.addRootSpeed", "1"},
        {"FireArms", {}, "ObjectTemplate.hasMag", "1"},
        {"FireArms", {}, "ObjectTemplate.coolDownPerSec", "0"},
        {"FireArms", {}, "ObjectTemplate.selectInhibitLink", "-1"},
        {"FireArms", {}, "ObjectTemplate.recoilSize", "1"},
        {"FireArms", {}, "ObjectTemplate.GUIIndex", "0"},
        {"FireArms", {"ObjectTemplate.magType 1"}, "ObjectTemplate.type", "1"},
        {"FireArms", {"ObjectTemplate.type 2"}, "ObjectTemplate.magType", "2"},
        // A read of the unzoom time says only whether there is one.
        {"FireArms", {"ObjectTemplate.unZoomBetweenFireTime 0.5"}, "ObjectTemplate.unZoomBetweenFireTime", "1"},
        {"FireArms", {"ObjectTemplate.unZoomBetweenFireTime 0"}, "ObjectTemplate.unZoomBetweenFireTime", "0"},
        {"FireArms", {"ObjectTemplate.coolDownPerSec 3"}, "ObjectTemplate.coolDownPerSec", "3"},
        {"FireArms", {"ObjectTemplate.projectilePosition 0/0.2/1.5"}, "ObjectTemplate.projectilePosition",
         "0/0.2/1.5"},
        {"FireArms", {"ObjectTemplate.crossHairIcon \"my cross.tga\""}, "ObjectTemplate.crossHairIcon",
         "my cross.tga"},
        {"FireArms", {"ObjectTemplate.GUIIndex 7"}, "ObjectTemplate.GUIIndex", "7"},
        {"FireArms", {"ObjectTemplate.autoFire 1"}, "ObjectTemplate.autoFire", "1"},
        // Firearm bundles: the shared names reach their own fields.
        {"FireArmsBundle", {}, "ObjectTemplate.numOfMag", "3"},
        {"FireArmsBundle", {}, "ObjectTemplate.inputFire", "8"},
        {"FireArmsBundle", {}, "ObjectTemplate.inputReload", "9"},
        {"FireArmsBundle", {}, "ObjectTemplate.reloadTime", "1"},
        {"FireArmsBundle", {}, "ObjectTemplate.roundOfFire", "10"},
        {"FireArmsBundle", {}, "ObjectTemplate.fireAllAtOnce", "0"},
        {"FireArmsBundle", {"ObjectTemplate.numOfMag 5"}, "ObjectTemplate.numOfMag", "5"},
        {"FireArmsBundle", {"ObjectTemplate.fireAllAtOnce 1"}, "ObjectTemplate.fireAllAtOnce", "1"},
        {"FireArmsBundle", {"ObjectTemplate.roundOfFire 2.5"}, "ObjectTemplate.roundOfFire", "2.5"},
        // Projectiles.
        {"Projectile", {}, "ObjectTemplate.timeToLive", "CRD_UNIFORM/3/0/0"},
        {"Projectile", {}, "ObjectTemplate.radius", "10"},
        {"Projectile", {}, "ObjectTemplate.maxDistAlpha", "0.2"},
        {"Projectile", {}, "ObjectTemplate.dieAfterColl", "1"},
        {"Projectile", {}, "ObjectTemplate.useMMOnEndEffect", "0"},
        {"Projectile", {}, "ObjectTemplate.material2", "-1"},
        {"Projectile", {}, "ObjectTemplate.explodeNearEnemyDistance", "-1"},
        {"Projectile", {}, "ObjectTemplate.detonateOnWaterCollision", "1"},
        {"Projectile", {}, "ObjectTemplate.forceOnExplosion", "150"},
        {"Projectile", {}, "ObjectTemplate.minDist", "2"},
        {"Projectile", {}, "ObjectTemplate.maxDist", "10"},
        {"Projectile", {}, "ObjectTemplate.timeToRemoveTK", "-1"},
        {"Projectile", {}, "ObjectTemplate.projectileType", "-1"},
        {"Projectile", {}, "ObjectTemplate.ProximityFusePrimer", "-1"},
        {"Projectile", {}, "ObjectTemplate.gravityModifier", "1"},
        {"Projectile", {}, "ObjectTemplate.minDamage", "1"},
        {"Projectile", {"ObjectTemplate.radius 2.5"}, "ObjectTemplate.radius", "2"},
        {"Projectile", {"ObjectTemplate.timeToLive CRD_NONE/4/0/1"}, "ObjectTemplate.timeToLive", "CRD_NONE/4/0/1"},
        {"Projectile", {"ObjectTemplate.endEffectTemplate boom"}, "ObjectTemplate.endEffectTemplate", "boom"},
        {"Projectile", {"ObjectTemplate.damageType 4"}, "ObjectTemplate.damageType", "4"},
        {"Projectile", {"ObjectTemplate.isSticky 1"}, "ObjectTemplate.isSticky", "1"},
        {"Projectile", {"ObjectTemplate.projectileType 3"}, "ObjectTemplate.projectileType", "3"},
    };
    for (const Printed& c : cases) {
        // The rows share one loop, so the trace puts the kind and the command into a failure
        // message.
        SCOPED_TRACE(std::string(c.kind) + " " + c.get);
        // A failed creation ends the test here, because the get would then run on whatever
        // template was active before and could pass by chance.
        ASSERT_NE(make(c.kind, c.lines), nullptr);
        EXPECT_EQ(run(c.get), c.text);
    }
}

// Covers how a command is looked up and how its arguments are counted. A command belongs to the
// class of the active template, so a word that one kind knows is unknown to another.
TEST_F(TemplateRunsTest, ACommandOfAnotherTemplateClassIsUnknownAndASetPrintsNothing)
{
    struct Case {
        const char* kind;
        const char* line;
        const char* text;
    };
    // Methods and properties report a wrong count in different words: a method names its minimum
    // or maximum, while a property says it takes one argument. An unquoted file name with a space
    // counts as two arguments, so it is refused here, while the quoted form is accepted. The same
    // word bindToSkeletonPart takes two arguments on a soldier and one on an animated bundle.
    const Case cases[] = {
        {"FireArms", "ObjectTemplate.healFactor 1.5", "Unknown object or method!"},
        {"VHSoldier", "ObjectTemplate.magSize", "Unknown object or method!"},
        {"AnimatedBundle", "ObjectTemplate.itemType", "Unknown object or method!"},
        {"FireArms", "ObjectTemplate.itemType", "Unknown object or method!"},
        {"FireArms", "ObjectTemplate.fireAllAtOnce", "Unknown object or method!"},
        {"FireArmsBundle", "ObjectTemplate.magSize", "Unknown object or method!"},
        {"Projectile", "ObjectTemplate.velocity", "Unknown object or method!"},
        {"Item", "ObjectTemplate.timeToLive", "Unknown object or method!"},
        // The soldier's two-argument binding is the one a soldier finds.
        {"VHSoldier", "ObjectTemplate.bindToSkeletonPart Left_Hand", "Too few arguments, the min no of arguments is 2!"},
        {"AnimatedBundle", "ObjectTemplate.bindToSkeletonPart a 1", "Too many arguments, the max no of arguments is 1!"},
        {"FireArms", "ObjectTemplate.setFireDev 5 0.5", "Too few arguments, the min no of arguments is 3!"},
        {"FireArms", "ObjectTemplate.addFireArmsPosition 0/0/0", "Too few arguments, the min no of arguments is 2!"},
        {"FireArms", "ObjectTemplate.setHasRecoilForce", "Too few arguments, the min no of arguments is 1!"},
        {"VHSoldier", "ObjectTemplate.healFactor 1 2", "Properties only takes one argument!"},
        {"VHSoldier", "ObjectTemplate.soldierStandingIcon stand up.tga", "Properties only takes one argument!"},
        {"Projectile", "ObjectTemplate.radius 3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The template is needed only as the active one, so the returned pointer is dropped.
        make(c.kind);
        EXPECT_EQ(run(c.line), c.text);
    }
}

// Many of these values are read straight from the template's fields or accessors, after one run of
// lines whose order matters: lines about a part mark the child added last.
TEST_F(TemplateRunsTest, SoldierMethodsStoreTheirValues)
{
    // The same part is added twice to get two records. The value 0.25 comes before both and is
    // dropped, and the later 0.5 and the first-person mark go to the second record alone.
    auto* t = make<VHSoldierTemplate>(
        "VHSoldier", {"ObjectTemplate.setPoseCameraPos 1 0/1/0", "ObjectTemplate.setPoseCameraPos 2 0/0.3/0.5",
                      "ObjectTemplate.setLodDistance 250", "ObjectTemplate.setCharacterHeight -1.2",
                      "ObjectTemplate.set1pFov 0.6", "ObjectTemplate.setParachuteDrag 2",
                      "ObjectTemplate.setParachuteSpeed 3", "ObjectTemplate.setTurnLeftRightAngle 10 20",
                      "ObjectTemplate.setPointUpDownAngle 30 40", "ObjectTemplate.setLiePointUpDownAngle 50 60",
                      // Before any child: no part record to mark.
                      "ObjectTemplate.setLodValue 0.25", "ObjectTemplate.addTemplate part",
                      "ObjectTemplate.addTemplate part", "ObjectTemplate.setLodValue 0.5",
                      "ObjectTemplate.setIsFirstPersonPart 1"});
    ASSERT_NE(t, nullptr);
    // No line sets pose 0, so it shows both the default and that setting poses 1 and 2 left it
    // untouched.
    EXPECT_EQ(t->getPoseCameraPos(0), Vec3(0, 0, 0));
    EXPECT_EQ(t->getPoseCameraPos(1), Vec3(0, 1, 0));
    EXPECT_EQ(t->getPoseCameraPos(2), Vec3(0, 0.3f, 0.5f));
    EXPECT_EQ(t->m_lodDistance, 250.0f);
    EXPECT_EQ(t->m_characterHeight, -1.2f);
    EXPECT_EQ(t->m_1pFov, 0.6f);
    EXPECT_EQ(t->m_parachuteDrag, 2.0f);
    EXPECT_EQ(t->m_parachuteSpeed, 3.0f);
    // The two numbers of an angle line are stored as first and second in the order they are
    // written.
    EXPECT_EQ(t->m_turnLeftRightAngle.first, 10.0f);
    EXPECT_EQ(t->m_turnLeftRightAngle.second, 20.0f);
    EXPECT_EQ(t->m_pointUpDownAngle.first, 30.0f);
    EXPECT_EQ(t->m_pointUpDownAngle.second, 40.0f);
    EXPECT_EQ(t->m_liePointUpDownAngle.first, 50.0f);
    EXPECT_EQ(t->m_liePointUpDownAngle.second, 60.0f);
    // Two records prove that a repeated child is not merged with the first. The size is asserted
    // so that the indexing below stays in range.
    ASSERT_EQ(t->partInfos().size(), 2u);
    // The value 1 is the default. It shows that neither the early 0.25 nor the 0.5 meant for the
    // second part reached this record.
    EXPECT_EQ(t->partInfos()[0].lodValue, 1.0f);
    EXPECT_EQ(t->partInfos()[0].isFirstPersonPart, 0);
    EXPECT_EQ(t->partInfos()[1].lodValue, 0.5f);
    EXPECT_EQ(t->partInfos()[1].isFirstPersonPart, 1);
}

// A binding needs a skeleton, a child and a bone the skeleton knows. The lines try it once too
// early, once properly and once with an unknown bone.
TEST_F(TemplateRunsTest, SoldierSkeletonBindingsAndStartStatesFollowTheSkeletonAndTheMachine)
{
    // The machine has to be active before the lines run, because setAnimationState looks its state
    // name up in it.
    machineWithout();
    auto* t = make<VHSoldierTemplate>(
        "VHSoldier", {"ObjectTemplate.bindToSkeletonPart Bip01_Head 1", "ObjectTemplate.createSkeleton soldier.ske",
                      "ObjectTemplate.addTemplate part", "ObjectTemplate.bindToSkeletonPart Bip01_Head 2",
                      "ObjectTemplate.addTemplate part", "ObjectTemplate.bindToSkeletonPart No_Such_Bone 1",
                      "ObjectTemplate.setAnimationState 1 Lb_Lie"});
    ASSERT_NE(t, nullptr);
    // Without a loaded skeleton no binding could be recorded, so this is asserted first to tell a
    // failed load from a failed binding.
    ASSERT_NE(t->skeleton(), nullptr);
    // Of three binding lines one leaves a record: the first has no skeleton or child yet, and the
    // third names a bone that does not exist.
    ASSERT_EQ(t->childToSkeleton().size(), 1u);
    // The index counts children from 0, so this is the first part, the last child added when the
    // good line ran.
    EXPECT_EQ(t->childToSkeleton()[0].childIndex, 0);
    EXPECT_EQ(t->childToSkeleton()[0].bone, static_cast<int>(Head));
    EXPECT_EQ(t->getAnimationState(1), stateOf("Lb_Lie"));
}

// A refusal has two halves, checked together: a warning with the given text, and a template that
// still holds what it held before the line.
TEST_F(TemplateRunsTest, BadInputIsRefusedWithAWarningAndChangesNothing)
{
    machineWithout();
    struct Case {
        const char* kind;
        const char* line;
        // A part of the warning is enough, so a row names the word or number that matters and
        // leaves the rest of the message free.
        const char* warning;
        // Answers true when the field the line aimed at still has its old value.
        std::function<bool(sw::IObjectTemplate*)> unchanged;
        // The default lets rows that need no preparation leave this out.
        std::vector<std::string> setup = {};
    };
    // The bone rows need this setup so that the unknown bone is what gets refused, and not a
    // missing skeleton or child.
    const std::vector<std::string> skeleton = {"ObjectTemplate.createSkeleton soldier.ske",
                                               "ObjectTemplate.addTemplate part"};
    const auto soldier = [](sw::IObjectTemplate* t) { return dynamic_cast<VHSoldierTemplate*>(t); };
    // The limits are tried just outside the range: poses run from 0 to 2, so 3 and -1 are refused.
    // A team of -1 is refused although it is also the default, so there the warning is what tells
    // a refusal from a set. The buildSkeleton row has no field to look at and rests on the warning
    // alone.
    const Case cases[] = {
        {"VHSoldier", "ObjectTemplate.setPoseCameraPos 3 0/1/0", "pose 3",
         [&](sw::IObjectTemplate* t) {
             // Looks at all three poses, so a write meant for pose 3 that landed on one of them
             // would show.
             for (int pose = 0; pose < 3; ++pose)
                 if (!(soldier(t)->getPoseCameraPos(pose) == Vec3(0, 0, 0)))
                     return false;
             return true;
         }},
        {"VHSoldier", "ObjectTemplate.setPoseCameraPos -1 0/1/0", "pose -1",
         [&](sw::IObjectTemplate* t) { return soldier(t)->getPoseCameraPos(0) == Vec3(0, 0, 0); }},
        {"VHSoldier", "ObjectTemplate.setAnimationState 0 No_Such_State", "default init state not found: No_Such_State",
         [&](sw::IObjectTemplate* t) { return soldier(t)->getAnimationState(0) == 0; }},
        {"VHSoldier", "ObjectTemplate.bindToSkeletonPart No_Such_Bone 1", "has no bone No_Such_Bone",
         [&](sw::IObjectTemplate* t) { return soldier(t)->childToSkeleton().empty(); }, skeleton},
        {"VHSoldier", "ObjectTemplate.setSkeletonCollisionBone No_Such_Bone 0.2 0 1", "has no bone No_Such_Bone",
         [&](sw::IObjectTemplate* t) { return soldier(t)->skeleton()->getCollisionBones().empty(); }, skeleton},
        {"Item", "ObjectTemplate.team -1", "team -1",
         [](sw::IObjectTemplate* t) { return dynamic_cast<go::ItemTemplate*>(t)->getTeam() == -1; }},
        {"Kit", "ObjectTemplate.team -2", "team -2",
         [](sw::IObjectTemplate* t) { return dynamic_cast<go::ItemTemplate*>(t)->getTeam() == -1; }},
        {"AnimatedBundle", "ObjectTemplate.buildSkeleton ../escape.ske", "buildSkeleton",
         [](sw::IObjectTemplate*) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        sw::IObjectTemplate* t = make(c.kind, c.setup);
        ASSERT_NE(t, nullptr);
        // Made after the setup lines and anew for each row, so a warning from the setup or from an
        // earlier row cannot satisfy the check.
        DebugRecorder recorder;
        run(c.line);
        EXPECT_TRUE(recorder.contains(c_DTWarning, c.warning));
        EXPECT_TRUE(c.unchanged(t));
    }
}

// Object commands go to the manager's active object, while the ObjectTemplate commands of the
// other tests go to the active template.
TEST_F(TemplateRunsTest, SoldierObjectCommandsActOnTheActiveSoldierOnly)
{
    machineWithout();
    VHSoldier* s = soldierOf(trooper());
    ASSERT_NE(s, nullptr);
    // Without this the lines below would have no soldier to act on, as the end of the test shows.
    m_manager->setActiveObject(s);
    struct Case {
        const char* line;
        const char* text;
    };
    // The state line prints nothing, being a set. Four words are unknown on a soldier, and
    // renderLines, which prints its value, shows that a plain read still works on the same object.
    const Case cases[] = {
        {"Object.setAnimationState 0 Lb_Lie", ""},
        {"Object.team", "Unknown object or method!"},
        {"Object.getOSId", "Unknown object or method!"},
        {"Object.spawnOffset 0/2/0", "Unknown object or method!"},
        {"Object.addAbsolutePoint", "Unknown object or method!"},
        {"Object.renderLines", "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run(c.line), c.text) << c.line;
    // The set in the first row printed nothing, so its effect is checked on the soldier itself, as
    // the number of the state.
    EXPECT_EQ(s->getAnimationState(0), stateOf("Lb_Lie"));

    // A state the machine lacks is reported and the layer keeps its state.
    DebugRecorder recorder;
    // Lb_Lie was set above, so a failed change that cleared the layer or fell back to another
    // state would show.
    run("Object.setAnimationState 0 Lb_Nowhere");
    EXPECT_TRUE(recorder.contains(c_DTWarning, "state not found: Lb_Nowhere"));
    EXPECT_EQ(s->getAnimationState(0), stateOf("Lb_Lie"));

    // Without an active object no soldier command is found.
    m_manager->setActiveObject(nullptr);
    // Lb_Stand is tried with no active object, so the answer has to come from the command lookup
    // and not from the state lookup.
    EXPECT_EQ(run("Object.setAnimationState 0 Lb_Stand"), "Unknown object or method!");
}

// These values have no get, or a get that shows less than is stored, so they are read from the
// settings struct.
TEST_F(TemplateRunsTest, FirearmMethodsStoreWhatNoGetShows)
{
    // Needed before the lines run, since the camera shake line turns its state name into a number.
    machineWithout();
    auto* t = make<go::FireArmsTemplate>(
        "FireArms", {"ObjectTemplate.setCrossHairType CrossHair", "ObjectTemplate.setHudAmmoType IconAndHeatBar",
                     "ObjectTemplate.setFireDev 5 0.5 0.1", "ObjectTemplate.setMinDev 0.2",
                     "ObjectTemplate.setRecoilForceUp CRD_UNIFORM/0.5/1.5/0", "ObjectTemplate.setHasRecoilForce 1",
                     "ObjectTemplate.setGoBackOnRecoil 0", "ObjectTemplate.setFireCameraShakeAnimationState Lb_Lie",
                     "ObjectTemplate.addFireArmsPosition 1/0/0 0/90/0", "ObjectTemplate.addFireArmsPosition -1/0/0 0/0/0",
                     "ObjectTemplate.setTracerTemplate tracer CRD_NONE/3/0/0", "ObjectTemplate.coolDownPerSec 3"});
    ASSERT_NE(t, nullptr);
    const go::FireArmsSettings& s = t->settings();
    // The words of the two enumerations are stored as numbers: CrossHair as 2 and IconAndHeatBar
    // as 6.
    EXPECT_EQ(s.crossHairType, 2);
    EXPECT_EQ(s.hudAmmoType, 6);
    // The three numbers of setFireDev are the maximum, the addition and the decrease, in that
    // order. They differ, so a swapped pair would fail.
    EXPECT_EQ(s.fireDevMax, 5.0f);
    EXPECT_EQ(s.fireDevAdd, 0.5f);
    EXPECT_EQ(s.fireDevDecrease, 0.1f);
    EXPECT_EQ(s.minDev, 0.2f);
    // The text form is split at the slashes: the word gives the type, and 0.5 and 1.5 become a and
    // b.
    EXPECT_EQ(s.recoilForceUp.type, CRD_UNIFORM);
    EXPECT_EQ(s.recoilForceUp.a, 0.5f);
    EXPECT_EQ(s.recoilForceUp.b, 1.5f);
    EXPECT_TRUE(s.hasRecoilForce);
    EXPECT_FALSE(s.goBackOnRecoil);
    EXPECT_EQ(s.fireCameraShakeState, stateOf("Lb_Lie"));
    // A position line adds to two lists at once, the barrel positions and their rotations, so one
    // index reads both. The checks take the second position and the first rotation.
    ASSERT_EQ(s.barrelPositions.size(), 2u);
    EXPECT_EQ(s.barrelPositions[1], Vec3(-1, 0, 0));
    EXPECT_EQ(s.barrelRotations[0], Vec3(0, 90, 0));
    EXPECT_EQ(s.tracerTemplate, "tracer");
    EXPECT_EQ(s.tracerInterval.a, 3.0f);
    // The rate is given per second but held per simulation step, so it is divided by the
    // simulation rate when it is set.
    EXPECT_FLOAT_EQ(s.coolDownPerStep, 3.0f / g_simulationFps);
    // The rate per second follows the simulation rate the read finds.
    const float rate = g_simulationFps;
    // Doubling the global rate after the set makes the read give 3 / rate * 2 * rate = 6. The
    // check below does not stop the test when it fails, so the old rate is put back for the tests
    // that follow.
    g_simulationFps = 2.0f * rate;
    EXPECT_EQ(run("ObjectTemplate.coolDownPerSec"), "6");
    g_simulationFps = rate;

    // Words outside an enumeration store its fallback; an unknown state -1.
    script({"ObjectTemplate.setCrossHairType crosshair", "ObjectTemplate.setHudAmmoType Unknown",
            "ObjectTemplate.setFireCameraShakeAnimationState No_Such_State"});
    // The word differs from CrossHair in case alone, and that is enough to miss: the earlier 2 is
    // replaced by 3.
    EXPECT_EQ(t->settings().crossHairType, 3);
    EXPECT_EQ(t->settings().hudAmmoType, 7);
    // The earlier state is overwritten here, whereas an unknown state given to a soldier object
    // leaves its old one in place.
    EXPECT_EQ(t->settings().fireCameraShakeState, -1);
}

// The arguments are distinct numbers, so a value stored in the wrong field fails the comparison.
TEST_F(TemplateRunsTest, HandFirearmAndBundleMethodsStoreInArgumentOrder)
{
    auto* hand = make<go::HandFireArmsTemplate>(
        "HandFireArms", {"ObjectTemplate.setTurnDev 1 2 3 4", "ObjectTemplate.setSpeedDev 5 6 7 8",
                         "ObjectTemplate.setMiscDev 9 10 11", "ObjectTemplate.setDevMod 0.5 1 2"});
    ASSERT_NE(hand, nullptr);
    const go::HandDeviation& d = hand->deviation();
    // The second number is the Y part and the third the X part, which is the order to keep when
    // the method changes.
    EXPECT_EQ((std::vector<float>{d.turnMax, d.turnY, d.turnX, d.turnDecrease}), (std::vector<float>{1, 2, 3, 4}));
    EXPECT_EQ((std::vector<float>{d.speedMax, d.speedThrottle, d.speedYaw, d.speedDecrease}),
              (std::vector<float>{5, 6, 7, 8}));
    EXPECT_EQ((std::vector<float>{d.miscMax, d.miscAdd, d.miscDecrease}), (std::vector<float>{9, 10, 11}));
    EXPECT_EQ((std::vector<float>{d.stand, d.crouch, d.lie}), (std::vector<float>{0.5f, 1, 2}));

    // No machine or skeleton is set up here: the bundle keeps its start state and hand records
    // without either. The bone lines come after addTemplate because they describe the child added
    // last.
    auto* bundle = make<go::AnimatedBundleTemplate>(
        "AnimatedBundle", {"ObjectTemplate.useSkeletonPartAsMain anything", "ObjectTemplate.setCheckBoneDistance 2",
                           "ObjectTemplate.setAnimatedTextureSpeed 0.5/-1", "ObjectTemplate.addTemplate part",
                           "ObjectTemplate.useAsBone 0/1/0", "ObjectTemplate.setBoneOriginOffset 0/0/1",
                           "ObjectTemplate.addSkeletonIK Left_Hand 0/1/0 0/0/0",
                           "ObjectTemplate.addSkeletonIK Left_Hand 0/2/0 0/0/0", "ObjectTemplate.setAnimationState Raise"});
    ASSERT_NE(bundle, nullptr);
    // The word given was "anything", so using the command turns the flag on without the word
    // having to be a number.
    EXPECT_TRUE(bundle->getUseSkeletonPartAsMain());
    EXPECT_EQ(bundle->getCheckBoneDistance(), 2.0f);
    EXPECT_EQ(bundle->getAnimatedTextureSpeed().x, 0.5f);
    EXPECT_EQ(bundle->getAnimatedTextureSpeed().y, -1.0f);
    // One record for two lines: useAsBone makes it, and setBoneOriginOffset completes it and does
    // not add another.
    ASSERT_EQ(bundle->getBoneInfos().size(), 1u);
    EXPECT_EQ(bundle->getBoneInfos()[0].childIndex, 0);
    EXPECT_EQ(bundle->getBoneInfos()[0].boneOffset, Vec3(0, 1, 0));
    EXPECT_EQ(bundle->getBoneInfos()[0].originOffset, Vec3(0, 0, 1));
    // A second line for the same hand replaces the first: one record is left, and its position is
    // the later 0/2/0.
    ASSERT_EQ(bundle->getIkInfos().size(), 1u);
    EXPECT_EQ(bundle->getIkInfos()[0].position, Vec3(0, 2, 0));
    // The bundle keeps the name itself, where a soldier template stores the number the machine
    // gives it.
    EXPECT_EQ(bundle->getInitialAnimationState(), "Raise");
}

// Writes a template out, deletes it, runs the text as a script and writes the result again. Both
// texts have to match, so a value that is written in a form the commands read differently shows as
// a difference.
TEST_F(TemplateRunsTest, EveryTemplateKindReadsBackToTheSameText)
{
    struct Case {
        const char* kind;
        std::vector<std::string> lines;
    };
    // Some rows carry values whose text is easy to lose: a quoted name with a space, vectors, and
    // a cool-down rate that is held per step and has to print the same after being divided and
    // multiplied again.
    const Case cases[] = {
        // Soldier and item templates write the bundle's lines only.
        {"VHSoldier",
         {"ObjectTemplate.createSkeleton soldier.ske", "ObjectTemplate.addTemplate part",
          "ObjectTemplate.setPosition 0/1/0", "ObjectTemplate.addTemplate part", "ObjectTemplate.healFactor 0.5"}},
        {"Item", {"ObjectTemplate.addTemplate part", "ObjectTemplate.setRotation 30/0/0", "ObjectTemplate.team 2"}},
        {"AnimatedBundle",
         {"ObjectTemplate.createSkeleton soldier.ske", "ObjectTemplate.setAnimatedTextureSpeed 0.5/-1",
          "ObjectTemplate.addTemplate part", "ObjectTemplate.bindToSkeletonPart Bip01_Head",
          "ObjectTemplate.useAsBone 0/1/0", "ObjectTemplate.setBoneOriginOffset 0/0/1"}},
        {"FireArms",
         {"ObjectTemplate.projectileTemplate shell", "ObjectTemplate.magSize 12", "ObjectTemplate.numOfMag 5",
          "ObjectTemplate.coolDownPerSec 0.6", "ObjectTemplate.unZoomBetweenFireTime 0.25",
          "ObjectTemplate.setCrossHairType Icon", "ObjectTemplate.setHudAmmoType AmmoBar",
          "ObjectTemplate.crossHairIcon \"my cross.tga\"", "ObjectTemplate.GUIIndex 4",
          "ObjectTemplate.setFireDev 5 0.5 0.1", "ObjectTemplate.addFireArmsPosition 1/0/0 0/90/0",
          "ObjectTemplate.setRecoilForceUp CRD_UNIFORM/0.5/1.5/0", "ObjectTemplate.type 1", "ObjectTemplate.autoFire 1"}},
        {"HandFireArms",
         {"ObjectTemplate.itemIndex 2", "ObjectTemplate.itemType 3", "ObjectTemplate.cantSelectWhenNoAmmo 1",
          "ObjectTemplate.setTurnDev 1 2 3 4", "ObjectTemplate.setDevMod 0.5 1 2", "ObjectTemplate.delayToUse 1",
          "ObjectTemplate.velocity 300"}},
        {"FireArmsBundle",
         {"ObjectTemplate.numOfMag 5", "ObjectTemplate.reloadTime 2", "ObjectTemplate.roundOfFire 4",
          "ObjectTemplate.fireAllAtOnce 1"}},
        {"Projectile",
         {"ObjectTemplate.timeToLive CRD_NONE/4/0/0", "ObjectTemplate.radius 3", "ObjectTemplate.material2 44",
          "ObjectTemplate.damageType 1", "ObjectTemplate.hasCollisionEffect 1", "ObjectTemplate.tracerScaler 2",
          "ObjectTemplate.forceOnExplosion 90", "ObjectTemplate.YModOnExplosion 0.5",
          "ObjectTemplate.gravityModifier 0.5", "ObjectTemplate.endEffectTemplate boom",
          "ObjectTemplate.startEffectTemplate flash", "ObjectTemplate.addToProjectileList 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        sw::IObjectTemplate* t = make(c.kind, c.lines);
        ASSERT_NE(t, nullptr);
        // Copied as a string because deleteAll frees the template, and t must not be used after
        // that.
        const std::string name = t->getName();
        // Ids are never reused: a new template can take the freed one's address.
        const u32 id = t->getId();
        const std::string text = printed(t);
        // Clears everything, so the text alone has to rebuild the template. The shared part goes
        // as well and is made again at once, since the text may name it as a child and so may the
        // next row.
        m_templates->deleteAll();
        run("ObjectTemplate.create SimpleObject part");
        script(vhtest::linesOf(text));
        // Looked up by the old name, which the create line in the text has to carry.
        sw::IObjectTemplate* again = m_templates->getTemplate(name);
        ASSERT_NE(again, nullptr);
        // A different id shows that this is a newly built template and not the old one left in
        // place.
        EXPECT_NE(again->getId(), id);
        EXPECT_EQ(printed(again), text);
        // Each set line shows in the text, so the round trip compares something.
        EXPECT_GT(std::count(text.begin(), text.end(), '\n'), 3);
    }
}

} // namespace
} // namespace vhtest::soldier
