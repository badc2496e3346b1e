/*
 * Runs the server process from its command line to its exit or restart. start parses the command
 * line, startUp brings up the engine and then the world, mainLoop runs frames until a quit is
 * asked for, and shutDown closes it all. The start-up steps answer a negative number to go on and
 * 0 or more to stop with that exit status. The constructor publishes the object through globals,
 * and the console and debug callbacks, which carry no object, reach it through setup. The modules
 * start before the console and file manager are used.
 */
#include "server/Setup.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>

#include "base/ClassManager.h"
#include "console/Console.h"
#include "effects/Emitter.h"
#include "game/EventLog.h"
#include "geometry/GeometryIds.h"
#include "io/FileChangeManager.h"
#include "io/FileManager.h"
#include "io/FileModule.h"
#include "io/FlatArchive.h"
#include "io/InstallationPath.h"
#include "listing/GameListingFacts.h"
#include "listing/VhMultiplayerLobby.h"
#include "net/NetworkManager.h"
#include "rules/RuleIds.h"
#include "game/ISetup.h"
#include "rules/MaterialManager.h"
#include "rules/ScoreManager.h"
#include "server/Installation.h"
#include "server/PriorityDaemon.h"
#include "server/RemoteServices.h"
#include "server/StandardOutput.h"
#include "server/StandardOutputEcho.h"
#include "server/StatusMonitor.h"
#include "server/Vars.h"
#include "server/XpackUtils.h"
#include "world/BundleTemplate.h"
#include "world/camera/FreeCamera.h"
#include "world/commands/WorldModule.h"

