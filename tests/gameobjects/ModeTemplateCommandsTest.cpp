// The command bodies of the spawner, flag, vehicle, seat, kit part, kit,
// depot, sonar, obstacle, area, control point and objective templates, the
// objective manager and the soldiers' shared settings, as scripts and typed
// lines reach them through the console: what each row reads and writes, its
// quirks, the bad input it refuses, and templates that print themselves as
// lines which make the same template again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModuleFixture.h"
#include "base/WorldPref.h"
#include "gameobjects/ANDCompositeObjectiveTemplate.h"
#include "gameobjects/ActiveKitPartTemplate.h"
#include "gameobjects/AreaObjectTemplate.h"
#include "gameobjects/ControlPointTemplate.h"
#include "gameobjects/FlagBaseTemplate.h"
#include "gameobjects/FlagTemplate.h"
#include "gameobjects/KitTemplate.h"
#include "gameobjects/ObjectiveManager.h"
#include "gameobjects/PlayerControlObjectTemplate.h"
#include "gameobjects/SupplyDepotTemplate.h"
#include "gameobjects/TimerObjectiveTemplate.h"
#include "gameobjects/VHSoldierTemplate.h"
#include "support/TextLines.h"

namespace vhtest::gameobjects {
namespace {

using namespace kelv::sarn;
namespace sw = kelv::sarn::world;
namespace go = kelv::vh::gameobjects;

// Feeds console lines to templates and compares the replies, the stored fields and the number of
// warnings. Most tests are tables in which each case makes a fresh template, runs its set-up lines
// and compares one reply, so values set in one case do not reach the next. Template lines act on
// the active template, which is the one created last, so creating comes first. The fixture
// registers class words, commands and seat flag names, and afterwards restores the soldier statics
// and the manager pointer, which outlive a test. The last test replays a template's printed text
// under a new name and compares the two prints.
const char* const unknown = "Unknown object or method!";

// One line after a fresh template of a kind and its set-up lines.
struct Case {
    // The class word as ObjectTemplate.create takes it.
    const char* kind;
    // Run before the query; their replies are not compared.
    std::vector<std::string> lines;
    std::string query;
    std::string expected;
    // The exact number of warnings from creation, set-up and query together, so a case that
    // expects none also fails on an unexpected one.
    int warnings = 0;
};

class ModeTemplateCommandsTest : public ModuleTest {
protected:
    ModeTemplateCommandsTest()
    {
        // Each word is what a script writes after ObjectTemplate.create, and the same word stands
        // in the first line a template prints.
        const std::pair<u32, const char*> kinds[] = {
            {go::CID_ObjectSpawnerTemplate, "ObjectSpawner"},
            {go::CID_FlagTemplate, "Flag"},
            {go::CID_FlagBaseTemplate, "FlagBase"},
            {sw::CID_PlayerControlObjectTemplate, "PlayerControlObject"},
            {go::CID_SeatObjectTemplate, "SeatObject"},
            {go::CID_KitPartTemplate, "KitPart"},
            {go::CID_ActiveKitPartTemplate, "ActiveKitPart"},
            {go::CID_KitTemplate, "Kit"},
            {go::CID_SupplyDepotTemplate, "SupplyDepot"},
            {go::CID_SonarObjectTemplate, "SonarObject"},
            {go::CID_ObstacleTemplate, "Obstacle"},
            {go::CID_AreaObjectTemplate, "AreaObject"},
            {go::CID_ControlPointTemplate, "ControlPoint"},
            {go::CID_TimerObjectiveTemplate, "TimerObjectiveTemplate"},
            {go::CID_DestroyTargetObjectiveTemplate, "DestroyTargetObjectiveTemplate"},
            {go::CID_ANDCompositeObjectiveTemplate, "ANDCompositeObjectiveTemplate"},
        };
        for (const auto& [id, word] : kinds)
            m_templates->registerTemplateClass(id, word);
        registerModuleCommands();
        // The seat flags' names, which the seat template prints.
        const std::pair<const char*, const char*> seatFlags[] = {
            {"c_SeatShowHalfBodySoldier", "1"}, {"c_SeatShowFullBodySoldier", "2"}, {"c_SeatShowHeadOfSoldier", "4"},
            {"c_SeatIsOutside", "8"},           {"c_SeatShowStandingSoldier", "16"}};
        // Each value is a single bit, so a seatFlags of 17 is 16 + 1, the standing and the half
        // body names. The console must know the names, or the printed seat template could not be
        // run back in.
        for (const auto& [name, value] : seatFlags)
            m_console.addConstant(name, value);
    }
    ~ModeTemplateCommandsTest() override
    {
        // The manager is a member of this fixture, so the global must not keep pointing at it.
        go::objectiveManager = nullptr;
        using S = go::VHSoldierTemplate;
        // These are statics of the class. Without the reset, a later test would start from the
        // values this one left; SoldierStatics, for one, expects 0.1 as the first latency it
        // reads.
        S::latency = m_latency;
        S::cameraShakeFactor = m_shake;
        S::walkSpeedFactor = m_walk;
        for (int pose = 0; pose < 3; ++pose) {
            S::directionalSpeed[pose] = m_forward[pose];
            S::strafeSpeed[pose] = m_strafe[pose];
        }
    }

    // A fresh template of the kind, made active, with the lines run into it.
    sw::IObjectTemplate* make(const std::string& kind, const std::vector<std::string>& lines = {})
    {
        // The counter makes names unique within a test: t0, t1 and so on. The lookup at the end
        // therefore finds the template just made and not an earlier one.
        const std::string name = "t" + std::to_string(m_made++);
        // Creating also makes the template active, so the lines that follow need not name it.
        run("ObjectTemplate.create " + kind + " " + name);
        script(lines);
        return m_templates->getTemplate(name);
    }
    template <class T>
    T* made(const std::string& kind, const std::vector<std::string>& lines = {})
    {
        // Gives null when the template is not a T, so callers assert before they use it. A base
        // class works as well: an ActiveKitPart can be asked for as a KitPartTemplate.
        return dynamic_cast<T*>(make(kind, lines));
    }

