/*
 * Holds the console commands that create, select, print and save geometry templates, and the
 * finders that other command tables build on. Templates are reached through the
 * geometryTemplateManager singleton, which may be null, so the functions that use it test it
 * first. Saving and printing share one path: query the object for IConsoleSaveable, let it write
 * its script into a memory stream, and copy that into a string.
 */
#include "geometry/GeometryCommands.h"

#include "base/ConsoleCommandList.h"
#include "base/Debug.h"
#include "base/SmartPtr.h"
#include "console/Console.h"
#include "geometry/GeometryTemplateManager.h"
#include "io/IConsoleSaveable.h"
#include "io/InstallationPath.h"
#include "io/MemStream.h"
#include "world/BundleTemplate.h"
#include "world/IObjectManager.h"

namespace kelv::sarn {

// Only the first word of the text counts as the name. The slot is written in either case, with
// null when there is no manager, so an old value never survives.
void ConsoleCodec<geom::IGeometryTemplate*>::read(const std::string& text, geom::IGeometryTemplate*& slot)
{
    const std::string name = consoleFirstWord(text);
    slot = geom::geometryTemplateManager ? geom::geometryTemplateManager->getTemplate(name) : nullptr;
}

// The text for null is meant for display. read has no special case for it and would look it up as
// a template name.
std::string ConsoleCodec<geom::IGeometryTemplate*>::write(geom::IGeometryTemplate* const& value)
{
    return value ? value->getName() : std::string("No geometry template");
}

} // namespace kelv::sarn

namespace kelv::sarn::geom {

// Turns the type word into a class id and has the manager make the template. A known type with no
// manager gives null without a message; the report below is for unknown types only.
IGeometryTemplate* geometryTemplate_create(const std::string& type, const std::string& name)
{
    u32 classId = 0;
    // The lookup is a static function working on classManager, so an unknown type is noticed and
    // reported even when there is no template manager.
    if (GeometryTemplateManager::typeClassId(classManager, type, classId))
        return geometryTemplateManager ? geometryTemplateManager->createTemplate(classId, name) : nullptr;
    // Typed at a console, a wrong word is the operator's to see in the answer.
    // The level's own scripts must be whole; a script run later only fails here.
    if (io::mainConsole && !io::mainConsole->getWorkingPath().empty())
        Debug(world::BundleTemplate::levelLoading() ? c_DTError : c_DTWarning) << "GeometryTemplate type:" << type
                           << " not found. File that fails:" << io::mainConsole->getWorkingPath();
    return nullptr;
}

namespace {

// The static_cast relies on queryInterface handing back the IConsoleSaveable part of the object
// for this id. A null object gives null, so callers can pass a lookup's result straight in.
io::IConsoleSaveable* saveableOf(IBase* object)
{
    return object ? static_cast<io::IConsoleSaveable*>(object->queryInterface(io::IID_IConsoleSaveable)) : nullptr;
}

// Needs a non-null saveable, which both callers check first. The smart pointer holds the stream,
// so it is released on each way out, also if makeScript throws.
std::string scriptOf(io::IConsoleSaveable* saveable)
{
    auto script = SmartPtr<io::MemStream>::adopt(new io::MemStream);
    saveable->makeScript(static_cast<io::IMemStream*>(script.get()));
    const char* data = static_cast<const char*>(script->getPtr());
    // The length is passed explicitly, so the buffer needs no terminating zero. A stream without a
    // buffer gives an empty string, as std::string must not be built from null.
    return data ? std::string(data, script->getSize()) : std::string();
}

IGeometryTemplate* activeTemplate()
{
    return geometryTemplateManager ? geometryTemplateManager->getActive() : nullptr;
}

IGeometryTemplateManager* manager()
{
    return geometryTemplateManager;
}

// Passes null on as it is: when the console text names no template, the codec's null arrives here
// as the new active template.
void setActive(IGeometryTemplateManager& m, IGeometryTemplate* t)
{
    m.setActive(t);
}

IGeometryTemplate* templateOf(IGeometry& g)
{
    return g.getTemplate();
}

// The console form takes a file name only, so the folder is empty and the name is used as typed.
bool saveAll(const std::string& file)
{
    return geometryTemplate_saveAll(file, "");
}

} // namespace

// An empty result can mean no manager, no active template, one that can't be saved, or an empty
// script; the caller can't tell which.
std::string geometryTemplate_printScript()
{
    io::IConsoleSaveable* saveable = saveableOf(activeTemplate());
    return saveable ? scriptOf(saveable) : std::string();
}

bool geometryTemplate_saveAll(const std::string& file, const std::string& folder)
{
    // Built whole first: the file is replaced only by a complete script.
    io::IConsoleSaveable* saveable = saveableOf(geometryTemplateManager);
    // Folder and file are joined with nothing between them, so a folder must bring its own
    // separator: "levels/" and "a.con" give "levels/a.con". Without a manager the result is false
    // and no file is touched.
    return saveable && io::writeScriptFile(folder + file, "GeometryTemplate.saveAll", scriptOf(saveable));
}

// Unlike activeTemplate, this asks the template for its IGeometryTemplate interface. The
// "activeGeometryTemplate" target and the base module's template getters rest on it.
IGeometryTemplate* getGeometryTemplate()
{
    IGeometryTemplate* t = activeTemplate();
    return t ? static_cast<IGeometryTemplate*>(t->queryInterface(IID_IGeometryTemplate)) : nullptr;
}

IGeometry* getGeometry()
{
    world::IObject* object = world::objectManager ? world::objectManager->getActiveObject() : nullptr;
    return object ? static_cast<IGeometry*>(object->queryComponent(IID_IGeometry, IID_IGeometry)) : nullptr;
}

std::list<ConsoleObject*>& geometryModuleCommands()
{
    using namespace cmd;
    // Built on the first call and never freed, so later calls return the same command objects.
    // "create", "printScript" and "saveAll" use "always" because their functions handle a missing
    // manager themselves, while "active" and "deleteAll" need the manager as their object.
    static CommandList* list = [] {
        const Target<IGeometryTemplateManager> theManager{"geometryTemplateManager", &manager};
        const Target<IGeometryTemplate> active{"activeGeometryTemplate", &getGeometryTemplate};
        const Target<IGeometry> objectGeometry{"activeObjectGeometry", &getGeometry};
        return new CommandList{
            group("GeometryTemplate", fullAccess),
            method<"IGeometryTemplate*", "std::string", "std::string">("create", Static, always,
                                                                       &geometryTemplate_create),
            property<"IGeometryTemplate*">("active", Dynamic, theManager,
                                           accessors(&IGeometryTemplateManager::getActive, &setActive)),
            readOnly<"std::string">("name", Dynamic, active, &IGeometryTemplate::getName),
            method<"void">("deleteAll", Dynamic, theManager, &IGeometryTemplateManager::deleteAll),
            method<"std::string">("printScript", Static, always, &geometryTemplate_printScript),
            method<"bool", "std::string">("saveAll", Static, always, &saveAll, defaults("GeometryTemplates.con")),
            group("Object", fullAccess),
            readOnly<"IGeometryTemplate*">("geometry.template", Dynamic, objectGeometry, &templateOf),
        };
    }();
    return list->list();
}

} // namespace kelv::sarn::geom
