/*
 * Builds the script commands of two template classes as table rows and appends them to a vector
 * the caller owns. A row is made from a command name, a target and a member function, or a getter
 * and setter pair, of the template class. The target carries a function, an instance of active,
 * that looks up the active template when it is called, so the same rows serve whichever template
 * of the class is active at that moment. The skeleton rows come from a template in the header, so
 * that another class can register them too.
 */
#include "gameobjects/commands/AnimatedBundleCommands.h"

#include "gameobjects/ActiveKitPartTemplate.h"
#include "gameobjects/AnimatedBundleTemplate.h"
#include "gameobjects/commands/GameObjectCodecs.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects
{

namespace
{

// The active template when it is of the class (or derived from it).
template <class T, sarn::u32 ClassId> T* active()
{
    // The cast itself checks nothing at run time: it relies on getActiveTemplate having matched
    // the class id. T and ClassId must therefore name the same class in each use, or the pointer
    // would be read as the wrong type. A null result stays null through the cast.
    return static_cast<T*>(sarn::world::getActiveTemplate(ClassId));
}

} // namespace

void appendAnimatedBundleTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    using A = AnimatedBundleTemplate;
    // Static, so the target is built on the first call and lasts until the program ends. The
    // lookup goes by the CID constant; the number inside the text takes no part in it, so a change
    // to one has to be matched in the other by hand.
    static const Target<A> bundle{"activeTemplate(38044)", &active<A, CID_AnimatedBundleTemplate>};
    appendSkeletonRows(rows, bundle);
}

void appendActiveKitPartTemplateCommands(std::vector<sarn::cmd::CommandRow>& rows)
{
    using namespace sarn::cmd;
    using K = ActiveKitPartTemplate;
    static const Target<K> kit{"activeTemplate(38076)", &active<K, CID_ActiveKitPartTemplate>};
    // The insert goes at the end, so rows already in the vector keep their place and order.
    // Nothing here writes a field of the template directly: the properties go through its getter
    // and setter, the methods through its member functions, and a rule on a value belongs in
    // those.
    rows.insert(
        rows.end(),
        {
            method<"void", "sarn::Vec3">("setActiveAcceleration", Dynamic, kit, &K::setActiveAcceleration),
            method<"void", "sarn::Vec3">("setPassiveAcceleration", Dynamic, kit, &K::setPassiveAcceleration),
            method<"void", "VHSoldierTemplate::AsmFlags">("addToPossitiveMask", Dynamic, kit, &K::addToPossitiveMask),
            method<"void", "VHSoldierTemplate::AsmFlags">("addToNegativeMask", Dynamic, kit, &K::addToNegativeMask),
            method<"void", "io::PlayerInputMap">("setTrigger", Dynamic, kit, &K::setTrigger),
            method<"void", "io::PlayerInputMap">("setActivater", Dynamic, kit, &K::setActivater),
            method<"void", "std::string">("setInAirFallbackAnimOverride", Dynamic, kit,
                                          &K::setInAirFallbackAnimOverride),
            method<"void", "std::string">("setDefaultFallbackAnimOverride", Dynamic, kit,
                                          &K::setDefaultFallbackAnimOverride),
            method<"void", "std::string">("setCrouchingFallbackAnimOverride", Dynamic, kit,
                                          &K::setCrouchingFallbackAnimOverride),
            method<"void", "std::string">("setLyingFallbackAnimOverride", Dynamic, kit,
                                          &K::setLyingFallbackAnimOverride),
            method<"void", "std::string", "std::string">("setDefaultAnims", Dynamic, kit, &K::setDefaultAnims),
            method<"void", "std::string", "std::string">("setInAirAnims", Dynamic, kit, &K::setInAirAnims),
            method<"void", "std::string", "std::string">("setCrouchingAnims", Dynamic, kit, &K::setCrouchingAnims),
            method<"void", "std::string", "std::string">("setLyingAnims", Dynamic, kit, &K::setLyingAnims),
            property<"float">("activeHeatIncrement", Dynamic, kit,
                              accessors(&K::getActiveHeatIncrement, &K::setActiveHeatIncrement)),
            property<"float">("passiveHeatIncrement", Dynamic, kit,
                              accessors(&K::getPassiveHeatIncrement, &K::setPassiveHeatIncrement)),
            property<"float">("coolingFactor", Dynamic, kit, accessors(&K::getCoolingFactor, &K::setCoolingFactor)),
            property<"float">("damping", Dynamic, kit, accessors(&K::getDamping, &K::setDamping)),
            property<"float">("burstTime", Dynamic, kit, accessors(&K::getBurstTime, &K::setBurstTime)),
            property<"float">("burstFrequency", Dynamic, kit, accessors(&K::getBurstFrequency, &K::setBurstFrequency)),
            property<"bool">(
                "overrideAirMovementInhibitations", Dynamic, kit,
                accessors(&K::getOverrideAirMovementInhibitations, &K::setOverrideAirMovementInhibitations)),
            property<"float">("activeEffectPersistance", Dynamic, kit,
                              accessors(&K::getActiveEffectPersistance, &K::setActiveEffectPersistance)),
            property<"std::string">("defaultEffectTemplate", Dynamic, kit,
                                    accessors(&K::getDefaultEffectTemplate, &K::setDefaultEffectTemplate)),
        });
}

} // namespace kelv::vh::gameobjects