    // Runs each case on a template of its own. A failed case does not stop the table, and the
    // trace names its kind and query.
    void check(const std::vector<Case>& cases)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.kind) + ": " + c.query);
            // Cleared before the template is made, so warnings from the set-up lines count towards
            // the case.
            m_debug.clear();
            make(c.kind, c.lines);
            EXPECT_EQ(run(c.query), c.expected);
            EXPECT_EQ(static_cast<int>(m_debug.texts(c_DTWarning).size()), c.warnings);
        }
    }

    // Sends the line with the given access level, so a test can act as an end user and read the
    // refusal.
    std::string typed(const std::string& line, AccessType access)
    {
        std::string result;
        m_console.handleCommand(line, result, access);
        return result;
    }

    // Not installed by the constructor: a test points the global at it when needed, and
    // ObjectiveManagerRows first checks the replies without one.
    go::ObjectiveManager m_objectives;

private:
    // Number of templates made so far, used for their names.
    int m_made = 0;
    // This and the copies below are taken while the fixture is built, before the test body can
    // change the statics; the destructor writes them back.
    const float m_latency = go::VHSoldierTemplate::latency;
    const float m_shake = go::VHSoldierTemplate::cameraShakeFactor;
    const float m_walk = go::VHSoldierTemplate::walkSpeedFactor;
    // One entry per pose, 0 to 2. The Soldier speed lines refuse poses outside that range.
    const go::VHSoldierTemplate::DirectionalSpeed m_forward[3] = {
        go::VHSoldierTemplate::directionalSpeed[0], go::VHSoldierTemplate::directionalSpeed[1],
        go::VHSoldierTemplate::directionalSpeed[2]};
    const float m_strafe[3] = {go::VHSoldierTemplate::strafeSpeed[0], go::VHSoldierTemplate::strafeSpeed[1],
                               go::VHSoldierTemplate::strafeSpeed[2]};
};

// The last query of a case's lines is what the case reads.
Case last(const char* kind, std::vector<std::string> lines, std::string expected, int warnings = 0)
{
    // Copied out before pop_back destroys it, so the list must not be empty. From "team 2" and
    // "team", the first stays as set-up and the second becomes the query.
    std::string query = lines.back();
    lines.pop_back();
    return {kind, std::move(lines), std::move(query), std::move(expected), warnings};
}

// Refused input does not always leave the old value. Team -1 keeps the default 0, while a cap of
// 100 is cut to 64 and not put back to 1; each costs one warning. A line with too few arguments is
// answered by a reply and changes nothing: after a bare setSpawnDelay the minimum still reads 30.
TEST_F(ModeTemplateCommandsTest, SpawnerTemplateRows)
{
    const char* s = "ObjectSpawner";
    // The leading cases read a fresh template's defaults. In the delay case, spawnDelay 20 sets
    // both ends and minSpawnDelay 5 moves one, so the maximum still reads 20.
    check({
        last(s, {"ObjectTemplate.objectTemplate"}, ""),
        last(s, {"ObjectTemplate.nrOfObjectToSpawn"}, "-1"),
        last(s, {"ObjectTemplate.maxNrOfObjectSpawned"}, "1"),
        last(s, {"ObjectTemplate.spawnOffset"}, "0/0/0"),
        last(s, {"ObjectTemplate.minSpawnDelay"}, "30"),
        // Each team keeps its first name; the get lists them in team order.
        last(s,
             {"ObjectTemplate.setObjectTemplate 2 B", "ObjectTemplate.setObjectTemplate 1 A",
              "ObjectTemplate.setObjectTemplate 1 C", "ObjectTemplate.objectTemplate"},
             "A\nB\n"),
        last(s, {"ObjectTemplate.objectTemplate A", "ObjectTemplate.objectTemplate B", "ObjectTemplate.objectTemplate"},
             "A\n"),
        // One delay for both ends; each end alone afterwards.
        last(s, {"ObjectTemplate.spawnDelay 20", "ObjectTemplate.minSpawnDelay 5", "ObjectTemplate.maxSpawnDelay"},
             "20"),
        last(s, {"ObjectTemplate.setSpawnDelay 20", "ObjectTemplate.minSpawnDelay"}, "20"),
        last(s, {"ObjectTemplate.setSpawnDelay"}, "Too few arguments, the min no of arguments is 1!"),
        last(s, {"ObjectTemplate.setSpawnDelay", "ObjectTemplate.minSpawnDelay"}, "30"),
        last(s, {"ObjectTemplate.spawnOffset 1/2/3", "ObjectTemplate.spawnOffset"}, "1/2/3"),
        last(s, {"ObjectTemplate.effectOnSpawn e_spawn", "ObjectTemplate.effectOnSpawn"}, "e_spawn"),
        last(s, {"ObjectTemplate.holdObject 1", "ObjectTemplate.holdObject"}, "1"),
        last(s, {"ObjectTemplate.team 2", "ObjectTemplate.team"}, "2"),
        // Refused: a team past 2, a negative team for the map, a cap past the slots.
        last(s, {"ObjectTemplate.team -1", "ObjectTemplate.team"}, "0", 1),
        last(s, {"ObjectTemplate.setObjectTemplate -1 A", "ObjectTemplate.objectTemplate"}, "", 1),
        last(s, {"ObjectTemplate.maxNrOfObjectSpawned 100", "ObjectTemplate.maxNrOfObjectSpawned"}, "64", 1),
    });
}

TEST_F(ModeTemplateCommandsTest, FlagAndFlagBaseRows)
{
    // The two kinds differ in their default team: a flag starts at -1, a flag base at 0. A flag
    // base refuses 3 and -2 with a warning and keeps 0.
    check({
        last("Flag", {"ObjectTemplate.timeToReSpawn"}, "-1"),
        last("Flag", {"ObjectTemplate.radius 5", "ObjectTemplate.radius"}, "5"),
        last("FlagBase", {"ObjectTemplate.flagTemplate"}, ""),
        last("FlagBase", {"ObjectTemplate.team"}, "0"),
        last("FlagBase", {"ObjectTemplate.flagTemplate flag_axis", "ObjectTemplate.flagTemplate"}, "flag_axis"),
        last("FlagBase", {"ObjectTemplate.team 2", "ObjectTemplate.team"}, "2"),
        last("FlagBase", {"ObjectTemplate.team 3", "ObjectTemplate.team"}, "0", 1),
        last("FlagBase", {"ObjectTemplate.team -2", "ObjectTemplate.team"}, "0", 1),
        last("FlagBase", {"ObjectTemplate.setFlagLocation 0/2/0"}, "Too few arguments, the min no of arguments is 2!"),
        // A flag is an item: the item rows reach it.
        last("Flag", {"ObjectTemplate.team"}, "-1"),
        last("Flag", {"ObjectTemplate.team 2", "ObjectTemplate.team"}, "2"),
        last("Flag", {"ObjectTemplate.teamChange 1", "ObjectTemplate.teamChange"}, "1"),
    });
    // Radius goes to the kind that is active.
    auto* base = made<go::FlagBaseTemplate>("FlagBase", {"ObjectTemplate.radius 3",
                                                         "ObjectTemplate.setFlagLocation 0/2/0 90/0/0"});
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->radius, 3.0f);
    EXPECT_EQ(base->flagOffset, Vec3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(base->flagRotation, Vec3(90.0f, 0.0f, 0.0f));
    // Making the flag moves the active template on, so the same radius row now writes to the flag
    // and the base keeps its 3.
    auto* flag = made<go::FlagTemplate>("Flag", {"ObjectTemplate.radius 4"});
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->radius, 4.0f);
    EXPECT_EQ(base->radius, 3.0f);
    // No line set an index; 7 is what a flag template starts with.
    EXPECT_EQ(flag->getItemIndex(), 7);
}

