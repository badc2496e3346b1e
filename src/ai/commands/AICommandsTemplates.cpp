// Commands of the AI templates, their plug-ins, the weapon and kit templates
// and the side of the active world object's AI object.
#include "ai/commands/AICodecs.h"
#include "ai/commands/AICommandGroups.h"
#include "ai/core/IAIObject.h"
#include "ai/core/IAISettings.h"
#include "ai/framework/AITemplateManager.h"
#include "gameobjects/commands/KitTypeCodec.h"
#include "world/IObjectManager.h"

namespace kelv::vh::ai {

namespace {

using sarn::cmd::Dynamic;
using sarn::cmd::Target;
using Channel = InputChannel;

// The pointer is read each time this runs, so a target built on the function follows a change of
// m_instance. Null is passed on as it is.
AITemplateManager* theTemplates() { return AITemplateManager::m_instance; }
// Goes through the manager to the template that is active at the moment of the call. Null covers
// two cases the caller can't tell apart: no manager, or a manager whose getActiveTemplate gives
// null.
AITemplate* theActiveTemplate()
{
    return AITemplateManager::m_instance ? AITemplateManager::m_instance->getActiveTemplate() : nullptr;
}
// Used by the create and active rows of plugInRows. The rows for a plug-in's own values reach it
// through activePlugIn instead.
AITemplatePlugInManager* thePlugIns() { return AITemplatePlugInManager::m_instance; }
// Serves the create and active rows of the weaponTemplate group, which work on the registry and
// not on a single weapon.
WeaponTemplateManager* theWeapons() { return WeaponTemplateManager::m_instance; }
// Finds the weapon that the value rows of weaponAndKitRows read and write. It is looked up per
// call, so it can differ from one command to the next.
WeaponTemplate* theActiveWeapon()
{
    // The null test has to come before the call, as getActiveTemplate is reached through the same
    // pointer.
    return WeaponTemplateManager::m_instance ? WeaponTemplateManager::m_instance->getActiveTemplate() : nullptr;
}
// Same split as for the weapons: this gives the registry for create and active, and theActiveKit
// gives the kit that the other rows work on.
KitTemplateManager* theKits() { return KitTemplateManager::m_instance; }
KitTemplate* theActiveKit()
{
    return KitTemplateManager::m_instance ? KitTemplateManager::m_instance->getActiveTemplate() : nullptr;
}
// Gets from the world to the AI in two steps: the object manager gives the active object, and
// aiObjectOf gives the AI object for it. The aiSide row is its user.
IAIObject* theActiveAIObject()
{
    // Without an object manager there is nothing to ask, so the result is null and aiObjectOf
    // isn't called.
    return sarn::world::objectManager ? aiObjectOf(sarn::world::objectManager->getActiveObject()) : nullptr;
}

// The active plug-in when it is of the kind asked for (and of the 3-D kind
// where that is asked for too).
template <class T, int id, int templateKind = -1>
T* activePlugIn()
{
    // Read afresh on each call, so a plug-in made active in the meantime is picked up. The local
    // keeps the null test and the use on the same pointer.
    AITemplatePlugInManager* manager = AITemplatePlugInManager::m_instance;
    AITemplatePlugIn* plugIn = manager ? manager->getActiveTemplatePlugIn() : nullptr;
    // The null test stands first because getId is called through the pointer. With a plug-in of id
    // 3 active, activePlugIn<Unit, 3> goes on while activePlugIn<Mobile, 2> returns null, so a row
    // for one kind does not touch a plug-in of another.
    if (plugIn == nullptr || plugIn->getId() != id)
        return nullptr;
    // The default of -1 switches this test off. The control target asks for id 5 alone and takes
    // whatever kind it finds; control3d asks for id 5 and kind 1. A plug-in with id 5 and kind 0
    // therefore passes for control and gives null for control3d.
    if (templateKind >= 0 && plugIn->getTemplateKind() != templateKind)
        return nullptr;
    // static_cast checks nothing at run time; the tests above are what vouches for the type. A
    // wrong id in a target below would yield a pointer to the wrong class, with reads and writes
    // at the wrong offsets.
    return static_cast<T*>(plugIn);
}

using Cover = AITemplateCover;
using Physical = AITemplatePhysical;
using Mobile = AITemplateMobile;
using Unit = AITemplateUnit;
using Armament = AITemplateArmament;
using Control = AITemplateControlInfo;
using Control3d = AITemplateControlInfo3d;

// A target pairs a name with the function that finds the object and is given no object pointer.
// That matters because Module::reset deletes the managers and makes new ones, which a stored
// pointer would not survive.
const Target<AITemplateManager> templates{"AITemplateManager", &theTemplates};
const Target<AITemplate> activeTemplate{"AITemplateManager::getActiveTemplate", &theActiveTemplate};
const Target<AITemplatePlugInManager> plugIns{"AITemplatePlugInManager", &thePlugIns};
// From here to control3d the number is the id that getId must return for the class beside it,
// running from 0 for Cover to 5 for Control. Class and number have to be changed together, since
// the cast in activePlugIn rests on the pair.
const Target<Cover> cover{"getActiveTemplatePlugInIfMatch<AITemplateCover>", &activePlugIn<Cover, 0>};
const Target<Physical> physical{"getActiveTemplatePlugInIfMatch<AITemplatePhysical>", &activePlugIn<Physical, 1>};
const Target<Mobile> mobile{"getActiveTemplatePlugInIfMatch<AITemplateMobile>", &activePlugIn<Mobile, 2>};
const Target<Unit> unit{"getActiveTemplatePlugInIfMatch<AITemplateUnit>", &activePlugIn<Unit, 3>};
const Target<Armament> armament{"getActiveTemplatePlugInIfMatch<AITemplateArmament>", &activePlugIn<Armament, 4>};
// No kind is given, so the rows on this target also work while a 3-D control plug-in is active,
// which has the same id 5.
const Target<Control> control{"getActiveTemplatePlugInIfMatch<AITemplateControlInfo>", &activePlugIn<Control, 5>};
// Narrower than control: kind 1 is needed as well, because the rows on this target use members of
// Control3d. On an id 5 plug-in of another kind the cast would name a class the object is not.
const Target<Control3d> control3d{"getActiveTemplatePlugInIfMatch<AITemplateControlInfo3d>",
                                  &activePlugIn<Control3d, 5, 1>};
const Target<WeaponTemplateManager> weapons{"WeaponTemplateManager", &theWeapons};
const Target<WeaponTemplate> activeWeapon{"WeaponTemplateManager::getActiveTemplate", &theActiveWeapon};
const Target<KitTemplateManager> kits{"KitTemplateManager", &theKits};
const Target<KitTemplate> activeKit{"KitTemplateManager::getActiveTemplate", &theActiveKit};
const Target<IAIObject> activeAIObject{"getActiveObjectAIObjectComponent", &theActiveAIObject};

// A channel field held as a number, read and written as the channel.
template <class T, int T::*member>
Channel readChannel(T& t)
{
    // The field is fixed by the template argument and not passed in, so each instantiation is a
    // plain function whose address channel() can hand on.
    return Channel{t.*member};
}
// Counterpart of readChannel. It keeps just the number inside the channel, so the field stays an
// int: writing a channel whose value is 7 stores 7, and readChannel wraps that 7 again.
template <class T, int T::*member>
void writeChannel(T& t, Channel channel)
{
    t.*member = channel.value;
}
// Pairs reader and writer so that a row names its field once, as in channel<Unit,
// &Unit::m_selectKey>() for selectKey. The parameter is an int T::*, so a field of another type is
// refused at compile time.
template <class T, int T::*member>
auto channel()
{
    return sarn::cmd::accessors(&readChannel<T, member>, &writeChannel<T, member>);
}

// Strength tables hold one value per combat strength type, 0 to 5.
bool isStrengthType(CombatStrengthType type) { return type >= 0 && type < c_battleStrengths; }

// The knowledge keeps a record per side from 0 to the number of sides.
void setSideInRange(IAIObject& object, int side)
{
    // Without settings the count is 0, which leaves side 0 as the only one accepted.
    const int sides = core::IAISettings::instance ? core::IAISettings::instance->getNSides() : 0;
    // The upper bound is inclusive: with 2 sides, 0, 1 and 2 pass, while -1 and 3 are dropped and
    // the object keeps its side. Nothing is reported back, so a caller has to read the side again
    // to see whether the value was taken.
    if (side >= 0 && side <= sides)
        object.setSide(side);
}

} // namespace

// In a method row the first type string is the result and the rest are the arguments, so create
// takes one string and returns one. The target decides what a row acts on: the manager for create,
// active and addPlugIn, the active template for the others.
std::vector<sarn::cmd::CommandRow> templateRows()
{
    using namespace sarn::cmd;
    using T = AITemplate;
    // A row does not name its group; its place after the group row is what ties it there. The
    // types row replaces the whole value, with casts because it is exposed as int and written as
    // unsigned: -1 becomes a number with all bits set. addType hands over a single type instead.
    return {
        group("AITemplate", sarn::fullAccess),
        method<"std::string", "std::string">("create", Dynamic, templates, &AITemplateManager::create),
        property<"std::string">("active", Dynamic, templates,
                                accessors(&AITemplateManager::getActive, &AITemplateManager::setActive)),
        property<"int">("types", Dynamic, activeTemplate,
                        accessors([](T& t) { return static_cast<int>(t.m_types); },
                                  [](T& t, int types) { t.m_types = static_cast<unsigned>(types); })),
        property<"float">("degeneration", Dynamic, activeTemplate, field(&T::m_degeneration)),
        property<"float">("allowedTimeDiff", Dynamic, activeTemplate, field(&T::m_allowedTimeDiff)),
        property<"float">("basicTemp", Dynamic, activeTemplate, field(&T::m_basicTemp)),
        property<"bool">("commonKnowledge", Dynamic, activeTemplate, field(&T::m_commonKnowledge)),
        property<"bool">("secondary", Dynamic, activeTemplate, field(&T::m_secondary)),
        method<"void", "ai::InformationType">("addType", Dynamic, activeTemplate,
                                              [](T& t, InformationType type) { t.addType(type); }),
        method<"std::string", "std::string">("addPlugIn", Dynamic, templates, &AITemplateManager::addPlugIn),
    };
}

// Gathers the rows for the different kinds of plug-in in one group. The target fixes the kind a
// row needs: vehicleNumber goes through mobile and finds its object only while a plug-in of id 2
// is active. The right plug-in therefore has to be active before its values are set.
std::vector<sarn::cmd::CommandRow> plugInRows()
{
    using namespace sarn::cmd;
    // coverSearchRadius reads its field directly but writes through setCoverSearchRadius, so a
    // plain field() there would bypass the setter. driveControls, aimControls and lookControls are
    // readOnly: their values come from getters, and no writer is given.
    return {
        group("AITemplatePlugIn", sarn::fullAccess),
        method<"std::string", "std::string", "std::string">("create", Dynamic, plugIns,
                                                            &AITemplatePlugInManager::create),
        property<"std::string">("active", Dynamic, plugIns,
                                accessors(&AITemplatePlugInManager::getActive, &AITemplatePlugInManager::setActive)),
        property<"float">("coverValue", Dynamic, cover, field(&Cover::m_coverValue)),
        property<"float">("transparency", Dynamic, cover, field(&Cover::m_transparency)),
        property<"int">("vehicleNumber", Dynamic, mobile, field(&Mobile::m_vehicleNumber)),
        property<"float">("maxSpeed", Dynamic, mobile, field(&Mobile::m_maxSpeed)),
        property<"float">("lodHeight", Dynamic, mobile, field(&Mobile::m_lodHeight)),
        property<"float">("turnRadius", Dynamic, mobile, field(&Mobile::m_turnRadius)),
        property<"float">("coverSearchRadius", Dynamic, mobile,
                          accessors([](Mobile& m) { return m.m_coverSearchRadius; }, &Mobile::setCoverSearchRadius)),
        property<"float">("avoidCollisionLookAhead", Dynamic, mobile, field(&Mobile::m_avoidCollisionLookAhead)),
        property<"bool">("isTurnable", Dynamic, mobile, field(&Mobile::m_isTurnable)),
        method<"void", "float", "float">("setSoundSphereRadius", Dynamic, mobile, &Mobile::setSoundSphereRadius),
        method<"void", "float", "float">("setHearingProbability", Dynamic, mobile, &Mobile::setHearingProbability),
        method<"int">("getStrType", Dynamic, physical, &Physical::getStrType),
        method<"void", "CombatStrengthType">("setStrType", Dynamic, physical,
                                             [](Physical& p, CombatStrengthType type) {
                                                 // A type outside 0 to 5 is dropped without a
                                                 // message, and the plug-in keeps the type it had.
                                                 if (isStrengthType(type))
                                                     p.setStrType(type);
                                             }),
        method<"void", "bool">("setIsAntiAircraft", Dynamic, armament,
                               [](Armament& a, bool on) { a.m_isAntiAircraft = on; }),
        property<"int">("equipmentType", Dynamic, unit, field(&Unit::m_equipmentType)),
        method<"void", "int", "int">("setBattleStrength", Dynamic, unit,
                                     [](Unit& u, int i, int value) {
                                         // Both bounds are tested while the index is still signed.
                                         // After the cast to size_t an index of -1 would be a huge
                                         // number and the write would land outside the table; here
                                         // -1 and 6 are ignored.
                                         if (i >= 0 && i < c_battleStrengths)
                                             u.m_battleStrengths[static_cast<std::size_t>(i)] = value;
                                     }),
        method<"void", "int", "int">("setStrategicStrength", Dynamic, unit,
                                     [](Unit& u, int i, int value) {
                                         // Same guard as for the battle strengths, but this table
                                         // has its own length, so the two constants must not be
                                         // swapped.
                                         if (i >= 0 && i < c_strategicStrengths)
                                             u.m_strategicStrengths[static_cast<std::size_t>(i)] = value;
                                     }),
        property<"io::PlayerInputMap">("selectKey", Dynamic, unit, channel<Unit, &Unit::m_selectKey>()),
        method<"void", "bool">("setUseNoPathfindingToGetToObject", Dynamic, unit,
                               [](Unit& u, bool on) { u.m_useNoPathfindingToGetToObject = on; }),
        method<"void", "bool">("setHasExposedSoldier", Dynamic, unit,
                               [](Unit& u, bool on) { u.m_hasExposedSoldier = on; }),
        method<"void", "bool">("setAlwaysTargetSoldier", Dynamic, unit,
                               [](Unit& u, bool on) { u.m_alwaysTargetSoldier = on; }),
        readOnly<"int">("driveControls", Dynamic, control,
                        [](Control& c) { return static_cast<int>(c.getDriveControls()); }),
        readOnly<"int">("aimControls", Dynamic, control, [](Control& c) { return static_cast<int>(c.getAimControls()); }),
        readOnly<"int">("lookControls", Dynamic, control,
                        [](Control& c) { return static_cast<int>(c.getLookControls()); }),
        property<"float">("throttleSensitivity", Dynamic, control, field(&Control::m_throttleSensitivity)),
        property<"float">("pitchSensitivity", Dynamic, control, field(&Control::m_pitchSensitivity)),
        property<"float">("rollSensitivity", Dynamic, control, field(&Control::m_rollSensitivity)),
        property<"float">("yawSensitivity", Dynamic, control, field(&Control::m_yawSensitivity)),
        property<"float">("throttleLookAhead", Dynamic, control, field(&Control::m_throttleLookAhead)),
        property<"float">("pitchLookAhead", Dynamic, control, field(&Control::m_pitchLookAhead)),
        property<"float">("rollLookAhead", Dynamic, control, field(&Control::m_rollLookAhead)),
        property<"float">("yawLookAhead", Dynamic, control, field(&Control::m_yawLookAhead)),
        property<"float">("throttleScale", Dynamic, control, field(&Control::m_throttleScale)),
        property<"float">("pitchScale", Dynamic, control, field(&Control::m_pitchScale)),
        property<"float">("rollScale", Dynamic, control, field(&Control::m_rollScale)),
        property<"float">("yawScale", Dynamic, control, field(&Control::m_yawScale)),
        property<"float">("lookVerticalSensitivity", Dynamic, control, field(&Control::m_lookVerticalSensitivity)),
        property<"float">("lookHorizontalSensitivity", Dynamic, control, field(&Control::m_lookHorizontalSensitivity)),
        property<"float">("lookVerticalLookAhead", Dynamic, control, field(&Control::m_lookVerticalLookAhead)),
        property<"float">("lookHorizontalLookAhead", Dynamic, control, field(&Control::m_lookHorizontalLookAhead)),
        property<"float">("lookVerticalScale", Dynamic, control, field(&Control::m_lookVerticalScale)),
        property<"float">("lookHorizontalScale", Dynamic, control, field(&Control::m_lookHorizontalScale)),
        property<"float">("maxSpeedBumpinessFallOff", Dynamic, control, field(&Control::m_maxSpeedBumpinessFallOff)),
        property<"io::PlayerInputMap">("driveThrottleControl", Dynamic, control,
                                       channel<Control, &Control::m_driveThrottleControl>()),
        property<"io::PlayerInputMap">("driveTurnControl", Dynamic, control,
                                       channel<Control, &Control::m_driveTurnControl>()),
        property<"io::PlayerInputMap">("aimVerticalControl", Dynamic, control,
                                       channel<Control, &Control::m_aimVerticalControl>()),
        property<"io::PlayerInputMap">("aimHorizontalControl", Dynamic, control,
                                       channel<Control, &Control::m_aimHorizontalControl>()),
        property<"io::PlayerInputMap">("lookVerticalControl", Dynamic, control,
                                       channel<Control, &Control::m_lookVerticalControl>()),
        property<"io::PlayerInputMap">("lookHorizontalControl", Dynamic, control,
                                       channel<Control, &Control::m_lookHorizontalControl>()),
        method<"void", "sarn::Vec3">("setCameraRelativeMinRotationDeg", Dynamic, control,
                                     &Control::setCameraRelativeMinRotationDeg),
        method<"void", "sarn::Vec3">("setCameraRelativeMaxRotationDeg", Dynamic, control,
                                     &Control::setCameraRelativeMaxRotationDeg),
        property<"float">("maxClimbAngle", Dynamic, control3d, field(&Control3d::m_maxClimbAngle)),
        property<"float">("maxRollAngle", Dynamic, control3d, field(&Control3d::m_maxRollAngle)),
        property<"io::PlayerInputMap">("driveRollControl", Dynamic, control3d,
                                       channel<Control3d, &Control3d::m_driveRollControl>()),
        property<"io::PlayerInputMap">("drivePitchControl", Dynamic, control3d,
                                       channel<Control3d, &Control3d::m_drivePitchControl>()),
        property<"io::PlayerInputMap">("aimThrottleControl", Dynamic, control3d,
                                       channel<Control3d, &Control3d::m_aimThrottleControl>()),
        property<"io::PlayerInputMap">("aimRollControl", Dynamic, control3d,
                                       channel<Control3d, &Control3d::m_aimRollControl>()),
    };
}

// Returns two groups in one list. Both have rows called create and active, so the kitTemplate
// group row has to stay between them; without it the kit rows would follow on under
// weaponTemplate.
std::vector<sarn::cmd::CommandRow> weaponAndKitRows()
{
    using namespace sarn::cmd;
    using W = WeaponTemplate;
    using K = KitTemplate;
    // Rows with field() touch the member directly, while healing, isThrown and soundSphereRadius
    // go through a getter and setter, and deviationCorrectionTime is written through its setter.
    // Keep that choice when editing a row, as field() would skip the code in those methods.
    return {
        group("weaponTemplate", sarn::fullAccess),
        method<"std::string", "std::string">("create", Dynamic, weapons, &WeaponTemplateManager::create),
        property<"std::string">("active", Dynamic, weapons,
                                accessors(&WeaponTemplateManager::getActive, &WeaponTemplateManager::setActive)),
        property<"bool">("burst", Dynamic, activeWeapon, field(&W::m_burst)),
        property<"float">("deviation", Dynamic, activeWeapon, field(&W::m_deviation)),
        property<"float">("deviationCorrectionTime", Dynamic, activeWeapon,
                          accessors([](W& w) { return w.m_deviationCorrectionTime; }, &W::setDeviationCorrectionTime)),
        property<"bool">("indirect", Dynamic, activeWeapon, field(&W::m_indirect)),
        property<"bool">("healing", Dynamic, activeWeapon, accessors(&W::getHealing, &W::setHealing)),
        property<"bool">("useAimerOnly", Dynamic, activeWeapon, field(&W::m_useAimerOnly)),
        property<"float">("drag", Dynamic, activeWeapon, field(&W::m_drag)),
        property<"float">("minRange", Dynamic, activeWeapon, field(&W::m_minRange)),
        property<"float">("maxRange", Dynamic, activeWeapon, field(&W::m_maxRange)),
        property<"sarn::io::PlayerInputMap">("weaponActivate", Dynamic, activeWeapon,
                                             channel<W, &W::m_weaponActivate>()),
        property<"sarn::io::PlayerInputMap">("weaponFire", Dynamic, activeWeapon, channel<W, &W::m_weaponFire>()),
        property<"bool">("isThrown", Dynamic, activeWeapon, accessors(&W::getIsThrown, &W::setIsThrown)),
        property<"float">("soundSphereRadius", Dynamic, activeWeapon,
                          accessors(&W::getSoundSphereRadius, &W::setSoundSphereRadius)),
        property<"float">("exitVelocity", Dynamic, activeWeapon, field(&W::m_exitVelocity)),
        method<"int", "CombatStrengthType">("getStrength", Dynamic, activeWeapon, [](W& w, CombatStrengthType type) {
            // An unknown type reads as 0 instead of reaching getStrength. A caller can't tell that
            // 0 from a stored strength of 0.
            return isStrengthType(type) ? w.getStrength(type) : 0;
        }),
        method<"void", "CombatStrengthType", "int">("setStrength", Dynamic, activeWeapon,
                                                    [](W& w, CombatStrengthType type, int value) {
                                                        // The type is the first argument and the value the
                                                        // second. Only the type is tested; the value goes on
                                                        // to setStrength as given.
                                                        if (isStrengthType(type))
                                                            w.setStrength(type, value);
                                                    }),
        group("kitTemplate", sarn::fullAccess),
        method<"std::string", "std::string", "KitType">("create", Dynamic, kits, &KitTemplateManager::create),
        property<"std::string">("active", Dynamic, kits,
                                accessors(&KitTemplateManager::getActive, &KitTemplateManager::setActive)),
        method<"int", "int">("getStrategicStrength", Dynamic, activeKit, &K::getStrategicStrength),
        method<"void", "int", "int">("setStrategicStrength", Dynamic, activeKit, &K::setStrategicStrength),
        method<"int", "CombatStrengthType">("getBattleStrength", Dynamic, activeKit,
                                            [](K& k, CombatStrengthType type) {
                                                // Same rule as getStrength on a weapon: type 6 or -1
                                                // answers 0 and the kit is not asked.
                                                return isStrengthType(type) ? k.getBattleStrength(type) : 0;
                                            }),
        method<"void", "CombatStrengthType", "int">("setBattleStrength", Dynamic, activeKit,
                                                    [](K& k, CombatStrengthType type, int value) {
                                                        // With a type out of range the kit's strengths stay
                                                        // as they were, and the caller gets no sign of it.
                                                        if (isStrengthType(type))
                                                            k.setBattleStrength(type, value);
                                                    }),
        method<"KitType">("getType", Dynamic, activeKit, &K::getKitType),
        property<"bool">("allowedAllied", Dynamic, activeKit, field(&K::m_allowedAllied)),
        property<"bool">("allowedAxis", Dynamic, activeKit, field(&K::m_allowedAxis)),
    };
}

// The one list here whose row acts on an object in the world and not on a template, so what it
// changes depends on the object manager's active object.
std::vector<sarn::cmd::CommandRow> objectRows()
{
    using namespace sarn::cmd;
    // The write side is bound to setSideInRange and not to IAIObject::setSide, which would skip
    // the range test.
    return {
        group("Object", sarn::fullAccess),
        property<"int">("aiSide", Dynamic, activeAIObject, accessors(&IAIObject::getSide, &setSideInRange)),
    };
}

} // namespace kelv::vh::ai
