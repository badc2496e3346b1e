// The start-up object's administration: the pause toggle and the remote
// console services.
#include "console/LogService.h"
#include "game/IGameAdmin.h"
#include "game/IGameServer.h"
#include "server/RemoteServices.h"
#include "server/Setup.h"

namespace kelv::vh {

// Works in two passes. The first call only records the request and returns; updateAdministration()
// then calls again, and that pass makes the change. The round's status decides the direction: a
// paused round resumes, a running one pauses.
void Setup::toggleGamePause(bool flag)
{
    IGameAdmin* admin = gameFace<IGameAdmin>(IID_IGameAdmin);
    if (!admin || admin->getRoundStatus() == GameStatus::EndGame)
        return;
    if (!m_pauseRequested) {
        m_pauseRequested = true;
        m_pauseFlag = flag;
        return;
    }
    const GameStatus status = admin->getRoundStatus();
    if (status == GameStatus::PreGame)
        return;
    // Cleared only here, after the PreGame and EndGame returns, so a request made before the round
    // starts stays pending and is tried again at each update.
    m_pauseRequested = false;
    if (status == GameStatus::Paused) {
        admin->setRoundStatus(m_lastGameStatus);
    } else {
        m_lastGameStatus = status;
        admin->setRoundStatus(GameStatus::Paused);
    }
}

// All checks come before the first assignment, so a refused call leaves the earlier settings and a
// running console untouched. True means the settings were accepted, not that the server runs:
// before finishStartUp() they are only stored.
bool Setup::enableRemoteConsole(const std::string& user, const std::string& password, int port)
{
    // An empty password would leave the console open to anyone who finds the port.
    if (user.empty() || password.empty()) {
        sarn::Debug(sarn::c_DTWarning) << "admin.enableRemoteConsole: refused without a user name and a password";
        return false;
    }
    if (port < 1 || port > 65535) {
        sarn::Debug(sarn::c_DTWarning) << "admin.enableRemoteConsole: port " << port << " refused";
        return false;
    }
    // The credentials go into the admin settings script as words.
    const std::string cleanUser = settingsText(user), cleanPassword = settingsText(password);
    // saveAdminSettings() writes user, password and port as words on one line. A user "map admin"
    // would be read back as user "map" with password "admin".
    if (cleanUser != user || cleanPassword != password || user.find(' ') != std::string::npos ||
        password.find(' ') != std::string::npos) {
        sarn::Debug(sarn::c_DTWarning)
            << "admin.enableRemoteConsole: user name and password may hold no blanks, quotes or control characters";
        return false;
    }
    m_remoteConsoleEnabled = true;
    m_remoteConsoleUser = user;
    m_remoteConsolePassword = password;
    m_remoteConsolePort = port;
    initServices(user, password, port);
    return true;
}

// Clearing the flag also keeps saveAdminSettings() from writing the console's line, so the console
// stays off after a restart.
void Setup::disableRemoteConsole()
{
    m_remoteConsoleEnabled = false;
    endServices();
}

bool Setup::initServices(const std::string& user, const std::string& password, int port)
{
    if (!m_okToStartServices)
        return false;
    if (m_servicesRunning)
        return true;
    sarn::IBase* face = game ? game->queryInterface(IID_IGameServer) : nullptr;
    if (!face)
        return false;
    RemoteServicesParts& parts = *m_remoteServices;
    parts.server = std::make_unique<sarn::io::Server>(static_cast<IGameServer*>(face)->getServerAddress(), port, user,
                                                      password, m_clock);
    // The services are registered by address and belong to the parts object or the program, so
    // they have to outlive the server.
    parts.server->addService(&parts.run);
    parts.server->addService(&parts.message);
    parts.server->addService(&parts.info);
    parts.server->addService(&logService);
    // Set before run(), because a console line handled there may reach endServices(), whose false
    // must not be overwritten.
    m_servicesRunning = true;
    parts.server->run();
    return true;
}

bool Setup::endServices()
{
    m_servicesRunning = false;
    m_remoteServices->server.reset();
    return true;
}

void Setup::finishStartUp()
{
    // Has to come first, since initServices() refuses to start anything while this is false.
    m_okToStartServices = true;
    if (m_remoteConsoleEnabled)
        initServices(m_remoteConsoleUser, m_remoteConsolePassword, m_remoteConsolePort);
}

// Gives the port the server really bound, not the configured one, and 0 while no server exists.
int Setup::getRemoteConsolePort() const
{
    const sarn::io::Server* server = m_remoteServices->server.get();
    return server ? server->getBoundPort() : 0;
}

void Setup::setConsoleInfoServer(bool on)
{
    m_remoteServices->info.setActive(on);
}

void Setup::setRemoteAdmin(bool on, const std::string& password)
{
    m_remoteAdminEnabled = on;
    if (on)
        m_remoteAdminPassword = password;
}

void Setup::updateAdministration()
{
    if (m_pauseRequested)
        toggleGamePause(m_pauseFlag);
    // A remote line may disable the console during the pass, which deletes the server.
    if (m_servicesRunning && m_remoteServices->server)
        m_remoteServices->server->run();
}

} // namespace kelv::vh
