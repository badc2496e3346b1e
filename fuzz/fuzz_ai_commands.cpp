// Runs lines of the "aiSettings", "aiStrategy" and "AI" groups with arbitrary
// arguments through the console's interpreter against the real AI module:
// the first byte says whether the AI main object is made first and whether a
// strategy and a condition are active; then the first byte of each line picks
// the command and the rest is its argument text (a line may kill, reset or
// start the AI). Typed and remote lines are outside input: a crash, a
// sanitizer report or an error-type diagnostic is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ai/commands/AIModule.h"
#include "ai/framework/StrategyManager.h"
#include "base/ConsoleObjects.h"
#include "base/Debug.h"
#include "console/OldConsole.h"
#include "support/FakeStrategies.h"

using namespace kelv;

namespace {

void abortOnError(const sarn::DebugRecord&)
{
    std::abort();
}

bool writesFiles(const std::string& name)
{
    // The map builders write the level's path maps: not from a fuzzer.
    return name.rfind("create", 0) == 0 && name.find("Map") != std::string::npos;
}

struct Harness {
    sarn::ConsoleObjects commands;
    std::vector<std::string> lines;
    vhtest::FakeStrategies maker;
    vh::ai::StrategyManager strategies{&maker};

    Harness()
    {
        sarn::Debug::setHookForAll(nullptr);
        sarn::Debug::setHook(sarn::c_DTError, &abortOnError);
        sarn::Debug::setHook(sarn::c_DTAssert, &abortOnError);
        vh::ai::StrategyManager::setInstance(&strategies);
        vh::ai::Module::createManagers();
        commands.registerConsoleObjects(vh::ai::aiCommands());
        for (sarn::ConsoleObject* command : vh::ai::aiCommands()) {
            const std::string group = command->getObjectName();
            if ((group == "aiSettings" || group == "aiStrategy" || group == "aI" || group == "AI") &&
                !writesFiles(command->getFunctionName()))
                lines.push_back(group + "." + command->getFunctionName() + " ");
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness harness;
    if (size == 0)
        return 0;
    vh::ai::Module::reset();
    sarn::io::OldConsole console(true, harness.commands);
    std::string result;
    const auto run = [&](const std::string& line) {
        console.handleCommand(line, result, static_cast<sarn::AccessType>(sarn::endUserAccess | sarn::fullAccess));
    };
    if (data[0] & 1) {
        run("aiSettings.setMaxNBots 4");
        run("aiSettings.setWorldMapSize 256 256");
        run("AI.init 0");
    }
    if (data[0] & 2) {
        run("aiStrategy.createStrategy s");
        run("aiStrategy.createConstantCondition c Crisp = Friendly Infantry 1");
        run("aiStrategy.setActiveCondition c");
    }
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string::npos)
            stop = text.size();
        if (stop > start) {
            const auto pick = static_cast<std::uint8_t>(text[start]);
            run(harness.lines[pick % harness.lines.size()] + text.substr(start + 1, stop - start - 1));
        }
        start = stop + 1;
    }
    return 0;
}
