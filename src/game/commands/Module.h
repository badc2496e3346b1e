#pragma once
// The game's module: its classes for the class registry, and its console
// commands, which init hands to the command registry.
#include <list>
#include <vector>

#include "base/ClassManager.h"
#include "base/ConsoleObject.h"
#include "base/IModule.h"
#include "game/GameIds.h"
#include "game/VHPlayer.h"

namespace kelv::vh {

class Module : public sarn::ModuleComponent {
public:
    void getClassList(std::vector<sarn::ClassRegInfo>& list) override;
    void getSingletonList(std::vector<sarn::SingletonRegInfo>& list) override;
    // Registers the commands and names the game's player class to the player manager.
    bool init() override;
    bool close() override;

private:
    std::list<sarn::ConsoleObject*> m_consoleObjects;
};

// The module's command descriptors, built once for the process.
const std::list<sarn::ConsoleObject*>& gameModuleCommands();

// Replaces the game object by a new instance of the class (null when the
// registry cannot make one that is a game).
void setGame(sarn::u32 classId, sarn::ClassManager& registry = sarn::classManager);

} // namespace kelv::vh
