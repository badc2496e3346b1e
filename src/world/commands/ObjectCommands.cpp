// The groups Object and ObjectTemplate: the active object's name, place,
// rotation and flags, the active template's flags, and template creation.
#include "base/ConsoleObject.h"
#include "base/math/MatrixFunctions.h"
#include "world/IObjectManager.h"
#include "world/ObjectUtils.h"
#include "world/commands/WorldCodecs.h"
#include "world/commands/WorldCommands.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::world {

namespace {

// Reads the global pointer at call time, so the target built from it in appendObjectCommands
// follows the manager even if that is set after the rows exist.
IObjectManager* theObjectManager()
{
    return objectManager;
}

// Without a manager the result is null. Otherwise the manager is asked again on each call, so
// nothing here holds on to an object that has since lost its place as the active one.
IObject* activeObject()
{
    return objectManager ? objectManager->getActiveObject() : nullptr;
}

IObjectTemplate* activeTemplate()
{
    return objectTemplateManager ? objectTemplateManager->getActiveObjectTemplate() : nullptr;
}

// The mask is a template parameter so that each flag gets its own plain function, whose address
// objectFlagRow can hand to the accessors.
template <u32 Bit>
bool objectFlag(IObject& o)
{
    return (o.m_flags & Bit) != 0;
}

// Through updateFlags, so the object moves into or out of the manager's lists.
template <u32 Bit>
void setObjectFlag(IObject& o, bool on)
{
    // The first mask is set and the second cleared. With Bit 4, on passes (4, 0) and off passes
    // (0, 4), so no other flag is named in either case.
    o.updateFlags(on ? Bit : 0, on ? 0 : Bit);
}

template <u32 Bit>
void setObjectFlagRecursive(IObject& o, bool on)
{
    updateFlagsRecursive(&o, on ? Bit : 0, on ? 0 : Bit);
}

template <u32 Bit>
bool templateFlag(IObjectTemplate& t)
{
    return (t.getFlags() & Bit) != 0;
}

// Takes the same pair of masks as setObjectFlag, but on the template's own flags, which are
// reached through its methods and not as a field.
template <u32 Bit>
void setTemplateFlag(IObjectTemplate& t, bool on)
{
    t.updateFlags(on ? Bit : 0, on ? 0 : Bit);
}

// A child turns within its parent, a root in the world.
const Mat4& rotationMatrix(const IObject& o)
{
    // The result refers to the object's own matrix. A caller that wants to change it must work on
    // a copy, as setObjectRotation does.
    return o.m_parent ? o.getRelativeTransformation() : o.getAbsoluteTransformation();
}

Vec3 objectRotation(IObject& o)
{
    return getRotation(rotationMatrix(o));
}

void setObjectRotation(IObject& o, const Vec3& angles)
{
    // The copy starts from the current matrix and not from identity, so whatever setRotation
    // leaves alone is kept. It comes from the same frame objectRotation reads, so a rotation read
    // and written back means the same thing.
    Mat4 m = rotationMatrix(o);
    setRotation(m, angles);
    setTransformation(&o, m);
}

// Its row is registered with cmd::always, so no target stands guard and the null check has to be
// here.
IObjectTemplate* createTemplate(const std::string& className, const std::string& name)
{
    return objectTemplateManager ? objectTemplateManager->createTemplate(className, name) : nullptr;
}

std::string listTemplateClasses()
{
    TemplateClassList classes;
    // Without a manager the list stays empty, and the command answers with empty text.
    if (objectTemplateManager)
        objectTemplateManager->getTemplateClasses(classes);
    return classNamesOnLines(classes);
}

// Getter and setter are built from the same Bit, so a row cannot read one flag and write another.
template <u32 Bit>
cmd::CommandRow objectFlagRow(const char* name, const cmd::Target<IObject>& target)
{
    return cmd::property<"bool">(name, cmd::Dynamic, target,
                                 cmd::accessors(&objectFlag<Bit>, &setObjectFlag<Bit>));
}

// A method and not a property: there is a function to write the flag down the tree, but no single
// value to read back from it.
template <u32 Bit>
cmd::CommandRow recursiveFlagRow(const char* name, const cmd::Target<IObject>& target)
{
    return cmd::method<"void", "bool">(name, cmd::Dynamic, target, &setObjectFlagRecursive<Bit>);
}

template <u32 Bit>
cmd::CommandRow templateFlagRow(const char* name, const cmd::Target<IObjectTemplate>& target)
{
    return cmd::property<"bool">(name, cmd::Dynamic, target,
                                 cmd::accessors(&templateFlag<Bit>, &setTemplateFlag<Bit>));
}

} // namespace

