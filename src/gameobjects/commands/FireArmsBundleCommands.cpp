/*
 * Appends the script properties of the firearm bundle template to the caller's table. All of them
 * read and write through the template's own getters and setters, on the bundle template that is
 * active when the target is asked.
 */
#include "gameobjects/commands/FireArmsBundleCommands.h"

#include "gameobjects/FireArmsBundleTemplate.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using B = FireArmsBundleTemplate;

namespace {

B* activeBundleTemplate()
{
    // The const_cast only takes off the const that the dynamic_cast beside it put on. Null comes
    // back when no template is active or it is not a bundle.
    return const_cast<B*>(dynamic_cast<const B*>(world::getActiveTemplate(CID_FireArmsBundleTemplate)));
}

} // namespace

void appendFireArmsBundleTemplateCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    const Target<B> t{"activeTemplate(38041)", &activeBundleTemplate};
    rows.insert(rows.end(),
                {
                    property<"int">("numOfMag", Dynamic, t, accessors(&B::getNumOfMag, &B::setNumOfMag)),
                    property<"int">("inputFire", Dynamic, t, accessors(&B::getInputFire, &B::setInputFire)),
                    property<"int">("inputReload", Dynamic, t, accessors(&B::getInputReload, &B::setInputReload)),
                    property<"float">("reloadTime", Dynamic, t, accessors(&B::getReloadTime, &B::setReloadTime)),
                    property<"float">("roundOfFire", Dynamic, t, accessors(&B::getRoundOfFire, &B::setRoundOfFire)),
                    property<"bool">("fireAllAtOnce", Dynamic, t,
                                     accessors(&B::getFireAllAtOnce, &B::setFireAllAtOnce)),
                });
}

} // namespace kelv::vh::gameobjects
