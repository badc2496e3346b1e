// Hot paths of engine I/O: opening through the virtual file system with many
// mounts and search paths, and CRC-32 over memory (beside zlib) and over a
// file.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "Modules.h"
#include "SideBySide.h"

#include "io/Crc32.h"
#include "io/FileManager.h"
#include "io/FileModule.h"
#include "io/FlatArchive.h"
#include "io/FlatArchiveWriter.h"
#include "io/UnixFileSystem.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

// 20 .sar mounts of 50 entries each and 5 search paths. The archives are
// written into a fresh folder and mounted from inside it (the lower-casing
// disk is given relative names); as the server's, they sit under "Archives",
// which their mount paths leave out. The mounts keep the disk they were read
// from, and the file manager is left without one, as over a disk that holds
// nothing: a miss times the file manager, not failed opens on disk.
struct Vfs {
    char folder[20] = "/tmp/vhbench-XXXXXX";
    bool made = false;
    bool ready = false;
    SmartPtr<FileManager> fm = SmartPtr<FileManager>::adopt(new FileManager);

    Vfs()
    {
        vhbench::registerModuleOnce<FileModule>();
        made = mkdtemp(folder) != nullptr;
        char cwd[4096];
        if (!made || !getcwd(cwd, sizeof(cwd)) || chdir(folder) != 0)
            return;
        ready = mountArchives();
        fm->setBaseSystem(nullptr);
        (void)!chdir(cwd);
    }
    ~Vfs()
    {
        fm.reset();
        std::error_code ec;
        if (made)
            std::filesystem::remove_all(folder, ec);
    }
    Vfs(const Vfs&) = delete;
    Vfs& operator=(const Vfs&) = delete;

    bool mountArchives()
    {
        auto disk = SmartPtr<UnixFileSystem>::adopt(new UnixFileSystem);
        auto handler = SmartPtr<FlatArchiveHandler>::adopt(new FlatArchiveHandler);
        fm->setBaseSystem(disk.get());
        fm->addArchiveHandler(handler.get());
        std::error_code ec;
        std::filesystem::create_directories("archives/mod", ec);
        for (int m = 0; m < 20; ++m) {
            const std::string mount = "mod/folder" + std::to_string(m);
            FlatArchiveWriter writer;
            for (int e = 0; e < 50; ++e)
                writer.add(mount + "/sub/file" + std::to_string(e) + ".con", std::string(1, 'x'));
            if (!writer.write("archives/" + mount + ".sar") || !fm->addArchive("Archives", mount + ".sar"))
                return false;
        }
        for (int p = 0; p < 5; ++p)
            fm->addPath("levels/path" + std::to_string(p));
        return true;
    }

    // False, with the run skipped, when the archives could not be mounted.
    bool usable(benchmark::State& state) const
    {
        if (!ready)
            state.SkipWithError("the archives could not be mounted");
        return ready;
    }
};

void BM_VfsOpenHit(benchmark::State& state)
{
    Vfs vfs;
    if (!vfs.usable(state))
        return;
    for (auto _ : state) {
        INonlinearStream* s = vfs.fm->open("mod/folder17/sub/file42.con", FMOpen, FARead, 0);
        benchmark::DoNotOptimize(s);
        s->release();
    }
}
BENCHMARK(BM_VfsOpenHit);

void BM_VfsOpenMiss(benchmark::State& state)
{
    Vfs vfs;
    if (!vfs.usable(state))
        return;
    for (auto _ : state) {
        INonlinearStream* s = vfs.fm->open("mod/folder17/sub/missing.con", FMOpen, FARead, 0);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_VfsOpenMiss);

std::vector<std::uint8_t> pattern(std::size_t size)
{
    std::vector<std::uint8_t> data(size);
    for (std::size_t i = 0; i < size; ++i)
        data[i] = static_cast<std::uint8_t>(i * 131 + 17);
    return data;
}

// Ours beside zlib's crc32 (the same polynomial, the opposite bit order) over
// the same bytes: a page, a level-2-sized block and a 16 MiB one.
// "speed_vs_ref" is zlib's time over ours, against "goal_speed_vs_ref".
void BM_Crc32Buffer(benchmark::State& state)
{
    const auto data = pattern(static_cast<std::size_t>(state.range(0)));
    std::uint32_t ours = 0;
    uLong zlib = 0;
    vhbench::runSideBySide(
        state, [&] { benchmark::DoNotOptimize(Crc32::crc32(&ours, data.data(), static_cast<std::int32_t>(data.size()))); },
        [&] { benchmark::DoNotOptimize(zlib = ::crc32(zlib, data.data(), static_cast<uInt>(data.size()))); });
    state.counters["goal_speed_vs_ref"] = 0.8;
}
BENCHMARK(BM_Crc32Buffer)->Arg(4 << 10)->Arg(256 << 10)->Arg(16 << 20)->Unit(benchmark::kMicrosecond);

void BM_Crc32File(benchmark::State& state)
{
    char folder[] = "/tmp/vhbench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/big.bin"; // read through the lower-casing disk
    const auto data = pattern(16u << 20);
    auto fs = SmartPtr<UnixFileSystem>::adopt(new UnixFileSystem);
    auto fm = SmartPtr<FileManager>::adopt(new FileManager);
    fm->setBaseSystem(fs.get());
    IFileManager* previous = fileManager;
    fileManager = fm.get();
    const std::string name = UnixFileSystem::fixFileName(path) == path ? path : "big.bin";
    char cwd[4096];
    const bool moved = name != path && getcwd(cwd, sizeof(cwd)) && chdir(folder) == 0;
    if (fs->writeFile(name, data.data(), static_cast<u32>(data.size()), true)) {
        for (auto _ : state) {
            std::uint32_t crc = 0;
            Crc32::calcFileCheckSum(name, &crc, 0, 0);
            benchmark::DoNotOptimize(crc);
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(data.size()));
    } else {
        state.SkipWithError("could not write the file");
    }
    fs->deleteFile(name);
    if (moved)
        (void)!chdir(cwd);
    rmdir(folder);
    fileManager = previous;
}
BENCHMARK(BM_Crc32File)->Unit(benchmark::kMillisecond);

} // namespace
