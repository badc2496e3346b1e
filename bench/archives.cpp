// Read rate of an LZO1X entry of a .sar archive on disk: straight through,
// and with a seek to a random place before every read (each jump decompresses
// a block); and the listing of a folder that holds many folders.
#include <filesystem>
#include <random>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "io/FlatArchive.h"
#include "io/FlatArchiveWriter.h"
#include "io/UnixFileSystem.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

constexpr u32 c_entrySize = 4u << 20;
constexpr u32 c_folderCount = 20000;

struct Archives {
    std::string folder;
    bool made = false;
    SmartPtr<UnixFileSystem> disk = SmartPtr<UnixFileSystem>::adopt(new UnixFileSystem);
    SmartPtr<FlatArchiveHandler> handler = SmartPtr<FlatArchiveHandler>::adopt(new FlatArchiveHandler);
    SmartPtr<FlatArchive> archive;
    SmartPtr<FlatArchive> folders;

    Archives()
    {
        // The file system lower-cases every path it is given.
        folder = (std::filesystem::temp_directory_path() / ("vhbench-" + std::to_string(getpid()))).string();
        std::error_code ec;
        made = UnixFileSystem::fixFileName(folder) == folder && std::filesystem::create_directory(folder, ec);
        if (!made)
            return;
        // Script-like text: it compresses the way content does.
        std::string text;
        for (u32 i = 0; text.size() < c_entrySize; ++i)
            text += "ObjectTemplate.setPosition " + std::to_string(i % 977) + "/" + std::to_string(i % 31) + "/0\n";
        text.resize(c_entrySize);
        // Mounted at objects/ as the server mounts a mod's archive, whose
        // folder is named "Archives" and found in lower case on disk.
        std::filesystem::create_directory(folder + "/archives", ec);
        archive = written(FlatArchiveWriter(FACLZO).add("objects/big.con", text), "objects");
        FlatArchiveWriter many;
        for (u32 i = 0; i < c_folderCount; ++i)
            many.add("levels/l" + std::to_string(i) + "/init.con", "x");
        folders = written(many, "levels");
    }
    ~Archives()
    {
        archive.reset();
        folders.reset();
        std::error_code ec;
        if (made)
            std::filesystem::remove_all(folder, ec);
    }

    SmartPtr<FlatArchive> written(const FlatArchiveWriter& writer, const std::string& name)
    {
        if (!writer.write(folder + "/archives/" + name + ".sar"))
            return {};
        return SmartPtr<FlatArchive>::adopt(
            static_cast<FlatArchive*>(handler->open(folder + "/Archives/" + name + ".sar", disk.get(), false)));
    }
};

// Built once, outside the timing; null (the run skipped) when it could not be.
FlatArchive* fixture(benchmark::State& state, SmartPtr<FlatArchive> Archives::*which = &Archives::archive)
{
    static Archives instance;
    FlatArchive* archive = (instance.*which).get();
    if (!archive)
        state.SkipWithError("the archive could not be written");
    return archive;
}

void BM_LzoSequentialRead(benchmark::State& state)
{
    const u32 chunk = static_cast<u32>(state.range(0));
    std::string buffer(chunk, '\0');
    FlatArchive* archive = fixture(state);
    if (!archive)
        return;
    for (auto _ : state) {
        SmartPtr<INonlinearStream> stream =
            SmartPtr<INonlinearStream>::adopt(archive->open("objects/big.con", FMOpen, FARead, 0));
        while (stream->read(buffer.data(), chunk) != 0)
            benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * c_entrySize);
}
BENCHMARK(BM_LzoSequentialRead)->Arg(4096)->Arg(65536);

void BM_LzoRandomSeekRead(benchmark::State& state)
{
    const u32 chunk = static_cast<u32>(state.range(0));
    std::string buffer(chunk, '\0');
    FlatArchive* archive = fixture(state);
    if (!archive)
        return;
    SmartPtr<INonlinearStream> stream =
        SmartPtr<INonlinearStream>::adopt(archive->open("objects/big.con", FMOpen, FARead, 0));
    std::mt19937 random(7);
    for (auto _ : state) {
        stream->seek(SOBegin, static_cast<i32>(random() % (c_entrySize - chunk)));
        benchmark::DoNotOptimize(stream->read(buffer.data(), chunk));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * chunk);
}
BENCHMARK(BM_LzoRandomSeekRead)->Arg(256)->Arg(4096);

// One folder per entry: the listing names each folder once.
void BM_ListManyFolders(benchmark::State& state)
{
    FlatArchive* archive = fixture(state, &Archives::folders);
    if (!archive)
        return;
    FileInfoList out;
    for (auto _ : state)
        benchmark::DoNotOptimize(archive->findFiles("levels/", false, out));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * c_folderCount);
}
BENCHMARK(BM_ListManyFolders)->Unit(benchmark::kMillisecond);

} // namespace