// The shake case runs two set lines. The word cstdieshake is matched without regard to case and
// reads back as CstDieShake; the 2 that follows is not taken as a trigger number, costs the one
// warning and leaves the first value.
TEST_F(ModeTemplateCommandsTest, VehicleTemplateRows)
{
    const char* v = "PlayerControlObject";
    // Flags are joined bit by bit: 2, then 8, then 0 gives 10, so writing 0 clears nothing. A
    // quoted icon name with a space arrives as one argument.
    check({
        last(v, {"ObjectTemplate.pcoId"}, "-1"),
        last(v, {"ObjectTemplate.crossHairIcon"}, "hk.tga"),
        last(v, {"ObjectTemplate.vehicleIconPos"}, "0/0"),
        last(v, {"ObjectTemplate.dirBarXScale"}, "100"),
        last(v, {"ObjectTemplate.nameTagOffset"}, "0/0/0"),
        last(v, {"ObjectTemplate.exitSpeedMod"}, "1"),
        last(v, {"ObjectTemplate.damageForBeingOutSideWorld"}, "999999"),
        last(v, {"ObjectTemplate.vehicleCameraShake"}, "CstNoShake"),
        last(v, {"ObjectTemplate.forwardMod"}, "-1"),
        // Flags only gain bits.
        last(v, {"ObjectTemplate.pcoFlags 2", "ObjectTemplate.pcoFlags 8", "ObjectTemplate.pcoFlags 0",
                 "ObjectTemplate.pcoFlags"},
             "10"),
        last(v, {"ObjectTemplate.setPcoId 3", "ObjectTemplate.pcoId"}, "3"),
        last(v, {"ObjectTemplate.vehicleIconPos 0.5/2", "ObjectTemplate.vehicleIconPos"}, "0.5/2"),
        last(v, {"ObjectTemplate.vehicleIcon \"icon one.tga\"", "ObjectTemplate.vehicleIcon"}, "icon one.tga"),
        // A word that names no trigger is refused and the template keeps its own.
        last(v, {"ObjectTemplate.vehicleCameraShake cstdieshake", "ObjectTemplate.vehicleCameraShake 2",
                 "ObjectTemplate.vehicleCameraShake"},
             "CstDieShake", 1),
        last(v, {"ObjectTemplate.submarineData 0.1 0.2 5 1 3 40"}, "Too few arguments, the min no of arguments is 7!"),
        last(v, {"ObjectTemplate.setSoldierExitLocation 1/2/3"}, "Too few arguments, the min no of arguments is 2!"),
        last(v, {"ObjectTemplate.destroyOnExit 1", "ObjectTemplate.destroyOnExit"}, "1"),
    });
    // The second submarineData line has six values where seven are needed. It is refused as a
    // whole, so the seven values of the first line must all still be there.
    auto* t = made<go::PlayerControlObjectTemplate>(
        v, {"ObjectTemplate.submarineData 0.1 0.2 5 1 3 40 20", "ObjectTemplate.submarineData 1 1 1 1 1 1",
            "ObjectTemplate.addPcoPosId 1", "ObjectTemplate.addPcoPosId 3", "ObjectTemplate.addPcoPosId 1",
            "ObjectTemplate.setVehicleType VTNothing", "ObjectTemplate.setSoldierExitLocation 1/2/3 0/90/0",
            "ObjectTemplate.setMinimapIconSize 32", "ObjectTemplate.setPrimaryAmmoBar ABNothing"});
    ASSERT_NE(t, nullptr);
    const go::SubmarineData& sub = t->getSubmarineData();
    // Listed in the order of the line's arguments, so got[i] belongs to the i-th number typed.
    const float got[] = {sub.oxygenUsagerate, sub.oxygenFillrate,    sub.oxygenDamageRate,  sub.periscopeMinDepth,
                         sub.periscopeMaxDepth, sub.maxDepth, sub.maxDepthDamageRate};
    // Float literals, so the parsed numbers must match exactly and without a tolerance.
    const float want[] = {0.1f, 0.2f, 5.0f, 1.0f, 3.0f, 40.0f, 20.0f};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(got[i], want[i]) << i;
    // Position ids are a list: order and repeats are kept.
    EXPECT_EQ(t->getPcoPosIds(), (std::vector<int>{1, 3, 1}));
    // VTNothing is a value of its own, stored as 20, and not zero or -1.
    EXPECT_EQ(static_cast<int>(t->getVehicleType()), 20);
    EXPECT_EQ(t->getExitOffset(), Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(t->getExitRotation(), Vec3(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(t->m_minimapIconSize, 32);
    // In the same way ABNothing is stored as 7.
    EXPECT_EQ(static_cast<int>(t->m_primaryAmmoBar), 7);
}

TEST_F(ModeTemplateCommandsTest, SeatAndKitPartRows)
{
    // The order of the last two cases matters. The KitPart case brings "Bip01 Spine3" into the
    // shared registry, and the ActiveKitPart case then asks for it in lower case and gets the
    // first spelling back. The unknown replies show that seat rows do not reach kit parts, nor kit
    // part rows seats.
    check({
        last("SeatObject", {"ObjectTemplate.seatFlags"}, "0"),
        last("SeatObject", {"ObjectTemplate.leftAngleMultiplier"}, "0.6"),
        last("SeatObject", {"ObjectTemplate.downAngleMultiplier"}, "0.4"),
        last("SeatObject", {"ObjectTemplate.seatAnimationLowerBody"}, ""),
        last("SeatObject", {"ObjectTemplate.seatFlags 1", "ObjectTemplate.seatFlags 8", "ObjectTemplate.seatFlags 0",
                            "ObjectTemplate.seatFlags"},
             "9"),
        last("SeatObject", {"ObjectTemplate.upAngleMultiplier -2", "ObjectTemplate.upAngleMultiplier"}, "-2"),
        last("SeatObject", {"ObjectTemplate.seatAnimationUpperBody Ub_Drive", "ObjectTemplate.seatAnimationUpperBody"},
             "Ub_Drive"),
        last("SeatObject", {"ObjectTemplate.boneName"}, unknown),
        last("KitPart", {"ObjectTemplate.copyLinksCount"}, "0"),
        last("KitPart", {"ObjectTemplate.copyLinksCount 3", "ObjectTemplate.copyLinksCount"}, "3"),
        last("KitPart", {"ObjectTemplate.seatFlags"}, unknown),
        // The bone registry keeps the case it first saw.
        last("KitPart", {"ObjectTemplate.boneName \"Bip01 Spine3\"", "ObjectTemplate.boneName"}, "Bip01 Spine3"),
        last("ActiveKitPart", {"ObjectTemplate.boneName \"bip01 spine3\"", "ObjectTemplate.boneName"}, "Bip01 Spine3"),
    });
    // Both kinds go through the same rows and are read through the plain kit part class, which the
    // active kind derives from.
    for (const char* kind : {"KitPart", "ActiveKitPart"}) {
        SCOPED_TRACE(kind);
        auto* part = made<go::KitPartTemplate>(
            kind, {"ObjectTemplate.setTeamGeometry 1 first", "ObjectTemplate.setTeamGeometry 1 second",
                   "ObjectTemplate.setTeamGeometry 0 common"});
        ASSERT_NE(part, nullptr);
        ASSERT_NE(part->teamGeometry(1), nullptr);
        EXPECT_EQ(*part->teamGeometry(1), "first");
        // Team 2 has no entry of its own, so the lookup falls back to the one for team 0.
        ASSERT_NE(part->teamGeometry(2), nullptr);
        EXPECT_EQ(*part->teamGeometry(2), "common");
    }
}

TEST_F(ModeTemplateCommandsTest, ActiveKitPartRows)
{
    const char* k = "ActiveKitPart";
    // The opening cases read the defaults of a fresh template. The heat and burst cases then show
    // that a value reads back in the unit it was typed in.
    check({
        last(k, {"ObjectTemplate.damping"}, "1"),
        last(k, {"ObjectTemplate.coolingFactor"}, "0"),
        last(k, {"ObjectTemplate.activeEffectPersistance"}, "0"),
        last(k, {"ObjectTemplate.defaultEffectTemplate"}, ""),
        last(k, {"ObjectTemplate.overrideAirMovementInhibitations"}, "0"),
        // Per second in, per step kept, per second out.
        last(k, {"ObjectTemplate.activeHeatIncrement 3", "ObjectTemplate.activeHeatIncrement"}, "3"),
        last(k, {"ObjectTemplate.burstFrequency 4", "ObjectTemplate.burstFrequency"}, "4"),
        last(k, {"ObjectTemplate.activeEffectPersistance 0.5", "ObjectTemplate.activeEffectPersistance"}, "0.5"),
        last(k, {"ObjectTemplate.burstTime 2", "ObjectTemplate.burstTime"}, "2"),
        last(k, {"ObjectTemplate.defaultEffectTemplate e_jet", "ObjectTemplate.defaultEffectTemplate"}, "e_jet"),
        last(k, {"ObjectTemplate.setDefaultAnims a"}, "Too few arguments, the min no of arguments is 2!"),
    });
    // The input words are looked up by name: PIFire is known, while PINoSuchInput names nothing.
    auto* t = made<go::ActiveKitPartTemplate>(
        k, {"ObjectTemplate.addToPossitiveMask IsCrouching", "ObjectTemplate.addToPossitiveMask 6",
            "ObjectTemplate.addToNegativeMask Swimming", "ObjectTemplate.setTrigger PIFire",
            "ObjectTemplate.setActivater PINoSuchInput", "ObjectTemplate.setActiveAcceleration 0/9/1",
            "ObjectTemplate.setDefaultAnims Empty Lb_Jet", "ObjectTemplate.setLyingFallbackAnimOverride Lb_Lie"});
    ASSERT_NE(t, nullptr);
    // A mask line takes a name or a bit number and adds one bit. IsCrouching gives 32 and the
    // number 6 gives 1 shifted by 6, which is 64, so both lines together make 96.
    EXPECT_EQ(t->getPositiveMask(), 32u | 64u);
    EXPECT_EQ(t->getNegativeMask(), 8u);
    EXPECT_EQ(static_cast<int>(t->getTrigger()), 8);
    // An input word that names nothing ends up as -1, the value for no input.
    EXPECT_EQ(static_cast<int>(t->getActivater()), -1);
    EXPECT_EQ(t->getActiveAcceleration(), Vec3(0.0f, 9.0f, 1.0f));
    // Both strings start with a value, so one left alone can be told from one that was cleared.
    std::string lower = "x";
    std::string upper = "y";
    // The word Empty stands for no animation, so lower keeps its x while upper is overwritten. The
    // lying fallback Lb_Lie does not show up for these arguments.
    t->animOverride(lower, upper, 0, 0);
    EXPECT_EQ(lower, "x") << "an emptied name gives no override";
    EXPECT_EQ(upper, "Lb_Jet");
}

TEST_F(ModeTemplateCommandsTest, KitRows)
{
    // A fresh kit lives 30 after death, belongs to team 0 and does not turn. Team -1 is refused
    // with one warning and leaves the 0.
    check({
        last("Kit", {"ObjectTemplate.timeToLiveAftherDeath"}, "30"),
        last("Kit", {"ObjectTemplate.kitTeam"}, "0"),
        last("Kit", {"ObjectTemplate.healthBarIcon"}, ""),
        last("Kit", {"ObjectTemplate.yawSpeed"}, "0"),
        last("Kit", {"ObjectTemplate.kitTeam 2", "ObjectTemplate.kitTeam"}, "2"),
        last("Kit", {"ObjectTemplate.kitTeam -1", "ObjectTemplate.kitTeam"}, "0", 1),
        last("Kit", {"ObjectTemplate.healthBarFullIcon hb_full.tga", "ObjectTemplate.healthBarFullIcon"},
             "hb_full.tga"),
        last("Kit", {"ObjectTemplate.timeToLiveAftherDeath 12", "ObjectTemplate.timeToLiveAftherDeath"}, "12"),
        last("Kit", {"ObjectTemplate.setKitName 1"}, "Too few arguments, the min no of arguments is 2!"),
    });
    // Repeats are treated in two ways here: a second name for team 1 is dropped, while a second
    // weapon icon with the same name is added.
    auto* kit = made<go::KitTemplate>(
        "Kit", {"ObjectTemplate.setKitName 1 Rifleman", "ObjectTemplate.setKitName 1 Other",
                "ObjectTemplate.setKitIcon 2 icon2", "ObjectTemplate.setKitActiveName 2 \"Active two\"",
                "ObjectTemplate.addWeaponIcon w", "ObjectTemplate.addWeaponIcon w"});
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->getKitName(1), "Rifleman");
    // No fallback for names: a team without one reads as empty, even though team 1 has a name.
    EXPECT_EQ(kit->getKitName(2), "");
    EXPECT_EQ(kit->getKitIcon(2), "icon2");
    // The quotes in the line kept the two words together as one argument.
    EXPECT_EQ(kit->getKitActiveName(2), "Active two");
    EXPECT_EQ(kit->getWeaponIcons(), (std::vector<std::string>{"w", "w"}));
}

TEST_F(ModeTemplateCommandsTest, DepotRows)
{
    const char* d = "SupplyDepot";
    // A fresh depot works on soldiers and not on vehicles. Team 3 is out of range, so the 0 stays
    // and one warning is logged; setHealth with two of its three values is answered with the
    // argument count.
    check({
        last(d, {"ObjectTemplate.radius"}, "2"),
        last(d, {"ObjectTemplate.team"}, "0"),
        last(d, {"ObjectTemplate.workOnSoldiers"}, "1"),
        last(d, {"ObjectTemplate.workOnVehicles"}, "0"),
        last(d, {"ObjectTemplate.radius 7.5", "ObjectTemplate.radius"}, "7.5"),
        last(d, {"ObjectTemplate.team 1", "ObjectTemplate.team"}, "1"),
        last(d, {"ObjectTemplate.team 3", "ObjectTemplate.team"}, "0", 1),
        last(d, {"ObjectTemplate.setHealth 200 10"}, "Too few arguments, the min no of arguments is 3!"),
    });
    // Both ammo lines name type 3. They are not merged: each adds an entry, in the order of the
    // lines.
    auto* t = made<go::SupplyDepotTemplate>(
        d, {"ObjectTemplate.addAmmoType 3 100 5 1", "ObjectTemplate.addAmmoType 3 -1 2 0",
            "ObjectTemplate.addVehicleType jeep 10 2 0.5", "ObjectTemplate.setHealth 200 10 1"});
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->ammoTypes.size(), 2u);
    // From "3 100 5 1", the second number is the size and the third the rate.
    EXPECT_EQ(t->ammoTypes[0].size, 100.0f);
    EXPECT_EQ(t->ammoTypes[0].rate, 5.0f);
    // A negative size is stored as typed, without a warning being asked for here.
    EXPECT_EQ(t->ammoTypes[1].size, -1.0f);
    ASSERT_EQ(t->vehicleTypes.size(), 1u);
    EXPECT_EQ(t->vehicleTypes[0].name, "jeep");
    // Health takes size and rate first, with no type in front: 200 and 10.
    EXPECT_EQ(t->health.size, 200.0f);
    EXPECT_EQ(t->health.rate, 10.0f);
}

TEST_F(ModeTemplateCommandsTest, SonarObstacleAndAreaRows)
{
    // A negative trigger radius loses its sign, so -5 reads back as 5 and is not refused. Obstacle
    // answers detectionRadius as unknown although the sonar kind has that row: rows are looked up
    // by the active template's kind.
    check({
        last("SonarObject", {"ObjectTemplate.detectionRadius"}, "50"),
        last("SonarObject", {"ObjectTemplate.scanForEnemySonars"}, "0"),
        last("SonarObject", {"ObjectTemplate.enableRadarMode 1", "ObjectTemplate.enableRadarMode"}, "1"),
        last("SonarObject", {"ObjectTemplate.detectionRadius 80", "ObjectTemplate.detectionRadius"}, "80"),
        last("Obstacle", {"ObjectTemplate.damage"}, "5"),
        last("Obstacle", {"ObjectTemplate.damage 12", "ObjectTemplate.damage"}, "12"),
        last("Obstacle", {"ObjectTemplate.detectionRadius"}, unknown),
        last("AreaObject", {"ObjectTemplate.triggerRadius"}, "0"),
        last("AreaObject", {"ObjectTemplate.triggerRadius -5", "ObjectTemplate.triggerRadius"}, "5"),
    });
    // The box grows by twice the radius of the moment each point is added.
    struct Box {
        // The order of these lines is what differs between the two boxes.
        std::vector<std::string> lines;
        Vec3 min;
        Vec3 max;
    };
    // With radius 10 the margin is 20. In the first box the origin gives -20 to 20 on every axis,
    // and the point at x 5, z -3 pushes x up to 5 + 20 = 25 and z down to -3 - 20 = -23. In the
    // second the point is added while the radius is still 0, so it gets no margin and lies within
    // the 20 around the origin.
    const Box boxes[] = {
        {{"ObjectTemplate.triggerRadius 10", "ObjectTemplate.addLinePoint 5/-3"}, {-20, -20, -23}, {25, 20, 20}},
        {{"ObjectTemplate.addLinePoint 5/-3", "ObjectTemplate.triggerRadius 10"}, {-20, -20, -20}, {20, 20, 20}},
    };
    for (const Box& b : boxes) {
        auto* area = made<go::AreaObjectTemplate>("AreaObject", b.lines);
        ASSERT_NE(area, nullptr);
        EXPECT_EQ(area->getBoundingBox().m_min, b.min) << b.lines[0];
        EXPECT_EQ(area->getBoundingBox().m_max, b.max) << b.lines[0];
        // The point itself is stored in both orders; only the box differs.
        EXPECT_EQ(area->getLinePoints().size(), 1u);
    }
}

TEST_F(ModeTemplateCommandsTest, ControlPointRows)
{
    const char* p = "ControlPoint";
    // Area values work like the spawner's delays: setAreaValue 3 writes both teams, and a later 7
    // for team 2 leaves team 1 at 3. Teams 3 and -1 are refused with a warning and keep 0. The
    // last case shows that a control point row does not reach a plain area object.
    check({
        last(p, {"ObjectTemplate.radius"}, "10"),
        last(p, {"ObjectTemplate.team"}, "0"),
        last(p, {"ObjectTemplate.timeToLoseControl"}, "5"),
        last(p, {"ObjectTemplate.loseControlWhenEnemyClose"}, "1"),
        last(p, {"ObjectTemplate.minNrToTakeControl"}, "1"),
        last(p, {"ObjectTemplate.spawnGroupId"}, "-1"),
        last(p, {"ObjectTemplate.objectSpawnerId"}, "-1"),
        last(p, {"ObjectTemplate.controlPointName"}, ""),
        // One value for both teams, then each alone.
        last(p, {"ObjectTemplate.setAreaValue 3", "ObjectTemplate.areaValueTeam2 7", "ObjectTemplate.areaValueTeam1"},
             "3"),
        last(p, {"ObjectTemplate.areaValue 4", "ObjectTemplate.areaValueTeam2"}, "4"),
        last(p, {"ObjectTemplate.team 2", "ObjectTemplate.team"}, "2"),
        last(p, {"ObjectTemplate.team 3", "ObjectTemplate.team"}, "0", 1),
        last(p, {"ObjectTemplate.team -1", "ObjectTemplate.team"}, "0", 1),
        last(p, {"ObjectTemplate.controlPointName \"north hill\"", "ObjectTemplate.controlPointName"}, "north hill"),
        last(p, {"ObjectTemplate.onlyTakeableByTeam 2", "ObjectTemplate.onlyTakeableByTeam"}, "2"),
        last(p, {"ObjectTemplate.setTeamGeometry 1"}, "Too few arguments, the min no of arguments is 2!"),
        last("AreaObject", {"ObjectTemplate.timeToGetControl"}, unknown),
    });
    // The second geometry for team 1 is dropped, as with kit parts.
    auto* t = made<go::ControlPointTemplate>(
        p, {"ObjectTemplate.setTeamGeometry 1 A", "ObjectTemplate.setTeamGeometry 1 B",
            "ObjectTemplate.setCheckBoneDistance 2.5"});
    ASSERT_NE(t, nullptr);
    ASSERT_NE(t->teamGeometry(1), nullptr);
    EXPECT_EQ(*t->teamGeometry(1), "A");
    // There is no entry for team 2 and none for team 0 to fall back on, so the lookup gives null.
    EXPECT_EQ(t->teamGeometry(2), nullptr);
}

TEST_F(ModeTemplateCommandsTest, ObjectiveTemplateRows)
{
    // These rows are shared by the three objective kinds, so one table runs for each. Here the
    // default team is 1, and the refused -1 therefore leaves 1 and not 0.
    for (const char* kind :
         {"TimerObjectiveTemplate", "DestroyTargetObjectiveTemplate", "ANDCompositeObjectiveTemplate"})
        check({
            last(kind, {"ObjectTemplate.objectiveDelay"}, "0"),
            last(kind, {"ObjectTemplate.team"}, "1"),
            last(kind, {"ObjectTemplate.objectiveName"}, ""),
            last(kind, {"ObjectTemplate.team 2", "ObjectTemplate.team"}, "2"),
            last(kind, {"ObjectTemplate.team -1", "ObjectTemplate.team"}, "1", 1),
            last(kind, {"ObjectTemplate.objectiveName \"take the bridge\"", "ObjectTemplate.objectiveName"},
                 "take the bridge"),
        });
    // Each kind's own row is answered as unknown when another kind is active.
    check({
        last("TimerObjectiveTemplate", {"ObjectTemplate.timeLimit 90", "ObjectTemplate.timeLimit"}, "90"),
        last("DestroyTargetObjectiveTemplate", {"ObjectTemplate.timeLimit"}, unknown),
        last("DestroyTargetObjectiveTemplate", {"ObjectTemplate.targetName bunker", "ObjectTemplate.targetName"},
             "bunker"),
        last("TimerObjectiveTemplate", {"ObjectTemplate.targetName"}, unknown),
    });
    // Spawners are kept by name, in order and with repeats, so A stands in the list twice.
    auto* all = made<go::ANDCompositeObjectiveTemplate>(
        "ANDCompositeObjectiveTemplate", {"ObjectTemplate.addObjectiveSpawnerToComposite A",
                                  "ObjectTemplate.addObjectiveSpawnerToComposite B",
                                  "ObjectTemplate.addObjectiveSpawnerToComposite A"});
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->getChildren(), (std::vector<std::string>{"A", "B", "A"}));

    // The timer kind's texts, whatever is active; only teams 1 and 2 have one.
    auto* timer = made<go::TimerObjectiveTemplate>("TimerObjectiveTemplate");
    ASSERT_NE(timer, nullptr);
    // Makes another kind active, so the text line below cannot be reaching the timer through the
    // active template.
    make("Obstacle");
    m_debug.clear();
    // The text comes first and the team second. Teams 3 and 0 are refused with a warning each,
    // which makes the 2 counted below.
    script({"ObjectTemplate.setObjectiveCompletetionString1 T2 2",
            "ObjectTemplate.setObjectiveCompletetionString1 T3 3",
            "ObjectTemplate.setObjectiveCompletetionString1 T0 0"});
    EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 2u);
    EXPECT_EQ(timer->getObjectiveCompletetionString1(2), "T2");
    // Team 1 still has its default text, so the line for team 2 changed one team alone.
    EXPECT_EQ(timer->getObjectiveCompletetionString1(1), "AXIS_OBJECTIVE_TIMER_TIMED_OUT1");
    // The composite kind has texts of its own, which the timer's line did not touch.
    EXPECT_EQ(all->getObjectiveCompletetionString1(2), "ALLIES_OBJECTIVE_ACCOMPLISHED1");
    // The text belongs to the kind and would outlast this template, so team 2's is set back for
    // later tests.
    run("ObjectTemplate.setObjectiveCompletetionString1 ALLIES_OBJECTIVE_TIMER_TIMED_OUT1 2");
}

