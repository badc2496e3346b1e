// Builds a level's path maps as the running program builds them, so that
// the maps a mod ships hold the level's objects: the mod is installed in a
// temporary folder (its archive folders and levels packed), the program's
// own start-up hosts the level there on sockets that bind nothing, with no
// bots, and "AI.createMaps <vehicle>" writes the maps, which are copied to
// the output folder.
// Usage: vh_pathmaps <mod source folder> <level> <vehicle> <output folder>
// The mod source folder holds the mod's files, "archive-src/" (a folder per
// archive) and "level-src/" (a folder per level); the level is the one the
// mod's map list hosts first.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <tuple>
#include <vector>
#include <unistd.h>

#include "PackFolder.h"
#include "console/Console.h"
#include "console/OldConsole.h"
#include "net/QuietSocketManager.h"
#include "server/Setup.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* c_tool = "vh_pathmaps";

int fail(const std::string& what)
{
    std::fprintf(stderr, "%s: %s\n", c_tool, what.c_str());
    return 1;
}

// A folder of its own below the system's temporary folder, gone at the end.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "vh_pathmaps-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            fs::remove_all(m_path, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

bool appendTo(const fs::path& file, const std::string& lines)
{
    std::ofstream out(file, std::ios::binary | std::ios::app);
    out << lines;
    return static_cast<bool>(out);
}

// "content/mods/vh6620/" names the mod "vh6620".
std::string modName(const fs::path& source)
{
    const fs::path normal = source.lexically_normal();
    return normal.filename().empty() ? normal.parent_path().filename().string() : normal.filename().string();
}

// The mod as the install lays it out, below root/mods/<name>.
std::string install(const fs::path& source, const std::string& name, const fs::path& root)
{
    const fs::path mod = root / "mods" / name;
    std::error_code ec;
    fs::create_directories(mod, ec);
    for (const auto& entry : fs::directory_iterator(source, ec)) {
        const std::string file = entry.path().filename().string();
        if (file == "archive-src" || file == "level-src")
            continue;
        fs::copy(entry.path(), mod / file, fs::copy_options::recursive, ec);
        if (ec)
            return "cannot copy " + entry.path().string();
    }
    if (ec)
        return "cannot list " + source.string();
    fs::create_directories(mod / "archives" / name / "levels", ec);
    for (const auto& [from, to, prefix] : {std::tuple{source / "archive-src", mod / "archives", std::string()},
                                           std::tuple{source / "level-src", mod / "archives" / name / "levels",
                                                      name + "/levels"}})
        for (const auto& entry : fs::directory_iterator(from, ec)) {
            if (!entry.is_directory())
                continue;
            const std::string problem =
                vhtools::packFolder(to / (entry.path().filename().string() + ".sar"), entry.path(), prefix);
            if (!problem.empty())
                return problem;
        }
    if (ec)
        return "cannot list the archive sources of " + source.string();
    // Off every interface and without bots: nothing but the level and its AI.
    if (!appendTo(mod / "settings/serversettings.con", "\ngame.serverIP 127.0.0.1\n"))
        return "cannot write the settings";
    std::ofstream autoexec(mod / "settings/serverautoexec.con", std::ios::binary | std::ios::trunc);
    autoexec << "game.autoSpawnBots 0\n";
    return autoexec ? std::string() : "cannot write the settings";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <mod source folder> <level> <vehicle> <output folder>\n", c_tool);
        return 2;
    }
    const fs::path source = fs::absolute(argv[1]);
    const std::string level = argv[2];
    const std::string vehicle = argv[3];
    const fs::path output = fs::absolute(argv[4]);
    const std::string name = modName(source);
    if (vehicle.empty() || vehicle.find_first_not_of("0123456789") != std::string::npos)
        return fail("the vehicle is a number: " + vehicle);

    ScratchFolder scratch;
    if (scratch.path().empty())
        return fail("cannot make a temporary folder");
    if (const std::string problem = install(source, name, scratch.path()); !problem.empty())
        return fail(problem);
    const fs::path here = fs::current_path();
    fs::current_path(scratch.path());

    // The program's start-up talks on standard output; a failure shows its last lines.
    std::fflush(stdout);
    const int standardOutput = dup(STDOUT_FILENO);
    if (FILE* quiet = std::fopen("/dev/null", "w")) {
        dup2(fileno(quiet), STDOUT_FILENO);
        std::fclose(quiet);
    }
    bool hosted = false;
    std::vector<std::string> lines;
    {
        kelv::network::QuietSocketManager sockets;
        kelv::vh::Setup setup;
        setup.hostInProcess(sockets);
        if (setup.readCommandLine("") < 0) {
            const bool serving = setup.startUp() < 0;
            if (serving && setup.getCurrentLevelText().level == level) {
                std::string answer;
                auto* console = static_cast<kelv::sarn::io::OldConsole*>(kelv::sarn::io::mainConsole);
                if (console) {
                    console->handleCommand("AI.createMaps " + vehicle, answer, kelv::sarn::fullAccess);
                    // The AI's managers outlive the modules: they are let go first.
                    console->handleCommand("AI.reset", answer, kelv::sarn::fullAccess);
                    hosted = true;
                }
            } else if (serving) {
                std::fprintf(stderr, "%s: the map list hosts %s, not %s\n", c_tool,
                             setup.getCurrentLevelText().level.c_str(), level.c_str());
            }
            if (kelv::sarn::io::mainConsole)
                kelv::sarn::io::mainConsole->getLines(40, lines);
            setup.shutDown(1);
        }
    }
    std::fflush(stdout);
    if (standardOutput >= 0) {
        dup2(standardOutput, STDOUT_FILENO);
        close(standardOutput);
    }
    fs::current_path(here);
    if (!hosted) {
        for (const std::string& line : lines)
            if (line.find_first_not_of(' ') != std::string::npos)
                std::fprintf(stderr, "%s\n", line.c_str());
        return fail("the level " + level + " was not hosted");
    }

    // Files written for a level go below the mod's folder, in lower case.
    std::string lower = level;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const fs::path written = scratch.path() / "mods" / name / name / "levels" / lower / "pathfinding";
    std::error_code ec;
    fs::create_directories(output, ec);
    int copied = 0;
    for (const auto& entry : fs::directory_iterator(written, ec)) {
        if (!entry.is_regular_file())
            continue;
        fs::copy_file(entry.path(), output / entry.path().filename(), fs::copy_options::overwrite_existing, ec);
        if (ec)
            return fail("cannot write " + (output / entry.path().filename()).string());
        ++copied;
    }
    if (ec || copied == 0)
        return fail("no maps were written for " + level);
    std::printf("%s: %d files of %s's maps written to %s\n", c_tool, copied, level.c_str(), output.c_str());
    return 0;
}
