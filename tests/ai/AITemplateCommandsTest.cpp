// The AI's template, plug-in, weapon and kit template commands through the
// real interpreter: their texts, what a fresh item reads, the typed lookup
// of the plug-in kinds, channel words and masks, and the refused indexes.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ai/framework/AITemplateManager.h"
#include "support/AICommandRun.h"

using namespace kelv::vh::ai;

namespace vhtest {
namespace {

// The interpreter gives this same answer for a command that does not exist and for one whose
// object is not active, so the tests use it to see whether anything is selected.
constexpr const char* c_unknown = "Unknown object or method!";

// Drives the commands as a script would, line by line, and compares the answer texts. Each test
// has its own run, so a name such as c or m can be created afresh in several tests.
class AITemplateCommandsTest : public ::testing::Test {
protected:
    // Each (line, answer) in order.
    void steps(const std::vector<std::pair<std::string, std::string>>& lines)
    {
        // The lines build on one another, since a create or active line decides what the next ones
        // act on. A wrong answer is reported with its line and the rest still run.
        for (const auto& [line, answer] : lines)
            EXPECT_EQ(run(line), answer) << line;
    }

    AICommandRun run;
};

TEST_F(AITemplateCommandsTest, TemplatesTakeTypesAndPlugInsAndGoWithTheAI)
{
    // Follows the active template. Properties are unknown until one is created. The two type words
    // together give 48, the misspelt ITair adds nothing, and a plain 5 replaces the mask instead
    // of adding to it. A plug-in must exist before it can be added. Creating Jeep a second time
    // fails and also deselects it, and as names are case-sensitive, jeep does not bring it back.
    steps({
        {"AITemplate.addPlugIn JeepMobile", "Error: No active template"},
        {"AITemplate.active", ""},
        {"AITemplate.types", c_unknown},
        {"AITemplate.create Jeep", "AITemplate 'Jeep' successfully created"},
        {"AITemplate.types", "0"},
        {"AITemplate.degeneration", "0"},
        {"AITemplate.allowedTimeDiff", "0"},
        {"AITemplate.basicTemp", "0"},
        {"AITemplate.commonKnowledge", "0"},
        {"AITemplate.secondary", "0"},
        {"AITemplate.addType ITAir", ""},
        {"AITemplate.addType ITGround", ""},
        {"AITemplate.addType ITair", ""},
        {"AITemplate.types", "48"},
        {"AITemplate.types 5", ""},
        {"AITemplate.types", "5"},
        {"AITemplate.degeneration 0.25", ""},
        {"AITemplate.degeneration", "0.25"},
        {"AITemplate.addPlugIn JeepMobile", "AITemplatePlugIn 'JeepMobile' doesn't exist"},
        {"AITemplatePlugIn.create Mobile JeepMobile", "AITemplatePlugIn 'JeepMobile' successfully created"},
        {"AITemplatePlugIn.create Cover JeepCover", "AITemplatePlugIn 'JeepCover' successfully created"},
        {"AITemplate.addPlugIn JeepMobile", "Successfully added plugin JeepMobile"},
        {"AITemplate.addPlugIn JeepCover", "Successfully added plugin JeepCover"},
        {"AITemplate.create Jeep", "Error: Template 'Jeep' already exists"},
        {"AITemplate.active", ""},
        {"AITemplate.secondary 1", c_unknown},
        {"AITemplate.active jeep", ""},
        {"AITemplate.active", ""},
        {"AITemplate.active Jeep", ""},
        {"AITemplate.active", "Jeep"},
    });
    AITemplate* jeep = AITemplateManager::m_instance->getActiveTemplate();
    ASSERT_NE(jeep, nullptr);
    // The mask has one bit for each kind of plug-in added, here the Mobile and the Cover one.
    EXPECT_EQ(jeep->getPlugInMask(), (1u << 0) | (1u << 2));
    // After the kill even create is unknown, because the managers are gone. The reset brings them
    // back empty: Jeep can no longer be selected, but its name is free again. The pointer fetched
    // above must not be used past this point.
    steps({{"AI.kill", "AI shut down."},
           {"AITemplate.create Jeep", c_unknown},
           {"AITemplate.active", c_unknown},
           {"AITemplatePlugIn.create Cover c", c_unknown},
           {"weaponTemplate.create w", c_unknown},
           {"kitTemplate.active", c_unknown},
           {"AI.reset", "AI reseted."},
           {"AITemplate.active Jeep", ""},
           {"AITemplate.active", ""},
           {"AITemplate.create Jeep", "AITemplate 'Jeep' successfully created"}});
}

TEST_F(AITemplateCommandsTest, EachPlugInKindReadsItsDefaultsAndOnlyItsOwnCommandsReachIt)
{
    // (kind word, a command of the kind, what a fresh plug-in reads)
    const std::tuple<const char*, const char*, const char*> kinds[] = {
        {"Cover", "coverValue", "1"},
        {"Cover", "transparency", "0"},
        {"Mobile", "vehicleNumber", "-1"},
        {"Mobile", "lodHeight", "0.75"},
        {"Mobile", "avoidCollisionLookAhead", "5"},
        {"Mobile", "isTurnable", "0"},
        {"Physical", "getStrType", "0"},
        {"Unit", "equipmentType", "777"},
        {"Unit", "selectKey", "PIMenuSelect1"},
        {"ControlInfo", "maxSpeedBumpinessFallOff", "0.002"},
        {"ControlInfo", "driveThrottleControl", "PINone"},
        {"ControlInfo", "driveControls", "8388608"},
        {"ControlInfo", "aimControls", "8388608"},
        {"ControlInfo", "lookControls", "8388608"},
        {"ControlInfo3d", "driveControls", "8388608"},
        {"ControlInfo3d", "aimRollControl", "PINone"},
        {"ControlInfo3d", "maxClimbAngle", "0"},
    };
    // Runs on through both loops so that each plug-in has a new name, p1 to p17 and then q18 to
    // q25. A repeated name would be refused and leave nothing selected.
    int n = 0;
    for (const auto& [kind, command, fresh] : kinds) {
        const std::string name = std::string("p") + std::to_string(++n);
        // Checked with an assert because the next line reads whichever plug-in is active, and that
        // has to be the one just created. A control mask whose channels are still PINone reads
        // 8388608, which is bit 23 alone.
        ASSERT_EQ(run(std::string("AITemplatePlugIn.create ") + kind + " " + name),
                  "AITemplatePlugIn '" + name + "' successfully created");
        EXPECT_EQ(run(std::string("AITemplatePlugIn.") + command), fresh) << kind << " " << command;
    }
    // A command of another kind is not active; the 3-D ones need the 3-D kind.
    const std::pair<const char*, const char*> refused[] = {
        {"Cover", "maxSpeed"},        {"Mobile", "coverValue"},        {"Mobile", "driveControls"},
        {"ControlInfo", "maxSpeed"},  {"ControlInfo", "maxClimbAngle"}, {"Physical", "setIsAntiAircraft 1"},
        {"Armament", "getStrType"},   {"Unit", "transparency"},
    };
    for (const auto& [kind, line] : refused) {
        // Creating the plug-in selects it, so the command that follows meets an active plug-in of
        // the wrong kind and is refused because of the kind.
        run(std::string("AITemplatePlugIn.create ") + kind + " q" + std::to_string(++n));
        EXPECT_EQ(run(std::string("AITemplatePlugIn.") + line), c_unknown) << kind << " " << line;
    }
    // The control-info commands reach the 3-D kind too.
    run("AITemplatePlugIn.create ControlInfo3d d");
    EXPECT_EQ(run("AITemplatePlugIn.yawScale 2"), "");
    EXPECT_EQ(run("AITemplatePlugIn.yawScale"), "2");
}

TEST_F(AITemplateCommandsTest, PlugInsAreMadeOnceByKindWordAndSelectedAgainWithTheirValues)
{
    // Names are shared by all kinds, so a Cover called m is refused once a Mobile has that name,
    // and the refusal also deselects the Mobile. Selecting m again brings back its speed of 20.
    // Kind words are case-sensitive: cover makes nothing, and c cannot be selected afterwards.
    steps({
        {"AITemplatePlugIn.create Mobile m", "AITemplatePlugIn 'm' successfully created"},
        {"AITemplatePlugIn.maxSpeed 20", ""},
        {"AITemplatePlugIn.maxSpeed", "20"},
        {"AITemplatePlugIn.setSoundSphereRadius 5 50", ""},
        {"AITemplatePlugIn.create Cover m", "Error: TemplatePlugIn 'm' already exists"},
        {"AITemplatePlugIn.active", ""},
        {"AITemplatePlugIn.maxSpeed", c_unknown},
        {"AITemplatePlugIn.active m", ""},
        {"AITemplatePlugIn.maxSpeed", "20"},
        {"AITemplatePlugIn.create cover c", "TemplatePlugIn type 'cover' doesn't exist"},
        {"AITemplatePlugIn.active c", ""},
        {"AITemplatePlugIn.active", ""},
    });
    // The manager returns the common base type. The cast holds because m was created as Mobile and
    // the later attempt to create a Cover under that name did not replace it.
    auto* mobile = static_cast<AITemplateMobile*>(AITemplatePlugInManager::m_instance->getTemplatePlugIn("m"));
    ASSERT_NE(mobile, nullptr);
    // The command takes the smaller radius first, so 5 50 fills the minimum and then the maximum.
    EXPECT_FLOAT_EQ(mobile->m_soundSphereRadiusMin, 5.0f);
    EXPECT_FLOAT_EQ(mobile->m_soundSphereRadiusMax, 50.0f);
}

TEST_F(AITemplateCommandsTest, StrengthTypesChannelsAndIndexesReadByTheirWords)
{
    run("AITemplatePlugIn.create Physical p");
    // The full word, the word without its prefix and the number all mean type 5. Each pass first
    // sets another type, so the 5 read back must come from the word under test.
    for (const char* word : {"CSTAir", "Air", "5"}) {
        run("AITemplatePlugIn.setStrType CSTLightArmour");
        run(std::string("AITemplatePlugIn.setStrType ") + word);
        EXPECT_EQ(run("AITemplatePlugIn.getStrType"), "5") << word;
    }
    // No strength table holds type 6: refused, the type stays.
    run("AITemplatePlugIn.setStrType Tanks");
    EXPECT_EQ(run("AITemplatePlugIn.getStrType"), "5");
    run("AITemplatePlugIn.create Unit u");
    // Channel words need their prefix, unlike strength types: Fire is not taken for PIFire, and
    // the key then reads as empty. The strength lines give an empty answer whether the index is
    // valid or not, so the fields are read directly below.
    steps({
        {"AITemplatePlugIn.selectKey PIFire", ""},
        {"AITemplatePlugIn.selectKey", "PIFire"},
        {"AITemplatePlugIn.selectKey Fire", ""},
        {"AITemplatePlugIn.selectKey", ""},
        {"AITemplatePlugIn.setBattleStrength 5 40", ""},
        {"AITemplatePlugIn.setBattleStrength 6 41", ""},
        {"AITemplatePlugIn.setBattleStrength -1 42", ""},
        {"AITemplatePlugIn.setStrategicStrength 1 3", ""},
        {"AITemplatePlugIn.setStrategicStrength 2 4", ""},
    });
    auto* u = static_cast<AITemplateUnit*>(AITemplatePlugInManager::m_instance->getTemplatePlugIn("u"));
    ASSERT_NE(u, nullptr);
    // An unknown channel word is not ignored; it replaces the earlier PIFire with -1.
    EXPECT_EQ(u->m_selectKey, -1);
    // Six battle strengths allow indexes 0 to 5, so the values 41 and 42 are dropped without
    // touching a neighbour. The two strategic ones drop index 2 in the same way.
    EXPECT_EQ(u->m_battleStrengths, (std::array<int, 6>{0, 0, 0, 0, 0, 40}));
    EXPECT_EQ(u->m_strategicStrengths, (std::array<int, 2>{0, 3}));
}

TEST_F(AITemplateCommandsTest, ControlMasksFoldTheChannelsAndRotationsAreClampedRadians)
{
    // Each channel adds the bit of its number. Yaw is bit 0 and throttle bit 3, which gives 9, and
    // with roll and pitch on the 3-D kind 15. The unknown word Left clears the turn channel and
    // reads as empty. Yaw's bit goes, leaving 14, and bit 31 is set in its place, so the signed
    // result is -2147483648 + 14 = -2147483634.
    steps({
        {"AITemplatePlugIn.create ControlInfo c", "AITemplatePlugIn 'c' successfully created"},
        {"AITemplatePlugIn.driveThrottleControl PIThrottle", ""},
        {"AITemplatePlugIn.driveTurnControl PIYaw", ""},
        {"AITemplatePlugIn.driveControls", "9"},
        {"AITemplatePlugIn.driveControls 1", "Property is only readable!"},
        {"AITemplatePlugIn.create ControlInfo3d d", "AITemplatePlugIn 'd' successfully created"},
        {"AITemplatePlugIn.driveThrottleControl PIThrottle", ""},
        {"AITemplatePlugIn.driveTurnControl PIYaw", ""},
        {"AITemplatePlugIn.driveRollControl PIRoll", ""},
        {"AITemplatePlugIn.drivePitchControl PIPitch", ""},
        {"AITemplatePlugIn.driveControls", "15"},
        {"AITemplatePlugIn.driveTurnControl Left", ""},
        {"AITemplatePlugIn.driveTurnControl", ""},
        {"AITemplatePlugIn.driveControls", "-2147483634"},
        {"AITemplatePlugIn.setCameraRelativeMaxRotationDeg 90/200/-400", ""},
        {"AITemplatePlugIn.setCameraRelativeMinRotationDeg -45/-10/0", ""},
    });
    auto* d = static_cast<AITemplateControlInfo3d*>(AITemplatePlugInManager::m_instance->getTemplatePlugIn("d"));
    ASSERT_NE(d, nullptr);
    // Degrees are stored as radians and limited to half a turn either way. 90 becomes 1.5708, 200
    // is cut to 180 and gives 3.1416, and -400 is cut to -180. They are not wrapped, which would
    // have turned 200 into -160.
    EXPECT_FLOAT_EQ(d->m_cameraRelativeMaxRotation.x, 1.5707964f);
    EXPECT_FLOAT_EQ(d->m_cameraRelativeMaxRotation.y, 3.1415927f);
    EXPECT_FLOAT_EQ(d->m_cameraRelativeMaxRotation.z, -3.1415927f);
    EXPECT_NEAR(d->m_cameraRelativeMinRotation.x, -0.7853982f, 1e-6f);
    EXPECT_NEAR(d->m_cameraRelativeMinRotation.y, -0.1745329f, 1e-6f);
    EXPECT_FLOAT_EQ(d->m_cameraRelativeMinRotation.z, 0.0f);
}

TEST_F(AITemplateCommandsTest, WeaponTemplatesStartAsTheirDefaultsAndKeepStrengthsPerType)
{
    // Strengths are held for each type, and a type word works with or without its prefix. All is
    // not a type: setting it to 9 changes nothing, and both All and CSTAir read 0. A second create
    // of Rifle fails and deselects it, so burst is unknown until Rifle is selected again, with its
    // correction time of 4 intact.
    steps({
        {"weaponTemplate.burst", c_unknown},
        {"weaponTemplate.create Rifle", "WeaponTemplate 'Rifle' successfully created"},
        {"weaponTemplate.deviation", "5"},
        {"weaponTemplate.deviationCorrectionTime", "10"},
        {"weaponTemplate.drag", "0"},
        {"weaponTemplate.exitVelocity", "0"},
        {"weaponTemplate.burst", "0"},
        {"weaponTemplate.healing", "0"},
        {"weaponTemplate.isThrown", "0"},
        {"weaponTemplate.getStrength CSTAir", "0"},
        {"weaponTemplate.setStrength LightArmour 7", ""},
        {"weaponTemplate.getStrength CSTLightArmour", "7"},
        {"weaponTemplate.setStrength All 9", ""},
        {"weaponTemplate.getStrength All", "0"},
        {"weaponTemplate.getStrength CSTAir", "0"},
        {"weaponTemplate.weaponFire PIFire", ""},
        {"weaponTemplate.weaponFire", "PIFire"},
        {"weaponTemplate.weaponActivate PINone", ""},
        {"weaponTemplate.weaponActivate", "PINone"},
        {"weaponTemplate.deviationCorrectionTime 4", ""},
        {"weaponTemplate.create Rifle", "Error: Template 'Rifle' already exists"},
        {"weaponTemplate.burst 1", c_unknown},
        {"weaponTemplate.active Rifle", ""},
        {"weaponTemplate.deviationCorrectionTime", "4"},
    });
    // The inverse is kept beside the time and has to follow it, here 1 / 4 = 0.25. Reading it this
    // way needs Rifle to be active, which the last steps saw to.
    EXPECT_FLOAT_EQ(WeaponTemplateManager::m_instance->getActiveTemplate()->m_invDeviationCorrectionTime, 0.25f);
    // A time of 0 has no inverse, so 0 is stored for it instead of the result of a division by
    // zero.
    run("weaponTemplate.deviationCorrectionTime 0");
    EXPECT_EQ(run("weaponTemplate.deviationCorrectionTime"), "0");
    EXPECT_FLOAT_EQ(WeaponTemplateManager::m_instance->getActiveTemplate()->m_invDeviationCorrectionTime, 0.0f);
}

TEST_F(AITemplateCommandsTest, KitTemplatesAreMadeByKitWordAndTheLastOfATypeIsFoundByIt)
{
    // The kit may be given as a word with or without its prefix, or as a number. Plumber is no kit
    // and is treated as KTNoKit, which cannot have a template. Unlike a repeated name in the other
    // managers, this refusal leaves A selected. Strength indexes past the end are dropped and read
    // 0, and selecting a in the wrong case leaves nothing active.
    steps({
        {"kitTemplate.create A Medic", "KitTemplate 'A' successfully created"},
        {"kitTemplate.allowedAllied", "1"},
        {"kitTemplate.allowedAxis", "1"},
        {"kitTemplate.getBattleStrength CSTInfantry", "0"},
        {"kitTemplate.getType", "KTMedic"},
        {"kitTemplate.create N KTNoKit", "Error: Template 'N' is of type 'KTNoKit'"},
        {"kitTemplate.create N Plumber", "Error: Template 'N' is of type 'KTNoKit'"},
        {"kitTemplate.active", "A"},
        {"kitTemplate.create B 3", "KitTemplate 'B' successfully created"},
        {"kitTemplate.setStrategicStrength 1 3", ""},
        {"kitTemplate.getStrategicStrength 1", "3"},
        {"kitTemplate.setStrategicStrength 2 5", ""},
        {"kitTemplate.getStrategicStrength 2", "0"},
        {"kitTemplate.setBattleStrength Air 6", ""},
        {"kitTemplate.getBattleStrength CSTAir", "6"},
        {"kitTemplate.setBattleStrength CSTNumberOfTypes 8", ""},
        {"kitTemplate.getBattleStrength CSTNumberOfTypes", "0"},
        {"kitTemplate.create R RocketPack", "KitTemplate 'R' successfully created"},
        {"kitTemplate.getType", "KTRocketPack"},
        {"kitTemplate.active a", ""},
        {"kitTemplate.active", ""},
        {"kitTemplate.getType", c_unknown},
        {"kitTemplate.active A", ""},
        {"kitTemplate.getType", "KTMedic"},
    });
    KitTemplateManager* kits = KitTemplateManager::m_instance;
    // A and B are both medics, B through the number 3. The lookup by type gives the later one,
    // while A can still be reached by its name.
    EXPECT_EQ(kits->getTemplate(kelv::vh::KTMedic), kits->getTemplate("B"));
}

TEST_F(AITemplateCommandsTest, TheActiveObjectsSideNeedsAnAIComponent)
{
    // No object is created or selected in this test, so reading the side and setting it are both
    // answered as unknown.
    EXPECT_EQ(run("Object.aiSide"), c_unknown);
    EXPECT_EQ(run("Object.aiSide 2"), c_unknown);
}

} // namespace
} // namespace vhtest
