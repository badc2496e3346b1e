/*
 * Publishes the operations on objects and object templates as console commands. Two tables of rows
 * tie command names to small functions that pass their arguments on to the shared adm object; the
 * tables are joined once into a command list, which init registers and close unregisters. Many
 * rows that take an object or template fall back on the active one, which is looked up through the
 * world's managers.
 */
#include "tools/ObjectModule.h"

#include <optional>

#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "tools/ObjectTemplateAdm.h"
#include "world/IObjectManager.h"
#include "world/commands/WorldCodecs.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::tool {

namespace {

using cmd::Static;

ObjectTemplateAdm& adm = objectTemplateAdm;

// What a command given no object or template acts on.
world::IObject* activeObject()
{
    // Null while there is no object manager. A command that falls back on this then hands the null
    // on to adm.
    return world::objectManager ? world::objectManager->getActiveObject() : nullptr;
}

// The template counterpart of activeObject, used both as a default in the rows and by create when
// it is given no arguments.
const world::IObjectTemplate* activeTemplate()
{
    return world::objectTemplateManager ? world::objectTemplateManager->getActiveObjectTemplate() : nullptr;
}

// The count picks what is given: nothing (the active template), a template,
// then a position, then a rotation.
std::optional<world::IObject*> create(int count, const world::IObjectTemplate* t, Vec3 position, Vec3 rotation)
{
    // Only the arguments that count covers are used: with 2, the template and position are passed
    // on and rotation is ignored.
    switch (count) {
    case 0:
        // The only case that falls back on the active template. With a count of 1 or more, t is
        // passed on as it is, even when null.
        return adm.createObject(activeTemplate());
    case 1:
        return adm.createObject(t);
    case 2:
        return adm.createObject(t, position);
    case 3:
        return adm.createObject(t, position, rotation);
    default:
        // An empty optional marks a count that no form takes, which stays distinct from a null
        // object returned by createObject.
        return std::nullopt;
    }
}

// The rows are built once but the active object changes, so the defaults are given as functions
// and not as values read here. The save file default works the same way: it reads
// mDefaultSaveObjectFile, which defaultSaveFile can change, while loadAll keeps to "Objects.con"
// whatever that property says. setObjectToGround has no default and needs its object named.
std::vector<cmd::CommandRow> objectRows()
{
    return {
        cmd::group("Object", fullAccess),
        cmd::custom<"world::IObject*", "const world::IObjectTemplate*", "Pos3", "Vec3">("create", Static, cmd::always,
                                                                                        0, &create),
        cmd::property<"world::IObject*">(
            "active", Static, cmd::always,
            cmd::accessors(&activeObject, [](world::IObject* o) { adm.setActiveObject(o); })),
        cmd::method<"std::string", "world::IObject*">(
            "info", Static, cmd::always, [](world::IObject* o) { return adm.getObjectInfo(o); },
            cmd::defaults(&activeObject)),
        cmd::method<"void", "world::IObject*">(
            "delete", Static, cmd::always, [](world::IObject* o) { adm.deleteObject(o); },
            cmd::defaults(&activeObject)),
        cmd::method<"std::string">(
            "deleteAll", Static, cmd::always,
            [] {
                adm.deleteAllObjects();
                // The row declares a string result, so the function has to return one; it is empty
                // because deleteAllObjects supplies no text here.
                return std::string();
            },
            cmd::noResult),
        cmd::method<"std::string">("list", Static, cmd::always, [] { return adm.listObjects(); }),
        cmd::method<"std::string", "world::IObject*">(
            "printScript", Static, cmd::always, [](world::IObject* o) { return adm.printObjectCreationScript(o); },
            cmd::defaults(&activeObject)),
        cmd::method<"std::string", "const world::IObjectTemplate*">(
            "listObjectsOfTemplate", Static, cmd::always, [](const world::IObjectTemplate* t) { return adm.listObjectsOfTemplate(t); },
            cmd::defaults(&activeTemplate)),
        cmd::method<"void", "world::IObject*">(
            "start", Static, cmd::always, [](world::IObject* o) { adm.start(o); }, cmd::defaults(&activeObject)),
        cmd::method<"void", "world::IObject*">(
            "stop", Static, cmd::always, [](world::IObject* o) { adm.stop(o); }, cmd::defaults(&activeObject)),
        cmd::method<"bool", "std::string">(
            "saveAll", Static, cmd::always,
            [](const std::string& file) { return adm.saveAllObjects(file, false, false, false); },
            cmd::defaults([] { return ObjectTemplateAdm::mDefaultSaveObjectFile; })),
        cmd::method<"bool", "std::string">(
            "loadAll", Static, cmd::always, [](const std::string& file) { return adm.loadAllObjects(file, "level/"); },
            cmd::defaults([] { return std::string("Objects.con"); })),
        cmd::method<"Vec3", "world::IObject*">("setObjectToGround", Static, cmd::always,
                                               [](world::IObject* o) { return adm.setObjectToGround(o); }),
        cmd::method<"Vec3", "Vec3">("getGroundPos", Static, cmd::always,
                                    [](Vec3 v) { return adm.getGroundPos(v); }),
        cmd::property<"std::string">("defaultSaveFile", Static, cmd::always,
                                     cmd::field(&ObjectTemplateAdm::mDefaultSaveObjectFile)),
    };
}

// Follows the pattern of objectRows, with the active template as the usual default. saveAll takes
// no argument and reads mDefaultSaveObjectTemplateFile each time it runs, so a change through
// defaultSaveFile applies to the next save. loadAll uses the fixed name "ObjectTemplates.con" and
// does not follow that property. The filter of list defaults to an empty string.
std::vector<cmd::CommandRow> templateRows()
{
    return {
        cmd::group("ObjectTemplate", fullAccess),
        cmd::property<"const world::IObjectTemplate*">(
            "active", Static, cmd::always,
            cmd::accessors(&activeTemplate, [](const world::IObjectTemplate* t) { adm.setActiveObjectTemplate(t); })),
        cmd::method<"std::string", "const world::IObjectTemplate*">(
            "info", Static, cmd::always, [](const world::IObjectTemplate* t) { return adm.getObjectTemplateInfo(t); },
            cmd::defaults(&activeTemplate)),
        cmd::method<"void", "const world::IObjectTemplate*">(
            "delete", Static, cmd::always, [](const world::IObjectTemplate* t) { adm.deleteTemplate(t); },
            cmd::defaults(&activeTemplate)),
        cmd::method<"void", "const world::IObjectTemplate*">(
            "update", Static, cmd::always, [](const world::IObjectTemplate* t) { adm.updateTemplate(t); },
            cmd::defaults(&activeTemplate)),
        cmd::method<"void">("updateAll", Static, cmd::always, [] { adm.updateAllTemplates(); }),
        cmd::method<"std::string", "std::string">(
            "list", Static, cmd::always, [](const std::string& filter) { return adm.listTemplates(filter); },
            cmd::defaults([] { return std::string(); })),
        cmd::method<"std::string", "const world::IObjectTemplate*">(
            "printScript", Static, cmd::always, [](const world::IObjectTemplate* t) { return adm.printTemplateCreationScript(t); },
            cmd::defaults(&activeTemplate)),
        cmd::method<"bool">("saveAll", Static, cmd::always,
                            [] { return adm.saveAllTemplates(ObjectTemplateAdm::mDefaultSaveObjectTemplateFile); }),
        cmd::method<"bool", "const world::IObjectTemplate*">(
            "save", Static, cmd::always, [](const world::IObjectTemplate* t) { return adm.saveTemplate(t, "object/"); },
            cmd::defaults(&activeTemplate)),
        cmd::method<"bool">("loadAll", Static, cmd::always,
                            [] { return adm.loadAllTemplates("ObjectTemplates.con", "object/"); }),
        cmd::method<"std::string", "const world::IObjectTemplate*">(
            "type", Static, cmd::always, [](const world::IObjectTemplate* t) { return adm.getTemplateType(t); },
            cmd::defaults(&activeTemplate)),
        cmd::property<"std::string">("defaultSaveFile", Static, cmd::always,
                                     cmd::field(&ObjectTemplateAdm::mDefaultSaveObjectTemplateFile)),
    };
}

} // namespace

// Returns the same list on every call, so what close unregisters is exactly what init registered.
std::list<ConsoleObject*>& objectModuleCommands()
{
    // Built on the first call and not deleted here, so no static destructor takes the command
    // objects away at exit while the console may still refer to them.
    static cmd::CommandList* list = [] {
        std::vector<cmd::CommandRow> rows = objectRows();
        std::vector<cmd::CommandRow> more = templateRows();
        // The object rows stay ahead of the template rows, each set opened by its own group row.
        // Names such as "active", "delete" and "list" occur in both sets and carry no group of
        // their own, so the sets must not be mixed.
        rows.insert(rows.end(), more.begin(), more.end());
        return new cmd::CommandList(rows);
    }();
    return list->list();
}

// A second call finds the static already set and registers nothing. The result of the registration
// does not affect the return value.
bool ObjectModule::init()
{
    // The descriptors live as long as the process: registered once.
    static const bool registered = mainConsoleObjects.registerConsoleObjects(objectModuleCommands());
    (void)registered;
    return true;
}

bool ObjectModule::close()
{
    // Only the registration is withdrawn; the list and its command objects stay in memory.
    mainConsoleObjects.unregisterConsoleObjects(objectModuleCommands());
    return true;
}

} // namespace kelv::sarn::tool