TEST_F(ModeTemplateCommandsTest, ObjectiveManagerRows)
{
    // With the global null, the console answers these rows exactly as it answers a word it does
    // not know.
    EXPECT_EQ(run("objectiveManager.attackerLoseTicketsOnDeath"), unknown) << "no manager yet";
    EXPECT_EQ(run("objectiveManager.setDefender 2"), unknown);
    // From here on the same lines are answered, without being registered again.
    go::objectiveManager = &m_objectives;
    EXPECT_EQ(run("objectiveManager.attackerLoseTicketsOnDeath"), "1");
    EXPECT_EQ(run("objectiveManager.defenderLoseTicketsOnDeath"), "0");
    m_debug.clear();
    // Two of the six lines are accepted, the first setDefender and the ticket switch. The
    // defenders -1 and 3 and the two root spawner lines, which begin with -1 and 7, account for
    // the four warnings.
    script({"objectiveManager.setDefender 2", "objectiveManager.setDefender -1", "objectiveManager.setDefender 3",
            "objectiveManager.defenderLoseTicketsOnDeath 1", "objectiveManager.setRootObjectSpawner -1 minus",
            "objectiveManager.setRootObjectSpawner 7 seven"});
    EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 4u);
    // The refused values came after the good one and did not replace it.
    EXPECT_EQ(m_objectives.getDefender(), 2);
    EXPECT_EQ(run("objectiveManager.defenderLoseTicketsOnDeath"), "1");
    EXPECT_EQ(run("objectiveManager.registerObjectSpawner"), "Too few arguments, the min no of arguments is 1!");
}

