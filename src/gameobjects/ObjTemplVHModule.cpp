/*
 * Announces the game's template classes to the engine and the scripts. One table gives
 * getClassList the creation functions, a second gives init the words scripts use for the same
 * class ids, and a third holds the script constants. The command list is built on first use, and
 * init and close both work on that one list. A class without a creation function is passed over
 * both in the class list and in the type words.
 */
#include "gameobjects/ObjTemplVHModule.h"

#include "base/ClassFactory.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "console/ConsoleUtils.h"
#include "gameobjects/ANDCompositeObjectiveTemplate.h"
#include "gameobjects/ActiveKitPartTemplate.h"
#include "gameobjects/AnimatedBundleTemplate.h"
#include "gameobjects/AreaObjectTemplate.h"
#include "gameobjects/ControlPointTemplate.h"
#include "gameobjects/DestroyTargetObjectiveTemplate.h"
#include "gameobjects/FireArmsBundleTemplate.h"
#include "gameobjects/FireArmsTemplate.h"
#include "gameobjects/FlagBaseTemplate.h"
#include "gameobjects/FlagTemplate.h"
#include "gameobjects/HandFireArmsTemplate.h"
#include "gameobjects/ItemTemplate.h"
#include "gameobjects/KitPartTemplate.h"
#include "gameobjects/KitTemplate.h"
#include "gameobjects/ObjectSpawnerTemplate.h"
#include "gameobjects/ObstacleTemplate.h"
#include "gameobjects/PlayerControlObjectTemplate.h"
#include "gameobjects/Projectile.h"
#include "gameobjects/ProjectileTemplate.h"
#include "gameobjects/SeatObjectTemplate.h"
#include "gameobjects/SonarObjectTemplate.h"
#include "gameobjects/SupplyDepotTemplate.h"
#include "gameobjects/TimerObjectiveTemplate.h"
#include "gameobjects/VHSoldierTemplate.h"
#include "gameobjects/VehicleSearches.h"
#include "gameobjects/commands/AnimatedBundleCommands.h"
#include "gameobjects/commands/DepotAndPartCommands.h"
#include "gameobjects/commands/FireArmsBundleCommands.h"
#include "gameobjects/commands/FireArmsCommands.h"
#include "gameobjects/commands/GameModeCommands.h"
#include "gameobjects/commands/HandFireArmsCommands.h"
#include "gameobjects/commands/ItemCommands.h"
#include "gameobjects/commands/ObjectSpawnerCommands.h"
#include "gameobjects/commands/ObjectiveCommands.h"
#include "gameobjects/commands/ProjectileCommands.h"
#include "gameobjects/commands/SoldierCommands.h"
#include "gameobjects/commands/VehicleCommands.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