// Keeps only the names and ends each with a newline, the last one too: (1, A) and (2, B) give two
// lines, A and B, and an empty list gives empty text. It stands outside the unnamed namespace
// because the player class listing uses it as well.
std::string classNamesOnLines(const std::vector<std::pair<u32, std::string>>& classes)
{
    std::string text;
    for (const auto& entry : classes)
        text += entry.second + "\n";
    return text;
}

void appendObjectCommands(std::vector<cmd::CommandRow>& rows)
{
    // A target pairs a label with a function and not with an object, so the rows can be built
    // before any object is active.
    const cmd::Target<IObject> object{"activeObject", &activeObject};
    const cmd::Target<IObjectManager> manager{"objectManager", &theObjectManager};
    const cmd::Target<IObjectTemplate> active{"activeObjectTemplate", &activeTemplate};
    // The run goes in at the end in one piece, each group row ahead of the rows that belong to it.
    // Keep a new row below its own group row, and mind that an earlier row of the same name wins.
    rows.insert(rows.end(), {
        cmd::group("Object", fullAccess),
        cmd::readOnly<"const IObjectTemplate*">("template", cmd::Dynamic, object,
                                                [](IObject& o) { return o.m_template; }),
        cmd::property<"std::string">("name", cmd::Dynamic, object,
                                     cmd::accessors(&IObject::getName, &IObject::setName)),
        cmd::property<"Pos3">("absolutePosition", cmd::Dynamic, object,
                              cmd::accessors(&IObject::getAbsolutePosition, &IObject::setAbsolutePosition)),
        recursiveFlagRow<OFTweakMode>("setIsInTweakModeRecursive", object),
        cmd::property<"Vec3">("rotation", cmd::Dynamic, object, cmd::accessors(&objectRotation, &setObjectRotation)),
        cmd::method<"void", "Vec2", "Vec2", "int", "Vec3">("initGrid", cmd::Dynamic, manager,
                                                          &IObjectManager::initGrid),
        objectFlagRow<OFVisible>("isVisible", object),
        objectFlagRow<OFTweakMode>("isInTweakMode", object),
        objectFlagRow<OFHasUpdate>("hasUpdate", object),
        objectFlagRow<OFCollision>("hasCollision", object),
        objectFlagRow<OFInGrid>("isInGrid", object),
        objectFlagRow<OFDynamicShadow>("hasDynamicShadow", object),
        objectFlagRow<OFSaveable>("isSaveable", object),
        objectFlagRow<OFVisibleInEditor>("isVisibleInEditor", object),
        // Listed twice: the lookup always reaches the first.
        recursiveFlagRow<OFTweakMode>("setIsInTweakModeRecursive", object),
        recursiveFlagRow<OFVisible>("setIsVisibleRecursive", object),
        recursiveFlagRow<OFSaveable>("setIsSaveableRecursive", object),
        recursiveFlagRow<OFDisabled>("setIsDisabledRecursive", object),

        cmd::group("ObjectTemplate", fullAccess),
        cmd::readOnly<"std::string">("name", cmd::Dynamic, active, &IObjectTemplate::getName),
        cmd::method<"IObjectTemplate*", "std::string", "std::string">("create", cmd::Static, cmd::always,
                                                                      &createTemplate),
        cmd::method<"std::string">("listTemplateClasses", cmd::Static, cmd::always, &listTemplateClasses),
        templateFlagRow<TFSaveInSeparateFile>("saveInSeparateFile", active),
        templateFlagRow<TFCreateNotInGrid>("createNotInGrid", active),
        templateFlagRow<TFCreateInvisible>("createInvisible", active),
        templateFlagRow<TFCreateVisibleInEditor>("createVisibleInEditor", active),
        templateFlagRow<TFIsNotSaveable>("isNotSaveable", active),
        templateFlagRow<TFTemplateHasBeenUsed>("templateHasBeenUsed", active),
        templateFlagRow<TFPreCacheObject>("preCacheObject", active),
        templateFlagRow<TFRemoveAtRestart>("removeAtRestart", active),
    });
}

} // namespace kelv::sarn::world
