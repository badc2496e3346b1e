// A template script of the game-object module: 50,000 lines of blocks that
// each create a template of one of the 23 kinds and write every property the
// kind answers (the names several kinds share among them) and, for the
// bundles, createSkeleton, with the Object, Admin and Soldier class-wide rows
// between, against the same number of lines to a registry holding one plain
// property. The report gives each one's time a line, the reference's time
// over ours ("speed_vs_ref", above 1 ours is faster) and the allocations a
// line of each.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "CountedAllocations.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "base/Debug.h"
#include "console/OldConsole.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/ObjTemplVHModule.h"
#include "support/GameObjectScriptWorld.h"

using vhbench::g_allocations;

namespace {

using namespace kelv::sarn;
namespace go = kelv::vh::gameobjects;

constexpr int c_lines = 50000;
// Scripts run with every access bit.
constexpr auto c_scriptAccess = static_cast<AccessType>(endUserAccess | fullAccess);

using Kind = go::ObjTemplVHModule::TypeWord;

const char* const c_classWide[] = {
    "Object.renderLines 0",
    "Admin.collisionLatency 0.1",
    "Soldier.setForwardSpeed 0 6 4",
    "Soldier.cameraShakeFactor 0.5",
    "ObjectTemplate.setObjectiveCompletetionString1 done 1",
};

void quiet(const DebugRecord&) {}

struct Module {
    vhtest::GameObjectScriptWorld scene;
    world::ObjectTemplateManager* templates = scene.templates;
    // Per kind, a write of each property it answers, with the value it reads.
    std::vector<std::vector<std::string>> writes;

    Module()
    {
        // Refusals of values out of range would only be noise here.
        Debug::setHookForAll(&quiet);
        for (const Kind& kind : go::ObjTemplVHModule::typeWords()) {
            templates->setActiveObjectTemplate(templates->createTemplate(kind.word, "probe"));
            std::vector<std::string>& ofKind = writes.emplace_back();
            for (ConsoleObject* c : go::ObjTemplVHModule::commands()) {
                if (c->getObjectName() != "objectTemplate" || c->getType() != c_COTProperty || !c->isActive())
                    continue;
                const std::string value = c->execute(nullptr, 0);
                if (!value.empty())
                    ofKind.push_back("ObjectTemplate." + c->getFunctionName() + " \"" + value + "\"");
            }
            // The skeleton a bundle's script names, missing here: the lookup and the try.
            if (scene.registry.findConsoleObject("ObjectTemplate", "createSkeleton"))
                ofKind.push_back("ObjectTemplate.createSkeleton none.ske");
            templates->deleteAll();
        }
        templates->setActiveObjectTemplate(nullptr);
    }
};

Module& module()
{
    static Module m;
    return m;
}

std::vector<std::string> templateScript()
{
    const Module& m = module();
    std::vector<std::string> lines;
    for (int block = 0; static_cast<int>(lines.size()) < c_lines; ++block) {
        const std::size_t k = static_cast<std::size_t>(block) % m.writes.size();
        const std::string word = go::ObjTemplVHModule::typeWords()[k].word;
        lines.push_back("ObjectTemplate.create " + word + " t" + std::to_string(block));
        for (const std::string& w : m.writes[k])
            lines.push_back(w);
        lines.push_back(c_classWide[static_cast<std::size_t>(block) % std::size(c_classWide)]);
    }
    lines.resize(c_lines);
    return lines;
}

float g_plain = 0.0f;

std::vector<std::string> plainScript()
{
    std::vector<std::string> lines;
    for (int i = 0; i < c_lines; ++i)
        lines.push_back(i % 2 ? "Bench.value" : "Bench.value 1.5");
    return lines;
}

// Every line once; false (and the run skipped) when one is refused.
bool runs(benchmark::State& state, io::OldConsole& console, const std::vector<std::string>& lines)
{
    for (const std::string& line : lines) {
        std::string result;
        if (console.handleCommand(line, result, c_scriptAccess) == io::c_COError) {
            state.SkipWithError((line + ": " + result).c_str());
            return false;
        }
    }
    return true;
}

struct Timed {
    double seconds = 0;
    std::uint64_t allocations = 0;
};

template <class Work>
void measure(Timed& into, Work&& work)
{
    const std::uint64_t before = g_allocations.load();
    const auto start = std::chrono::steady_clock::now();
    work();
    into.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    into.allocations += g_allocations.load() - before;
}

void BM_TemplateScriptAgainstOnePlainProperty(benchmark::State& state)
{
    Module& m = module();
    io::OldConsole ours(true, m.scene.registry);
    ConsoleObjects plainRegistry;
    cmd::CommandList plain{cmd::group("Bench", fullAccess),
                           cmd::property<"float">("value", cmd::Static, cmd::always, cmd::field(&g_plain))};
    plainRegistry.registerConsoleObjects(plain.list());
    io::OldConsole reference(true, plainRegistry);

    const std::vector<std::string> script = templateScript();
    const std::vector<std::string> plainLines = plainScript();
    if (!runs(state, ours, script) || !runs(state, reference, plainLines))
        return;
    m.templates->deleteAll();

    std::string result;
    const auto all = [&result](io::OldConsole& console, const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            console.handleCommand(line, result, c_scriptAccess);
    };
    Timed o, r;
    bool oursFirst = true;
    for (auto _ : state) {
        if (oursFirst) {
            measure(o, [&] { all(ours, script); });
            measure(r, [&] { all(reference, plainLines); });
        } else {
            measure(r, [&] { all(reference, plainLines); });
            measure(o, [&] { all(ours, script); });
        }
        oursFirst = !oursFirst;
        state.PauseTiming();
        m.templates->deleteAll(); // each pass makes its templates anew
        state.ResumeTiming();
    }
    const double lines = static_cast<double>(state.iterations()) * c_lines;
    state.counters["ours_ns/line"] = o.seconds / lines * 1e9;
    state.counters["ref_ns/line"] = r.seconds / lines * 1e9;
    state.counters["speed_vs_ref"] = o.seconds > 0 ? r.seconds / o.seconds : 0;
    state.counters["ours_allocs/line"] = static_cast<double>(o.allocations) / lines;
    state.counters["ref_allocs/line"] = static_cast<double>(r.allocations) / lines;
}
BENCHMARK(BM_TemplateScriptAgainstOnePlainProperty)->Unit(benchmark::kMillisecond);

} // namespace
