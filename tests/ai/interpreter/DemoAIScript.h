#pragma once
// One of the demo's AI scripts run line by line, after the settings that
// name its two vehicle types, each line expected to answer nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/AICommandRun.h"

namespace vhtest::ai {

// The count of the script's lines that are not remarks.
inline int runDemoAIScript(AICommandRun& run, const std::string& name)
{
    for (const char* line : {"aiSettings.setMaxNBots 4", "aiSettings.setNVehiclesTypes 2",
                             "aiSettings.setNBehaviours 1", "aiSettings.setVehicle 0 Infantry",
                             "aiSettings.setVehicle 1 Car"})
        run(line);
    std::ifstream script(std::string(VH_TESTS_DIR) + "/../content/mods/vh6620/archive-src/objects/ai/" + name);
    EXPECT_TRUE(script) << name;
    int lines = 0;
    for (std::string line; std::getline(script, line);)
        if (!line.empty() && line.rfind("rem", 0) != 0) {
            ++lines;
            EXPECT_EQ(run(line), "") << line;
        }
    return lines;
}

} // namespace vhtest::ai
