// The firearm template: its settings as script lines set them, the lines it
// writes back (which read back to the same template), and the values it
// refuses.
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "FireArmsFixture.h"
#include "base/WorldPref.h"

namespace vhtest::firearms {
namespace {

using kelv::vh::gameobjects::FireArmsSettings;

// Magazine size, magazine count, velocity and timeToNotAllowChange are written even at their
// defaults, while the other settings stay out of a fresh template's text. The expected texts in
// the later tests therefore carry these four lines whether or not a case sets them.
TEST_F(FireArmsTest, AFreshTemplateWritesOnlyItsFourLinesAfterTheCreationLine)
{
    FireArmsTemplate* t = weaponTemplate("rifle");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getClassID(), 38036u);
    EXPECT_EQ(t->queryImplementation(38036), t);
    // Both class ids must lead to the same object, so a caller may ask with either one.
    EXPECT_EQ(t->queryImplementation(38044), t);
    EXPECT_NE(t->queryImplementation(sw::CID_BundleTemplate), nullptr);
    // Null is how a caller learns that the template is not of the class it asked for.
    EXPECT_EQ(t->queryImplementation(sw::CID_VHSoldierTemplate), nullptr);
    EXPECT_EQ(scriptOf(t), "ObjectTemplate.create FireArms rifle\n"
                           "ObjectTemplate.magSize 30\n"
                           "ObjectTemplate.numOfMag 3\n"
                           "ObjectTemplate.velocity 200\n"
                           "ObjectTemplate.timeToNotAllowChange -1\n");
}

// One template to build: the name serves as template name and failure label, the lines are run in
// the order given, and the written text must match ownScript() exactly, without the creation line.
struct ScriptCase {
    const char* name;
    std::vector<std::string> lines;
    const char* written;
};

TEST_F(FireArmsTest, ScriptLinesAreWrittenInOrderAndReadBackToTheSameTemplate)
{
    // The writer has its own order, so the first two cases give their lines shuffled; only the two
    // barrel lines keep their order among themselves, since a barrel's place in the list is its
    // index. Some commands come back under another spelling: type as magType, reloadTime as
    // reloadtime, and inputReload 9 as setInputReload c_PIAction. The "recoil" case turns the
    // recoil force on and gets its recoilSpeed written; "everything" sets recoilSpeed 4 without
    // the switch, and the line is absent from its text.
    const ScriptCase cases[] = {
        {"twoBarrels",
         {"ObjectTemplate.addFireArmsPosition 0.5/0/1 0/0/0", "ObjectTemplate.projectileTemplate shell",
          "ObjectTemplate.addFireArmsPosition -0.5/0/1 10/0/0", "ObjectTemplate.projectilePosition 0/0.25/2",
          "ObjectTemplate.setTracerTemplate tracer CRD_UNIFORM/2/5/0", "ObjectTemplate.visibleBarrelTemplate pipe"},
         "ObjectTemplate.projectileTemplate shell\n"
         "ObjectTemplate.projectilePosition 0/0.25/2\n"
         "ObjectTemplate.addFireArmsPosition 0.5/0/1 0/0/0\n"
         "ObjectTemplate.addFireArmsPosition -0.5/0/1 10/0/0\n"
         "ObjectTemplate.setTracerTemplate tracer CRD_UNIFORM/2/5/0\n"
         "ObjectTemplate.visibleBarrelTemplate pipe\n"
         "ObjectTemplate.magSize 30\nObjectTemplate.numOfMag 3\nObjectTemplate.velocity 200\n"
         "ObjectTemplate.timeToNotAllowChange -1\n"},
        {"recoil",
         {"ObjectTemplate.setRecoilForceUp CRD_UNIFORM/0.5/1.5/1", "ObjectTemplate.recoilSpeed 10",
          "ObjectTemplate.recoilSize 2", "ObjectTemplate.setHasRecoilForce 1", "ObjectTemplate.setGoBackOnRecoil 0",
          "ObjectTemplate.setRecoilForceLeftRight CRD_NORMAL/0/0.3/0"},
         "ObjectTemplate.magSize 30\nObjectTemplate.numOfMag 3\nObjectTemplate.velocity 200\n"
         "ObjectTemplate.recoilSpeed 10\n"
         "ObjectTemplate.recoilSize 2\n"
         "ObjectTemplate.setHasRecoilForce 1\n"
         "ObjectTemplate.setGoBackOnRecoil 0\n"
         "ObjectTemplate.setRecoilForceUp CRD_UNIFORM/0.5/1.5/1\n"
         "ObjectTemplate.setRecoilForceLeftRight CRD_NORMAL/0/0.3/0\n"
         "ObjectTemplate.timeToNotAllowChange -1\n"},
        {"everything",
         {"ObjectTemplate.magSize 5", "ObjectTemplate.numOfMag -1", "ObjectTemplate.velocity 0.5",
          "ObjectTemplate.GUIIndex 2", "ObjectTemplate.hideDuringFireTime 0.2", "ObjectTemplate.autoReload 1",
          "ObjectTemplate.type 1", "ObjectTemplate.ammoType 4", "ObjectTemplate.reloadTime 2.5",
          "ObjectTemplate.recoilSpeed 4", "ObjectTemplate.roundOfFire 12", "ObjectTemplate.fireingForce 3",
          "ObjectTemplate.setInputFire c_PIAltFire", "ObjectTemplate.inputReload 9", "ObjectTemplate.autoFire 1",
          "ObjectTemplate.zoomFov 0.4", "ObjectTemplate.soldierZoomFov 0.5",
          "ObjectTemplate.soldierZoomPosition 0/1.5/0", "ObjectTemplate.soldierCameraPosition 0/0/-1",
          "ObjectTemplate.useScope 1", "ObjectTemplate.unZoomBetweenFireTime -1",
          "ObjectTemplate.fireInCameraDof 1", "ObjectTemplate.rotationalSpeed 1/2/3",
          "ObjectTemplate.selfDestroy 1", "ObjectTemplate.fireDelay 0.5", "ObjectTemplate.heatAddWhenFire 0.1",
          "ObjectTemplate.coolDownPerSec 6", "ObjectTemplate.fireOnce 1", "ObjectTemplate.altFireOnce 1",
          "ObjectTemplate.delayToUse 1", "ObjectTemplate.addRootSpeed 0", "ObjectTemplate.setMinDev 0.2",
          "ObjectTemplate.setFireDev 1 0.3 0.1", "ObjectTemplate.changeWeaponWhenNoAmmo 1",
          "ObjectTemplate.destroyVehicleWhenNoAmmo 1", "ObjectTemplate.velocityDependentOnHeat 1",
          "ObjectTemplate.timeToNotAllowChange 0.05",
          // Kept but never written.
          "ObjectTemplate.startUnloaded 1", "ObjectTemplate.weaponLink 2", "ObjectTemplate.ejectClipTime 1"},
         "ObjectTemplate.magSize 5\nObjectTemplate.numOfMag -1\nObjectTemplate.velocity 0.5\n"
         "ObjectTemplate.GUIIndex 2\nObjectTemplate.hideDuringFireTime 0.2\nObjectTemplate.autoReload 1\n"
         "ObjectTemplate.magType 1\nObjectTemplate.ammoType 4\nObjectTemplate.reloadtime 2.5\n"
         "ObjectTemplate.roundOfFire 12\nObjectTemplate.fireingForce 3\n"
         "ObjectTemplate.setInputFire c_PIAltFire\nObjectTemplate.setInputReload c_PIAction\n"
         "ObjectTemplate.autoFire 1\nObjectTemplate.zoomFov 0.4\nObjectTemplate.SoldierZoomFov 0.5\n"
         "ObjectTemplate.soldierZoomPosition 0/1.5/0\nObjectTemplate.soldierCameraPosition 0/0/-1\n"
         "ObjectTemplate.useScope 1\nObjectTemplate.UnZoomBetweenFireTime -1\n"
         "ObjectTemplate.fireInCameraDof 1\nObjectTemplate.rotationalSpeed 1/2/3\n"
         "ObjectTemplate.selfDestroy 1\nObjectTemplate.fireDelay 0.5\nObjectTemplate.heatAddWhenFire 0.1\n"
         "ObjectTemplate.coolDownPerSec 6\nObjectTemplate.fireOnce 1\nObjectTemplate.altFireOnce 1\n"
         "ObjectTemplate.delayToUse 1\nObjectTemplate.addRootSpeed 0\nObjectTemplate.setMinDev 0.2\n"
         "ObjectTemplate.setFireDev 1 0.3 0.1\nObjectTemplate.changeWeaponWhenNoAmmo 1\n"
         "ObjectTemplate.destroyVehicleWhenNoAmmo 1\nObjectTemplate.velocityDependentOnHeat 1\n"
         "ObjectTemplate.timeToNotAllowChange 0.05\n"},
    };
    // The input module gives c_PIAction; here the number stands for it.
    m_console.addConstant("c_PIAction", "9");
    // Each case is checked twice: once from its hand-written lines, and once from the text the
    // template wrote. The second pass catches a written name or value that the reader would not
    // take back.
    for (const ScriptCase& c : cases) {
        FireArmsTemplate* t = weaponTemplate(c.name, c.lines);
        ASSERT_NE(t, nullptr) << c.name;
        EXPECT_EQ(t->ownScript(), c.written) << c.name;

        // The written lines, run on a fresh template, make the same template.
        std::vector<std::string> lines;
        std::istringstream in(t->ownScript());
        // Each written line ends in a newline, so getline yields exactly the commands and no empty
        // one at the end.
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        // The copy needs a name of its own to be a separate template. The texts can still be
        // equal, because ownScript() leaves out the creation line that holds the name.
        FireArmsTemplate* copy = weaponTemplate(std::string(c.name) + "Copy", lines);
        ASSERT_NE(copy, nullptr) << c.name;
        EXPECT_EQ(copy->ownScript(), c.written) << c.name;
    }
    // Covers the originals and the copies together: a line refused on the way would have left a
    // warning here.
    EXPECT_TRUE(m_debug.texts(c_DTWarning).empty());
}

// Looks at settings whose stored form differs from the script's, or which share a value with
// another command. weaponTemplate leaves "gun" as the template that the following ObjectTemplate
// lines act on.
TEST_F(FireArmsTest, SettingsWithRulesOfTheirOwnReadBackAsScriptsExpect)
{
    weaponTemplate("gun");
    run("ObjectTemplate.coolDownPerSec 6");
    auto* t = dynamic_cast<FireArmsTemplate*>(m_templates->getTemplate("gun"));
    // The script gives cooling per second but the template stores it per simulation step: 6 at 30
    // steps a second is 0.2.
    EXPECT_FLOAT_EQ(t->settings().coolDownPerStep, 0.2f);
    EXPECT_EQ(run("ObjectTemplate.coolDownPerSec"), "6");
    // The rate read at each read.
    const float rate = g_simulationFps;
    // The stored 0.2 stays as it is and is multiplied by the rate of the moment, so the same
    // template now reads 0.2 * 60 = 12. The rate is a global and has to be put back for the tests
    // that follow.
    g_simulationFps = 60.0f;
    EXPECT_EQ(run("ObjectTemplate.coolDownPerSec"), "12");
    g_simulationFps = rate;

    // type and magType are two names for one value, so a write through either must show through
    // the other.
    run("ObjectTemplate.type 2");
    EXPECT_EQ(run("ObjectTemplate.magType"), "2");
    run("ObjectTemplate.magType 1");
    EXPECT_EQ(run("ObjectTemplate.type"), "1");
    run("ObjectTemplate.setInputFire c_PIAltFire");
    // The constant's name is resolved when the line is run, and reading gives back its number.
    EXPECT_EQ(run("ObjectTemplate.inputFire"), "23");
    run("ObjectTemplate.addFireArmsPosition 1/2/3 4/5/6");
    run("ObjectTemplate.addFireArmsPosition 7/8/9 0/0/1");
    ASSERT_EQ(t->getNumBarrels(), 2);
    // Each addFireArmsPosition line appends a barrel, its position and rotation under the same
    // index, so index 1 holds the second line's 0/0/1.
    EXPECT_EQ(t->settings().barrelRotations[1], Vec3(0, 0, 1));

    // Recoil values hang on the recoil switch.
    run("ObjectTemplate.recoilSpeed 4");
    EXPECT_EQ(t->ownScript().find("recoilSpeed"), std::string::npos);
}

// A refused value must leave the old one in place and give exactly one warning. The first part
// goes through script lines, the second calls the setters directly with values such as NaN and
// infinity.
TEST_F(FireArmsTest, SizesDivisorsAndNonFiniteValuesAreRefusedWithAWarning)
{
    FireArmsTemplate* t = weaponTemplate("gun");
    // The line to refuse, the command that reads the setting back, and the value it must still
    // have.
    struct Refused {
        const char* line;
        const char* read;
        const char* kept;
    };
    // The kept values are the defaults, as nothing has changed them yet. 1001 lies just above the
    // largest magazine size, and a rate of 0 is refused because the time between shots is found by
    // dividing by it.
    const Refused lines[] = {
        {"ObjectTemplate.magSize 1001", "ObjectTemplate.magSize", "30"},
        {"ObjectTemplate.magSize -2", "ObjectTemplate.magSize", "30"},
        {"ObjectTemplate.numOfMag 5000", "ObjectTemplate.numOfMag", "3"},
        {"ObjectTemplate.numOfMag -7", "ObjectTemplate.numOfMag", "3"},
        {"ObjectTemplate.roundOfFire 0", "ObjectTemplate.roundOfFire", "10"},
        {"ObjectTemplate.roundOfFire -4", "ObjectTemplate.roundOfFire", "10"},
        {"ObjectTemplate.reloadTime -1", "ObjectTemplate.reloadTime", "1"},
        {"ObjectTemplate.fireDelay -0.5", "ObjectTemplate.fireDelay", "0"},
        {"ObjectTemplate.coolDownPerSec -3", "ObjectTemplate.coolDownPerSec", "0"},
        {"ObjectTemplate.inputFire 55", "ObjectTemplate.inputFire", "8"},
        {"ObjectTemplate.inputReload -1", "ObjectTemplate.inputReload", "24"},
    };
    for (const Refused& r : lines) {
        // Cleared for each row, so that the count of one belongs to this line alone.
        m_debug.clear();
        run(r.line);
        EXPECT_EQ(run(r.read), r.kept) << r.line;
        EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 1u) << r.line;
    }
    // The limits themselves are accepted.
    script({"ObjectTemplate.magSize 1000", "ObjectTemplate.numOfMag -1"});
    EXPECT_EQ(run("ObjectTemplate.magSize"), "1000");
    EXPECT_EQ(run("ObjectTemplate.numOfMag"), "-1");

