// 64 soldiers walking towards their goals: one control step each (the yaw
// and cone decision, the view regulator, the throttle) with the soldier
// turned and moved by what it wrote, against the 2.2 ms the bot manager
// gives all plan execution in a 33 ms step; and the allocations a step makes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "CountedAllocations.h"
#include "ai/core/IAITimer.h"
#include "ai/interpreter/InfanteryControl.h"
#include "ai/knowledge/AITemplatePlugIns.h"

namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Mat4;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

constexpr int c_bots = 64;
constexpr double c_planBudget = 2.2e-3;

class Clock final : public IAITimer {
public:
    float getGameTime() const override { return 0.0f; }
    float getTimeIncrease() const override { return 1.0f / 30.0f; }
    double getUpdateTime() const override { return 0.0; }
    void reset() override {}
};

struct Walker {
    io::PlayerInput input;
    float x = 0.0f, z = 0.0f, heading = 0.0f, goalX = 0.0f, goalZ = 0.0f;
};

void BM_WalkingSoldiersControlStep(benchmark::State& state)
{
    Clock clock;
    AITemplateControlInfo controls;
    controls.m_lookHorizontalControl = io::PIMouseLookX;
    controls.m_lookVerticalControl = io::PIMouseLookY;
    controls.m_rollSensitivity = controls.m_pitchSensitivity = 1.0f;
    controls.m_rollScale = controls.m_pitchScale = 1.0f;
    std::vector<Walker> walkers(c_bots);
    for (int i = 0; i < c_bots; ++i) {
        Walker& w = walkers[static_cast<std::size_t>(i)];
        w.input.mappedMask = (std::uint64_t(1) << 55) - 1;
        w.heading = 0.1f * static_cast<float>(i);
        w.goalX = 150.0f * std::cos(0.3f * static_cast<float>(i));
        w.goalZ = 150.0f * std::sin(0.3f * static_cast<float>(i));
    }
    const float dt = 1.0f / 30.0f;
    double seconds = 0.0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = vhbench::g_allocations.load();
        const auto start = std::chrono::steady_clock::now();
        for (Walker& w : walkers) {
            Mat4 camera;
            camera.setRow(0, Vec3(std::cos(w.heading), 0.0f, -std::sin(w.heading)));
            camera.setRow(2, Vec3(std::sin(w.heading), 0.0f, std::cos(w.heading)));
            camera.setRow(3, Vec3(w.x, 1.6f, w.z));
            Vec3 to(w.goalX - w.x, 0.0f, w.goalZ - w.z);
            to.normalize();
            bool turning = false;
            infanteryControlTowardsDirection(to, &w.input, camera, controls, 0.0f, turning, 6.0f);
            w.heading -= w.input.values[io::PIMouseLookX] * 3.0f * dt;
            const float run = w.input.values[io::PIThrottle] * 6.0f * dt;
            w.x += std::sin(w.heading) * run;
            w.z += std::cos(w.heading) * run;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += vhbench::g_allocations.load() - before;
        benchmark::DoNotOptimize(walkers.data());
    }
    const double steps = static_cast<double>(state.iterations());
    const double perStep = steps > 0 ? seconds / steps : 0.0;
    state.counters["ns_per_bot"] = perStep / c_bots * 1e9;
    state.counters["share_of_plan_budget"] = perStep / c_planBudget;
    state.counters["allocations_per_step"] = steps > 0 ? static_cast<double>(allocations) / steps : 0.0;
}
BENCHMARK(BM_WalkingSoldiersControlStep);

} // namespace
