#include "console/Console.h"

#include <strings.h>

#include "console/OldConsole.h"

namespace kelv::sarn::io {

// Defined in this order on purpose: the remote console joins
// secondaryConsoles while it is being built.
std::set<Console*> secondaryConsoles;
Console* mainConsole = new OldConsole(true);
Console* remoteConsole = new OldConsole(false);
std::string Console::ignoredString_;
std::list<std::string> Console::ignoredStringList_;
Console* activeMethodConsole = mainConsole;

bool addConstantToAllConsoles(const std::string& name, const std::string& value)
{
    if (strncasecmp(name.c_str(), "c_", 2) != 0)
        return false;
    if (!mainConsole || !mainConsole->addConstant(name, value))
        return false;
    return remoteConsole && remoteConsole->addConstant(name, value);
}

} // namespace kelv::sarn::io
