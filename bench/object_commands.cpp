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

#include "ScriptAgainstPlainProperty.h"
#include "base/ConsoleCommandList.h"
#include "base/ConsoleObjects.h"
#include "base/Debug.h"
#include "console/OldConsole.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/ObjTemplVHModule.h"
#include "support/GameObjectScriptWorld.h"


namespace {

using namespace kelv::sarn;
namespace go = kelv::vh::gameobjects;

constexpr int c_lines = 50000;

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

void BM_TemplateScriptAgainstOnePlainProperty(benchmark::State& state)
{
    Module& m = module();
    vhbench::scriptAgainstOnePlainProperty(state, m.scene.registry, templateScript(), [&m] { m.templates->deleteAll(); });
}
BENCHMARK(BM_TemplateScriptAgainstOnePlainProperty)->Unit(benchmark::kMillisecond);

} // namespace
