/*
 * Connects the script console to the level-of-detail selectors and the global distance factor.
 * lodModuleCommands() builds the command table once; its entries name either a free function or a
 * target function that looks up the object to act on. Those lookups ask a manager for its active
 * template and that template for one interface, so a template must be active before commands can
 * fill it in. Scripts travel the other way, from an object's makeScript through a memory stream
 * into a string or a file.
 */
#include "effects/LodCommands.h"

#include <cmath>

#include "base/ClassManager.h"
#include "base/ConsoleCommandList.h"
#include "base/Debug.h"
#include "base/SmartPtr.h"
#include "effects/ILodSelectorTemplateManager.h"
#include "effects/LodObject.h"
#include "effects/LodSelectorTemplateManager.h"
#include "io/IConsoleSaveable.h"
#include "io/InstallationPath.h"
#include "io/MemStream.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn {

void ConsoleCodec<world::ILodSelectorTemplate*>::read(const std::string& text, world::ILodSelectorTemplate*& slot)
{
    // Only the first word counts as the name. The slot is written in either case, with null when
    // there is no manager, so no old pointer is left in it.
    const std::string name = consoleFirstWord(text);
    slot = world::lodSelectorTemplateManager ? world::lodSelectorTemplateManager->getTemplate(name) : nullptr;
}

std::string ConsoleCodec<world::ILodSelectorTemplate*>::write(world::ILodSelectorTemplate* const& value)
{
    return value ? value->getName() : std::string("No lod selector template");
}

} // namespace kelv::sarn