    // Values no script reader gives, set as a caller could.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    m_debug.clear();
    t->setFinite(&FireArmsSettings::velocity, inf, "velocity");
    // NaN compares false with everything, so a test for "value <= 0" would let it through; the
    // setter has to refuse it all the same.
    t->setPositive(&FireArmsSettings::roundOfFire, nan, "roundOfFire");
    t->setNonNegative(&FireArmsSettings::reloadTime, -inf, "reloadTime");
    // One bad component is enough to refuse the whole vector; the good ones are not stored either.
    t->setFinite(&FireArmsSettings::projectilePosition, Vec3(0, nan, 0), "projectilePosition");
    t->setCoolDownPerSec(inf);
    t->setFireDev(1, nan, 0);
    t->setMinDev(-inf);
    t->addFireArmsPosition(Vec3(inf, 0, 0), Vec3(0, 0, 0));
    // So small a rate that the time between shots is infinite.
    t->setRoundOfFire(1e-40f);
    // Nine calls, one warning each. The last value is positive and finite, yet 1 / 1e-40 is above
    // the float limit of about 3.4e38, so checking the sign alone would not be enough.
    EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 9u);
    // A reference to the live settings, not a snapshot: the loop at the end of the test reads
    // through it what later script lines have set.
    const FireArmsSettings& s = t->settings();
    EXPECT_EQ(s.velocity, 200.0f);
    EXPECT_EQ(s.roundOfFire, 10.0f);
    EXPECT_EQ(s.reloadTime, 1.0f);
    EXPECT_EQ(s.projectilePosition, Vec3(0, 0, 0));
    EXPECT_EQ(s.coolDownPerStep, 0.0f);
    EXPECT_EQ(s.fireDevAdd, 0.0f);
    EXPECT_EQ(s.minDev, 0.0f);
    // A refused position must not leave a barrel behind, not even one at the origin.
    EXPECT_EQ(t->getNumBarrels(), 0);

    // The display kinds are read by name, with or without their prefix.
    struct Word {
        const char* line;
        int crossHair;
        int hudAmmo;
    };
    // The rows build on each other, so their order matters: the last two expect cross-hair 1
    // because the second row set it. An unknown word does not keep the earlier kind, as "bogus"
    // turns 6 into 7.
    const Word words[] = {
        {"ObjectTemplate.setCrossHairType CHTCrossHair", 2, 0},
        {"ObjectTemplate.setCrossHairType Icon", 1, 0},
        {"ObjectTemplate.setHudAmmoType ATIconAndHeatBar", 1, 6},
        {"ObjectTemplate.setHudAmmoType bogus", 1, 7},
    };
    for (const Word& w : words) {
        run(w.line);
        EXPECT_EQ(s.crossHairType, w.crossHair) << w.line;
        EXPECT_EQ(s.hudAmmoType, w.hudAmmo) << w.line;
    }
}

