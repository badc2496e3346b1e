// The next level and the restart of the process at a change of map: one
// level per process, so the server replaces its own image to load another.
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "game/IGameServer.h"
#include "io/FileManager.h"
#include "server/Installation.h"
#include "server/Setup.h"

namespace kelv::vh {

namespace {

// Every descriptor but the standard three is closed by the exec, also one
// that a library opened without asking for it.
void closeOnExecAll()
{
    DIR* dir = opendir("/proc/self/fd");
    if (dir == nullptr)
        return;
    const int own = dirfd(dir);
    while (const dirent* entry = readdir(dir)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd <= 2 || fd == own)
            continue;
        const int flags = fcntl(static_cast<int>(fd), F_GETFD);
        if (flags >= 0)
            fcntl(static_cast<int>(fd), F_SETFD, flags | FD_CLOEXEC);
    }
    closedir(dir);
}

} // namespace

void Setup::restartServer()
{
    setNextLevel(m_currentEntry);
    if (roundRules)
        roundRules->restartServer();
}

void Setup::runNextLevel()
{
    if (roundRules)
        roundRules->restartServer();
}

bool Setup::setNextLevel(const std::string& level, const std::string& mode, const std::string& mod)
{
    return setNextLevel(CampaignEntry{level, stringToGPM(mode), mod});
}

bool Setup::setNextLevel(const CampaignEntry& entry)
{
    const std::string modeName = gpmToString(entry.mode);
    bool found = false;
    // Names reach paths and the map list script: only plain names are looked up.
    if (isLevelOrModName(entry.level) && isLevelOrModName(entry.mod)) {
        auto files = sarn::SmartPtr<sarn::io::IFileManager>::adopt(static_cast<sarn::io::IFileManager*>(
            m_registry->createInstance(sarn::io::CID_FileManager, sarn::io::IID_IFileManager, nullptr)));
        if (!files || !equipFileManager(*files)) {
            consoleOutput("couldn't initialize filemanager, out of memory?\n");
            return false;
        }
        files->addMergeDirectory(modPathOf(entry.mod) + "/Archives/", "Vh6620/Levels/", entry.level);
        found = files->fileExists(levelToPath(entry.level) + gameModeScriptOf(entry.mode));
    }
    if (!found) {
        consoleOutput("error: couldn't set the game mode for the level " + entry.level + "\n(in mod " + entry.mod +
                      ") to " + modeName +
                      ".\nEither the level doesn't exist, or it exists but doesn't support\n the specified game "
                      "mode.\n");
        return false;
    }
    storeMaplist(&entry);
    m_nextLevel = entry;
    consoleOutput("next level is " + entry.level + " " + modeName + " " + entry.mod + "\n");
    return true;
}

std::string Setup::nextLevelInMaplist(bool wrap)
{
    if (!m_nextLevel.level.empty())
        return m_nextLevel.level;
    auto it = std::find(m_mapList.begin(), m_mapList.end(), m_currentEntry);
    if (it != m_mapList.end())
        ++it;
    if (it == m_mapList.end()) {
        if (!wrap || m_mapList.empty())
            return std::string();
        it = m_mapList.begin();
    }
    return it->level;
}

void Setup::restartVh6620exe(const std::string& extraArguments, const std::string& mod)
{
    // A second request in the same frame keeps the first.
    if (!m_restartArguments.empty())
        return;
    saveAdminSettings();
    std::vector<std::string>& a = m_restartArguments;
    a = {"./vh6620_rorozi", "+game", mod.empty() ? m_modName : mod, "+restart", "1", "+dedicated", "1"};
    if (!extraArguments.empty())
        a.push_back(extraArguments);
    a.insert(a.end(), {"+config", getSettingsFileName(), "+statusMonitor",
                       m_commandLine.get("statusMonitor") == "1" ? "1" : "0", "+overlayPath",
                       m_overlayPath.empty() ? "---" : m_overlayPath, "+priorityDaemon",
                       usePriorityDaemon() ? "1" : "0"});
    stopListing();
    // The world, the services and the engine close as at any end of the frame loop.
    requestQuit();
}

int Setup::replaceProcessImage()
{
    // A quit asked for by signal wins over the restart. One that comes from
    // here on waits, blocked, for the new image, which takes it as soon as
    // its handlers are in place.
    sigset_t quitSignals;
    sigset_t before;
    sigemptyset(&quitSignals);
    sigaddset(&quitSignals, SIGINT);
    sigaddset(&quitSignals, SIGTERM);
    sigprocmask(SIG_BLOCK, &quitSignals, &before);
    const int status = s_quitSignalled.load() ? 1 : m_exitAtRestart ? 0 : -1;
    if (status >= 0) {
        sigprocmask(SIG_SETMASK, &before, nullptr);
        return status;
    }
    endServices();
    closeOnExecAll();
    std::vector<char*> argv;
    for (std::string& argument : m_restartArguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::fflush(nullptr);
    execv(argv[0], argv.data());
    sigprocmask(SIG_SETMASK, &before, nullptr);
    std::fprintf(stderr, "\n\ncouldn't restart server: %s\n\n\n", std::strerror(errno));
    return 1;
}

} // namespace kelv::vh
