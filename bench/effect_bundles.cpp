// One step of 2,000 live effect bundles, each with two emitters, against a
// plain loop over 2,000 countdown timers; both run side by side and the
// ratio is printed.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "SideBySide.h"
#include "base/ConsoleObjects.h"
#include "console/OldConsole.h"
#include "effects/EffectBundle.h"
#include "support/EffectScriptWorld.h"
#include "world/templ/IObjectTemplateManager.h"

namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::world;

// The kind of the bundles' members.
constexpr const char* c_memberType = "Emitter";
constexpr int c_bundles = 2000;
constexpr float c_step = 1.0f / 30.0f;

void BM_EffectBundleStepAgainstTimers(benchmark::State& state)
{
    // Static, so the world is shared when the library calls this function again with another
    // iteration count. The cleanup at the end lets the same template names be created anew.
    static vhtest::EffectScriptWorld scene;
    io::OldConsole console{true, scene.registry};
    std::string result;
    // Order matters: bench_member must exist before it is added, and the lines after bench_fx's
    // creation name no target, so bench_fx has to be the latest template made. Adding the member
    // twice gives each bundle its two emitters.
    for (const std::string& line : {std::string("ObjectTemplate.create ") + c_memberType + " bench_member",
                                    std::string("ObjectTemplate.create EffectBundle bench_fx"),
                                    std::string("ObjectTemplate.addTemplate bench_member"),
                                    std::string("ObjectTemplate.addTemplate bench_member"),
                                    // Long enough that none ends while the benchmark runs.
                                    std::string("ObjectTemplate.timeToLive CRD_NONE/1000000/0/0")})
        console.handleCommand(line, result, static_cast<AccessType>(endUserAccess | fullAccess));
    IObjectTemplate* fx = scene.templates->getTemplate("bench_fx");
    std::vector<IObject*> bundles;
    std::vector<IObject*> members;
    for (int i = 0; i < c_bundles; ++i) {
        IObject* bundle = fx->createObject();
        bundle->init();
        bundles.push_back(bundle);
        // Walks from the first child along the sibling links, so the timed loop can update members
        // from a flat list.
        for (IObject* m = bundle->getChild(); m; m = static_cast<IObject*>(m->getReplicatedNextSibling()))
            members.push_back(m);
    }
    // Near 1000000 a float moves in steps of 0.0625, so taking off 1/30 rounds to 0.0625 and still
    // counts down. Above 1048576 the spacing doubles and the subtraction would be lost.
    std::vector<float> timers(c_bundles, 1000000.0f);
    int ended = 0;
    vhbench::runSideBySide(
        state,
        [&] {
            for (IObject* bundle : bundles)
                bundle->handleUpdate(c_step, 0);
            for (IObject* member : members)
                member->handleUpdate(c_step, 0);
        },
        [&] {
            for (float& t : timers) {
                t -= c_step;
                ended += t < 0.0f ? 1 : 0;
            }
            // Using the count keeps the compiler from dropping the loop that produces it.
            benchmark::DoNotOptimize(ended);
        });
    // Objects go before the templates they were created from. The pointers in bundles and members
    // must not be used after this.
    for (IObject* bundle : bundles)
        bundle->destroy();
    objectManager->destroyObjects();
    scene.templates->deleteAll();
}
BENCHMARK(BM_EffectBundleStepAgainstTimers);

} // namespace