TEST_F(ModeTemplateCommandsTest, SoldierStatics)
{
    using S = go::VHSoldierTemplate;
    // One row per typed value: the text as typed, the number the static must then hold and the
    // warnings it may cost.
    struct Latency {
        const char* value;
        float stored;
        int warnings;
    };
    // Stored as given (the hit test bounds its look-back); 0 turns it off.
    const Latency latencies[] = {{"0.25", 0.25f, 0}, {"5", 5.0f, 0}, {"-1", -1.0f, 0}, {"0", 0.0f, 0}};
    // Read before anything is set, so this is the built-in default. It holds only because the
    // fixture puts the static back after each test.
    EXPECT_EQ(run("Admin.collisionLatency"), "0.1");
    for (const Latency& l : latencies) {
        SCOPED_TRACE(l.value);
        m_debug.clear();
        run(std::string("Admin.collisionLatency ") + l.value);
        EXPECT_EQ(S::latency, l.stored);
        EXPECT_EQ(static_cast<int>(m_debug.texts(c_DTWarning).size()), l.warnings);
    }
    // The table ends with 0, and the access check further down counts on that value still being
    // there.
    EXPECT_EQ(run("Admin.collisionLatency"), "0");

    EXPECT_EQ(run("Soldier.cameraShakeFactor"), "0");
    // The factor is limited to the range from -1 to 1: 2 becomes 1, -5 becomes -1, and 0.5 passes
    // unchanged.
    const std::pair<const char*, const char*> shakes[] = {{"2", "1"}, {"-5", "-1"}, {"0.5", "0.5"}};
    for (const auto& [in, out] : shakes) {
        run(std::string("Soldier.cameraShakeFactor ") + in);
        EXPECT_EQ(run("Soldier.cameraShakeFactor"), out) << in;
    }

    // Only the shake factor is open to an end user.
    EXPECT_EQ(typed("Soldier.cameraShakeFactor 0.25", endUserAccess), "");
    // The line took effect as well as returning no text.
    EXPECT_EQ(S::cameraShakeFactor, 0.25f);
    // The lines are well formed, so what is being refused is the access level and not the
    // arguments.
    for (const char* line : {"Admin.collisionLatency 0.3", "Soldier.setWalkSpeedFactor 1", "Soldier.setStrafeSpeed 0 9",
                             "Soldier.setForwardSpeed 0 9 9", "ObjectTemplate.setObjectiveCompletetionString1 X 1"})
        EXPECT_EQ(typed(line, endUserAccess), "Unauthorised method!") << line;
    // Still the 0 from the table above: the refused 0.3 was not stored.
    EXPECT_EQ(S::latency, 0.0f);

    // The first number of a speed line is the pose. "1 3 1.5" gives pose 1 a forward speed of 3
    // and a backward speed of 1.5.
    script({"Soldier.setForwardSpeed 1 3 1.5", "Soldier.setStrafeSpeed 2 0.5", "Soldier.setWalkSpeedFactor 1"});
    // Pose 0 was not named in the script and keeps its 6, which also shows that the end user's
    // refused "0 9 9" changed nothing.
    EXPECT_EQ(S::directionalSpeed[0].forward, 6.0f);
    EXPECT_EQ(S::directionalSpeed[1].forward, 3.0f);
    EXPECT_EQ(S::directionalSpeed[1].backward, 1.5f);
    EXPECT_EQ(S::strafeSpeed[2], 0.5f);
    // Pose 1 keeps its own strafe speed, as the line named pose 2.
    EXPECT_EQ(S::strafeSpeed[1], 2.0f);
    EXPECT_EQ(S::walkSpeedFactor, 1.0f);
    m_debug.clear();
    // One pose past the end and one below the start; each must be refused with a warning, since
    // the pose is used as an index into the arrays of three.
    script({"Soldier.setForwardSpeed 3 9 9", "Soldier.setStrafeSpeed -1 9"});
    EXPECT_EQ(m_debug.texts(c_DTWarning).size(), 2u);
    EXPECT_EQ(run("Soldier.setForwardSpeed 1 3"), "Too few arguments, the min no of arguments is 3!");
}

