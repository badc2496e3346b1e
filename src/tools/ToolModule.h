#pragma once
// The tool module: the lexicon class, the benchmark tool's singleton slot and
// the ToolBenchmark commands.
#include <list>

#include "base/ConsoleObject.h"
#include "base/IModule.h"

namespace kelv::sarn::tool {

// The ToolBenchmark commands in table order, built once for the process.
std::list<ConsoleObject*>& toolBenchmarkCommands();

class Module : public ModuleComponent {
public:
    void getClassList(std::vector<ClassRegInfo>& list) override;
    void getSingletonList(std::vector<SingletonRegInfo>& list) override;
    bool init() override;
    bool close() override;
};

} // namespace kelv::sarn::tool
