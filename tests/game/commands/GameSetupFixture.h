#pragma once
// The game module's commands on a real start-up object, in a temporary
// installation that is the working folder, with the file manager over its
// disk: lines run on the main console as a script's lines run.
#include <string>

#include "base/SmartPtr.h"
#include "console/Console.h"
#include "console/OldConsole.h"
#include "game/commands/Module.h"
#include "io/FileManager.h"
#include "io/UnixFileSystem.h"
#include "server/Setup.h"
#include "support/CurrentDir.h"
#include "support/TempDir.h"

namespace vhtest {

inline void startGameModule()
{
    static kelv::vh::Module* module = [] {
        auto* m = new kelv::vh::Module;
        m->init();
        return m;
    }();
    (void)module;
}

// The answer of one statement with full rights, or the console's refusal.
inline std::string runGameLine(const std::string& line)
{
    startGameModule();
    std::string result;
    static_cast<kelv::sarn::io::OldConsole*>(kelv::sarn::io::mainConsole)
        ->handleCommand(line, result, kelv::sarn::fullAccess);
    return result;
}

class GameSetupFixture {
public:
    GameSetupFixture()
    {
        startGameModule();
        m_files->setBaseSystem(
            kelv::sarn::SmartPtr<kelv::sarn::io::UnixFileSystem>::adopt(new kelv::sarn::io::UnixFileSystem).get());
        kelv::sarn::io::fileManager = m_files.get();
    }
    ~GameSetupFixture() { kelv::sarn::io::fileManager = m_previous; }
    GameSetupFixture(const GameSetupFixture&) = delete;
    GameSetupFixture& operator=(const GameSetupFixture&) = delete;

    std::string run(const std::string& line) { return runGameLine(line); }
    // The settings folder of a start-up object that has not started.
    std::string settingsFile(const std::string& name) const { return dir.read("mods/vh6620/settings/" + name); }

    TempDir dir;
    CurrentDir here{dir.path()};
    kelv::vh::Setup setup;

private:
    kelv::sarn::SmartPtr<kelv::sarn::io::FileManager> m_files =
        kelv::sarn::SmartPtr<kelv::sarn::io::FileManager>::adopt(new kelv::sarn::io::FileManager);
    kelv::sarn::io::IFileManager* m_previous = kelv::sarn::io::fileManager;
};

} // namespace vhtest
