/*
 * Appends the console rows that read and set selection values and deviation figures on the active
 * hand-held firearm template. The rows share one target holding a resolver function, so the
 * template is looked up when that function is called, not while the table is being built.
 */
#include "gameobjects/commands/HandFireArmsCommands.h"

#include "gameobjects/HandFireArmsTemplate.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

using namespace sarn;
using H = HandFireArmsTemplate;

namespace {

H* activeHandTemplate()
{
    // The checked cast gives null for a missing template or one of another type. The const is then
    // dropped because the setters need a writable object.
    return const_cast<H*>(dynamic_cast<const H*>(world::getActiveTemplate(CID_HandFireArmsTemplate)));
}

} // namespace

void appendHandFireArmsTemplateCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    const Target<H> t{"activeTemplate(38039)", &activeHandTemplate};
    rows.insert(
        rows.end(),
        {
            property<"int">("itemIndex", Dynamic, t, accessors(&H::getItemIndex, &H::setItemIndex)),
            property<"int">("itemType", Dynamic, t, accessors(&H::getItemType, &H::setItemType)),
            property<"bool">("cantSelectWhenNoAmmo", Dynamic, t,
                             accessors(&H::getCantSelectWhenNoAmmo, &H::setCantSelectWhenNoAmmo)),
            method<"void", "float", "float", "float", "float">("setTurnDev", Dynamic, t, &H::setTurnDev),
            method<"void", "float", "float", "float", "float">("setSpeedDev", Dynamic, t, &H::setSpeedDev),
            method<"void", "float", "float", "float">("setMiscDev", Dynamic, t, &H::setMiscDev),
            method<"void", "float", "float", "float">("setDevMod", Dynamic, t, &H::setDevMod),
        });
}

} // namespace kelv::vh::gameobjects
