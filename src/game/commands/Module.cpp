/*
 * Assembles the module's console commands into one table, hands it to the main console and
 * replaces the current game object. The table is built on first use and shared by the whole
 * process, while each module object keeps its own list of what it registered, which close gives
 * back. setGame works apart from this, on the global game pointer that many command targets look
 * up.
 */
#include "game/commands/Module.h"

#include <utility>

#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "game/GameClasses.h"
#include "world/IGame.h"
#include "game/IGameServer.h"
#include "game/commands/GameCommands.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

namespace {

sarn::cmd::CommandList& moduleCommands()
{
    // The list is created on the first call and never deleted, so the descriptor pointers handed
    // out stay valid until the process ends.
    static sarn::cmd::CommandList* list = [] {
        using sarn::cmd::group;
        std::vector<sarn::cmd::CommandRow> rows;
        // A group row gives the name and access level for the rows after it, up to the next group
        // row. Moving an append call across one therefore changes who may use its commands.
        rows.push_back(group("Debug", sarn::fullAccess));
        appendDebugCommands(rows);
        rows.push_back(group("Game", sarn::endUserAccess));
        appendPlayerCommands(rows);
        rows.push_back(group("Game", sarn::fullArchiveAccess));
        appendViewDistanceCommand(rows);
        rows.push_back(group("Game", sarn::fullAccess));
        appendClientSessionCommands(rows);
        appendModCommands(rows);
        appendServerSettingsCommands(rows);
        appendLevelCommands(rows);
        appendRuleCommands(rows);
        appendMapControlCommands(rows);
        rows.push_back(group("Admin", sarn::endUserAccess));
        appendAdminCommands(rows);
        appendKickBanCommands(rows);
        appendAdminRoundCommands(rows);
        appendConsoleAndPlayerCommands(rows);
        return new sarn::cmd::CommandList(rows);
    }();
    return *list;
}

} // namespace

const std::list<sarn::ConsoleObject*>& gameModuleCommands()
{
    return moduleCommands().list();
}

void Module::getClassList(std::vector<sarn::ClassRegInfo>& list)
{
    appendGameClasses(list);
}

void Module::getSingletonList(std::vector<sarn::SingletonRegInfo>& list)
{
    (void)list;
}

bool Module::init()
{
    // A second module object must not list the commands twice.
    static bool registered = false;
    if (!std::exchange(registered, true)) {
        // Filled only in the module object that registers; in a later one the list stays empty, so
        // its close has nothing to take out.
        m_consoleObjects = gameModuleCommands();
        sarn::mainConsoleObjects.registerConsoleObjects(m_consoleObjects);
    }
    if (sarn::world::playerManager)
        sarn::world::playerManager->registerPlayerClass(CID_VHPlayer, "VHPlayer");
    return true;
}

bool Module::close()
{
    sarn::mainConsoleObjects.unregisterConsoleObjects(m_consoleObjects);
    return true;
}

void setGame(sarn::u32 classId, sarn::ClassManager& registry)
{
    // The old game is released and the pointer cleared before the new one is made, so lookups made
    // during creation find null rather than a released object. The old game is gone even if
    // creation fails.
    if (game) {
        game->release();
        game = nullptr;
    }
    game = registry.createInstance(classId, IID_IGame, nullptr);
}

} // namespace kelv::vh
