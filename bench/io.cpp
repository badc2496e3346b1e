// Hot paths of engine I/O: opening through the virtual file system with many
// mounts and search paths, and CRC-32 over memory (beside zlib) and over a
// file.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include "SideBySide.h"

#include "io/Crc32.h"
#include "io/FakeArchive.h"
#include "io/FileManager.h"
#include "io/UnixFileSystem.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

// 20 mounts of 50 entries each, 5 search paths, a disk that holds nothing.
struct Vfs {
    SmartPtr<FileManager> fm = SmartPtr<FileManager>::adopt(new FileManager);
    Vfs()
    {
        auto handler = SmartPtr<vhtest::FakeHandler>::adopt(new vhtest::FakeHandler("SAR", nullptr));
        auto disk = SmartPtr<vhtest::FakeDisk>::adopt(new vhtest::FakeDisk("disk", {}, nullptr));
        fm->setBaseSystem(disk.get());
        fm->addArchiveHandler(handler.get());
        for (int m = 0; m < 20; ++m) {
            const std::string mount = "mod/folder" + std::to_string(m);
            vhtest::Contents files;
            for (int e = 0; e < 50; ++e) {
                std::string name = mount;
                name.append("/sub/file").append(std::to_string(e)).append(".con");
                files.emplace(std::move(name), std::string(1, 'x'));
            }
            handler->add("base/" + mount + ".sar", mount, files);
            fm->addArchive("base", mount + ".sar");
        }
        for (int p = 0; p < 5; ++p)
            fm->addPath("levels/path" + std::to_string(p));
    }
};

void BM_VfsOpenHit(benchmark::State& state)
{
    Vfs vfs;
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
// the same bytes: in the first level-2-sized block and a 16 MiB one.
void BM_Crc32Buffer(benchmark::State& state)
{
    const auto data = pattern(static_cast<std::size_t>(state.range(0)));
    std::uint32_t ours = 0;
    uLong zlib = 0;
    vhbench::runSideBySide(
        state, [&] { benchmark::DoNotOptimize(Crc32::crc32(&ours, data.data(), static_cast<std::int32_t>(data.size()))); },
        [&] { benchmark::DoNotOptimize(zlib = ::crc32(zlib, data.data(), static_cast<uInt>(data.size()))); });
}
BENCHMARK(BM_Crc32Buffer)->Arg(256 << 10)->Arg(16 << 20)->Unit(benchmark::kMillisecond);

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