namespace kelv::vh {

Setup* setup = nullptr;

namespace {

// No module registers this class, so the input device singleton is never
// made: the server has no input devices.
constexpr sarn::u32 c_noInputDevices = 120508928u;
constexpr sarn::u32 c_gameSpawnPointManager = vh::rules::CID_VHSpawnPointManager;

void logLine(sarn::DebugType type, const std::string& text)
{
    sarn::Debug(type, __FILE__, __LINE__, "") << text;
}

} // namespace

// Frames run at twice the step rate, so about every second frame has a step due: were
// g_simulationFps 30, a frame would last 1/60 s and a step 1/30 s.
Setup::Setup(sarn::io::IClock& clock)
    : m_clock(clock), m_frameTimer(clock, 2.0 * g_simulationFps, g_simulationFps),
      m_remoteServices(std::make_unique<RemoteServicesParts>())
{
    m_currentCustomGame.id = "VH6620";
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    setup = this;
    setupInterface = this;
    varStore = &varsAsStore();
    mapChange = this;
    sarn::world::Emitter::m_intensityScale = &m_clientOptions.intensityScale;
}

// Each global is cleared only while it still points here, so a Setup made later keeps its own
// installation. Closing the engine is left to shutDown.
Setup::~Setup()
{
    closeStatusMonitor();
    m_standardOutputEcho.reset();
    if (setup == this)
        setup = nullptr;
    if (mapChange == this)
        mapChange = nullptr;
    if (sarn::world::Emitter::m_intensityScale == &m_clientOptions.intensityScale)
        sarn::world::Emitter::m_intensityScale = nullptr;
    if (setupInterface == this) {
        setupInterface = nullptr;
        varStore = nullptr;
        sarn::io::setScriptWriteFolder(std::string());
    }
}

int Setup::start(const std::string& commandLine)
{
    int status = readCommandLine(commandLine);
    // The engine has not been started yet, so a refused mod name or a finished patch check returns
    // without shutDown.
    if (status >= 0)
        return status;
    status = startUp();
    if (status < 0) {
        // A start script that quit already has nothing left to play.
        if (!getQuit())
            requestPlayPriority();
        mainLoop();
        status = 1;
        logLine(sarn::c_DTLog, "shutting down");
    }
    // Also reached when startUp failed half way, so the closing steps have to cope with parts that
    // were not made.
    return shutDown(status);
}

int Setup::readCommandLine(const std::string& commandLine)
{
    m_commandLine.parse(commandLine);
    m_modName = modNameOf(m_commandLine);
    // The name goes into the mod's paths below, so it is checked first; a "+game" without a value
    // ends here as well.
    if (!isLevelOrModName(m_modName)) {
        std::fprintf(stderr, "the mod name \"%s\" must be a single folder name\n", m_modName.c_str());
        return 1;
    }
    m_currentModPath = modPathOf(m_modName) + "/";
    // The settings scripts are the running mod's until a script names another folder.
    m_settingsPath = m_currentModPath;
    // The restart writes "---" for an empty overlay path.
    m_overlayPath = m_commandLine.get("overlayPath");
    if (m_overlayPath == "---")
        m_overlayPath.clear();
    // File names are added straight to this path: "/srv/vh" becomes "/srv/vh/", and the log folder
    // "/srv/vh/Logs".
    if (!m_overlayPath.empty() && m_overlayPath.back() != '/')
        m_overlayPath += '/';
    sarn::io::setScriptWriteFolder(useOverlayPath() ? m_overlayPath : m_currentModPath);
    if (m_commandLine.get("checkForPatch") == "1") {
        checkForPatch();
        return 0;
    }
    return -1;
}

int Setup::startUp()
{
    m_dedicated = true;
    if (m_commandLine.get("statusMonitor") != "1")
        m_standardOutputEcho = std::make_unique<StandardOutputEcho>();

    int status = initEngine();
    // A start script that quit already has nothing to host.
    if (status < 0 && !getQuit())
        status = initWorld();
    return status;
}

// The status page is closed first, the log stays open through closeEngine to record the closing
// modules, and the restart comes last, when the engine is down. Its answer replaces the status.
int Setup::shutDown(int status)
{
    closeStatusMonitor();
    closeEngine();
    m_debugLog.close();
    m_standardOutputEcho.reset();
    if (!m_restartArguments.empty())
        status = replaceProcessImage();
    return status;
}

int Setup::initEngine()
{
    // Set before all else here, so later reports go through debugCallback.
    sarn::Debug::setHookForAll(&debugCallback);
    if (m_dedicated) {
        m_menu = false;
        m_activeRenderer = false;
    }

    CurrentLevelText level;
    // A map list that can't be read or has no usable line leaves m_currentLevel as it was.
    if (MapListText::readCurrentLevelFromFile(m_currentModPath + "settings/maplist.con", level))
        m_currentLevel = level;
    setServerGamePlayMode(stringToGPM(m_currentLevel.gamePlayMode));

    // Opened before the modules start, so what they report is on record.
    std::string logBase = useOverlayPath() ? m_overlayPath : m_currentModPath;
    if (!m_debugLog.open(logBase))
        std::fprintf(stderr, "couldn't open the debug log %sLogs/%s\n", logBase.c_str(), DebugLog::c_fileName);
    requestLoadPriority();

    if (!initModules(*m_registry)) {
        std::fputs("couldn't start the engine modules\n", stderr);
        return 1;
    }
    createRenderView();
    if (!m_inProcessSockets)
        m_lobby = std::make_unique<VhMultiplayerLobby>(
            [this] { return matchmaking::gatherGameListingFacts(*this, getDedicatedAverageFPS()); }, m_clock);
    for (sarn::io::Console* console : {sarn::io::mainConsole, sarn::io::remoteConsole})
        if (console) {
            console->setExitCallBack(&exitCallback);
            // Once quitting (a signal or "quit"), a running script stops at its next line.
            console->setStopCheck([] { return setup && setup->getQuit(); });
        }
    if (sarn::io::mainConsole)
        sarn::io::mainConsole->setUseRelativePaths(true);

    int status = initFileSystem();
    if (status >= 0)
        return status;
    initCustomGames();

    if (m_commandLine.get("statusMonitor") == "1")
        openStatusMonitor();
    logLine(sarn::c_DTLog, "running mod " + m_modName + ", level " + m_currentLevel.level + " " +
                               m_currentLevel.gamePlayMode);
    return -1;
}

bool Setup::createFileManager()
{
    using namespace sarn::io;
    // A module may provide the file manager as a singleton; else it is made here.
    if (!fileManager) {
        // m_fileManager is filled only when the manager is made here, and closeEngine compares
        // with it to know whether the global is its to clear.
        m_fileManager = sarn::SmartPtr<IFileManager>::adopt(static_cast<IFileManager*>(
            m_registry->createInstance(CID_FileManager, IID_IFileManager, nullptr)));
        fileManager = m_fileManager.get();
    }
    if (!fileManager || !equipFileManager(*fileManager))
        return false;
    FlatArchive::setExpansionCheck(&XpackUtils::checkXpackArchive);
    return true;
}

bool Setup::equipFileManager(sarn::io::IFileManager& files)
{
    using namespace sarn::io;
    auto disk = sarn::SmartPtr<IFileSystem>::adopt(
        static_cast<IFileSystem*>(m_registry->createInstance(CID_UnixFileSystem, IID_IFileSystem, nullptr)));
    auto sar = sarn::SmartPtr<IArchiveHandler>::adopt(static_cast<IArchiveHandler*>(
        m_registry->createInstance(CID_FlatArchiveHandler, IID_IArchiveHandler, nullptr)));
    // Both parts must exist before either is installed, so a missing class leaves the manager as
    // it was.
    if (!disk || !sar)
        return false;
    files.setBaseSystem(disk.get());
    files.addArchiveHandler(sar.get());
    return true;
}

// Answers 1 when the file system can't be set up, 0 when the mod has no start script and -1 to go
// on. A script that exists but fails costs only a Warning.
int Setup::initFileSystem()
{
    if (!createFileManager()) {
        std::fputs("couldn't set up the file system\n", stderr);
        return 1;
    }
    std::string initScript = m_currentModPath + "init.con";
    if (!isRegularFile(initScript)) {
        std::string text = "the mod's start script " + initScript + " is missing\n";
        m_debugLog.write(text);
        std::fputs(text.c_str(), stderr);
        return 0;
    }
    sarn::io::Console* console = sarn::io::mainConsole;
    // Opened for the mod's own start script and closed again before initCustomGames runs the
    // scripts of the other mods.
    m_modPathLock = false;
    // The level loads from here to the first frame: broken content is fatal.
    sarn::world::BundleTemplate::setLevelLoading(true);
    std::string result;
    if (console && !console->run(initScript, "", "", "", "", "", "", "", "", result))
        logLine(sarn::c_DTWarning, "couldn't run " + initScript + ": " + result);
    m_modPathLock = true;
    loadArchives(m_currentLevel.level);
    return -1;
}

namespace {

// The ".sar" files below a folder, by mount: patches ("x_001.sar") before
// their base ("x.sar"), the newest patch first.
std::vector<std::string> archivesBelow(sarn::io::IFileSystem& disk, const std::string& folder)
{
    sarn::io::FileInfoList files;
    disk.findFiles(folder, true, files);
    std::vector<std::string> names;
    for (const sarn::io::FileInfo& f : files) {
        // The lower-case copy is just for the tests, so "Vh6620/Levels/x.sar" is left out in
        // either spelling; the name is kept as the disk spells it.
        std::string lower = f.name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Level archives are mounted per level.
        if (!f.isDirectory && lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".sar") == 0 &&
            lower.rfind("vh6620/levels/", 0) != 0)
            names.push_back(f.name);
    }
    // Descending byte order gives the mount order by itself: '_' sorts after '.', so the list runs
    // x_002.sar, x_001.sar, x.sar.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return a > b; });
    return names;
}

} // namespace

