/*
 * Loads a level by running its scripts in a fixed order, and answers lookups on the session's team
 * skins, tickets and player inputs. The load drives most of the rest: it clears old spawn points
 * and templates, runs the level, object and game-mode scripts, warms up templates, then empties
 * the world before the static objects go in. Scripts go through the process-wide console, whose
 * check sum is active for most of the load and paused around AI scripts.
 */
#include "game/Game.h"

#include <set>

#include "base/Debug.h"
#include "base/NoCaseStringCompare.h"
#include "base/Profiler.h"
#include "base/StringUtil.h"
#include "console/Console.h"
#include "io/FileManager.h"
#include "net/NetworkManager.h"
#include "io/Services.h"
#include "world/IPhysicsNode.h"
#include "world/IPhysicsSystem.h"
#include "game/ISetup.h"
#include "world/IObjectManager.h"
#include "world/ISpawnPointManager.h"
#include "world/player/IPlayerManager.h"
#include "physics/CollisionStage.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh {

namespace {

// Lives as long as the process, so a lookup that finds nothing can still return a reference.
const std::string emptyString;

constexpr int c_blankLinesAfterLoad = 30;

// The match is case-sensitive and needs a separator on both sides: "objects/ai/x.con" matches,
// "objects/air/x.con" does not.
bool isAiScript(const std::string& path)
{
    return path.find("/ai/") != std::string::npos || path.find("\\ai\\") != std::string::npos;
}

} // namespace

Game::~Game()
{
    // The global is cleared only while it still points at this game's registry, so one installed
    // later by another owner stays.
    if (m_objectiveManager && gameobjects::objectiveManager == m_objectiveManager.get())
        gameobjects::objectiveManager = nullptr;
}

bool Game::runScript(const std::string& file, const std::string& firstArgument)
{
    // Without a console no script runs and the answer is false, the same as for a failed script.
    sarn::io::Console* console = sarn::io::mainConsole;
    if (console == nullptr)
        return false;
    const std::string none;
    return console->run(file, firstArgument, none, none, none, none, none, none, none,
                        sarn::io::Console::ignoredString_);
}

bool Game::init()
{
    if (gameSetup)
        gameSetup->loadAdminSettings();
    return true;
}

bool Game::unload()
{
    if (sarn::world::playerManager)
        for (sarn::world::IPlayer* player : sarn::world::playerManager->getPlayers())
            player->setVehicle(nullptr, -1);
    return true;
}

const std::string& Game::getTeamSkin(int team) const
{
    auto it = m_teamSkins.find(team);
    return it == m_teamSkins.end() ? emptyString : it->second;
}

int Game::getNumberOfTickets(sarn::u32 team) const
{
    // Team 1 reads slot 0 and team 2 slot 1. The test comes first because team 0 minus one would
    // wrap to a huge unsigned index.
    return team == 1 || team == 2 ? m_tickets[team - 1] : 0;
}

Game::PlayerInputQueue* Game::getPlayerInputs(int playerId)
{
    // The map keeps ownership; the pointer is good only while the player's entry stays.
    auto it = m_playerInputs.find(playerId);
    return it == m_playerInputs.end() ? nullptr : it->second.get();
}

bool Game::load(const std::string& levelPath, const std::string& gameModeScript, const std::string& argument)
{
    using namespace sarn;
    io::Console* console = io::mainConsole;
    if (m_gamePlayMode == GPM_OBJECTIVEMODE) {
        // The assignment destroys the registry of an earlier load, so the global must be repointed
        // straight after.
        m_objectiveManager = std::make_unique<gameobjects::ObjectiveManager>();
        gameobjects::objectiveManager = m_objectiveManager.get();
    }
    // The profiler runs during the load; its former state is put back on both ways out.
    const bool profiling = profiler.isEnabled();
    profiler.setEnable(true);
    if (gameSetup)
        gameSetup->loadArchives(gameSetup->getMapId());
    if (m_services.spawnPointManager)
        m_services.spawnPointManager->removeAll();
    runScript("vh6620/Game/GlobalSpawnGroups.con");

    // From here scripts count towards the check sum; the global spawn groups have already run and
    // stay out of it.
    if (console)
        console->setCrc32Active(true);
    if (world::objectTemplateManager)
        world::objectTemplateManager->deleteAll();
    const std::string init = levelPath + "Init.con";
    // Without a file manager or the level's init script the load stops here, after the old spawn
    // points and templates are gone. Check sum and profiler are reset by hand on this path.
    if (!m_services.fileManager || !m_services.fileManager->fileExists(init)) {
        Debug(c_DTError) << "Level init.con file not found: " << init
                         << "\n\nThis is usually caused by a missing map."
                         << "\n\nPlease make sure the level exists and is spelled correctly in maplist.con."
                         << "\nFor Linux servers also make sure all paths are lower-case.";
        if (console)
            console->setCrc32Active(false);
        profiler.setEnable(profiling);
        return true;
    }
    m_services.fileManager->addPath(levelPath);
    runScript(init);
    runScript("Animations/AnimationStates.con");
    loadAllConFiles("objects/");
    if (world::objectTemplateManager)
        world::objectTemplateManager->preCacheObjects();
    runScript(levelPath + gameModeScript, argument);
    preCacheLevelObjects();
    // Clears out objects made so far, warm-up leftovers included. It must come before the static
    // objects script, whose objects would otherwise be destroyed too.
    if (m_services.objectManager)
        m_services.objectManager->destroyObjects();
    if (io::networkManager)
        io::networkManager->clear();
    runScript(levelPath + "StaticObjects.con");
    runScript("Vh6620/Game/MaterialManagerSettings.con");
    // The general score settings stand in when a mode's own script fails.
    const char* ownScoreSettings = m_gamePlayMode == 3   ? "Vh6620/Game/ScoreManagerSettingsTDM.con"
                                   : m_gamePlayMode == 1 ? "Vh6620/Game/ScoreManagerSettingsCTF.con"
                                                         : nullptr;
    // The null test must come first, since a std::string cannot be built from a null pointer. Mode
    // 3 runs the TDM script and reaches the general one only if that returns false; a mode other
    // than 1 or 3 goes straight to the general one.
    if (ownScoreSettings == nullptr || !runScript(ownScoreSettings))
        runScript("Vh6620/Game/ScoreManagerSettings.con");
    profiler.setEnable(profiling);
    if (m_services.objectManager)
        for (const auto& [id, object] : m_services.objectManager->getAllRegisteredObjects())
            object->updateComponents();

    if (console) {
        console->setCrc32Active(false);
        const int history = console->getMaxHistorySize();
        console->setMaxHistorySize(0);
        console->setMaxHistorySize(history);
        for (int i = 0; i < c_blankLinesAfterLoad; ++i)
            console->output(" ");
    }
    return true;
}

