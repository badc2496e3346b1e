/*
 * Binds script command names to properties and methods of the engine, spring, floating bundle,
 * landing gear and wing templates. Commands for one class share a target, which pairs a text with
 * a function that looks up the active template by class id, so a command acts on the template that
 * is active when the lookup runs. The list is built on the first call of vehicleCommands and
 * handed out by reference from then on. The last entry differs: it stands in the Sound group and
 * uses none of these targets.
 */
#include "physics/VehicleCommands.h"

#include "physics/EngineTemplate.h"
#include "physics/FloatingBundleTemplate.h"
#include "physics/LandingGearTemplate.h"
#include "physics/SpringTemplate.h"
#include "physics/WingTemplate.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::physics {

namespace {

// The active template when it is of the class (or derived from it).
template <class T, u32 ClassId>
T* active()
{
    // The cast is unchecked, so ClassId must be the id that T answers to. A mismatched pair would
    // still compile and hand the commands a pointer of the wrong type.
    return static_cast<T*>(world::getActiveTemplate(ClassId));
}

} // namespace

cmd::CommandList& vehicleCommands()
{
    using namespace cmd;
    using E = EngineTemplate;
    using S = SpringTemplate;
    using F = FloatingBundleTemplate;
    using L = LandingGearTemplate;
    using W = WingTemplate;
    // A target holds the address of active and not its result, so building the list looks up no
    // template.
    static const Target<E> engine{"activeTemplate(38006)", &active<E, CID_EngineTemplate>};
    static const Target<S> spring{"activeTemplate(38017)", &active<S, CID_SpringTemplate>};
    static const Target<F> floating{"activeTemplate(38008)", &active<F, CID_FloatingBundleTemplate>};
    static const Target<L> gear{"activeTemplate(38062)", &active<L, CID_LandingGearTemplate>};
    static const Target<W> wing{"activeTemplate(38019)", &active<W, CID_WingTemplate>};
    // Order matters: a command belongs to the last group entry before it, so a template command
    // added below the Sound entry would leave ObjectTemplate. setRegulateToLift is bound as a
    // method because it also sets m_regulate, which a plain field binding would leave false.
    // WingTemplate::makeScript writes the wing setters under these same names, so a rename has to
    // be made in both places. The list is allocated with new and not deleted, so no destructor
    // runs for it at exit.
    static CommandList* list = new CommandList{
        group("ObjectTemplate", fullAccess),
        property<"int">("engineType", Dynamic, engine, accessors(&E::getEngineType, &E::setEngineType)),
        property<"float">("torque", Dynamic, engine, accessors(&E::getTorque, &E::setTorque)),
        property<"float">("differential", Dynamic, engine, field(&E::m_differential)),
        property<"int">("numberOfGears", Dynamic, engine, accessors(&E::getNumberOfGears, &E::setNumberOfGears)),
        property<"float">("gearUp", Dynamic, engine, field(&E::m_gearUp)),
        property<"float">("gearDown", Dynamic, engine, field(&E::m_gearDown)),
        property<"float">("gearChangeTime", Dynamic, engine,
                          accessors(&E::getGearChangeTime, &E::setGearChangeTime)),
        property<"float">("noPropellerEffectAtSpeed", Dynamic, engine,
                          accessors(&E::getNoPropellerEffectAtSpeed, &E::setNoPropellerEffectAtSpeed)),
        property<"float">("heatIncrement", Dynamic, engine, field(&E::m_heatIncrement)),
        property<"float">("coolingFactor", Dynamic, engine, field(&E::m_coolingFactor)),
        property<"bool">("inverseHeatBar", Dynamic, engine, field(&E::m_inverseHeatBar)),
        method<"void", "heatBarType">("setHeatBarType", Dynamic, engine, &E::setHeatBarType),
        method<"int">("getHeatBarType", Dynamic, engine, &E::getHeatBarType),
        method<"void", "Math::Vec3">("setPositionalFixation", Dynamic, spring, &S::setPositionalFixation),
        method<"void", "Math::Vec3">("setAxisFixation", Dynamic, spring, &S::setAxisFixation),
        property<"float">("strength", Dynamic, spring, accessors(&S::getStrength, &S::setStrength)),
        property<"float">("damping", Dynamic, spring, accessors(&S::getDamping, &S::setDamping)),
        method<"void", "float">("setWaterHeight", Dynamic, floating, &F::setWaterHeight),
        method<"void", "float">("setDragModifier", Dynamic, floating, &F::setDragModifier),
        method<"void", "float">("setHullHeight", Dynamic, floating, &F::setHullHeight),
        method<"void", "float">("setFloatMaxLift", Dynamic, floating, &F::setFloatMaxLift),
        method<"void", "float">("setFloatMinLift", Dynamic, floating, &F::setFloatMinLift),
        property<"float">("gearDownHeight", Dynamic, gear, field(&L::m_gearDownHeight)),
        property<"float">("gearUpHeight", Dynamic, gear, field(&L::m_gearUpHeight)),
        property<"float">("gearDownEngineInput", Dynamic, gear, field(&L::m_gearDownEngineInput)),
        property<"float">("gearUpEngineInput", Dynamic, gear, field(&L::m_gearUpEngineInput)),
        method<"std::string">("listTemplates", Dynamic, wing, &world::BundleTemplate::listTemplates),
        method<"void", "float">("setPitchOffset", Dynamic, wing, &W::setPitchOffset),
        method<"void", "Math::Vec3">("setPositionOffset", Dynamic, wing, &W::setPositionOffset),
        method<"void", "float">("setWingLift", Dynamic, wing, &W::setWingLift),
        method<"void", "float">("setFlapLift", Dynamic, wing, &W::setFlapLift),
        method<"void", "float">("setRegulateToLift", Dynamic, wing, &W::setRegulateToLift),
        method<"void", "float">("setWingToRegulatorRatio", Dynamic, wing, &W::setWingToRegulatorRatio),
        group("Sound", fullAccess),
        property<"bool">("startEngines", Static, always, field(&E::m_alwaysPlaySound)),
    };
    return *list;
}

} // namespace kelv::sarn::physics