// The base class's commands work on a firearm, and its line is written ahead of the firearm's own.
// The bone distance is stored and reads back as 2 but has no line in the script.
TEST_F(FireArmsTest, AFirearmIsAnAnimatedBundleThatItsCommandsAndScriptReach)
{
    FireArmsTemplate* t = weaponTemplate(
        "gun", {"ObjectTemplate.setAnimatedTextureSpeed 1/2", "ObjectTemplate.setCheckBoneDistance 2"});
    auto* animated = dynamic_cast<kelv::vh::gameobjects::AnimatedBundleTemplate*>(t);
    ASSERT_NE(animated, nullptr);
    EXPECT_EQ(animated->getAnimatedTextureSpeed(), Vec2(1, 2));
    EXPECT_EQ(animated->getCheckBoneDistance(), 2.0f);
    EXPECT_EQ(scriptOf(t), "ObjectTemplate.create FireArms gun\n"
                           "ObjectTemplate.setAnimatedTextureSpeed 1/2\n"
                           "ObjectTemplate.magSize 30\n"
                           "ObjectTemplate.numOfMag 3\n"
                           "ObjectTemplate.velocity 200\n"
                           "ObjectTemplate.timeToNotAllowChange -1\n");
    // The weapon made from the template must answer as an animated bundle too, not just the
    // template.
    EXPECT_NE(weaponOf(t)->queryInterface(kelv::vh::gameobjects::IID_IAnimatedBundle), nullptr);
}

} // namespace
} // namespace vhtest::firearms
