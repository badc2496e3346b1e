#pragma once
// The demo mod installed as scripts/run installs it: its archive folders
// packed by the build's archive packer, the build's demo path maps copied
// into a copy of the level.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>
#include <unistd.h>

namespace vhtest {

// The build tree: VH_BINARY_DIR when the test runner sets it, else the one
// the program was built in.
inline std::filesystem::path buildDirectory()
{
    const char* dir = std::getenv("VH_BINARY_DIR");
    if (dir && *dir)
        return dir;
#ifdef VH_BINARY_DIR_DEFAULT
    return VH_BINARY_DIR_DEFAULT;
#else
    // Outside the test programs: the folder above the program's own.
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    return std::filesystem::path(std::string(self, n > 0 ? static_cast<std::size_t>(n) : 0))
        .parent_path()
        .parent_path();
#endif
}

namespace demoinstall {

inline std::string quoted(const std::string& path)
{
    return "'" + path + "'";
}

// The demo level's path maps, which the build makes once for its tree by
// hosting the level in the program (the target vh_demo_pathmaps), copied into
// a copy of the level.
inline bool copyPathMaps(const std::filesystem::path& level)
{
    namespace fs = std::filesystem;
    const fs::path maps = buildDirectory() / "demo-pathmaps/demo";
    std::error_code ec;
    fs::create_directories(level / "pathfinding", ec);
    int copied = 0;
    for (const auto& entry : fs::directory_iterator(maps, ec))
        if (entry.is_regular_file() &&
            fs::copy_file(entry.path(), level / "pathfinding" / entry.path().filename(),
                          fs::copy_options::overwrite_existing, ec))
            ++copied;
    return !ec && copied > 0;
}

// Each folder below from becomes one archive below to.
inline bool packFolders(const std::filesystem::path& from, const std::filesystem::path& to, const std::string& prefix)
{
    const std::string packer = buildDirectory() / "vh_sarpack";
    std::error_code ec;
    std::filesystem::create_directories(to, ec);
    for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
        if (!entry.is_directory())
            continue;
        const std::string archive = to / (entry.path().filename().string() + ".sar");
        std::string command = quoted(packer) + " " + quoted(archive) + " " + quoted(entry.path().string());
        if (!prefix.empty())
            command += " " + prefix;
        if (std::system(command.c_str()) != 0)
            return false;
    }
    return !ec;
}

} // namespace demoinstall

// Installs the demo mod as "mods/vh6620" below root; alterLevels may change
// the levels' folder, and alterArchives the folder of the other archives'
// sources, before they are packed. False when a step failed.
inline bool installDemoContent(const std::filesystem::path& root,
                               const std::function<void(const std::filesystem::path&)>& alterLevels = {},
                               const std::function<void(const std::filesystem::path&)>& alterArchives = {})
{
    namespace fs = std::filesystem;
    const fs::path source = fs::path(VH_TESTS_DIR) / "../content/mods/vh6620";
    const fs::path mod = root / "mods/vh6620";
    std::error_code ec;
    fs::create_directories(mod, ec);
    fs::copy(source, mod, fs::copy_options::recursive, ec);
    fs::remove_all(mod / "archive-src", ec);
    fs::remove_all(mod / "level-src", ec);
    const fs::path levels = root / "level-build";
    fs::copy(source / "level-src", levels, fs::copy_options::recursive, ec);
    if (ec || !demoinstall::copyPathMaps(levels / "demo"))
        return false;
    if (alterLevels)
        alterLevels(levels);
    fs::path archives = source / "archive-src";
    if (alterArchives) {
        archives = root / "archive-build";
        fs::copy(source / "archive-src", archives, fs::copy_options::recursive, ec);
        if (ec)
            return false;
        alterArchives(archives);
    }
    if (!demoinstall::packFolders(archives, mod / "archives", "") ||
        !demoinstall::packFolders(levels, mod / "archives/vh6620/levels", "vh6620/levels"))
        return false;
    fs::remove_all(levels, ec);
    if (alterArchives)
        fs::remove_all(archives, ec);
    return true;
}

} // namespace vhtest
