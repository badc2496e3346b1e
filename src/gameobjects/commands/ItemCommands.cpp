/*
 * Builds the console rows for items, kit parts and kits by appending them to a list the caller
 * owns. Each appender ties its rows to one target, whose resolver asks for the active template by
 * class id and casts it to the type the rows need. Values then go to the template's methods or
 * fields, some of them through a check that keeps the old value when the new one is refused.
 */
#include "gameobjects/commands/ItemCommands.h"

#include <cmath>

#include "base/Debug.h"
#include "gameobjects/KitPartTemplate.h"
#include "gameobjects/KitTemplate.h"
#include "gameobjects/commands/KitTypeCodec.h"
#include "gameobjects/commands/ScriptTeam.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

using namespace sarn;

namespace {

// The active template when it is of the class (or derived from it).
template <class T, u32 ClassId>
T* active()
{
    // A null or an object of another type comes out of the cast as null. T and ClassId are passed
    // separately and the compiler does not compare them, so a new use must name the same class in
    // both.
    return dynamic_cast<T*>(world::getActiveTemplate(ClassId));
}

// Items, kits and flags: every template that answers the item class id.
IItemTemplateValues* activeItemValues()
{
    // The cast is to an interface, not to a concrete template class, so the item rows can serve
    // unrelated classes. A template that answers the id but does not implement the interface gives
    // null.
    return dynamic_cast<IItemTemplateValues*>(world::getActiveTemplate(CID_ItemTemplate));
}

// A turn per update must be a number; a kit's time in the world a positive one.
void setYawSpeed(IItemTemplateValues& t, float radians)
{
    // NaN and both infinities are refused and leave the old speed in place. Zero and negative
    // speeds pass.
    if (std::isfinite(radians))
        t.setYawSpeed(radians);
    else
        Debug(c_DTWarning) << "ObjectTemplate.yawSpeed refused " << radians << ": must be finite";
}

void setTimeToLive(KitTemplate& t, float seconds)
{
    // Both tests are needed: positive infinity would pass the comparison, and -2 would pass the
    // finite test. An input of 0 is refused with a warning, while 0.5 is stored.
    if (std::isfinite(seconds) && seconds > 0.0f)
        t.m_timeToLiveAfterDeath = seconds;
    else
        Debug(c_DTWarning) << "ObjectTemplate.timeToLiveAftherDeath refused " << seconds
                           << ": must be finite and above 0";
}

} // namespace

void appendItemTemplateCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    using I = IItemTemplateValues;
    // Being static, the target is made once, on the first call. It is given a function and not a
    // template, so nothing has to be active at that time.
    static const Target<I> item{"activeTemplate(38034)", &activeItemValues};
    rows.insert(rows.end(),
                {
                    property<"int">("itemType", Dynamic, item, accessors(&I::getItemType, &I::setItemType)),
                    property<"float">("yawSpeed", Dynamic, item,
                                      accessors(&I::getYawSpeed, &setYawSpeed)),
                    property<"int">("team", Dynamic, item,
                                    accessors(&I::getTeam,
                                              [](I& t, int team) {
                                                  // The check comes before the setter, so a refused
                                                  // number leaves the template's team as it was.
                                                  if (acceptScriptTeam(team, "ObjectTemplate.team"))
                                                      t.setTeam(team);
                                              })),
                    property<"bool">("teamChange", Dynamic, item,
                                     accessors(&I::getTeamChange, &I::setTeamChange)),
                });
}

void appendKitPartTemplateCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    using P = KitPartTemplate;
    static const Target<P> part{"activeTemplate(38051)", &active<P, CID_KitPartTemplate>};
    rows.insert(rows.end(),
                {
                    property<"std::string">("boneName", Dynamic, part, accessors(&P::getBoneName, &P::setBoneName)),
                    property<"int">("copyLinksCount", Dynamic, part,
                                    accessors(&P::getCopyLinksCount, &P::setCopyLinksCount)),
                    method<"void", "int", "std::string">("setTeamGeometry", Dynamic, part, &P::setTeamGeometry),
                });
}

void appendKitTemplateCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    using K = KitTemplate;
    static const Target<K> kit{"activeTemplate(38038)", &active<K, CID_KitTemplate>};
    // The kit type is stored as an int and cast to KitType on reading and back on writing, so the
    // console works with the enumeration. The two health bar icons return a reference from their
    // lambda, which lets one lambda give access to the stored string itself.
    rows.insert(
        rows.end(),
        {
            property<"float">("timeToLiveAftherDeath", Dynamic, kit,
                              accessors([](K& t) { return t.m_timeToLiveAfterDeath; }, &setTimeToLive)),
            property<"vh::KitType">(
                "type", Dynamic, kit,
                accessors([](K& t) { return static_cast<KitType>(t.m_kitType); },
                          [](K& t, KitType type) { t.m_kitType = static_cast<int>(type); })),
            property<"int">("kitTeam", Dynamic, kit,
                            accessors([](K& t) { return t.m_kitTeam; },
                                      [](K& t, int team) {
                                          if (acceptScriptTeam(team, "ObjectTemplate.kitTeam"))
                                              t.m_kitTeam = team;
                                      })),
            property<"std::string">("healthBarIcon", Dynamic, kit,
                                    field([](K& t) -> auto& { return t.m_healthBarIcon; })),
            property<"std::string">("healthBarFullIcon", Dynamic, kit,
                                    field([](K& t) -> auto& { return t.m_healthBarFullIcon; })),
            method<"void", "std::string">("addWeaponIcon", Dynamic, kit, &K::addWeaponIcon),
            method<"void", "int", "std::string">("setKitIcon", Dynamic, kit, &K::setKitIcon),
            method<"void", "int", "std::string">("setKitName", Dynamic, kit, &K::setKitName),
            method<"void", "int", "std::string">("setKitActiveName", Dynamic, kit, &K::setKitActiveName),
        });
}

} // namespace kelv::vh::gameobjects
