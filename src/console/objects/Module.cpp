/*
 * Gives the runtime type name of std::string the display name "string" through the process-wide
 * manager.
 */
#include "console/objects/Module.h"

#include <string>
#include <typeinfo>

#include "console/objects/Manager.h"

namespace kelv::sarn::console {

bool Module::init()
{
    for (int i = 0; i < 3; ++i)
        manager->registerNameForType(typeid(std::string).name(), "string");
    return true;
}

} // namespace kelv::sarn::console