void Game::loadAllConFiles(const std::string& folder)
{
    using namespace sarn;
    if (!m_services.fileManager)
        return;
    // Stays on while the scripts run as well as during the search, and ends switched off whatever
    // it was before.
    m_services.fileManager->setArchiveOnlyMode(true);
    const bool aiLevel = getIsAiLevel();
    io::FileInfoList found;
    m_services.fileManager->findFiles(folder, true, found);
    // The set drops paths that differ only in case and fixes the run order, independent of the
    // order in which files are found.
    std::set<std::string, NoCaseStringCompare> paths;
    for (const io::FileInfo& info : found) {
        if (info.size == 0 || info.name.find(".con") == std::string::npos)
            continue;
        // The folder counts too: a script right in its "ai" folder is an AI script.
        const std::string path = folder + getLowerCase(info.name);
        if (!aiLevel && isAiScript(path))
            continue;
        paths.insert(path);
    }
    io::Console* console = io::mainConsole;
    // The check sum is paused only if it was active, so a call made with it off leaves it off.
    for (const std::string& path : paths) {
        // AI scripts never change the content check sum.
        const bool hideFromCheckSum = isAiScript(path) && console && console->getCrc32Active();
        if (hideFromCheckSum)
            console->setCrc32Active(false);
        runScript(path);
        if (hideFromCheckSum)
            console->setCrc32Active(true);
    }
    m_services.fileManager->setArchiveOnlyMode(false);
}

void Game::preCacheLevelObjects()
{
    using namespace sarn::world;
    if (!objectTemplateManager)
        return;
    constexpr int c_warmUps = 3;
    for (int team : {1, 2}) {
        // A team without a skin looks up the empty name; when no template comes back, the loop
        // ends at its first test.
        IObjectTemplate* skin = objectTemplateManager->getTemplate(getTeamSkin(team));
        for (int i = 0; skin && i < c_warmUps; ++i)
            if (IObject* object = skin->createObject()) {
                object->init();
                object->destroy();
            }
    }
    for (const auto& [key, name] : m_kits)
        if (IObjectTemplate* kit = objectTemplateManager->getTemplate(name))
            kit->preCache();
    if (m_services.objectManager)
        for (const IObjectTemplate* t : m_services.objectManager->getObjectToPreCacheList())
            if (t)
                const_cast<IObjectTemplate*>(t)->preCache();
}

std::uint8_t Game::checkAllConFiles() const
{
    std::uint8_t sum = 0;
    if (!sarn::world::objectTemplateManager)
        return sum;
    for (const sarn::world::IObjectTemplate* t : sarn::world::objectTemplateManager->getTemplateList())
        for (char c : t->getName()) {
            // The cast gives bytes above 127 the same negative value on every platform, whatever
            // the sign of plain char. For the name "abc" the sum goes 97, 195, then 294 % 255 =
            // 39.
            const std::int32_t total = static_cast<std::int32_t>(sum) + static_cast<signed char>(c);
            sum = static_cast<std::uint8_t>(total % 255);
        }
    return sum;
}

void Game::updateWorldCollision(float step)
{
    sarn::physics::CollisionStage::collideWorld(m_services, step);
}

} // namespace kelv::vh
