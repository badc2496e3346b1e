// Read rate of an LZO1X entry of a .sar archive: straight through, and with a
// seek to a random place before every read (each jump decompresses a block).
#include <random>
#include <string>

#include <benchmark/benchmark.h>

#include "io/ArchiveFixture.h"
#include "io/FlatArchive.h"
#include "support/SarWriter.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

constexpr u32 c_entrySize = 4u << 20;

struct LzoArchive {
    SmartPtr<vhtest::MemoryFileSystem> disk = SmartPtr<vhtest::MemoryFileSystem>::adopt(new vhtest::MemoryFileSystem);
    SmartPtr<FlatArchiveHandler> handler = SmartPtr<FlatArchiveHandler>::adopt(new FlatArchiveHandler);
    SmartPtr<FlatArchive> archive;

    LzoArchive()
    {
        vhtest::registerStreamClasses();
        // Script-like text: it compresses the way content does.
        std::string text;
        for (u32 i = 0; text.size() < c_entrySize; ++i)
            text += "ObjectTemplate.setPosition " + std::to_string(i % 977) + "/" + std::to_string(i % 31) + "/0\n";
        text.resize(c_entrySize);
        disk->files["Archives/objects.sar"] = vhtest::SarWriter(1).add("objects/big.con", text).build();
        archive = SmartPtr<FlatArchive>::adopt(
            static_cast<FlatArchive*>(handler->open("Archives/objects.sar", disk.get(), false)));
    }
};

LzoArchive& fixture()
{
    static LzoArchive instance;
    return instance;
}

void BM_LzoSequentialRead(benchmark::State& state)
{
    const u32 chunk = static_cast<u32>(state.range(0));
    std::string buffer(chunk, '\0');
    FlatArchive* archive = fixture().archive.get(); // built outside the timing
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
    SmartPtr<INonlinearStream> stream =
        SmartPtr<INonlinearStream>::adopt(fixture().archive->open("objects/big.con", FMOpen, FARead, 0));
    std::mt19937 random(7);
    for (auto _ : state) {
        stream->seek(SOBegin, static_cast<i32>(random() % (c_entrySize - chunk)));
        benchmark::DoNotOptimize(stream->read(buffer.data(), chunk));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * chunk);
}
BENCHMARK(BM_LzoRandomSeekRead)->Arg(256)->Arg(4096);

} // namespace
