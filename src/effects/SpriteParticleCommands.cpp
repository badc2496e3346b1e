// The "ObjectTemplate" rows of sprite particle templates, active while one is
// the active template. Apart from the mip-map switch they reach into the
// particle system template it owns, as fields or through its operations.
#include <type_traits>
#include <utility>

#include "base/ConsoleCommandList.h"
#include "effects/FxModuleParts.h"
#include "effects/SpriteParticleNewTemplate.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::world {

namespace {

using T = SpriteParticleNewTemplate;
using S = geom::ParticleSystemTemplate::Settings;
using PST = geom::ParticleSystemTemplate;

T* activeSpriteParticleTemplate()
{
    // The cast gives null when there is no active template or it is of another class, so a row
    // can't reach into an object of the wrong type.
    return dynamic_cast<T*>(getActiveTemplate(CID_SpriteParticleNewTemplate));
}

// Builds the accessor for one field of the settings. The member pointer is a template argument and
// not a function argument, so the lambda captures nothing and a wrong field name or type fails at
// compile time.
template <auto M>
auto setting()
{
    // The explicit auto& matters: plain auto would return a copy, and a script's assignment would
    // be lost instead of landing in the settings. The settings are looked up from the template on
    // each call, so no pointer into them is kept between calls.
    return cmd::field([](T& t) -> auto& { return t.particleSystemTemplate().settings.*M; });
}

// One of the particle system template's own getter and setter pairs.
template <auto Get, auto Set>
auto operation()
{
    using V = std::decay_t<decltype((std::declval<PST&>().*Get)())>;
    // V is the getter's return type without const or reference, so the same helper serves bool,
    // int and blend mode pairs. The value goes through the particle system template's setter,
    // unlike setting, which writes the field directly and skips such a setter.
    return cmd::accessors([](T& t) { return (t.particleSystemTemplate().*Get)(); },
                          [](T& t, const V& value) { (t.particleSystemTemplate().*Set)(value); });
}

} // namespace

void appendSpriteParticleCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    // The finder is handed over by address and not called here, so building the rows asks for no
    // active template.
    const Target<T> t{"activeTemplate(38048)", &activeSpriteParticleTemplate};
    // A new row has to pick its accessor by where the value lives: setting for a plain field of
    // the settings, operation where the particle system template has a getter and setter pair, and
    // field for a member of the sprite template itself, as useMipMaps is. Row names are also the
    // names SpriteParticleNewTemplate::writeScript puts after "ObjectTemplate.", so renaming one
    // means changing both. The texture row accepts a value and discards it, while reading it gives
    // the particle system template's texture.
    rows.insert(
        rows.end(),
        {
            property<"bool">("hasCollisionPhysics", Dynamic, t, setting<&S::hasCollisionPhysics>()),
            property<"bool">("hasResponsePhysics", Dynamic, t, setting<&S::hasResponsePhysics>()),
            property<"RandomDistribution">("timeToLive", Dynamic, t, setting<&S::timeToLive>()),
            property<"RandomDistribution">("size", Dynamic, t, setting<&S::size>()),
            property<"RandomDistribution">("gravityModifier", Dynamic, t, setting<&S::gravityModifier>()),
            property<"RandomDistribution">("drag", Dynamic, t, setting<&S::drag>()),
            property<"OverTimeDistribution">("sizeOverTime", Dynamic, t, setting<&S::sizeOverTime>()),
            property<"OverTimeDistribution">("gravityModifierOverTime", Dynamic, t,
                                             setting<&S::gravityModifierOverTime>()),
            property<"OverTimeDistribution">("dragOverTime", Dynamic, t, setting<&S::dragOverTime>()),
            // Nothing on the server sets a texture.
            property<"std::string">(
                "texture", Dynamic, t,
                accessors([](T& p) { return p.particleSystemTemplate().getTexture(); }, [](T&, const std::string&) {})),
            property<"bool">("useMipMaps", Dynamic, t, field(&T::useMipMaps)),
            property<"bool">("turnsInMovingDirection", Dynamic, t, setting<&S::turnsInMovingDirection>()),
            property<"bool">("useUVRotation", Dynamic, t, operation<&PST::getUseUVRotation, &PST::setUseUVRotation>()),
            property<"RandomDistribution">("initRotation", Dynamic, t, setting<&S::initRotation>()),
            property<"kelv::sarn::rend::BlendMode">("srcBlendMode", Dynamic, t,
                                                   operation<&PST::getSrcBlendMode, &PST::setSrcBlendMode>()),
            property<"kelv::sarn::rend::BlendMode">("destBlendMode", Dynamic, t,
                                                   operation<&PST::getDestBlendMode, &PST::setDestBlendMode>()),
            property<"RandomDistribution">("initAnimationFrame", Dynamic, t, setting<&S::initAnimationFrame>()),
            property<"int">("numAnimationFrames", Dynamic, t,
                            operation<&PST::getNumAnimationFrames, &PST::setNumAnimationFrames>()),
            property<"RandomDistribution">("animationSpeed", Dynamic, t, setting<&S::animationSpeed>()),
            property<"OverTimeDistribution">("animationSpeedOverTime", Dynamic, t,
                                             setting<&S::animationSpeedOverTime>()),
            property<"OverTimeDistribution">("XYSizeRatioOverTime", Dynamic, t, setting<&S::XYSizeRatioOverTime>()),
            property<"OverTimeDistribution">("rotationSpeedOverTime", Dynamic, t,
                                             setting<&S::rotationSpeedOverTime>()),
            property<"RandomDistribution">("XYSizeRatio", Dynamic, t, setting<&S::XYSizeRatio>()),
            property<"RandomDistribution">("rotationSpeed", Dynamic, t, setting<&S::rotationSpeed>()),
            property<"OverTimeVec4Distribution">("colorRGBAOverTime", Dynamic, t, setting<&S::colorRGBAOverTime>()),
            property<"RandomDistribution">("alphaTestRef", Dynamic, t, setting<&S::alphaTestRef>()),
            property<"OverTimeDistribution">("alphaTestRefOverTime", Dynamic, t,
                                             setting<&S::alphaTestRefOverTime>()),
            property<"bool">("hasStaticColor", Dynamic, t, setting<&S::hasStaticColor>()),
        });
}

} // namespace kelv::sarn::world