namespace {

// One row of the class table, read by getClassList for registration and by built for the type
// words.
struct TemplateClass {
    u32 classId;
    // Registered as "kelv.sarn.world.ObjectTemplate." and this.
    const char* registration;
    // Null for a class not built yet: it is left out and keeps its place.
    ClassCreateFunc create;
};

// The module's template classes, in registration order.
constexpr TemplateClass c_classes[] = {
    {CID_ItemTemplate, "Item", &ClassFactory<ItemTemplate>::create},
    {CID_KitTemplate, "Kit", &ClassFactory<KitTemplate>::create},
    {CID_AnimatedBundleTemplate, "AnimatedBundle", &ClassFactory<AnimatedBundleTemplate>::create},
    {world::CID_VHSoldierTemplate, "VHSoldier", &ClassFactory<VHSoldierTemplate>::create},
    {CID_FireArmsTemplate, "FireArms", &ClassFactory<FireArmsTemplate>::create},
    {CID_HandFireArmsTemplate, "HandFireArms", &ClassFactory<HandFireArmsTemplate>::create},
    {world::CID_ProjectileTemplate, "Projectile", &ClassFactory<ProjectileTemplate>::create},
    {CID_FireArmsBundleTemplate, "FireArmsBundle", &ClassFactory<FireArmsBundleTemplate>::create},
    {CID_FlagTemplate, "Flag", &ClassFactory<FlagTemplate>::create},
    {CID_FlagBaseTemplate, "FlagBase", &ClassFactory<FlagBaseTemplate>::create},
    {CID_ObjectSpawnerTemplate, "ObjectSpawner", &ClassFactory<ObjectSpawnerTemplate>::create},
    {world::CID_PlayerControlObjectTemplate, "PlayerControlObject", &ClassFactory<PlayerControlObjectTemplate>::create},
    {CID_SeatObjectTemplate, "SeatObject", &ClassFactory<SeatObjectTemplate>::create},
    {CID_KitPartTemplate, "KitPart", &ClassFactory<KitPartTemplate>::create},
    {CID_ActiveKitPartTemplate, "ActiveKitPart", &ClassFactory<ActiveKitPartTemplate>::create},
    {CID_SupplyDepotTemplate, "SupplyDepot", &ClassFactory<SupplyDepotTemplate>::create},
    {CID_ControlPointTemplate, "ControlPoint", &ClassFactory<ControlPointTemplate>::create},
    {CID_SonarObjectTemplate, "SonarObject", &ClassFactory<SonarObjectTemplate>::create},
    {CID_ObstacleTemplate, "Obstacle", &ClassFactory<ObstacleTemplate>::create},
    {CID_AreaObjectTemplate, "AreaObject", &ClassFactory<AreaObjectTemplate>::create},
    {CID_DestroyTargetObjectiveTemplate, "DestroyTargetObjective", &ClassFactory<DestroyTargetObjectiveTemplate>::create},
    {CID_ANDCompositeObjectiveTemplate, "ANDCompositeObjective", &ClassFactory<ANDCompositeObjectiveTemplate>::create},
    {CID_TimerObjectiveTemplate, "TimerCompositeObjective", &ClassFactory<TimerObjectiveTemplate>::create},
};

using TypeWord = ObjTemplVHModule::TypeWord;

// These words are separate from the registration names above: the class registered as
// "TimerCompositeObjective" is called "TimerObjectiveTemplate" in scripts. An id written here as a
// number must equal the one in c_classes, because built looks it up there and init passes over a
// word whose id it does not find.
constexpr TypeWord c_typeWords[] = {
    {38044, "AnimatedBundle"},
    {38034, "Item"},
    {38038, "Kit"},
    {world::CID_VHSoldierTemplate, "VHSoldier"},
    {38036, "FireArms"},
    {38039, "HandFireArms"},
    {world::CID_ProjectileTemplate, "Projectile"},
    {38041, "FireArmsBundle"},
    {38042, "Flag"},
    {38050, "FlagBase"},
    {38049, "ObjectSpawner"},
    {50370, "PlayerControlObject"},
    {50374, "SeatObject"},
    {38051, "KitPart"},
    {38076, "ActiveKitPart"},
    {38052, "SupplyDepot"},
    {38053, "ControlPoint"},
    {50377, "SonarObject"},
    {38063, "Obstacle"},
    {38067, "AreaObject"},
    {38070, "DestroyTargetObjectiveTemplate"},
    {38072, "ANDCompositeObjectiveTemplate"},
    {38075, "TimerObjectiveTemplate"},
};

// An id that is not in the table counts as not built, just like a row with a null creation
// function.
bool built(u32 classId)
{
    for (const TemplateClass& c : c_classes)
        if (c.classId == classId)
            return c.create != nullptr;
    return false;
}

// A script name and the number it stands for, handed over by init.
struct Constant {
    const char* name;
    unsigned value;
};

// Several names may share a number, as c_AsmLooping and c_AsmPlayLooping do with 1, so a value
// cannot be turned back into one name. The c_Seat values are separate bits and can be added
// without clashing: 1 and 8 give 9. The c_Sst rows are not in numerical order, so look through all
// of them before giving out a new number.
constexpr Constant c_constants[] = {
    {"c_True", 1},
    {"c_False", 0},
    {"c_VhSoldierStanding", 0},
    {"c_VhSoldierCrouching", 1},
    {"c_VhSoldierLying", 2},
    {"c_SstStand", 1},
    {"c_SstWalk", 2},
    {"c_SstRun", 3},
    {"c_SstJump", 4},
    {"c_SstToCrouch", 6},
    {"c_SstFromCrouch", 7},
    {"c_SstCrouchMove", 8},
    {"c_SstToCrawl", 9},
    {"c_SstStandUp", 10},
    {"c_SstCrawlMove", 11},
    {"c_SstToSwim", 12},
    {"c_SstSwim", 13},
    {"c_SstSwimStand", 14},
    {"c_SstFromSwim", 15},
    {"c_SstHitDamage", 19},
    {"c_SstKilled", 21},
    {"c_SstHealedByMedic", 22},
    {"c_SstClimbLadder", 23},
    {"c_SstOpenParachute", 16},
    {"c_SstFallingHigh", 17},
    {"c_SstParachuteLand", 18},
    {"c_AsmHideWeapon", 2},
    {"c_AsmLockFreeLook", 4},
    {"c_AsmIsSwimming", 8},
    {"c_AsmIsClimbing", 16},
    {"c_AsmIsCrouching", 32},
    {"c_AsmIsLying", 64},
    {"c_AsmLooping", 1},
    {"c_AsmPlayLooping", 1},
    {"c_AsmPlayOnce", 0},
    {"c_AsmFaceState", 0},
    {"c_AsmWeaponState", 1},
    {"c_SeatShowHalfBodySoldier", 1},
    {"c_SeatShowFullBodySoldier", 2},
    {"c_SeatShowHeadOfSoldier", 4},
    {"c_SeatShowStandingSoldier", 16},
    {"c_SeatIsOutside", 8},
    {"c_CGLandscape", 1},
    {"c_CGStaticObjects", 2},
    {"c_CGLadders", 4},
    {"c_CGProjectiles", 8},
};
// Adding or dropping a constant stops the build until this count is changed too, so a row cannot
// vanish unnoticed.
static_assert(std::size(c_constants) == 46);

// The lambda runs on the first call only, and later calls return the same list. It is never
// deleted, so references to it and its descriptors stay good until the process ends.
cmd::CommandList& moduleCommands()
{
    static cmd::CommandList* list = [] {
        // The table's order: each run of one class in turn, as scripts and
        // listings rely on it (a name shared by several classes reaches the
        // first active one).
        std::vector<cmd::CommandRow> rows;
        // A group row goes in ahead of the commands appended for it, so a new command belongs
        // between its own group row and the next one.
        rows.push_back(cmd::group("Object", fullAccess));
        appendObjectSpawnerObjectCommands(rows);
        appendSoldierObjectCommands(rows);
        appendAreaObjectCommands(rows);
        rows.push_back(cmd::group("ObjectTemplate", fullAccess));
        appendSoldierTemplateCommands(rows);
        appendAnimatedBundleTemplateCommands(rows);
        appendItemTemplateCommands(rows);
        // Hand weapons come before fire arms here, the reverse of c_classes, so this order cannot
        // be taken from that table.
        appendHandFireArmsTemplateCommands(rows);
        appendFireArmsTemplateCommands(rows);
        appendFireArmsBundleTemplateCommands(rows);
        appendProjectileTemplateCommands(rows);
        appendObjectSpawnerTemplateCommands(rows);
        appendFlagTemplateCommands(rows);
        appendPlayerControlObjectTemplateCommands(rows);
        appendSeatObjectTemplateCommands(rows);
        appendKitPartTemplateCommands(rows);
        appendActiveKitPartTemplateCommands(rows);
        appendKitTemplateCommands(rows);
        appendSupplyDepotTemplateCommands(rows);
        appendSonarAndObstacleTemplateCommands(rows);
        appendGameModeTemplateCommands(rows);
        appendObjectiveTemplateCommands(rows);
        // The third group: the objective manager's commands follow the template commands and stay
        // out of the ObjectTemplate run.
        rows.push_back(cmd::group("objectiveManager", fullAccess));
        appendObjectiveManagerCommands(rows);
        // Admin, then Soldier with full and with end-user access.
        appendSoldierSettingCommands(rows);
        // This module's "bool" arguments take any integer, non-zero as true.
        for (const cmd::CommandRow& row : rows)
            if (row.command() != nullptr)
                row.command()->setAnyIntegerIsTrue(true);
        // The list is made last, when the rows are complete and the integer rule has been set on
        // their commands.
        return new cmd::CommandList(rows);
    }();
    return *list;
}

} // namespace