// Clears the mounted archives first, so it can be called again for another map. Without a file
// manager and base system it does nothing, and with a map id that is no level name the merge
// directory and the disk overlay are left out.
void Setup::loadArchives(const std::string& mapId)
{
    sarn::io::IFileManager* files = sarn::io::fileManager;
    if (!files || !files->getBaseSystem())
        return;
    files->clearArchives();
    std::vector<std::string> mods;
    // Mod "abc" gives vh6620 then abc; vh6620 itself is listed once, so its archives are not
    // mounted twice.
    if (m_modName != c_defaultModName)
        mods.push_back(c_defaultModName);
    mods.push_back(m_modName);
    for (size_t i = 0; i < mods.size(); ++i) {
        // The archive reader takes an entry's mount path from what follows "Archives/".
        std::string folder = modPathOf(mods[i]) + "/Archives/";
        // True only for the last entry, the running mod: the level is merged from its folder
        // alone.
        if (i + 1 == mods.size() && isLevelOrModName(mapId))
            files->addMergeDirectory(folder, "Vh6620/Levels/", mapId);
        // An archive that is refused says why itself.
        for (const std::string& name : archivesBelow(*files->getBaseSystem(), folder))
            files->addArchive(folder, name);
    }
    // What the server wrote for the level (path maps, the strategic areas,
    // the precache script) lies below its own folder and wins over the archive.
    if (isLevelOrModName(mapId) && !sarn::io::getScriptWriteFolder().empty())
        files->addDiskOverlay(levelToPath(mapId), sarn::io::getScriptWriteFolder());
}

