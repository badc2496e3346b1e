// Path-map files are read no further than their heads allow: a missing,
// short, long or huge file is one Warning naming it, the maps keep what they
// had, and a huge file costs its head, never its length.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "ai/pathfinding/PathMapFiles.h"
#include "base/LoadStat.h"
#include "support/DebugRecorder.h"
#include "support/PathMapScene.h"
#include "support/SparseFile.h"
#include "support/TempFileManager.h"
#include "support/WriteFolderScope.h"

namespace vhtest {
namespace {

using kelv::vh::ai::LocalMap;
using kelv::vh::ai::MapPos;
using kelv::vh::ai::StrategicMap;

// The blocked strip makes every level and the strategic map differ from a fresh one.
bool strip(int x, int) { return x >= 10 && x < 20; }

class PathMapFilesTest : public ::testing::Test {
protected:
    // One file of the folder, how long its head is, and the load that reads it.
    struct Kind {
        const char* file;
        std::uint64_t headBytes;
        std::function<bool(LocalMap&, StrategicMap&)> load;
    };

    void SetUp() override
    {
        scene.buildStrategic();
        ASSERT_TRUE(scene.map.saveRawFile("pf/"));
        ASSERT_TRUE(scene.map.save8BitRawFile("pf/"));
        ASSERT_TRUE(scene.strategic.save("pf/"));
        for (const Kind& k : kinds)
            good[k.file] = files.folder().read(k.file);
    }

    void restore()
    {
        for (const auto& [file, bytes] : good)
            ASSERT_TRUE(files.folder().write(file, bytes));
    }

    // Loads into fresh maps; true when the load failed, the one Warning named
    // the file once and the maps kept their fresh content.
    ::testing::AssertionResult refusedOnce(const Kind& k)
    {
        LocalMap local("land", &scene.terrain, false, 2.0f, 30.0f, 0, 1, 7, 7);
        StrategicMap strategic("landStrategic", &scene.vehicle, 7, 7);
        const std::string fresh = strategic.fileBytes();
        DebugRecorder debug;
        if (k.load(local, strategic))
            return ::testing::AssertionFailure() << "loaded";
        const auto warnings = debug.texts(kelv::sarn::c_DTWarning);
        if (warnings.size() != 1)
            return ::testing::AssertionFailure() << warnings.size() << " warnings";
        std::string lower = warnings[0];
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto at = lower.find(k.file);
        if (at == std::string::npos || lower.find(k.file, at + 1) != std::string::npos)
            return ::testing::AssertionFailure() << "not named once: " << warnings[0];
        for (int level = 0; level <= 1; ++level)
            if (local.getLevelMap(level)->getPixel(MapPos(12, 0, 12)) != 0)
                return ::testing::AssertionFailure() << "level " << level << " changed";
        if (strategic.fileBytes() != fresh)
            return ::testing::AssertionFailure() << "the strategic map changed";
        return ::testing::AssertionSuccess();
    }

    TempFileManager files;
    PathMapScene scene{7, 0, 1, strip};
    const std::function<bool(LocalMap&, StrategicMap&)> loadLocal = [](LocalMap& m, StrategicMap&) {
        return m.loadRawFile("pf/");
    };
    const std::function<bool(LocalMap&, StrategicMap&)> loadImages = [](LocalMap& m, StrategicMap&) {
        return m.load8BitRawFile("pf/");
    };
    const std::function<bool(LocalMap&, StrategicMap&)> loadStrategic = [](LocalMap&, StrategicMap& s) {
        return s.load("pf/");
    };
    const Kind kinds[4] = {{"pf/landlevel1map.raw", 24, loadLocal},
                           {"pf/landlevel0map8bit.raw", 0, loadImages},
                           {"pf/landstrategic.raw", 8, loadStrategic},
                           {"pf/landstrategicinfo.raw", 24, loadStrategic}};
    std::map<std::string, std::string> good;
};

TEST_F(PathMapFilesTest, AMissingShortOrLongFileIsOneWarningNamingIt)
{
    for (const Kind& k : kinds) {
        restore();
        ASSERT_TRUE(std::filesystem::remove(files.folder() / k.file));
        EXPECT_TRUE(refusedOnce(k)) << k.file << ", missing";
        ASSERT_TRUE(files.folder().write(k.file, good[k.file] + '\0'));
        EXPECT_TRUE(refusedOnce(k)) << k.file << ", a byte more";
        // A head that promises more than the file holds.
        ASSERT_TRUE(files.folder().write(k.file, good[k.file].substr(0, good[k.file].size() - 1)));
        EXPECT_TRUE(refusedOnce(k)) << k.file << ", a byte less";
    }
}

TEST_F(PathMapFilesTest, AHugeFileIsRefusedAfterItsHeadAlone)
{
    // The largest length an earlier reader took whole, and one byte more.
    for (const std::uint64_t size : {std::uint64_t(1) << 30, (std::uint64_t(1) << 30) + 1}) {
        for (const Kind& k : kinds) {
            restore();
            ASSERT_TRUE(writeSparse(files.folder() / k.file, size, {{0, good[k.file].substr(0, k.headBytes)}}));
            kelv::sarn::loadStat.reset();
            EXPECT_TRUE(refusedOnce(k)) << k.file << ", " << size << " bytes";
            // Heads and the other good files, read through 64 KiB buffers.
            EXPECT_LT(kelv::sarn::loadStat.getBytesRead(), std::uint64_t(256) << 10) << k.file << ", " << size;
        }
    }
}

TEST_F(PathMapFilesTest, AWriteLandsBelowTheModsFolderAtItsPath)
{
    {
        const WriteFolderScope mod("mods/m/");
        EXPECT_TRUE(kelv::vh::ai::writePathMapFile("vh6620/levels/x/Pathfinding/a.raw", "abc"));
    }
    DebugRecorder debug;
    EXPECT_FALSE(kelv::vh::ai::writePathMapFile("../a.raw", "abc"));
    EXPECT_FALSE(kelv::vh::ai::writePathMapFile("/tmp/a.raw", "abc"));
    EXPECT_EQ(files.folder().read("mods/m/vh6620/levels/x/pathfinding/a.raw"), "abc");
    EXPECT_EQ(std::filesystem::status(files.folder() / "mods/m/vh6620/levels/x/pathfinding/a.raw").permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(files.folder() / "vh6620"));
    EXPECT_EQ(debug.texts(kelv::sarn::c_DTWarning).size(), 2u);
}

} // namespace
} // namespace vhtest
