// The start-up object's settings record, mods and map list: what the game
// module's commands read and write, and the settings scripts the program
// writes back.
#include "base/ILocale.h"
#include "console/Console.h"
#include "game/IGameAdmin.h"
#include "game/IGameServer.h"
#include "io/InstallationPath.h"
#include "io/UnixFileSystem.h"
#include "server/Installation.h"
#include "server/Setup.h"

namespace kelv::vh {

namespace {

constexpr const char* c_settingsFolder = "Settings/";

// A level or mod name from a script names one folder, or nothing.
bool checkLevelAndMod(const char* command, const std::string& level, const std::string& mod)
{
    if (isLevelOrModName(level) && isLevelOrModName(mod))
        return true;
    sarn::Debug(sarn::c_DTWarning) << command << ": \"" << level << "\" of \"" << mod
                                   << "\" is not a level and mod name";
    return false;
}

std::string switchLine(const char* command, bool on)
{
    return std::string(command) + (on ? " 1\n" : " 0\n");
}

std::string ratioLine(const char* command, float value)
{
    return std::string(command) + sarn::formatString(" %f\n", static_cast<double>(value));
}

} // namespace

ServerSettings Setup::initServerSettings(ServerSettings& settings)
{
    vh::initServerSettings(settings);
    return settings;
}

std::string Setup::getSettingsFileName() const
{
    return m_commandLine.has("config") ? m_commandLine.get("config") : std::string("ServerSettings.con");
}

void Setup::loadServerSettings()
{
    m_loadingServerSettings = true;
    initServerSettings(m_serverSettings);
    const std::string name = c_settingsFolder + getSettingsFileName();
    // A mistyped +config would otherwise serve the defaults (the internet
    // listings among them) without a word.
    if (!runSettingsFile(name))
        sarn::Debug(sarn::c_DTWarning) << "\"" << sarn::io::UnixFileSystem::fixFileName(getSettingsPath() + name)
                                       << "\" could not be read: the built-in server settings are used";
    finishLoadedServerSettings(m_serverSettings);
    m_dedicated = true;
    m_hostFlag = true;
    m_loadingServerSettings = false;
}

void Setup::setServerGamePlayMode(GamePlayMode mode)
{
    if (m_commandLine.has("gamePlayMode"))
        mode = stringToGPM(m_commandLine.get("gamePlayMode"));
    m_gamePlayMode = mode;
    m_serverSettings.gamePlayMode = mode;
}

void Setup::saveServerSettings(ServerSettings settings)
{
    if (m_loadingServerSettings)
        return;
    if (writeSettingsFile(c_settingsFolder + getSettingsFileName(), serverSettingsScript(settings)))
        loadServerSettings();
}

bool Setup::writeSettingsFile(const std::string& name, const std::string& text)
{
    // The settings path was checked when a script set it; the name may come
    // from the command line.
    if (!sarn::io::isInstallationPath(name, "settings"))
        return false;
    // Settings scripts hold passwords.
    return sarn::io::UnixFileSystem::replaceFile(getSettingsPath() + name, text, sarn::io::UnixFileSystem::Private);
}

void Setup::removeStaleRewrites() const
{
    // A rewrite cut off half-way leaves its temporary file beside the old one,
    // in any folder the program writes files into: below the mod's (or the
    // overlay's) folder what scripts and the map builder write, below the
    // settings path the settings scripts and the statistics.
    const std::string settings = getSettingsPath();
    sarn::io::UnixFileSystem::removeStaleTemporaries(
        {sarn::io::getScriptWriteFolder(), settings + c_settingsFolder, settings + "save/"});
}

bool Setup::runSettingsFile(const std::string& name)
{
    sarn::io::Console* console = sarn::io::mainConsole;
    if (!console)
        return true;
    // Named from the installation folder, whichever script asked for it.
    const std::string callerPath = console->getWorkingPath();
    console->setWorkingPath(std::string());
    std::string result;
    const bool ran = console->run(getSettingsPath() + name, "", "", "", "", "", "", "", "", result);
    console->setWorkingPath(callerPath);
    return ran;
}

void Setup::setDedicatedServer(bool dedicated)
{
    m_activeRenderer = false;
    m_dedicated = dedicated;
}

void Setup::setMenu(bool menu)
{
    if (m_activeRenderer)
        m_menu = menu;
}

void Setup::addModPath(const std::string& path)
{
    if (m_modScan) {
        m_currentCustomGame.modPaths.push_back(path);
        return;
    }
    // Open only while the running mod's start script runs.
    if (m_modPathLock)
        return;
    m_modPaths.push_back(path);
    if (sarn::locale)
        sarn::locale->loadLexicon(path + "lexiconAll.dat", false, false);
}

std::string Setup::getSettingsPath() const
{
    return m_overlayPath.empty() ? m_settingsPath : m_overlayPath;
}

void Setup::setSettingsPath(const std::string& path)
{
    if (m_modScan)
        return;
    // The program writes its settings scripts below this folder.
    if (sarn::io::isInstallationPath(path, "game.settingsPath"))
        m_settingsPath = path;
}

void Setup::addModServerInfoIcon(const std::string& mod, const std::string& icon)
{
    m_modServerInfoIcons.emplace(mod, icon);
}

void Setup::addLevel(const std::string& level, const std::string& mode, const std::string& mod)
{
    if (!checkLevelAndMod("game.addLevel", level, mod))
        return;
    m_mapList.push_back({level, stringToGPM(mode), mod});
    m_activeMods.insert(mod);
}

std::string Setup::levelToPath(const std::string& level)
{
    return "vh6620/levels/" + level + "/";
}

void Setup::setCurrentLevel(const std::string& level, const std::string& mode, const std::string& mod)
{
    CampaignEntry entry{level, stringToGPM(mode), mod};
    // A content checksum run names its level on the command line.
    if (m_commandLine.get("getContentCRC") == "1")
        entry = {m_commandLine.get("level"), stringToGPM(m_commandLine.get("gamePlayMode")), m_modName};
    if (!checkLevelAndMod("game.setCurrentLevel", entry.level, entry.mod))
        return;
    m_currentEntry = entry;
    m_currentLevel = {entry.level, gpmToString(entry.mode), entry.mod};
    m_gameLevelPath = levelToPath(entry.level);
}

void Setup::storeMaplist(const CampaignEntry* current)
{
    std::string text;
    for (const CampaignEntry& e : m_mapList)
        text += "game.addLevel " + e.level + " " + gpmToString(e.mode) + " " + e.mod + "\n";
    if (current)
        text += "game.setCurrentLevel " + current->level + " " + gpmToString(current->mode) + " " + current->mod +
                "\n";
    if (!writeSettingsFile(std::string(c_settingsFolder) + "maplist.con", text))
        consoleOutput("error: couldn't open maplist.con for writing\n");
}

void Setup::loadAdminSettings()
{
    // Only the script's lines turn them on again.
    m_remoteConsoleEnabled = false;
    m_remoteAdminEnabled = false;
    runSettingsFile(std::string(c_settingsFolder) + "AdminSettings.con");
}

void Setup::saveAdminSettings()
{
    if (!gameFace<sarn::IBase>(IID_IGameServer))
        return;
    std::string text;
    if (m_remoteAdminEnabled)
        text += "admin.enableRemoteAdmin " + m_remoteAdminPassword + "\n";
    if (m_remoteConsoleEnabled)
        text += "admin.enableRemoteConsole " + m_remoteConsoleUser + " " + m_remoteConsolePassword + " " +
                std::to_string(m_remoteConsolePort) + "\n";
    if (auto* session = gameFace<ISessionAdmin>(IID_ISessionAdmin)) {
        const VoteSettings& v = session->getVoteSettings();
        text += switchLine("admin.enableMapVote", v.mapVote);
        text += switchLine("admin.enableKickPlayerVote", v.kickPlayerVote);
        text += switchLine("admin.enableKickTeamPlayerVote", v.kickTeamPlayerVote);
        text += ratioLine("admin.voteMapMajority", v.mapVoteMajority);
        text += ratioLine("admin.voteKickPlayerMajority", v.kickPlayerMajority);
        text += ratioLine("admin.voteKickTeamPlayerMajority", v.kickTeamPlayerMajority);
        text += ratioLine("admin.votingTime", v.votingTime);
    }
    writeSettingsFile(std::string(c_settingsFolder) + "AdminSettings.con", text);
}

bool Setup::storeBanList()
{
    // The file's own lines, run at start, change nothing in it.
    if (m_loadingBanList)
        return true;
    IGameAdmin* admin = gameFace<IGameAdmin>(IID_IGameAdmin);
    std::vector<std::string> entries;
    if (!admin || !admin->getBanList(entries, false))
        return false;
    std::string text;
    for (const std::string& entry : entries) {
        // Address lines only: round bans end with the map, and key bans have a command of their own.
        if (entry.rfind("key:", 0) == 0 || entry.ends_with(" Round"))
            continue;
        text += "admin.addAddressToBanList " + entry + "\n";
    }
    return writeSettingsFile(std::string(c_settingsFolder) + "banlist.con", text);
}

} // namespace kelv::vh