void Setup::initCustomGames()
{
    sarn::io::Console* console = sarn::io::mainConsole;
    if (!console)
        return;
    // The scripts write their details into m_currentCustomGame, so the running mod's entry is put
    // aside and restored after the scan.
    CustomGame saved = m_currentCustomGame;
    m_modScan = true;
    console->setCrc32Active(true);
    const bool echo = console->getEcho();
    m_customGames.clear();
    std::vector<std::string> ids;
    if (DIR* dir = opendir("mods")) {
        while (dirent* entry = readdir(dir))
            ids.push_back(entry->d_name);
        closedir(dir);
    }
    std::sort(ids.begin(), ids.end()); // the same order on every file system
    for (const std::string& id : ids) {
        std::string script = "mods/" + id + "/init.con";
        if (!isLevelOrModName(id) || !isRegularFile(script))
            continue;
        // Fresh fields and a cleared checksum keep one mod's values out of the next one's entry.
        m_currentCustomGame = CustomGame();
        console->clearCrc32();
        // The running mod's script ran to start it: read again for its
        // details, it echoes nothing a second time.
        console->setEcho(echo && script != m_currentModPath + "init.con");
        std::string result;
        console->run(script, "", "", "", "", "", "", "", "", result);
        // Set after the run, so the folder name wins over an id the script may have written.
        m_currentCustomGame.id = id;
        if (m_currentCustomGame.icon == "Menu/serverInfo/unknown_game.tga")
            m_currentCustomGame.icon.clear();
        m_currentCustomGame.checksum = console->getCrc32();
        m_customGames.push_back(m_currentCustomGame);
    }
    m_currentCustomGame = saved;
    m_modScan = false;
    console->setEcho(echo);
    console->setCrc32Active(false);
}

// Registers all modules, then makes the singletons, then starts the modules in list order. A
// failure is remembered, not acted on at once, so the log names each module that did not start;
// the caller then gives up.
bool Setup::initModules(sarn::ClassManager& registry)
{
    m_registry = &registry;
    m_modules = createModules();
    bool ok = true;
    for (const ModuleEntry& entry : m_modules)
        ok = registry.registerModule(entry.module) && ok;
    // Class choices have to be made before initSingletons, which creates by them.
    registry.setSingletonClass("InputDeviceManager", c_noInputDevices);
    // The real height map in place of the null one the geometry module names.
    registry.setSingletonClass("HeightMap", sarn::geom::CID_GenericHeightMap);
    ok = registry.initSingletons() && ok;
    for (const ModuleEntry& entry : m_modules) {
        logLine(sarn::c_DTLog, "starting module " + entry.name);
        if (!entry.module->init()) {
            logLine(sarn::c_DTWarning, "module " + entry.name + " did not start");
            ok = false;
        }
    }
    // The game's spawn point manager takes the place of the world's.
    sarn::world::setSpawnPointManager(c_gameSpawnPointManager, registry);
    // The game's material table and score before any script fills them.
    if (rules::setMaterialManager(rules::CID_MaterialManager, registry) == nullptr)
        logLine(sarn::c_DTWarning, "no material manager");
    if (rules::setScoreManager(rules::CID_ScoreManager, registry) == nullptr)
        logLine(sarn::c_DTWarning, "no score manager");
    return ok;
}

