// The "ObjectTemplate" rows of emitter templates. Each is active only while
// the active template is an emitter template, so names that other kinds
// register too reach the binding of the active template's kind.
#include <cmath>

#include "base/ConsoleCommandList.h"
#include "base/Debug.h"
#include "effects/EmitterTemplate.h"
#include "effects/FxModuleParts.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::world {

namespace {

using T = EmitterTemplate;
using P = EmitterProperties;

T* activeEmitterTemplate()
{
    // The cast gives null both when there is no active template and when the active one is of
    // another class, so a caller gets either a real emitter template or nothing.
    return dynamic_cast<T*>(getActiveTemplate(CID_EmitterTemplate));
}

// A field stored as given.
template <auto M>
auto prop()
{
    // M is a template argument, so each field gets its own lambda that captures nothing. The auto&
    // return type matters: it yields the field inside the template, while a plain auto would
    // return a copy and a write through it would be lost.
    return cmd::field([](T& t) -> auto& { return t.m_props.*M; });
}

// A factor on speeds: a value that is not a positive number is refused.
void setEmitterSpeedScale(T& t, float scale)
{
    // The finite test is needed beside the comparison, because NaN compares false with everything
    // and would pass scale <= 0 alone. So 0.5 is stored, while 0, -2, infinity and NaN are refused
    // and the earlier scale stays in place.
    if (!std::isfinite(scale) || scale <= 0.0f) {
        Debug(c_DTWarning) << "ObjectTemplate.emitterSpeedScale: refused " << scale;
        return;
    }
    t.m_props.emitterSpeedScale = scale;
}

// A divisor whose 0 switches speed scaling off; only a value that is not finite is refused.
void setIntensityAtSpeed(T& t, float speed)
{
    // Unlike the scale above, zero and negative values pass: both lie below the float epsilon,
    // where speed scaling is off. NaN and infinity leave the earlier value as it was.
    if (!std::isfinite(speed)) {
        Debug(c_DTWarning) << "ObjectTemplate.intensityAtSpeed: refused " << speed;
        return;
    }
    t.m_props.intensityAtSpeed = speed;
}

} // namespace

// Adds to the end of a list that may already hold rows of other kinds, and leaves those rows as
// they are.
void appendEmitterCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    // Holds the address of the lookup function, not a template, so no template needs to be active
    // while the rows are built.
    const Target<T> t{"activeTemplate(38005)", &activeEmitterTemplate};
    // An index rather than an iterator, since the insert below may reallocate the vector and
    // invalidate iterators. With 12 rows already present, first is 12 and the loop at the end
    // starts at the first emitter row.
    const std::size_t first = rows.size();
    // Fields that need no check go through prop. The others pair a getter with a setter that can
    // change or reject the value: the child name is cleaned, the two speed values are refused with
    // a warning, and a start probability outside 0 to 1 is dropped without one.
    rows.insert(
        rows.end(),
        {
            property<"std::string">("template", Dynamic, t,
                                    accessors(&T::getChildTemplateName, &T::setChildTemplateName)),
            property<"bool">("useCameraOrientation", Dynamic, t, prop<&P::useCameraOrientation>()),
            property<"bool">("looping", Dynamic, t, prop<&P::looping>()),
            property<"bool">("startAtCreation", Dynamic, t, prop<&P::startAtCreation>()),
            property<"float">("intensityAtSpeed", Dynamic, t,
                              accessors([](T& e) { return e.m_props.intensityAtSpeed; }, &setIntensityAtSpeed)),
            property<"bool">("addEmitterSpeed", Dynamic, t, prop<&P::addEmitterSpeed>()),
            property<"float">("emitterSpeedScale", Dynamic, t,
                              accessors([](T& e) { return e.m_props.emitterSpeedScale; }, &setEmitterSpeedScale)),
            property<"float">("startProbability", Dynamic, t,
                              accessors([](T& e) { return e.m_props.startProbability; }, &T::setStartProbability)),
            property<"float">("lodDistance", Dynamic, t, prop<&P::lodDistance>()),
            property<"OverTimeDistribution">("intensityOverTime", Dynamic, t, prop<&P::intensityOverTime>()),
            property<"RandomDistribution">("delay", Dynamic, t, prop<&P::delay>()),
            property<"RandomDistribution">("timeToLive", Dynamic, t, prop<&P::timeToLive>()),
            property<"RandomDistribution">("intensity", Dynamic, t, prop<&P::intensity>()),
            property<"RandomDistribution">("relativePositionInDof", Dynamic, t, prop<&P::relativePositionInDof>()),
            property<"RandomDistribution">("relativePositionInUp", Dynamic, t, prop<&P::relativePositionInUp>()),
            property<"RandomDistribution">("relativePositionInRight", Dynamic, t,
                                           prop<&P::relativePositionInRight>()),
            property<"RandomDistribution">("positionalSpeedInDof", Dynamic, t, prop<&P::positionalSpeedInDof>()),
            property<"RandomDistribution">("positionalSpeedInUp", Dynamic, t, prop<&P::positionalSpeedInUp>()),
            property<"RandomDistribution">("positionalSpeedInRight", Dynamic, t, prop<&P::positionalSpeedInRight>()),
            property<"RandomDistribution">("rotationalSpeedInDof", Dynamic, t, prop<&P::rotationalSpeedInDof>()),
            property<"RandomDistribution">("rotationalSpeedInUp", Dynamic, t, prop<&P::rotationalSpeedInUp>()),
            property<"RandomDistribution">("rotationalSpeedInRight", Dynamic, t, prop<&P::rotationalSpeedInRight>()),
            property<"RandomDistribution">("startRotation", Dynamic, t, prop<&P::startRotation>()),
            property<"bool">("hasOverDamage", Dynamic, t, prop<&P::hasOverDamage>()),
            property<"bool">("noPhysics", Dynamic, t, prop<&P::noPhysics>()),
            property<"bool">("showInFirstPerson", Dynamic, t, prop<&P::showInFirstPerson>()),
            property<"bool">("showInThirdPerson", Dynamic, t, prop<&P::showInThirdPerson>()),
            property<"bool">("addChild", Dynamic, t, prop<&P::addChild>()),
            property<"bool">("moveToWaterSurface", Dynamic, t, prop<&P::moveToWaterSurface>()),
            property<"bool">("isSpawnEffect", Dynamic, t, prop<&P::isSpawnEffect>()),
        });
    // The two view switches take any non-zero number as set.
    for (std::size_t i = first; i < rows.size(); ++i) {
        // Rows are found by name, so renaming either switch in the list above means renaming it
        // here too. Starting at first keeps rows of the same name from other kinds out of this
        // loop.
        const std::string name = rows[i].command()->getFunctionName();
        if (name == "showInFirstPerson" || name == "showInThirdPerson")
            rows[i].command()->setAnyIntegerIsTrue(true);
    }
}

} // namespace kelv::sarn::world