// The span refers to a constant array of static lifetime, so callers may keep it.
std::span<const ObjTemplVHModule::TypeWord> ObjTemplVHModule::typeWords()
{
    return c_typeWords;
}

// The first call builds the whole table, whether it comes from init or from elsewhere.
std::list<ConsoleObject*>& ObjTemplVHModule::commands()
{
    return moduleCommands().list();
}

// Appends to the caller's list without clearing it. The full name is put together here: the row
// "Kit" becomes "kelv.sarn.world.ObjectTemplate.Kit".
void ObjTemplVHModule::getClassList(std::vector<ClassRegInfo>& list)
{
    for (const TemplateClass& c : c_classes)
        if (c.create != nullptr)
            list.push_back({c.classId, std::string("kelv.sarn.world.ObjectTemplate.") + c.registration, c.create});
}

// Sets up the projectile memory, the entry points, the commands, the type words and the constants,
// in that order. No step reports a failure, so the result is true in every case.
bool ObjTemplVHModule::init()
{
    Projectile::initMemory();
    // The object is static because the global pointer may refer to it long after init returns.
    // Entry points that are already installed are kept.
    static VHEntryPoints entryPoints;
    if (IVHEntryPoints::instance == nullptr)
        IVHEntryPoints::instance = &entryPoints;
    // The initializer of a static runs once, so a second init does not enter the commands again.
    // The result is not used, hence the cast to void.
    static const bool registered = mainConsoleObjects.registerConsoleObjects(commands());
    (void)registered;
    // Without a template manager the type words alone are left out; the commands and constants are
    // registered all the same.
    if (world::objectTemplateManager != nullptr)
        for (const TypeWord& t : c_typeWords)
            if (built(t.classId))
                world::objectTemplateManager->registerTemplateClass(t.classId, t.word);
    // The constants do not depend on the template manager, so they stand outside its test.
    for (const Constant& c : c_constants)
        io::addConstantHelper(c.name, c.value);
    return true;
}

bool ObjTemplVHModule::close()
{
    // Takes off the same list that init registered. The descriptors themselves stay allocated, and
    // the type words and constants are not withdrawn here.
    mainConsoleObjects.unregisterConsoleObjects(commands());
    return true;
}

} // namespace kelv::vh::gameobjects
