/*
 * Hands one function-local static list of console objects to the main registry at start and takes
 * the same list out at stop.
 */
#include "ai/pathfinding/Module.h"

#include <list>

#include "base/ConsoleObjects.h"

namespace kelv::vh::ai {

namespace {

std::list<sarn::ConsoleObject*>& commands()
{
    static std::list<sarn::ConsoleObject*> none;
    return none;
}

} // namespace

bool initModule()
{
    sarn::mainConsoleObjects.registerConsoleObjects(commands());
    return true;
}

bool closeModule()
{
    sarn::mainConsoleObjects.unregisterConsoleObjects(commands());
    return true;
}

} // namespace kelv::vh::ai
