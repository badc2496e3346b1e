// Event-log throughput: events a second written plain and compressed
// (zlib level 9), beside the 33 ms frame of the 30 Hz simulation. Each event
// is a chat line: the start tag, a text and a number, the end tag.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "base/SmartPtr.h"
#include "game/EventLog.h"
#include "io/FileManager.h"
#include "io/UnixFileSystem.h"

using namespace kelv::sarn;

namespace {

constexpr double c_frameSeconds = 1.0 / 30.0;

// A file manager over a fresh folder that is the working folder for the run.
struct LogFolder {
    char folder[20] = "/tmp/vhbench-XXXXXX";
    std::string previous = std::filesystem::current_path().string();
    SmartPtr<io::FileManager> files = SmartPtr<io::FileManager>::adopt(new io::FileManager);

    LogFolder()
    {
        if (mkdtemp(folder) == nullptr || chdir(folder) != 0)
            std::abort();
        files->setBaseSystem(SmartPtr<io::UnixFileSystem>::adopt(new io::UnixFileSystem).get());
        io::fileManager = files.get();
    }
    ~LogFolder()
    {
        io::fileManager = nullptr;
        (void)!chdir(previous.c_str());
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
};

void eventLog(benchmark::State& state)
{
    LogFolder folder;
    const bool compress = state.range(0) != 0;
    kelv::vh::EventLogger log(compress);
    if (!log.openFile(compress ? "bench.zxml" : "bench.xml"))
        std::abort();
    log.beginLog();
    log.beginRound();
    int n = 0;
    for (auto _ : state) {
        log.beginEvent("chat", nullptr);
        log.addEventParam("text", std::string("gg all, <well> played & see you next round"));
        log.addEventParam("team", ++n & 1);
        log.endEvent();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["events_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * c_frameSeconds, benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(eventLog)->Arg(0)->Arg(1)->ArgName("compressed")->Unit(benchmark::kMicrosecond);
