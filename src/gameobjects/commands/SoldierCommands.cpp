/*
 * Supplies the rows that let console lines and scripts change the active soldier, the active
 * soldier template and the class-wide soldier settings. Dynamic rows carry a target whose lookup
 * function finds the active object or template; Static rows take none and reach static members of
 * T. The speed, walk factor and latency setters check their input first, and a refused value logs
 * a warning and leaves the old setting in place. Rows go on the end of the caller's vector in the
 * order written.
 */
#include "gameobjects/commands/SoldierCommands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Debug.h"
#include "base/WorldPref.h"
#include "gameobjects/SoldierMotion.h"
#include "gameobjects/VHSoldier.h"
#include "gameobjects/VHSoldierTemplate.h"
#include "world/IObjectManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using T = VHSoldierTemplate;

namespace {

// A null from the lookup, or a template of another C++ type, comes out of the cast as null.
T* activeSoldierTemplate()
{
    return dynamic_cast<T*>(world::getActiveTemplate(world::CID_VHSoldierTemplate));
}

// The active object when its template is exactly a soldier template.
VHSoldier* activeSoldier()
{
    world::IObject* object = world::objectManager ? world::objectManager->getActiveObject() : nullptr;
    // The exact ID match shuts out a template class derived from the soldier's that reports an ID
    // of its own, which a cast alone would let through.
    if (object == nullptr || object->m_template == nullptr ||
        object->m_template->getClassID() != world::CID_VHSoldierTemplate)
        return nullptr;
    // The ID belongs to the template, so the object's own type still needs this check; a mismatch
    // gives null.
    return dynamic_cast<VHSoldier*>(object);
}

// Makes the setter for a two-float member picked at compile time, so one helper serves the three
// angle rows. Arguments keep their order: -30 and 45 are stored as {-30, 45}.
template <auto Member>
auto pair()
{
    return [](T& t, float first, float second) { t.*Member = {first, second}; };
}

template <auto Member>
auto store()
{
    return [](T& t, float value) { t.*Member = value; };
}

// The pose becomes an index into directionalSpeed and strafeSpeed, so it has to pass here before
// either is touched; -1 and 3 are both refused.
bool validPose(int pose, const char* command)
{
    if (pose >= 0 && pose < 3)
        return true;
    Debug(c_DTWarning) << "Soldier." << command << ": pose " << pose << " refused (0 to 2)";
    return false;
}

// Speeds scale movement: a negative or non-finite one is refused.
bool validSpeed(float speed, const char* command)
{
    // Infinity would pass the comparison, so the finite test is needed beside it; 0 is accepted.
    if (std::isfinite(speed) && speed >= 0.0f)
        return true;
    Debug(c_DTWarning) << "Soldier." << command << " " << speed << " refused: not a finite speed of 0 or more";
    return false;
}

// The checks stop at the first failure, so a bad call logs one warning. Both speeds are written
// together or not at all: pose 1 with 4 and -2 is refused over the -2, and the old forward speed
// stays too.
void setForwardSpeed(int pose, float forward, float backward)
{
    if (validPose(pose, "setForwardSpeed") && validSpeed(forward, "setForwardSpeed") &&
        validSpeed(backward, "setForwardSpeed"))
        T::directionalSpeed[pose] = {forward, backward};
}

void setStrafeSpeed(int pose, float speed)
{
    if (validPose(pose, "setStrafeSpeed") && validSpeed(speed, "setStrafeSpeed"))
        T::strafeSpeed[pose] = speed;
}

void setWalkSpeedFactor(float factor)
{
    // Unlike the pose speeds, a factor of 0 is refused: 0.5 is stored, while 0, -1 and infinity
    // leave the old factor.
    if (!(std::isfinite(factor) && factor > 0.0f)) {
        Debug(c_DTWarning) << "Soldier.setWalkSpeedFactor " << factor << " refused: not a positive finite factor";
        return;
    }
    T::walkSpeedFactor = factor;
}

// Stored as given: the hit test bounds its look-back to the soldiers'
// position history; 0 turns the look-back off.
void setCollisionLatency(float latency)
{
    if (!std::isfinite(latency)) {
        Debug(c_DTWarning) << "Admin.collisionLatency " << latency << " refused: not a finite number";
        return;
    }
    T::latency = latency;
}

} // namespace

// No group row is added here or in appendSoldierTemplateCommands(), so the caller places these
// runs within their groups.
void appendSoldierObjectCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    // The function itself is handed over, not its result, so no soldier has to be active while the
    // table is built.
    const Target<VHSoldier> soldier{"activeObject(38035)", &activeSoldier};
    // The quoted types give the result first and then the arguments, and line up with the lambda's
    // parameters after the soldier.
    rows.push_back(method<"void", "float">("handleDamage", Dynamic, soldier,
                                           [](VHSoldier& s, float amount) { s.handleDamage(amount); }));
    rows.push_back(method<"void", "bool">("setFirstPerson", Dynamic, soldier,
                                          [](VHSoldier& s, bool on) { s.setFirstPerson(on); }));
    rows.push_back(method<"void", "std::string", "int">(
        "addItem", Dynamic, soldier, [](VHSoldier& s, const std::string& name, int slot) { s.addItem(name, slot); }));
    rows.push_back(method<"void", "std::string">("addKitByName", Dynamic, soldier,
                                                 [](VHSoldier& s, const std::string& name) { s.addKitByName(name); }));
    // The third argument is fixed to true and cannot be given in the command; the template's
    // command of the same name passes none.
    rows.push_back(method<"void", "int", "std::string">(
        "setAnimationState", Dynamic, soldier,
        [](VHSoldier& s, int layer, const std::string& name) { s.setAnimationState(layer, name, true); }));
    rows.push_back(method<"void">("showAnimationStateInfo", Dynamic, soldier, &VHSoldier::showAnimationStateInfo));
}

void appendSoldierTemplateCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    const Target<T> t{"activeTemplate(38035)", &activeSoldierTemplate};
    // Pairs a getter with a setter for the string properties that go through member functions.
    const auto text = [](auto get, auto set) { return accessors(get, set); };
    // Rows made with field() name the member itself, while text() and accessors() go through
    // functions. The method rows return void, so a value set by store() or pair() is not read back
    // through its row. The id crosses between int and u32 by cast, so a script's -1 reaches
    // setId() as 4294967295.
    rows.insert(
        rows.end(),
        {
            method<"void", "std::string">("createSkeleton", Dynamic, t, &T::createSkeleton),
            method<"void", "std::string", "int">("bindToSkeletonPart", Dynamic, t, &T::bindToSkeletonPart),
            method<"void", "int", "Vec3">("setPoseCameraPos", Dynamic, t, &T::setPoseCameraPos),
            method<"void", "std::string", "float", "float", "int">("setSkeletonCollisionBone", Dynamic, t,
                                                                   &T::setSkeletonCollisionBone),
            method<"void", "int">("setIsFirstPersonPart", Dynamic, t, &T::setIsFirstPersonPart),
            method<"void", "float">("setLodDistance", Dynamic, t, store<&T::m_lodDistance>()),
            method<"void", "float">("setLodValue", Dynamic, t, &T::setLodValue),
            method<"void", "int", "std::string">(
                "setAnimationState", Dynamic, t,
                [](T& s, int layer, const std::string& state) { s.setAnimationState(layer, state); }),
            method<"void", "float", "float">("setTurnLeftRightAngle", Dynamic, t, pair<&T::m_turnLeftRightAngle>()),
            method<"void", "float", "float">("setPointUpDownAngle", Dynamic, t, pair<&T::m_pointUpDownAngle>()),
            method<"void", "float", "float">("setLiePointUpDownAngle", Dynamic, t,
                                             pair<&T::m_liePointUpDownAngle>()),
            method<"void", "float">("setCharacterHeight", Dynamic, t, store<&T::m_characterHeight>()),
            property<"Math::Vec3">("center1pHands", Dynamic, t, field(&T::m_center1pHands)),
            method<"void", "float">("set1pFov", Dynamic, t, store<&T::m_1pFov>()),
            method<"void", "float">("setParachuteDrag", Dynamic, t, store<&T::m_parachuteDrag>()),
            method<"void", "float">("setParachuteSpeed", Dynamic, t, store<&T::m_parachuteSpeed>()),
            property<"float">("healFactor", Dynamic, t, field(&T::m_healFactor)),
            property<"float">("selfHealFactor", Dynamic, t, field(&T::m_selfHealFactor)),
            property<"float">("repairFactor", Dynamic, t, field(&T::m_repairFactor)),
            property<"float">("repairDistance", Dynamic, t, field(&T::m_repairDistance)),
            property<"float">("disarmMinesDistance", Dynamic, t, field(&T::m_disarmMinesDistance)),
            property<"float">("healDistance", Dynamic, t, field(&T::m_healDistance)),
            property<"int">("id", Dynamic, t,
                            accessors([](T& s) { return static_cast<int>(s.getId()); },
                                      [](T& s, int id) { s.setId(static_cast<u32>(id)); })),
            property<"std::string">("soldierStandingIcon", Dynamic, t,
                                    text(&T::getSoldierStandingIcon, &T::setSoldierStandingIcon)),
            property<"std::string">("soldierCrouchIcon", Dynamic, t,
                                    text(&T::getSoldierCrouchIcon, &T::setSoldierCrouchIcon)),
            property<"std::string">("soldierProneIcon", Dynamic, t,
                                    text(&T::getSoldierProneIcon, &T::setSoldierProneIcon)),
            property<"std::string">("controlPointIcon", Dynamic, t,
                                    text(&T::getControlPointIcon, &T::setControlPointIcon)),
            property<"std::string">("minimapIcon", Dynamic, t, text(&T::getMinimapIcon, &T::setMinimapIcon)),
            property<"std::string">("ticketIcon", Dynamic, t, text(&T::getTicketIcon, &T::setTicketIcon)),
            property<"std::string">("teamFlagIcon", Dynamic, t, text(&T::getTeamFlagIcon, &T::setTeamFlagIcon)),
            property<"std::string">("radioLanguage", Dynamic, t, text(&T::getRadioLanguage, &T::setRadioLanguage)),
            property<"float">("slowDownMod", Dynamic, t, field(&T::m_slowDownMod)),
        });
}

void appendSoldierSettingCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    // Position matters: Soldier is opened twice, first with fullAccess for the movement settings
    // and again with endUserAccess for cameraShakeFactor. Moving a row across a group line changes
    // the access it falls under.
    rows.insert(rows.end(),
                {
                    group("Admin", fullAccess),
                    property<"float">("collisionLatency", Static, always,
                                      accessors([] { return T::latency; }, &setCollisionLatency)),
                    group("Soldier", fullAccess),
                    method<"void", "int", "float", "float">("setForwardSpeed", Static, always, &setForwardSpeed),
                    method<"void", "int", "float">("setStrafeSpeed", Static, always, &setStrafeSpeed),
                    method<"void", "float">("setWalkSpeedFactor", Static, always, &setWalkSpeedFactor),
                    group("Soldier", endUserAccess),
                    property<"float">("cameraShakeFactor", Static, always,
                                      accessors([] { return T::cameraShakeFactor; }, &T::setCameraShakeFactor)),
                });
}

} // namespace kelv::vh::gameobjects
