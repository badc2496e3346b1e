#pragma once
// The demo level hosted inside the test: the demo mod installed in a
// temporary folder as scripts/run installs it, then the program's own
// start-up (modules, the mod's start script, archives, settings, map list,
// game server, level and game-mode scripts, AI, bots, server autoexec) up to
// its frame loop. The test runs the frames itself on a clock of its own and
// queries the world through the usual globals. The AI's step budgets read
// that clock too, and the process's random generators start from a fixed
// seed, so a level runs the same way every time, whatever the machine's load. The game server listens on
// sockets that bind nothing, and the server is listed nowhere.
//
// One at a time per process. The program's fatal diagnostics end the test
// program, as they end the server.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ai/bot/BotSensing.h"
#include "ai/framework/AIServices.h"
#include "base/ConsoleObject.h"
#include "base/Random.h"
#include "console/Console.h"
#include "console/OldConsole.h"
#include "net/QuietSocketManager.h"
#include "server/Setup.h"
#include "support/CurrentDir.h"
#include "support/DemoInstall.h"
#include "support/FakeClock.h"
#include "support/TempDir.h"

namespace vhtest {

struct DemoLevelOptions {
    // Changes the levels' folder before it is packed.
    std::function<void(const std::filesystem::path&)> alterLevels;
    // Changes the folder of the other archives' sources before they are packed.
    std::function<void(const std::filesystem::path&)> alterArchives;
    // Lines of "settings/serverautoexec.con", run once the level is served.
    std::string autoexec;
    // Lines added to "settings/serversettings.con".
    std::string settings;
    // The program's command line.
    std::string commandLine;
    // The seed of the process's random generators: VH_TEST_SEED when it is
    // set, so that a run can be tried with other seeds, and 1 otherwise.
    unsigned seed = seedFromEnvironment();

    static unsigned seedFromEnvironment()
    {
        const char* text = std::getenv("VH_TEST_SEED");
        if (text == nullptr || *text == '\0')
            return 1;
        char* end = nullptr;
        const unsigned long value = std::strtoul(text, &end, 10);
        return *end == '\0' ? static_cast<unsigned>(value) : 1;
    }
};

class DemoLevel {
public:
    explicit DemoLevel(const DemoLevelOptions& options = {})
    {
        if (!installDemoContent(m_dir.path(), options.alterLevels, options.alterArchives))
            return;
        const std::string settings = m_dir.read("mods/vh6620/settings/serversettings.con");
        // Nothing is listened on, but the address stays off every interface.
        m_dir.write("mods/vh6620/settings/serversettings.con",
                    settings + "game.serverIP 127.0.0.1\n" + options.settings);
        if (!options.autoexec.empty())
            m_dir.write("mods/vh6620/settings/serverautoexec.con", options.autoexec);
        m_installed = true;
        // The program seeds the engine's generators from the time of day;
        // the bots' own starts from its fixed seed with the program, and a
        // level hosted before this one in the process has drawn from it.
        std::srand(options.seed);
        kelv::sarn::Rand.setSeed(static_cast<std::int32_t>(options.seed));
        kelv::vh::ai::g_randomGenerator.setSeed(kelv::sarn::Random::c_defaultSeed);
        m_aiClock = kelv::vh::ai::AIServices::process().clock;
        kelv::vh::ai::AIServices::process().clock = &m_clock;
        m_setup.hostInProcess(m_sockets);
        if (m_setup.readCommandLine(options.commandLine) >= 0)
            return;
        m_opened = true;
        m_serving = m_setup.startUp() < 0;
    }
    ~DemoLevel()
    {
        if (m_opened) {
            // The AI's managers outlive the modules, for the run of the
            // process: the next level hosted in this process starts them afresh.
            if (m_serving)
                command("AI.reset");
            m_setup.shutDown(1);
        }
        if (m_installed)
            kelv::vh::ai::AIServices::process().clock = m_aiClock;
    }
    DemoLevel(const DemoLevel&) = delete;
    DemoLevel& operator=(const DemoLevel&) = delete;

    // The content installed and the level served, ready for frames.
    bool serving() const { return m_serving; }
    bool installed() const { return m_installed; }

    // Runs frames until this many more simulation steps have run; false when
    // the server quit first.
    bool step(int steps = 1)
    {
        const auto target = m_setup.getFrameTimer().stepCount() + static_cast<std::uint64_t>(steps);
        while (m_setup.getFrameTimer().stepCount() < target)
            if (!m_setup.runFrame())
                return false;
        return true;
    }
    // Steps for this much game time.
    bool run(double seconds) { return step(static_cast<int>(seconds * kelv::vh::g_simulationFps + 0.5)); }

    // Runs one console line as a script's line runs; its answer.
    std::string command(const std::string& line)
    {
        std::string result;
        if (auto* console = static_cast<kelv::sarn::io::OldConsole*>(kelv::sarn::io::mainConsole))
            console->handleCommand(line, result, kelv::sarn::fullAccess);
        return result;
    }
    // The main console's lines so far (diagnostics come as "Warning: ..." lines).
    std::vector<std::string> consoleLines(int count = 1000) const
    {
        std::vector<std::string> lines;
        if (kelv::sarn::io::mainConsole)
            kelv::sarn::io::mainConsole->getLines(count, lines);
        return lines;
    }
    std::vector<std::string> warnings() const
    {
        std::vector<std::string> found;
        for (const std::string& line : consoleLines())
            if (line.find("Warning") != std::string::npos)
                found.push_back(line);
        return found;
    }

    kelv::vh::Setup& setup() { return m_setup; }
    FakeClock& clock() { return m_clock; }
    const TempDir& dir() const { return m_dir; }

private:
    TempDir m_dir;
    CurrentDir m_here{m_dir.path()};
    FakeClock m_clock{1000.0};
    kelv::network::QuietSocketManager m_sockets;
    kelv::vh::Setup m_setup{m_clock};
    kelv::sarn::io::IClock* m_aiClock = nullptr;
    bool m_installed = false;
    bool m_opened = false;
    bool m_serving = false;
};

} // namespace vhtest
