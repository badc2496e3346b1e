/*
 * Registers the light template class and its setAmbient command, creates Light objects and writes
 * the template's script. The command reaches the active template through activeLightTemplate() and
 * sets its colour; makeScript later writes that colour out as the same command.
 */
#include "effects/LightTemplate.h"

#include <sstream>

#include "base/ClassFactory.h"
#include "base/ConsoleCommandList.h"
#include "base/math/VectorText.h"
#include "effects/FxModuleParts.h"
#include "effects/Light.h"
#include "world/ScriptNames.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::world {

const IObjectTemplate* LightTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_LightTemplate ? this : SimpleObjectTemplate::queryImplementation(classId);
}

IObject* LightTemplate::createObject()
{
    return new Light(this);
}

bool LightTemplate::makeScript(io::IStream* stream)
{
    // The inherited lines go first; if they cannot be written, no ambient line follows.
    if (!SimpleObjectTemplate::makeScript(stream))
        return false;
    std::ostringstream out;
    out << "ObjectTemplate.setAmbient " << m_ambient << '\n';
    return writeAll(stream, out.str());
}

void appendLightClasses(std::vector<ClassRegInfo>& list)
{
    list.push_back(
        {CID_LightTemplate, "kelv.sarn.world.ObjectTemplate.Light", &ClassFactory<LightTemplate>::create});
}

namespace {

LightTemplate* activeLightTemplate()
{
    // dynamic_cast turns both a null and a template of another type into null.
    return dynamic_cast<LightTemplate*>(getActiveTemplate(CID_LightTemplate));
}

} // namespace

void appendLightCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    const Target<LightTemplate> light{"activeTemplate(38010)", &activeLightTemplate};
    rows.push_back(method<"void", "Math::Vec3">("setAmbient", Dynamic, light, &LightTemplate::setAmbient));
}

} // namespace kelv::sarn::world