namespace kelv::sarn::world {

namespace {

template <class I, u32 Id>
I* activeAs()
{
    ILodSelectorTemplate* t = lodSelectorTemplateManager ? lodSelectorTemplateManager->getActive() : nullptr;
    return t ? static_cast<I*>(t->queryInterface(Id)) : nullptr;
}

// Wrapped in a function so that a target can read the global when it is called, not when the table
// is built.
ILodSelectorTemplateManager* manager()
{
    return lodSelectorTemplateManager;
}

// Turns an object into script text through its console-saveable interface; a null object, or one
// without that interface, gives an empty string.
std::string scriptOf(IBase* object)
{
    auto* saveable = object ? static_cast<io::IConsoleSaveable*>(object->queryInterface(io::IID_IConsoleSaveable))
                            : nullptr;
    if (saveable == nullptr)
        return {};
    // adopt takes over the new stream's first reference, so the stream is released on return,
    // after its text has been copied out.
    auto script = SmartPtr<io::MemStream>::adopt(new io::MemStream);
    saveable->makeScript(static_cast<io::IMemStream*>(script.get()));
    const char* data = static_cast<const char*>(script->getPtr());
    // The length is passed along, so the text needs no terminating zero; a stream without a buffer
    // gives an empty string.
    return data ? std::string(data, script->getSize()) : std::string();
}

float getDistanceFactor()
{
    return LodObject::m_distanceLodFactor;
}

void setDistanceFactor(float factor)
{
    // It scales every distance: a factor that is not a positive number is refused.
    if (!std::isfinite(factor) || factor <= 0.0f) {
        // The isfinite test is needed besides the comparison, because NaN <= 0 is false and NaN
        // would pass. The old factor stays in force after a refusal: 0.5 is taken, while 0, -1 and
        // infinity are not.
        Debug(c_DTWarning) << "Renderer.lodObjectDistanceLodFactor: refused " << factor;
        return;
    }
    LodObject::m_distanceLodFactor = factor;
}

// Indexes come from scripts as int; a negative one is past every list.
template <class I>
float atIndex(float (I::*get)(u32) const, I& t, int index)
{
    // Tested before the cast, since -1 as u32 would be 4294967295. A negative index gives 0
    // without calling the getter.
    return index < 0 ? 0.0f : (t.*get)(static_cast<u32>(index));
}

template <class I>
int levelCount(I& t)
{
    return static_cast<int>(t.getLodLevelCount());
}

} // namespace

// This getter and the five after it look up the active template afresh on each call, so a kept
// result may be outdated once another template becomes active.
ILodSelectorTemplate* getLodSelectorTemplate()
{
    return activeAs<ILodSelectorTemplate, IID_ILodSelectorTemplate>();
}
IPathLodSelectorTemplate* getPathLodSelectorTemplate()
{
    return activeAs<IPathLodSelectorTemplate, IID_IPathLodSelectorTemplate>();
}
IDistLodSelectorTemplate* getDistLodSelectorTemplate()
{
    return activeAs<IDistLodSelectorTemplate, IID_IDistLodSelectorTemplate>();
}
ICompareLodSelectorTemplate* getCompareLodSelectorTemplate()
{
    return activeAs<ICompareLodSelectorTemplate, IID_ICompareLodSelectorTemplate>();
}
IDistCompareLodSelectorTemplate* getDistCompareLodSelectorTemplate()
{
    return activeAs<IDistCompareLodSelectorTemplate, IID_IDistCompareLodSelectorTemplate>();
}
IDistCompareLodSelectorTemplate2* getDistCompareLodSelectorTemplate2()
{
    return activeAs<IDistCompareLodSelectorTemplate2, IID_IDistCompareLodSelectorTemplate2>();
}

ILodObjectTemplate* getActiveLodObjectTemplate()
{
    // Starts from objectTemplateManager, unlike the getters above: the active object template
    // counts here, not the active selector template.
    IObjectTemplate* t = objectTemplateManager ? objectTemplateManager->getActiveObjectTemplate() : nullptr;
    return t ? static_cast<ILodObjectTemplate*>(t->queryInterface(IID_ILodObjectTemplate)) : nullptr;
}

ILodSelectorTemplate* lodSelectorTemplate_create(const std::string& type, const std::string& name)
{
    u32 classId = 0;
    // The manager test short-circuits the lookup, and classId is used only after typeClassId has
    // succeeded, so an unknown type word never reaches createTemplate.
    if (lodSelectorTemplateManager == nullptr || !LodSelectorTemplateManager::typeClassId(classManager, type, classId))
        return nullptr;
    return lodSelectorTemplateManager->createTemplate(classId, name);
}

std::string lodSelectorTemplate_printScript()
{
    return scriptOf(getLodSelectorTemplate());
}

// Returns false without a manager, before any write is tried. scriptOf gets the manager itself,
// not the active template, so the manager's makeScript decides what the file holds.
bool lodSelectorTemplate_saveAll(const std::string& file)
{
    // Built whole first: the file is replaced only by a complete script.
    return lodSelectorTemplateManager &&
           io::writeScriptFile(file, "LodSelectorTemplate.saveAll", scriptOf(lodSelectorTemplateManager));
}

std::list<ConsoleObject*>& lodModuleCommands()
{
    using namespace cmd;
    // The lambda runs on the first call only; later calls share the same table.
    static CommandList* list = [] {
        using Dist = IDistLodSelectorTemplate;
        using Cmp = ICompareLodSelectorTemplate;
        using DC = IDistCompareLodSelectorTemplate;
        using DC2 = IDistCompareLodSelectorTemplate2;
        const Target<ILodSelectorTemplateManager> theManager{"lodSelectorTemplateManager", &manager};
        const Target<ILodSelectorTemplate> active{"activeLodSelectorTemplate", &getLodSelectorTemplate};
        const Target<IPathLodSelectorTemplate> path{"activePathLodSelectorTemplate", &getPathLodSelectorTemplate};
        const Target<Dist> dist{"activeDistLodSelectorTemplate", &getDistLodSelectorTemplate};
        const Target<Cmp> compare{"activeCompareLodSelectorTemplate", &getCompareLodSelectorTemplate};
        const Target<DC> distCompare{"activeDistCompareLodSelectorTemplate", &getDistCompareLodSelectorTemplate};
        const Target<DC2> distCompare2{"activeDistCompareLodSelectorTemplate2",
                                       &getDistCompareLodSelectorTemplate2};
        const Target<ILodObjectTemplate> lodTemplate{"activeLodObjectTemplate", &getActiveLodObjectTemplate};
        // Order matters: a group() entry names the group of the entries after it, so
        // lodObjectDistanceLodFactor belongs to Renderer and saveAll to LodSelectorTemplate. Names
        // such as addLodDistance recur because each entry is tied to a different interface of the
        // active template.
        return new CommandList{
            group("Renderer", fullAccess),
            property<"float">("lodObjectDistanceLodFactor", Static, always,
                              accessors(&getDistanceFactor, &setDistanceFactor)),
            group("LodSelectorTemplate", fullAccess),
            method<"bool", "std::string">("saveAll", Static, always, &lodSelectorTemplate_saveAll,
                                          defaults("LodSelectorTemplates.con")),
            method<"ILodSelectorTemplate*", "std::string", "std::string">("create", Static, always,
                                                                          &lodSelectorTemplate_create),
            method<"std::string">("printScript", Static, always, &lodSelectorTemplate_printScript),
            method<"void">("deleteAll", Dynamic, theManager, &ILodSelectorTemplateManager::deleteAll),
            property<"ILodSelectorTemplate*">(
                "active", Dynamic, theManager,
                accessors(&ILodSelectorTemplateManager::getActive, &ILodSelectorTemplateManager::setActive)),
            readOnly<"std::string">("name", Dynamic, active, &ILodSelectorTemplate::getName),
            property<"std::string">("path", Dynamic, path,
                                    accessors(&IPathLodSelectorTemplate::getPath, &IPathLodSelectorTemplate::setPath)),
            method<"void", "float">("addLodDistance", Dynamic, dist, &Dist::addLodDistance),
            method<"float", "int">("getLodDistance", Dynamic, dist,
                                   [](Dist& t, int i) { return atIndex(&Dist::getLodDistance, t, i); }),
            method<"int">("getLodLevelCount", Dynamic, dist, &levelCount<Dist>),
            method<"void", "float">("addLodComparison", Dynamic, compare, &Cmp::addLodComparison),
            method<"float", "int">("getLodComparison", Dynamic, compare,
                                   [](Cmp& t, int i) { return atIndex(&Cmp::getLodComparison, t, i); }),
            method<"int">("getLodLevelCount", Dynamic, compare, &levelCount<Cmp>),
            method<"void", "float">("addLodComparison", Dynamic, distCompare, &DC::addLodComparison),
            method<"void", "float">("addLodDistance", Dynamic, distCompare, &DC::addLodDistance),
            method<"float", "int">("getLodComparison", Dynamic, distCompare,
                                   [](DC& t, int i) { return atIndex(&DC::getLodComparison, t, i); }),
            method<"int">("getLodLevelCount", Dynamic, distCompare, &levelCount<DC>),
            method<"void", "float">("addLodComparison", Dynamic, distCompare2, &DC2::addLodComparison),
            method<"void", "float">("addLodDistance", Dynamic, distCompare2, &DC2::addLodDistance),
            method<"float", "int">("getLodDistance", Dynamic, distCompare2,
                                   [](DC2& t, int i) { return atIndex(&DC2::getLodDistance, t, i); }),
            method<"int">("getLodLevelCount", Dynamic, distCompare2, &levelCount<DC2>),
            property<"bool">("hasDestroyedLod", Dynamic, distCompare2,
                             accessors(&DC2::getHasDestroyedLod, &DC2::setHasDestroyedLod)),
            group("ObjectTemplate", fullAccess),
            property<"std::string">(
                "lodSelector", Dynamic, lodTemplate,
                accessors(&ILodObjectTemplate::getLodSelector, &ILodObjectTemplate::setLodSelector)),
        };
    }();
    // Hands out the table's own list by reference, so a change made by one caller is seen by the
    // next.
    return list->list();
}

} // namespace kelv::sarn::world
