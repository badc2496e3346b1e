/*
 * Ties two template classes to the console: how they are constructed by class id, which word names
 * them in a script, and which commands configure the active one. The class id is the common
 * thread, since the factory entry, the type word and the command target of a class must all use
 * the same one. Each command names a target whose function looks up the active template, so no
 * command carries a template itself. The command table is built on the first request and shared by
 * later callers.
 */
#include "gameobjects/AnimatedBundleClasses.h"

#include "base/ClassFactory.h"
#include "gameobjects/ActiveKitPartTemplate.h"
#include "gameobjects/AnimatedBundleTemplate.h"
#include "gameobjects/GameObjectCodecs.h"

namespace kelv::vh::gameobjects {

namespace {

// The active template when it is of the class (or derived from it).
template <class T, sarn::u32 ClassId>
T* active()
{
    // The cast is unchecked, so T must be the class that ClassId belongs to; a mismatched pair
    // would still compile and hand the commands a pointer of the wrong type. The lookup is
    // repeated on each call because the active template can change between two commands.
    return static_cast<T*>(sarn::world::getActiveTemplate(ClassId));
}

} // namespace

// Appends to the caller's vector and leaves what it already holds, so the lists of several modules
// can be gathered in one.
void animatedBundleClassList(std::vector<sarn::ClassRegInfo>& list)
{
    // The factory is passed as a function pointer, so no template is constructed while the list is
    // being filled.
    list.push_back({CID_AnimatedBundleTemplate, "kelv.sarn.world.ObjectTemplate.AnimatedBundle",
                    &sarn::ClassFactory<AnimatedBundleTemplate>::create});
    list.push_back({CID_ActiveKitPartTemplate, "kelv.sarn.world.ObjectTemplate.ActiveKitPart",
                    &sarn::ClassFactory<ActiveKitPartTemplate>::create});
}

void registerAnimatedBundleTypeWords(sarn::world::IObjectTemplateManager& templates)
{
    // The word is the last segment of the full class name in the class list, and the id must be
    // the one listed with it, or the word would lead to a different class.
    templates.registerTemplateClass(CID_AnimatedBundleTemplate, "AnimatedBundle");
    templates.registerTemplateClass(CID_ActiveKitPartTemplate, "ActiveKitPart");
}

} // namespace kelv::vh::gameobjects

namespace kelv::vh::gameobjects {

// A new entry needs the target of the class whose member it binds, bundle or kit. The console name
// need not match the member: setAnimationState is bound to setInitialAnimationState, which only
// stores the state's name in the template.
sarn::cmd::CommandList& animatedBundleCommands()
{
    using namespace sarn::cmd;
    using A = AnimatedBundleTemplate;
    using K = ActiveKitPartTemplate;
    // Both targets hold the address of active and not its result, so the template is looked up
    // when a command asks for it and not when the table is built. They are declared before the
    // table because its initialiser uses them.
    static const Target<A> bundle{"activeTemplate(38044)", &active<A, CID_AnimatedBundleTemplate>};
    static const Target<K> kit{"activeTemplate(38076)", &active<K, CID_ActiveKitPartTemplate>};
    // A local static is initialised once, even if several threads make the first call together.
    // The table is held by pointer and not deleted, so the returned reference stays valid while
    // other static objects are destroyed at exit.
    static CommandList* list = new CommandList{
        group("ObjectTemplate", sarn::fullAccess),
        method<"void", "std::string">("createSkeleton", Dynamic, bundle, &A::createSkeleton),
        method<"void", "std::string">("bindToSkeletonPart", Dynamic, bundle, &A::bindToSkeletonPart),
        method<"void", "std::string">("useSkeletonPartAsMain", Dynamic, bundle, &A::useSkeletonPartAsMain),
        method<"void", "std::string", "std::string">("buildSkin", Dynamic, bundle, &A::buildSkin),
        method<"void", "std::string">("buildSkeleton", Dynamic, bundle, &A::buildSkeleton),
        method<"void", "Vec3">("useAsBone", Dynamic, bundle, &A::useAsBone),
        method<"void", "float">("setCheckBoneDistance", Dynamic, bundle, &A::setCheckBoneDistance),
        method<"void", "Vec3">("setBoneOriginOffset", Dynamic, bundle, &A::setBoneOriginOffset),
        method<"void", "Vec2">("setAnimatedTextureSpeed", Dynamic, bundle, &A::setAnimatedTextureSpeed),
        method<"void", "std::string", "Vec3", "Vec3">("addSkeletonIK", Dynamic, bundle, &A::addSkeletonIK),
        method<"void", "std::string">("setAnimationState", Dynamic, bundle, &A::setInitialAnimationState),
        method<"void", "sarn::Vec3">("setActiveAcceleration", Dynamic, kit, &K::setActiveAcceleration),
        method<"void", "sarn::Vec3">("setPassiveAcceleration", Dynamic, kit, &K::setPassiveAcceleration),
        method<"void", "VHSoldierTemplate::AsmFlags">("addToPossitiveMask", Dynamic, kit, &K::addToPossitiveMask),
        method<"void", "VHSoldierTemplate::AsmFlags">("addToNegativeMask", Dynamic, kit, &K::addToNegativeMask),
        method<"void", "io::PlayerInputMap">("setTrigger", Dynamic, kit, &K::setTrigger),
        method<"void", "io::PlayerInputMap">("setActivater", Dynamic, kit, &K::setActivater),
        method<"void", "std::string">("setInAirFallbackAnimOverride", Dynamic, kit, &K::setInAirFallbackAnimOverride),
        method<"void", "std::string">("setDefaultFallbackAnimOverride", Dynamic, kit,
                                      &K::setDefaultFallbackAnimOverride),
        method<"void", "std::string">("setCrouchingFallbackAnimOverride", Dynamic, kit,
                                      &K::setCrouchingFallbackAnimOverride),
        method<"void", "std::string">("setLyingFallbackAnimOverride", Dynamic, kit, &K::setLyingFallbackAnimOverride),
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
        property<"bool">("overrideAirMovementInhibitations", Dynamic, kit,
                         accessors(&K::getOverrideAirMovementInhibitations, &K::setOverrideAirMovementInhibitations)),
        property<"float">("activeEffectPersistance", Dynamic, kit,
                          accessors(&K::getActiveEffectPersistance, &K::setActiveEffectPersistance)),
        property<"std::string">("defaultEffectTemplate", Dynamic, kit,
                                accessors(&K::getDefaultEffectTemplate, &K::setDefaultEffectTemplate)),
    };
    return *list;
}

} // namespace kelv::vh::gameobjects
