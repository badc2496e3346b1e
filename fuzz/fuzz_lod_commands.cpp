// Runs selector command lines with arbitrary arguments on a console that
// knows the level-of-detail commands, with the selector template manager in
// place. Each line's first byte picks the command and the rest of the line is
// its arguments; every input starts from an empty manager. The save command
// is left out: it writes files, and its names are tested on their own. Any
// crash or sanitizer report is a fault: typed and remote lines are outside
// input.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/ClassManager.h"
#include "base/ConsoleObjects.h"
#include "base/SmartPtr.h"
#include "console/OldConsole.h"
#include "effects/LodCommands.h"
#include "effects/LodObject.h"
#include "effects/LodSelectorTemplateManager.h"
#include "effects/ObjTemplLodModule.h"
#include "effects/PathLodSelector.h"
#include "world/ILodObject.h"

using namespace kelv::sarn;
using namespace kelv::sarn::world;

namespace {

const char* const c_commands[] = {
    "Renderer.lodObjectDistanceLodFactor", "LodSelectorTemplate.create",
    "LodSelectorTemplate.printScript",     "LodSelectorTemplate.deleteAll",
    "LodSelectorTemplate.active",          "LodSelectorTemplate.name",
    "LodSelectorTemplate.path",            "LodSelectorTemplate.addLodDistance",
    "LodSelectorTemplate.getLodDistance",  "LodSelectorTemplate.getLodLevelCount",
    "LodSelectorTemplate.addLodComparison", "LodSelectorTemplate.getLodComparison",
    "LodSelectorTemplate.hasDestroyedLod", "ObjectTemplate.lodSelector",
    "LodSelectorTemplate.create DistanceSelector", "LodSelectorTemplate.create CompareSelector",
    "LodSelectorTemplate.create DistCompareSelector", "LodSelectorTemplate.create DistCompareSelector2",
};
constexpr std::size_t c_commandCount = sizeof(c_commands) / sizeof(c_commands[0]);
constexpr int c_maxLines = 64;

struct Harness {
    Harness()
    {
        auto module = SmartPtr<ObjTemplLodModule>::adopt(new ObjTemplLodModule);
        std::vector<ClassRegInfo> classes;
        module->getClassList(classes);
        for (const ClassRegInfo& info : classes)
            classManager.registerClass(info);
        PathLodSelector::initMemory();
        lodSelectorTemplateManager = manager.get();
        commands.registerConsoleObjects(lodModuleCommands());
    }

    SmartPtr<LodSelectorTemplateManager> manager =
        SmartPtr<LodSelectorTemplateManager>::adopt(new LodSelectorTemplateManager);
    ConsoleObjects commands;
    io::OldConsole console{true, commands};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness harness;
    harness.manager->deleteAll();
    LodObject::m_distanceLodFactor = 1.0f;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (int n = 0; n < c_maxLines && start < text.size(); ++n) {
        const std::size_t stop = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, stop - start);
        start = stop + 1;
        if (line.empty())
            continue;
        const std::string command = c_commands[static_cast<unsigned char>(line[0]) % c_commandCount];
        std::string result;
        harness.console.handleCommand(command + " " + line.substr(1), result,
                                      static_cast<AccessType>(endUserAccess | fullAccess));
    }
    // The selectors the templates make answer for the values the lines gave.
    if (ILodSelectorTemplate* t = harness.manager->getActive())
        if (ILodSelector* s = t->createLodSelector())
            s->release();
    return 0;
}