// A template printed after non-default lines, run into a fresh template of
// the same kind, prints the same text.
TEST_F(ModeTemplateCommandsTest, TemplatesPrintLinesThatMakeThemAgain)
{
    // A class word and the lines that move a template of that class away from its defaults.
    struct Kind {
        const char* word;
        std::vector<std::string> lines;
    };
    // Some values are chosen cases in themselves. Names with a space, such as "tank a" and "north
    // hill", come back whole only if the print quotes them, seat flags 17 needs two flag names,
    // and the spawner and control point get team 2 before team 1.
    const Kind kinds[] = {
        {"ObjectSpawner",
         {"ObjectTemplate.setObjectTemplate 2 tank_b", "ObjectTemplate.setObjectTemplate 1 \"tank a\"",
          "ObjectTemplate.minSpawnDelay 5", "ObjectTemplate.maxSpawnDelay 50", "ObjectTemplate.spawnDelayAtStart 1",
          "ObjectTemplate.timeToLive 12", "ObjectTemplate.distance 40", "ObjectTemplate.nrOfObjectToSpawn 3",
          "ObjectTemplate.maxNrOfObjectSpawned 2", "ObjectTemplate.radius 8", "ObjectTemplate.useButtonRadius 2",
          "ObjectTemplate.spawnOffset 0/1.5/-2", "ObjectTemplate.team 2", "ObjectTemplate.holdObject 1",
          "ObjectTemplate.teamOnVehicle 1", "ObjectTemplate.effectOnSpawn e_smoke",
          "ObjectTemplate.damageWhenLost 3"}},
        {"Flag", {"ObjectTemplate.radius 3", "ObjectTemplate.timeToReSpawn 10", "ObjectTemplate.team 1"}},
        {"FlagBase",
         {"ObjectTemplate.flagTemplate flag1", "ObjectTemplate.radius 4", "ObjectTemplate.team 1",
          "ObjectTemplate.setFlagLocation 0/2/0 90/0/0"}},
        {"PlayerControlObject",
         {"ObjectTemplate.setPcoId 1", "ObjectTemplate.addPcoPosId 0", "ObjectTemplate.addPcoPosId 2",
          "ObjectTemplate.artPos 1", "ObjectTemplate.subPos 1", "ObjectTemplate.sonarPos 1",
          "ObjectTemplate.setSoldierExitLocation 1.5/0/-2 0/90/0", "ObjectTemplate.GUIIndex 4",
          "ObjectTemplate.setVehicleCategory VCAir", "ObjectTemplate.setVehicleType VTSubmarine",
          "ObjectTemplate.submarineData 0.1 0.2 5 1 3 0 20", "ObjectTemplate.disableSpawnPointsOnEnter 1",
          "ObjectTemplate.destroyOnExit 1", "ObjectTemplate.cameraDelayTime 0.5",
          "ObjectTemplate.cameraDelayDistance 3", "ObjectTemplate.vehicleCameraShake CstExplosion",
          "ObjectTemplate.vehicleFov 1.2", "ObjectTemplate.forwardMod 20"}},
        {"SeatObject",
         {"ObjectTemplate.seatFlags 17", "ObjectTemplate.seatAnimationUpperBody Ub_Sit",
          "ObjectTemplate.seatAnimationLowerBody Lb_Sit"}},
        {"KitPart", {"ObjectTemplate.boneName \"Bip01 Head\"", "ObjectTemplate.copyLinksCount 2",
                     "ObjectTemplate.setTeamGeometry 1 helmet_1"}},
        {"ActiveKitPart", {"ObjectTemplate.activeHeatIncrement 3", "ObjectTemplate.setTrigger PIFire"}},
        {"Kit", {"ObjectTemplate.kitTeam 1", "ObjectTemplate.setKitName 1 Rifleman"}},
        {"SupplyDepot",
         {"ObjectTemplate.radius 5", "ObjectTemplate.team 2", "ObjectTemplate.workOnSoldiers 0",
          "ObjectTemplate.workOnVehicles 1", "ObjectTemplate.addAmmoType 3 100 5 1",
          "ObjectTemplate.addVehicleType jeep 10 2 0.5", "ObjectTemplate.setHealth 200 10 1"}},
        {"SonarObject", {"ObjectTemplate.detectionRadius 80", "ObjectTemplate.scanForEnemySonars 1"}},
        {"Obstacle", {"ObjectTemplate.damage 12"}},
        {"AreaObject",
         {"ObjectTemplate.triggerRadius 10", "ObjectTemplate.addLinePoint 5/-3", "ObjectTemplate.addLinePoint -4/6",
          "ObjectTemplate.addLinePoint 0/0.5"}},
        {"ControlPoint",
         {"ObjectTemplate.radius 15", "ObjectTemplate.team 2", "ObjectTemplate.timeToGetControl 8",
          "ObjectTemplate.timeToLoseControl 9", "ObjectTemplate.disableIfEnemyInsideRadius 1",
          "ObjectTemplate.disableWhenLosingControl 1", "ObjectTemplate.loseControlWhenEnemyClose 0",
          "ObjectTemplate.loseControlWhenNotClose 1", "ObjectTemplate.spawnGroupId 3",
          "ObjectTemplate.secondSpawnGroupId 4", "ObjectTemplate.objectSpawnerId 5",
          "ObjectTemplate.areaValueTeam1 6", "ObjectTemplate.areaValueTeam2 7", "ObjectTemplate.unableToChangeTeam 1",
          "ObjectTemplate.onlyTakeableByTeam 1", "ObjectTemplate.minNrToTakeControl 2",
          "ObjectTemplate.controlPointName \"north hill\"", "ObjectTemplate.setTeamGeometry 2 flag_b",
          "ObjectTemplate.setTeamGeometry 1 flag_a"}},
        {"TimerObjectiveTemplate", {"ObjectTemplate.timeLimit 90", "ObjectTemplate.team 2"}},
        {"DestroyTargetObjectiveTemplate", {"ObjectTemplate.targetName bunker"}},
        {"ANDCompositeObjectiveTemplate", {"ObjectTemplate.addObjectiveSpawnerToComposite A"}},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.word);
        // The two names differ in their endings, for example KitOne and KitTwo, so neither
        // contains the other.
        const std::string name = std::string(k.word) + "One";
        const std::string again = std::string(k.word) + "Two";
        run("ObjectTemplate.create " + std::string(k.word) + " " + name);
        script(k.lines);
        auto* first = dynamic_cast<io::IConsoleSaveable*>(m_templates->getTemplate(name));
        ASSERT_NE(first, nullptr);
        std::string printed = scriptOf(first);
        // Each mention of the first name has to change, or replayed lines would act on the first
        // template. The search resumes at the start of the replaced text and still ends, because
        // the new name does not contain the old one.
        for (std::size_t at = printed.find(name); at != std::string::npos; at = printed.find(name, at))
            printed.replace(at, name.size(), again);
        const std::vector<std::string> lines = vhtest::linesOf(printed);
        ASSERT_FALSE(lines.empty());
        // The print has to open with the create line, since that makes the second template active
        // for the lines after it.
        EXPECT_EQ(lines[0], "ObjectTemplate.create " + std::string(k.word) + " " + again);
        script(lines);
        auto* second = dynamic_cast<io::IConsoleSaveable*>(m_templates->getTemplate(again));
        ASSERT_NE(second, nullptr);
        // Compared with the renamed text, so the name is the one difference that has been levelled
        // out.
        EXPECT_EQ(scriptOf(second), printed);
        // Settings the server plays by survive the print, not only the text.
        if (auto* point = dynamic_cast<go::ControlPointTemplate*>(second)) {
            // Comparing texts cannot show a row the print leaves out, since it would be missing
            // from both. These fields are read from the second template itself, which got them
            // through the printed lines alone.
            EXPECT_TRUE(point->settings.unableToChangeTeam);
            EXPECT_EQ(point->settings.onlyTakeableByTeam, 1u);
            EXPECT_EQ(point->settings.controlPointName, "north hill");
        }
    }
}

} // namespace
} // namespace vhtest::gameobjects
