// The "ObjectTemplate" rows of particle templates, active while one is the
// active template. They write the fields as read, past the setters' bounds.
#include "base/ConsoleCommandList.h"
#include "effects/FxModuleParts.h"
#include "effects/ParticleTemplate.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::world {

namespace {

using T = ParticleTemplate;

// The cast yields null both when there is no active template and when it is of another class, so
// the rows never get a wrongly typed object.
T* activeParticleTemplate()
{
    return dynamic_cast<T*>(getActiveTemplate(CID_ParticleTemplate));
}

} // namespace

// The rows must follow the "ObjectTemplate" group row, which fxModuleCommands pushes first. Rows
// made with field read and write the member directly, so sizeOverTime set here does not pass
// through the fabs of setSizeOverTime. The three single-axis rows and sizeModifier share one
// vector, and writeScript saves it as the whole vector.
void appendParticleCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    // The function is handed over, not its result: the table is built once per process, while the
    // active template changes with each script.
    const Target<T> t{"activeTemplate(38011)", &activeParticleTemplate};
    rows.insert(
        rows.end(),
        {
            property<"std::string">(
                "mesh", Dynamic, t,
                accessors([](T& p) { return p.geometry; }, [](T& p, const std::string& name) {
                    // Setting mesh to "crate" stores "MRMMesh:crate", and reading mesh gives back
                    // that full string. Writing the read value back through mesh would add the
                    // prefix twice; use geometry for that, which takes the string unchanged and is
                    // what writeScript emits.
                    p.geometry = "MRMMesh:" + name;
                })),
            property<"std::string">("geometry", Dynamic, t, field(&T::geometry)),
            property<"bool">("hasCollisionPhysics", Dynamic, t, field(&T::hasCollisionPhysics)),
            // Particles always respond; the setting is fixed.
            property<"bool">("hasResponsePhysics", Dynamic, t,
                             accessors([](T&) { return true; }, [](T&, bool) {})),
            property<"RandomDistribution">("timeToLive", Dynamic, t, field(&T::timeToLive)),
            property<"RandomDistribution">("size", Dynamic, t, field(&T::size)),
            property<"RandomDistribution">("gravityModifier", Dynamic, t, field(&T::gravityModifier)),
            property<"RandomDistribution">("drag", Dynamic, t, field(&T::drag)),
            property<"float">("sizeModifierX", Dynamic, t, field([](T& p) -> float& { return p.sizeModifier.x; })),
            property<"float">("sizeModifierY", Dynamic, t, field([](T& p) -> float& { return p.sizeModifier.y; })),
            property<"float">("sizeModifierZ", Dynamic, t, field([](T& p) -> float& { return p.sizeModifier.z; })),
            property<"Vec3">("sizeModifier", Dynamic, t, field(&T::sizeModifier)),
            property<"OverTimeDistribution">("sizeOverTime", Dynamic, t, field(&T::sizeOverTime)),
            property<"OverTimeDistribution">("gravityModifierOverTime", Dynamic, t,
                                             field(&T::gravityModifierOverTime)),
            property<"OverTimeDistribution">("dragOverTime", Dynamic, t, field(&T::dragOverTime)),
            property<"OverTimeDistribution">("alphaOverTime", Dynamic, t, field(&T::alphaOverTime)),
        });
}

} // namespace kelv::sarn::world
