#include "server/ModuleList.h"

#include "base/math/MathModule.h"
#include "console/objects/Module.h"
#include "game/commands/Module.h"
#include "io/FileModule.h"
#include "io/commands/Module.h"
#include "io/ResourceModule.h"
#include "net/NetworkModule.h"
#include "net/ProtocolModule.h"

namespace kelv::vh {

std::vector<ModuleEntry> createModules()
{
    return {
        {"GameModule", new Module},
        {"MathModule", new sarn::MathModule},
        {"FileModule", new sarn::io::FileModule},
        {"IOModule", new sarn::io::Module},
        {"ConsoleObjectsModule", new sarn::console::Module},
        {"NetworkModule", new sarn::io::NetworkModule},
        {"ProtocolModule", new sarn::io::ProtocolModule},
        {"ResourceModule", new sarn::io::ResourceModule},
    };
}

} // namespace kelv::vh
