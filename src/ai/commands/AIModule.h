#pragma once
// The AI's engine module: it owns the AI's process-wide managers (the
// information pool, the AI console, the template registries, the behaviour
// manager and the settings, and for the whole run the landing zones, the bot
// placements and the query functions), registers the dummy-object template
// class and the AI's commands, and tears the managers down (AI.kill) or makes
// them anew (AI.reset).
#include <list>
#include <string>

#include "base/ConsoleObject.h"
#include "base/IModule.h"

namespace kelv::vh::ai {

class AIConsole;
class AISettings;
class AITemplatePlugInManager;
class BotBehaviourManager;
class KitTemplateManager;
class SmartFunctionContainer;

// Null while the AI is killed.
inline AIConsole* aiConsole = nullptr;
inline BotBehaviourManager* botBehaviourManager = nullptr;
inline AISettings* aiSettings = nullptr;
inline AITemplatePlugInManager* aiTemplatePlugInManager = nullptr;
inline KitTemplateManager* kitTemplateManager = nullptr;
// Made once and kept for the run.
inline SmartFunctionContainer* smartFunctionContainer = nullptr;

// The AI's commands in table order, built once for the process.
std::list<sarn::ConsoleObject*>& aiCommands();

class Module : public sarn::ModuleComponent {
public:
    // Makes the managers when they do not exist.
    Module();

    void getClassList(std::vector<sarn::ClassRegInfo>& list) override;
    void getSingletonList(std::vector<sarn::SingletonRegInfo>& list) override;
    bool init() override;
    bool close() override;

    // Makes what does not exist of the managers and the information pool.
    static void createManagers();
    // Empties the managers, then deletes the AI console (with the AI main
    // object and its bots), the managers and the pool; harmless twice.
    static std::string kill();
    // kill, then fresh managers, a fresh pool and a fresh AI console.
    static std::string reset();
};

} // namespace kelv::vh::ai
