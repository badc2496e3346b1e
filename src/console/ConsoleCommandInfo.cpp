#include "console/ConsoleCommandInfo.h"

#include <list>
#include <strings.h>

#include "base/ConsoleObjects.h"

namespace kelv::sarn::io {

namespace {

const char* const c_unknownCommand = "ERROR: Objectname or/and functionname are invalide";

} // namespace

std::string Console_getArgumentTypes(const std::string& objectName, const std::string& functionName)
{
    ConsoleObject* d = mainConsoleObjects.getConsoleObject(objectName, functionName);
    if (!d)
        return c_unknownCommand;
    std::string types;
    for (int i = 0; i < d->getMaxNoArgs(); ++i) {
        if (i > 0)
            types += ' ';
        types += d->getArgType(i);
    }
    return types;
}

std::string Console_getReturnType(const std::string& objectName, const std::string& functionName)
{
    ConsoleObject* d = mainConsoleObjects.getConsoleObject(objectName, functionName);
    return d ? d->getReturnType() : c_unknownCommand;
}

std::string Console_isDynamic(const std::string& objectName, const std::string& functionName)
{
    ConsoleObject* d = mainConsoleObjects.getConsoleObject(objectName, functionName);
    if (!d)
        return c_unknownCommand;
    return d->isDynamic() ? "1" : "0";
}

std::string Console_getActiveMethods(const std::string& objectName)
{
    // A copy: an isActive query may register descriptors.
    const std::list<ConsoleObject*> all = mainConsoleObjects.getConsoleObjects();
    std::string names;
    for (ConsoleObject* d : all) {
        if (d->isActive() && strcasecmp(d->getObjectName().c_str(), objectName.c_str()) == 0)
            names += d->getFunctionName() + "\n";
    }
    return names;
}

} // namespace kelv::sarn::io