// Closes from last to first, then releases the singletons while the registry still holds the
// modules, and only then the registry's modules. The release at the end drops the reference from
// createModules.
void Setup::closeModules()
{
    for (auto it = m_modules.rbegin(); it != m_modules.rend(); ++it) {
        logLine(sarn::c_DTLog, "closing module " + it->name);
        it->module->close();
    }
    m_registry->releaseSingletons();
    m_registry->releaseModules();
    for (const ModuleEntry& entry : m_modules)
        entry.module->release();
    m_modules.clear();
}

void Setup::closeEngine()
{
    // The listing stops before the game it reports goes.
    m_lobby.reset();
    // The world goes before the modules, so no object outlives its pool.
    closeWorld();
    releaseRenderView();
    // A manager that came from a module is not this object's to clear.
    if (sarn::io::fileManager == m_fileManager.get())
        sarn::io::fileManager = nullptr;
    m_fileManager = nullptr;
    if (sarn::geom::geometryTemplateManager)
        sarn::geom::geometryTemplateManager->releasePreCreateInstances();
    closeModules();
}

void Setup::openStatusMonitor()
{
    m_statusMonitor = std::make_unique<StatusMonitor>(
        [](int count, std::vector<std::string>& lines) {
            if (sarn::io::mainConsole)
                sarn::io::mainConsole->getLines(count, lines);
        },
        [this](char key) { typeKey(key); });
    if (!m_statusMonitor->open()) {
        // Reset, not just closed, because consoleOutput takes a non-null monitor as a terminal in
        // use.
        m_statusMonitor.reset();
        // The operator still reads the console, on standard output.
        if (!m_standardOutputEcho)
            m_standardOutputEcho = std::make_unique<StandardOutputEcho>();
        logLine(sarn::c_DTWarning, "couldn't start the status page on this terminal");
    }
}

// Leaves the object in place, so debugCallback, shutDown and the destructor can each call this in
// turn.
void Setup::closeStatusMonitor()
{
    if (m_statusMonitor)
        m_statusMonitor->close();
}

void Setup::mainLoop()
{
    while (runFrame()) {
    }
}

bool Setup::runFrame()
{
    // The level has loaded by the first frame: from then on broken content is not fatal.
    sarn::world::BundleTemplate::setLevelLoading(false);
    if (getQuit())
        return false;
    int steps = m_frameTimer.beginFrame();
    // Asked again because beginFrame sleeps, and a quit may come in during the wait.
    if (getQuit())
        return false;
    updateFrameWork();
    if (m_lobby)
        m_lobby->update();
    updateHostedGame(steps);
    updateFrameObjects();
    // Taken before the status page is updated, so the load it shows leaves that work out; the next
    // beginFrame uses this reading to decide whether to sleep.
    m_frameTimer.endWork();
    if (m_statusMonitor && m_statusMonitor->isOpen())
        m_statusMonitor->update(statusLines());
    return true;
}

void Setup::updateFrameWork()
{
    if (sarn::io::fileManager)
        sarn::io::fileManager->update();
    if (sarn::io::fileChangeManager)
        sarn::io::fileChangeManager->update();
    updateConsole();
    updateAdministration();
}

bool Setup::usePriorityDaemon() const
{
    return m_commandLine.get("priorityDaemon") == "1";
}

// The result is ignored: start-up goes on with or without a daemon, at worst after the 2 second
// wait.
void Setup::requestLoadPriority() const
{
    if (usePriorityDaemon())
        PriorityDaemon(m_clock).request(PriorityDaemon::Request::Load);
}

void Setup::requestPlayPriority() const
{
    if (usePriorityDaemon())
        PriorityDaemon(m_clock).request(PriorityDaemon::Request::Play);
}

std::vector<std::string> Setup::statusLines() const
{
    std::vector<std::string> lines;
    lines.push_back("vh6620_rorozi  mod " + m_modName + "  game mode " + sarn::formatString("%d", m_gameMode));
    lines.push_back("level " + m_currentLevel.level + "  " + m_currentLevel.gamePlayMode);
    lines.push_back(sarn::formatString("frame rate %.1f  load %.0f%%  frames %llu  steps %llu",
                                       static_cast<double>(getDedicatedAverageFPS()),
                                       m_frameTimer.workShares().mean() * 100.0,
                                       static_cast<unsigned long long>(m_frameTimer.frameCount()),
                                       static_cast<unsigned long long>(m_frameTimer.stepCount())));
    return lines;
}

void Setup::typeKey(char key)
{
    if (sarn::io::mainConsole)
        sarn::io::mainConsole->updateAsciiKey(key);
}

// Holds one line until the next frame's updateConsole; a second one set before that replaces the
// first.
void Setup::setPendingRemoteLine(const std::string& line)
{
    m_pendingRemoteLine = line;
    m_remoteLinePending = true;
}

void Setup::updateConsole()
{
    if (!m_remoteLinePending)
        return;
    // Cleared first, so a line set while this one is handled stays pending for the next frame.
    m_remoteLinePending = false;
    if (sarn::io::remoteConsole)
        sarn::io::remoteConsole->setCurrentLine(m_pendingRemoteLine);
}

void Setup::consoleOutput(const std::string& text)
{
    if (sarn::io::mainConsole)
        sarn::io::mainConsole->output(text);
    else if (!m_statusMonitor)
        writeToStandardOutput(text);
}

std::string Setup::getCurrentConfile() const
{
    return sarn::io::mainConsole ? sarn::io::mainConsole->getWorkingFile() : std::string();
}

// Only asks: runFrame sees the request at its next check and the loop ends in order.
void exitCallback()
{
    if (setup)
        setup->requestQuit();
}

std::string formatFatalBlock(const sarn::DebugRecord& record, const std::string& currentConfile)
{
    std::string block = "Debug assertion failed!\n";
    block += "Module: " + record.module + "\n";
    block += "File: " + record.file + "\n";
    block += "Line: " + std::to_string(record.line) + "\n";
    block += "Expression: " + record.expression + "\n";
    block += "Text: " + record.text + "\n";
    block += "Current confile: " + currentConfile + "\n";
    return block;
}

// Asserts and errors end the process here with status 1; everything else is formatted as a line
// and passed on. The fatal test comes before the disabled switch, so that switch can't silence it.
void debugCallback(const sarn::DebugRecord& record)
{
    if (record.type == sarn::c_DTAssert || record.type == sarn::c_DTError) {
        std::string block = formatFatalBlock(record, setup ? setup->getCurrentConfile() : std::string());
        if (setup) {
            // Closes the status page before the block is printed on the terminal.
            setup->closeStatusMonitor();
            setup->getDebugLog().write(block);
        }
        std::fflush(stdout);
        std::fputs(block.c_str(), stderr);
        std::fflush(stderr);
        // Skips destructors and exit handlers and need not flush stdio, hence the flushes above;
        // the log is written unbuffered.
        std::_Exit(1);
    }
    if (setup && setup->getDebugCallbackDisabled())
        return;
    std::string text = record.text;
    if (text.empty() || text.back() != '\n')
        text += '\n';
    // Module "PriorityDaemon" with text "x" becomes "Warning: PriorityDaemon: x"; an empty module
    // drops the middle part.
    if (record.type == sarn::c_DTWarning)
        text = "Warning: " + (record.module.empty() ? std::string() : record.module + ": ") + text;
    // Of the lines that get this far only plain log records reach the file; warnings go just to
    // the console output.
    if (record.type == sarn::c_DTLog && setup)
        setup->getDebugLog().write(text);
    if (setup)
        setup->consoleOutput(text);
    else
        writeToStandardOutput(text);
}

} // namespace kelv::vh
