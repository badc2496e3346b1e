// 64 soldiers walking towards their goals: one control step each (the yaw
// and cone decision, the view regulator, the throttle) with the soldier
// turned and moved by what it wrote, against the 2.2 ms the bot manager
// gives all plan execution in a 33 ms step; and the allocations a step makes.
// 30 cars driving round the demo level's hill: the manoeuvre decision and
// the driving step with its terrain probe, against the same share; and the
// same cars driven by their bots' plans through the car's plan interpreter.
// 16 aircraft in varied attitudes: the flight law's step per aircraft
// against a plain proportional attitude controller on the same states.
// 16 aircraft bots, each a real bot over its aircraft's record, running its
// move plan through the aircraft move entry every step, against the same
// 2.2 ms share.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "CountedAllocations.h"
#include "SideBySide.h"
#include "ai/core/IAITimer.h"
#include "ai/interpreter/InfanteryControl.h"
#include "ai/interpreter/CarControl.h"
#include "ai/interpreter/BAPInterpreter.h"
#include "ai/interpreter/CommonControls.h"
#include "ai/interpreter/EntryCar.h"
#include "ai/interpreter/EntryInfoWrapper.h"
#include "ai/plan/BAPWrappers.h"
#include "ai/plan/BAPMoveTo.h"
#include "support/DemoTerrain.h"
#include "support/FakePlanBot.h"
#include "support/VehicleRecord.h"
#include "ai/interpreter/PlaneControl.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/bot/BotMain.h"
#include "ai/bot/UrgencyMerger.h"
#include "ai/interpreter/EntryPlaneMoveTo.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/plan/BAPConditions.h"
#include "ai/plan/BAPMoveTo3d.h"
#include "io/Services.h"
#include "support/FakeAIGamePlayers.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeAITimer.h"
#include "support/FakeBotActions.h"
#include "support/FakeGameLink.h"
#include "support/FakePhysicsNode.h"
#include "support/FakePlanInterpreter.h"
#include "support/FlightControls.h"
#include "support/WorldStubs.h"

namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Mat4;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

// Used as a divisor as well as a count: the per-step time over this gives ns_per_bot.
constexpr int c_bots = 64;
// In seconds, like the measured times it divides: a step of 0.22 ms gives a share of 0.1.
constexpr double c_planBudget = 2.2e-3;

// A clock that stands still: game time and update time stay at 0 while the time increase is a
// fixed 1/30 s. Code that compares update times sees none pass, so no budget measured that way
// runs out, however slow the machine is.
class Clock final : public IAITimer {
public:
    float getGameTime() const override { return 0.0f; }
    float getTimeIncrease() const override { return 1.0f / 30.0f; }
    double getUpdateTime() const override { return 0.0; }
    void reset() override {}
};

// One soldier reduced to a flat position and a heading in radians. Heading 0 looks along +z and a
// growing heading swings towards +x. The input lives as long as the walker, so a control step
// finds the values left by the one before.
struct Walker {
    io::PlayerInput input;
    float x = 0.0f, z = 0.0f, heading = 0.0f, goalX = 0.0f, goalZ = 0.0f;
};

// A closed loop: the controller writes look and throttle into the input, the loop turns and moves
// the walker by them, and the next step starts from the new pose. The regulator therefore works on
// changing errors instead of one repeated case.
void BM_WalkingSoldiersControlStep(benchmark::State& state)
{
    Clock clock;
    AITemplateControlInfo controls;
    // The look output is mapped to the same mouse-look input that the loop reads back to turn the
    // walker. With another mapping here, the turning line would have to read that input instead.
    controls.m_lookHorizontalControl = io::PIMouseLookX;
    controls.m_lookVerticalControl = io::PIMouseLookY;
    controls.m_rollSensitivity = controls.m_pitchSensitivity = 1.0f;
    controls.m_rollScale = controls.m_pitchScale = 1.0f;
    std::vector<Walker> walkers(c_bots);
    for (int i = 0; i < c_bots; ++i) {
        Walker& w = walkers[static_cast<std::size_t>(i)];
        // Sets bits 0 to 54. The 1 is widened to 64 bits first, because shifting a plain int by 55
        // is undefined.
        w.input.mappedMask = (std::uint64_t(1) << 55) - 1;
        // The 64 headings run from 0 to 6.3 rad, about one full turn, while the goals go round a
        // circle of radius 150 about three times. All walkers start at the origin, so their first
        // turning errors differ.
        w.heading = 0.1f * static_cast<float>(i);
        w.goalX = 150.0f * std::cos(0.3f * static_cast<float>(i));
        w.goalZ = 150.0f * std::sin(0.3f * static_cast<float>(i));
    }
    const float dt = 1.0f / 30.0f;
    double seconds = 0.0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // The allocation counter is read before the clock starts and again after it stops, so
        // reading it adds nothing to the time.
        const std::uint64_t before = vhbench::g_allocations.load();
        const auto start = std::chrono::steady_clock::now();
        for (Walker& w : walkers) {
            // Built from the heading: row 0 is right, row 2 forward, row 3 the eye, 1.6 above the
            // ground. At heading 0 that gives right = +x and forward = +z. Building it is part of
            // the measured time.
            Mat4 camera;
            camera.setRow(0, Vec3(std::cos(w.heading), 0.0f, -std::sin(w.heading)));
            camera.setRow(2, Vec3(std::sin(w.heading), 0.0f, std::cos(w.heading)));
            camera.setRow(3, Vec3(w.x, 1.6f, w.z));
            // Nothing sends a walker back from its goal. At full throttle it covers 0.2 a step, so
            // the 150 take at least 750 steps, and a longer run also measures control close to the
            // goal.
            Vec3 to(w.goalX - w.x, 0.0f, w.goalZ - w.z);
            to.normalize();
            bool turning = false;
            infanteryControlTowardsDirection(to, &w.input, camera, controls, 0.0f, turning, 6.0f);
            // A look value of 1 turns 3 rad/s, or 0.1 rad a step. Positive look lowers the
            // heading, away from the camera's right row. This sign must agree with the
            // regulator's, or each correction would widen the error.
            w.heading -= w.input.values[io::PIMouseLookX] * 3.0f * dt;
            const float run = w.input.values[io::PIThrottle] * 6.0f * dt;
            // Uses the heading just turned, so the walker moves along its new direction in the
            // same step.
            w.x += std::sin(w.heading) * run;
            w.z += std::cos(w.heading) * run;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += vhbench::g_allocations.load() - before;
        // Makes the walkers count as used, so the compiler cannot drop the work that only changes
        // them.
        benchmark::DoNotOptimize(walkers.data());
    }
    const double steps = static_cast<double>(state.iterations());
    // The guard gives 0 instead of a division by zero when no iteration ran.
    const double perStep = steps > 0 ? seconds / steps : 0.0;
    state.counters["ns_per_bot"] = perStep / c_bots * 1e9;
    state.counters["share_of_plan_budget"] = perStep / c_planBudget;
    state.counters["allocations_per_step"] = steps > 0 ? static_cast<double>(allocations) / steps : 0.0;
}
BENCHMARK(BM_WalkingSoldiersControlStep);

constexpr int c_cars = 30;

// A car on the demo ground and its bot.
struct Car {
    // The place lies on a ring of radius 60 about (128, 128). Straight outward is heading π/2 -
    // angle, which falls as the angle grows, while the car's heading rises with it, so the cars
    // start at differing angles to the ring.
    Car(const std::shared_ptr<AITemplateMobile>& mobile, const std::shared_ptr<AITemplateControlInfo>& control,
        float angle)
        : vehicle(mobile, control,
                  kelv::sarn::Pos3(128.0f + 60.0f * std::cos(angle), 0.0f, 128.0f + 60.0f * std::sin(angle))),
          bot(1), move(&bot, kelv::sarn::Pos3(128.0f, 0.0f, 128.0f), 20.0f, 1.0f, nullptr, 0, 1, false),
          heading(angle + 2.0f)
    {
        // A box 2 wide, 1.5 high and 4 long, standing on the vehicle's origin.
        vehicle.shape.box.m_min = Vec3(-1.0f, 0.0f, -2.0f);
        vehicle.shape.box.m_max = Vec3(1.0f, 1.5f, 2.0f);
        bot.equipment = vehicle.record.handle;
    }
    vhtest::VehicleRecord vehicle;
    // Must stay declared before the move: members are built in this order and the move is given
    // the bot's address. That address is also why a Car has to stay where it was built.
    vhtest::FakePlanBot bot;
    BAPAMoveToDirect move;
    float heading = 0.0f, speed = 0.0f;
};

// The time per unit of a step, the share of the plan budget a step takes and
// its allocations, from the time and the allocations of all the steps.
void reportSteps(benchmark::State& state, double seconds, std::uint64_t allocations, const char* perUnit, int units)
{
    // For example, 0.66 ms a step over 30 cars gives 22000 ns per car and a share of 0.3. With no
    // iterations all three counters are 0.
    const double steps = static_cast<double>(state.iterations());
    const double perStep = steps > 0 ? seconds / steps : 0.0;
    state.counters[perUnit] = perStep / units * 1e9;
    state.counters["share_of_plan_budget"] = perStep / c_planBudget;
    state.counters["allocations_per_step"] = steps > 0 ? static_cast<double>(allocations) / steps : 0.0;
}

// The cars on the demo ground, made with one template of that top speed.
struct CarFleet {
    explicit CarFleet(float maxSpeed)
    {
        // The terrain is a global pointer into this fleet's own ground, so only one fleet can live
        // at a time: a second would replace the pointer, and its destructor would clear it for
        // both.
        kelv::sarn::collision::terrainBase = ground.terrain();
        auto mobile = std::make_shared<AITemplateMobile>();
        auto control = std::make_shared<AITemplateControlInfo>();
        mobile->m_maxSpeed = maxSpeed;
        mobile->m_turnRadius = 6.0f;
        // Throttle and yaw are the two inputs both car benchmarks read back to move the cars, so a
        // change of mapping here must be followed there.
        control->m_driveThrottleControl = io::PIThrottle;
        control->m_driveTurnControl = io::PIYaw;
        // Steps of 0.21 rad put 30 cars almost evenly round the ring: the last is at 6.09 rad, a
        // little under 0.2 short of the first.
        for (int i = 0; i < c_cars; ++i)
            cars.push_back(std::make_unique<Car>(mobile, control, 0.21f * static_cast<float>(i)));
    }
    // Runs before the members are destroyed, so the global pointer is cleared while the ground
    // still exists.
    ~CarFleet() { kelv::sarn::collision::terrainBase = nullptr; }
    // A copy's destructor would clear the terrain pointer while the first fleet still needed it.
    CarFleet(const CarFleet&) = delete;
    CarFleet& operator=(const CarFleet&) = delete;

    // False, with the benchmark skipped, when the ground was not made.
    bool ready(benchmark::State& state) const
    {
        // SkipWithError only marks the run, so the caller has to return on false before it drives
        // anything.
        if (ground.terrain() == nullptr)
            state.SkipWithError("the demo terrain was not made");
        return ground.terrain() != nullptr;
    }

    // The counters both car benchmarks print, from the time and the
    // allocations of all their steps.
    static void report(benchmark::State& state, double seconds, std::uint64_t allocations)
    {
        reportSteps(state, seconds, allocations, "ns_per_car", c_cars);
    }

    Clock clock;
    vhtest::ScopedInformationPool pool;
    vhtest::DemoTerrain ground;
    // Held by pointer so that a growing vector does not move a Car and break the bot address in
    // its move. Declared last, the cars are destroyed before the ground, pool and clock.
    std::vector<std::unique_ptr<Car>> cars;
};

// Each step sets the vehicle record from the car's heading and speed, lets the control code write
// the input, then moves the car by it. All of that is inside the measured time, not the control
// calls alone.
void BM_DrivingCarsControlStep(benchmark::State& state)
{
    CarFleet fleet(25.0f);
    if (!fleet.ready(state))
        return;
    std::vector<std::unique_ptr<Car>>& cars = fleet.cars;
    const bool probeEveryStep = state.range(0) == 1;
    const float dt = 1.0f / 30.0f;
    double seconds = 0.0;
    std::uint64_t allocations = 0;
    std::uint64_t probes = 0;
    for (auto _ : state) {
        const std::uint64_t before = vhbench::g_allocations.load();
        const auto start = std::chrono::steady_clock::now();
        for (auto& car : cars) {
            Car& c = *car;
            vhtest::VehicleRecord& v = c.vehicle;
            const Vec3 forward(std::sin(c.heading), 0.0f, std::cos(c.heading));
            v.face(forward);
            // The integrated speed is signed, since throttle below 0 can carry it under 0, while
            // the record gets its size.
            v.motion.speed = std::fabs(c.speed);
            v.motion.velocity = forward * c.speed - Vec3(v.motion.speed, 0.0f, 0.0f);
            // The goal runs ahead of the car round a 60 m circle about the
            // level's centre, so the cars drive their regulated step.
            const float around = std::atan2(v.record.position.z - 128.0f, v.record.position.x - 128.0f) + 0.4f;
            // A car at (188, 128) aims at about (183.3, 151.4). The goal is 0.4 rad ahead as seen
            // from the centre, so it stays at least 60 sin 0.4 = 23.4 away wherever the car is,
            // and normalising never meets a zero length.
            kelv::sarn::Vec2 to(128.0f + 60.0f * std::cos(around) - v.record.position.x,
                                128.0f + 60.0f * std::sin(around) - v.record.position.z);
            to.normalize();
            float wanted = 0.0f, heading = 0.0f, moving = 0.0f;
            if (probeEveryStep) {
                // The regulated step alone, so every step reads its 42 normals.
                c.speed = 10.0f;
                // The record was filled from the integrated speed above, so it has to be written
                // again after the speed is pinned to 10.
                v.motion.speed = c.speed;
                v.motion.velocity = forward * c.speed - Vec3(c.speed, 0.0f, 0.0f);
                ++probes;
                // The fixed 1, 0.1 and 1 stand where the other branch passes the wanted, heading
                // and moving values that the decision filled in.
                CarControl::controlTowardsDirection(&v.record, &v.controls, &v.motion, &v.shape, &c.bot.input, to,
                                                    25.0f, 1.0f, 0.1f, 1.0f);
            } else if (CommonControls::actionStatusDecision(&c.bot, &v.record, to, &c.move, wanted, heading,
                                                            moving)) {
                // Adds 1 when the three conditions hold, judged from the values about to be
                // passed; the control call itself reports nothing back. A car standing still, as
                // in the first step, is not counted.
                probes += wanted != 0.0f && std::fabs(heading) <= c_carFullLockError && c.speed != 0.0f;
                CarControl::controlTowardsDirection(&v.record, &v.controls, &v.motion, &v.shape, &c.bot.input, to,
                                                    25.0f, wanted, heading, moving);
            }
            // Full yaw turns 0.5 rad/s, or 1/60 rad a step. When the decision returns false the
            // driving call is left out, and the car moves by whatever its input then holds.
            c.heading += c.bot.input.values[io::PIYaw] * 0.5f * dt;
            // There is no drag and no limit here, so only the throttle the control code writes
            // holds the speed down.
            c.speed += c.bot.input.values[io::PIThrottle] * 6.0f * dt;
            v.record.position += forward * (c.speed * dt);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += vhbench::g_allocations.load() - before;
    }
    CarFleet::report(state, seconds, allocations);
    const double steps = static_cast<double>(state.iterations());
    // Probes per car step: 15 of the 30 cars counted in every step give 0.5, and the pinned case
    // gives 1.
    state.counters["probed_share"] = steps > 0 ? static_cast<double>(probes) / (steps * c_cars) : 0.0;
}
// 0: the decision and the step as they come; 1: the probing step every time.
BENCHMARK(BM_DrivingCarsControlStep)->Arg(0)->Arg(1);

// The time and the allocations of the steps, each step counted while its
// Step lives.
struct Measured {
    // Starts counting when built and adds to its Measured when destroyed, so it needs a name: an
    // unnamed temporary would end at once and measure nothing. The Measured must outlive it.
    struct Step {
        explicit Step(Measured& into) : m_into(into) {}
        ~Step()
        {
            // The time is taken before the allocation counter is read, the reverse of the start,
            // so both reads of the counter stay outside the time.
            m_into.seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count();
            m_into.allocations += vhbench::g_allocations.load() - m_before;
        }
        // A copy would add the same stretch a second time when destroyed.
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        Measured& m_into;
        // Declared before the start time because members are initialised in this order: the
        // counter is read first, then the clock starts.
        std::uint64_t m_before = vhbench::g_allocations.load();
        std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    };
    double seconds = 0.0;
    std::uint64_t allocations = 0;
};

// Each car's bot runs its drive plan, the wrapped move to the hill, one
// step through an interpreter holding the car's entries, as the bot manager
// runs plans; a car that gets there starts again from its place on the ring.
void BM_DrivenCarsPlanExecution(benchmark::State& state)
{
    CarFleet fleet(10.0f);
    if (!fleet.ready(state))
        return;
    std::vector<std::unique_ptr<Car>>& cars = fleet.cars;
    // The interpreter is given the addresses of both entries, so they are declared before it and
    // outlive it.
    EntryInfoWrapper wrapper;
    EntryCarMoveTo drive;
    BAPInterpreter interpreter{BAPSTNumberOfTypes};
    interpreter.addEntry(&wrapper);
    interpreter.addEntry(&drive);
    const kelv::sarn::Pos3 hill(128.0f, 0.0f, 128.0f);
    // The plans hold pointers to the fleet's bots. Declared after the fleet, they are destroyed
    // before it.
    std::vector<std::unique_ptr<BAPStatement>> plans;
    std::vector<kelv::sarn::Pos3> starts;
    for (auto& car : cars) {
        Car& c = *car;
        c.bot.interpreter = &interpreter;
        // Saved before the first step, while the car is still at its place on the ring, for the
        // restarts below.
        starts.push_back(c.vehicle.record.position);
        plans.emplace_back(
            new BAPIWMoveTo(hill, new BAPAMoveToDirect(&c.bot, hill, 10.0f, 1.0f, new BAPConFalse, 0, 1, false), 1));
    }
    const float dt = 1.0f / 30.0f;
    Measured measured;
    std::uint64_t restarts = 0;
    for (auto _ : state) {
        // Opened at the top of the loop, so facing, moving and restarting the cars are measured
        // together with the interpreter.
        const Measured::Step step(measured);
        for (std::size_t i = 0; i < cars.size(); ++i) {
            Car& c = *cars[i];
            vhtest::VehicleRecord& v = c.vehicle;
            const Vec3 forward(std::sin(c.heading), 0.0f, std::cos(c.heading));
            v.face(forward);
            v.motion.speed = std::fabs(c.speed);
            v.motion.velocity = forward * c.speed;
            // Fresh for each car, so one car's finished plan cannot restart the next.
            bool ok = true, done = false;
            interpreter.execute(plans[i].get(), &c.bot, ok, done);
            c.heading += c.bot.input.values[io::PIYaw] * 0.5f * dt;
            c.speed += c.bot.input.values[io::PIThrottle] * 6.0f * dt;
            v.record.position += forward * (c.speed * dt);
            // The distance is taken on the ground plane and compared squared, without a root:
            // under 10 units counts as there. At dx = 6, dz = 8 the sum is exactly 100 and the car
            // drives on.
            const float dx = v.record.position.x - hill.x, dz = v.record.position.z - hill.z;
            if (done || dx * dx + dz * dz < 100.0f) {
                // Only place and speed go back. The heading stays as it was on arrival and the
                // same plan object is run again, so later rounds do not repeat the first.
                v.record.position = starts[i];
                c.speed = 0.0f;
                ++restarts;
            }
        }
    }
    CarFleet::report(state, measured.seconds, measured.allocations);
    // How often a car got there (or its plan ended), per car step.
    const double steps = static_cast<double>(state.iterations());
    // A straight run from 60 to 10 units out at a steady 10 a second takes 5 s, or 150 steps, a
    // rate of about 0.007. A much higher figure means that plans end early.
    state.counters["restarts_per_car_step"] = steps > 0 ? static_cast<double>(restarts) / (steps * c_cars) : 0.0;
}
BENCHMARK(BM_DrivenCarsPlanExecution);

constexpr int c_aircraft = 16;

struct Flyer {
    FlightState state;
    Vec3 desired;
};

// Builds the same states on every call, from the index alone. The different moduli for bank, climb
// and shortfall mix the cases, so the aircraft do not all share one branch of the law.
std::vector<Flyer> flyers()
{
    std::vector<Flyer> out(c_aircraft);
    for (int i = 0; i < c_aircraft; ++i) {
        const float a = 0.4f * static_cast<float>(i);
        // Banks run from -0.75 to 0.75 rad in steps of 0.25.
        const float bank = 0.25f * static_cast<float>(i % 7) - 0.75f;
        Mat4 m;
        const Vec3 f(std::sin(a), 0.1f * static_cast<float>(i % 3) - 0.1f, std::cos(a));
        Vec3 forward = f;
        forward.normalize();
        // World up crossed with forward gives right: forward +z gives +x. Forward climbs or dives
        // by only 0.1, so the product is never near zero and can be normalised.
        Vec3 right = kelv::sarn::cross(Vec3(0, 1, 0), forward);
        right.normalize();
        Vec3 up = kelv::sarn::cross(forward, right);
        // Turns right and up about forward by the bank, which keeps the three rows at right angles
        // and of unit length. A positive bank lifts the right wing.
        m.setRow(0, right * std::cos(bank) + up * std::sin(bank));
        m.setRow(1, up * std::cos(bank) - right * std::sin(bank));
        m.setRow(2, forward);
        Flyer& fl = out[static_cast<std::size_t>(i)];
        fl.state.transformation = m;
        fl.state.rotationalSpeed = Vec3(0.1f * bank, 0.05f, -0.1f);
        // Speeds run from 20 to 65, so the first four aircraft (20, 23, 26, 29) are below the
        // minimum of 30 and the rest above it.
        fl.state.speed = 20.0f + 3.0f * static_cast<float>(i);
        fl.state.minimum = 30.0f;
        // Goes through -30, -20, -10, 0 and 10, so both signs and zero occur.
        fl.state.shortfall = static_cast<float>(i % 5) * 10.0f - 30.0f;
        fl.state.throttleFloor = 1.0f;
        // Level with the ground this is a quarter turn to the right of the heading, plus a climb.
        // Its length is about 1.02, not exactly 1.
        fl.desired = Vec3(std::cos(a), 0.2f, -std::sin(a));
    }
    return out;
}

// The plain controller: pitch, bank and heading errors from the same frame,
// each times a gain, clamped.
FlightDemand proportional(const Vec3& desired, const FlightState& s)
{
    const Vec3 f = s.transformation.getRow(2);
    const Vec3 r = s.transformation.getRow(0);
    const float k = 2.0f;
    // The clamps keep asin inside its domain when rounding, or a direction longer than 1, pushes
    // the component past it; otherwise the result would be NaN.
    const float pitchError = std::asin(std::clamp(desired.y, -1.0f, 1.0f)) - std::asin(std::clamp(f.y, -1.0f, 1.0f));
    const float yawError = std::atan2(desired.x, desired.z) - std::atan2(f.x, f.z);
    // The bank aimed for is the yaw error, held to 0.8 rad, less the present bank read from the
    // right row. The first aircraft has a yaw error of 1.57 and a bank near -0.75, so the error is
    // about 1.5 and roll ends at its limit of 1.
    const float bankError = std::clamp(yawError, -0.8f, 0.8f) - std::asin(std::clamp(r.y, -1.0f, 1.0f));
    FlightDemand out;
    out.throttle = 1.0f;
    // Negated because a negative pitch input raises the nose. For the first aircraft the error is
    // about 0.30, which gives about -0.60.
    out.pitch = std::clamp(-k * pitchError, -1.0f, 1.0f);
    out.roll = std::clamp(k * bankError, -1.0f, 1.0f);
    out.yaw = std::clamp(k * yawError, -1.0f, 1.0f);
    return out;
}

void BM_FlightLawPerAircraft(benchmark::State& state)
{
    // Neither side changes the states, so both controllers work on identical input in every pass.
    const std::vector<Flyer> all = flyers();
    float sink = 0.0f;
    vhbench::runSideBySide(
        state,
        [&] {
            for (const Flyer& f : all) {
                const FlightDemand d = flightLaw(f.desired, f.state, 0.6f, 0.8f);
                // Summing every output into the sink makes each one needed, so the compiler cannot
                // leave out part of either controller.
                sink += d.pitch + d.roll + d.yaw + d.throttle;
            }
            benchmark::DoNotOptimize(sink);
        },
        [&] {
            for (const Flyer& f : all) {
                const FlightDemand d = proportional(f.desired, f.state);
                sink += d.pitch + d.roll + d.yaw + d.throttle;
            }
            benchmark::DoNotOptimize(sink);
        });
    // Per aircraft, and the plain controller's time over ours.
    state.counters["ours_ns_per_aircraft"] = state.counters["ours_ns"] / c_aircraft;
    state.counters["ref_ns_per_aircraft"] = state.counters["ref_ns"] / c_aircraft;
}
BENCHMARK(BM_FlightLawPerAircraft);

// The aircraft's world object: a place of template class 1.
class PlaneKind : public vhtest::StubTemplate<> {
public:
    // The reference count is a constant: the object belongs to the benchmark's stack frame, and a
    // release must not destroy it.
    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32) override { return nullptr; }
    kelv::sarn::u32 getClassID() const override { return 1; }
    kelv::sarn::u32 getId() const override { return 9; }
    const std::string& getName() const override { return m_name; }
    const kelv::sarn::world::IObjectTemplate* queryImplementation(kelv::sarn::u32 c) const override
    {
        // Answers only for the class id that getClassID reports, and null for any other.
        return c == 1 ? this : nullptr;
    }

private:
    std::string m_name = "plane";
};

using vhtest::AITestObject;
using vhtest::AITestPlayer;
using vhtest::FakePhysicsNode;
using vhtest::FakePlanInterpreter;

// One aircraft bot: its player, its aircraft's body and physics node, the AI
// object over them and the bot, with a move to a point 1 km away.
struct AircraftBot {
    // The order matters: body and node get their pose before the AI object is made over them, the
    // bot comes after that, and the move last because it takes the bot's address. Interpreter,
    // merger and generators are shared by all aircraft and must outlive them.
    AircraftBot(int i, const std::shared_ptr<AITemplate>& aiTemplate, PlaneKind& kind, FakePlanInterpreter& interpreter,
                UrgencyMerger& merger, std::vector<UrgencyGenerator*>& generators)
        : player(100 + i, "Pilot" + std::to_string(i), true)
    {
        const float a = 0.4f * static_cast<float>(i);
        const kelv::sarn::Pos3 at(500.0f + 200.0f * std::cos(a), 40.0f + 10.0f * static_cast<float>(i % 4),
                                  500.0f + 200.0f * std::sin(a));
        Mat4 m;
        const Vec3 forward(std::sin(a + 1.0f), 0.0f, std::cos(a + 1.0f));
        m.setRow(0, kelv::sarn::cross(Vec3(0, 1, 0), forward));
        m.setRow(1, Vec3(0, 1, 0));
        m.setRow(2, forward);
        m.setTranslation(at);
        body.m_template = &kind;
        body.m_physicsNode = &node;
        // The pose is kept twice, in the body and in the physics node. Both start equal here, and
        // fly() writes both.
        body.m_position = at;
        body.m_matrix = m;
        node.matrix = m;
        node.position = at;
        node.positionalSpeed = forward * (30.0f + static_cast<float>(i));
        plane = vhtest::seatInAIObject(*aiTemplate, body, player);
        bot = std::make_unique<BotMain>(new AIPlayer(&player), 3, nullptr, 1.0f, 1.0f, 0, 0.5f, nullptr,
                                        BotMoralAdmin::makeDefault(3), new BotMemory, &interpreter, 1, &merger,
                                        generators.data());
        bot->updateBotVehicle(nullptr);
        bot->getPlayerInput()->mappedMask = (std::uint64_t(1) << 55) - 1;
        // Forward turned a quarter to the left, 1000 units out at height 100. Each aircraft starts
        // at 40 to 70 and flying level, so it has to turn and climb.
        const kelv::sarn::Pos3 goal(at.x - 1000.0f * forward.z, 100.0f, at.z + 1000.0f * forward.x);
        move = std::make_unique<BAPAMoveTo3d>(bot.get(), goal, goal, 50.0f, 50.0f, new BAPConFalse, 0, 30.0f, 1);
    }
    ~AircraftBot()
    {
        // The move goes before the bot it points to. The body's pointer to the node is cleared
        // because the node, declared later, is destroyed first. The AI object is released only
        // once the bot is gone.
        move.reset();
        body.m_physicsNode = nullptr;
        bot.reset();
        plane->release();
    }
    AircraftBot(const AircraftBot&) = delete;
    AircraftBot& operator=(const AircraftBot&) = delete;

    // Turns and moves by what the bot wrote: a rough aircraft, enough that the
    // states the entry sees change from step to step.
    void fly(float dt)
    {
        const kelv::sarn::io::PlayerInput& in = *bot->getPlayerInput();
        Mat4 m = node.matrix;
        Vec3 right = m.getRow(0), up = m.getRow(1), forward = m.getRow(2);
        // Negated, so a negative pitch input lifts the nose, the same sense as in the plain
        // controller. Full pitch gives 0.8 rad/s, about 0.027 rad a step.
        const float pitch = -in.values[io::PIPitch] * 0.8f * dt;
        const float roll = in.values[io::PIRoll] * 1.5f * dt;
        const float yaw = in.values[io::PIYaw] * 0.5f * dt;
        // Adds small sideways steps instead of rotating, which is close enough at these angles
        // once the length is restored.
        forward = forward + up * pitch + right * yaw;
        forward.normalize();
        right = right + up * roll;
        // Takes out the part of right that lies along the new forward. Without it the axes would
        // lean further together with each step, and the cross product below would no longer have
        // unit length.
        right = right - forward * kelv::sarn::dot(right, forward);
        right.normalize();
        up = kelv::sarn::cross(forward, right);
        // Half throttle holds the speed and full throttle adds 2 a second. The lower limit of 25
        // also keeps the velocity from reaching zero.
        const float speed =
            std::clamp(node.positionalSpeed.length() + (in.values[io::PIThrottle] - 0.5f) * 4.0f * dt, 25.0f, 50.0f);
        node.positionalSpeed = forward * speed;
        const kelv::sarn::Pos3 p = node.position + node.positionalSpeed * dt;
        m.setRow(0, right);
        m.setRow(1, up);
        m.setRow(2, forward);
        m.setTranslation(p);
        node.matrix = m;
        node.position = p;
        body.m_matrix = m;
        body.m_position = p;
    }

    AITestPlayer player;
    AITestObject body;
    FakePhysicsNode node;
    AIObject* plane = nullptr;
    std::unique_ptr<BotMain> bot;
    std::unique_ptr<BAPAMoveTo3d> move;
};

void BM_AircraftBotsPlanStep(benchmark::State& state)
{
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAITimer aiTimer;
    vhtest::FakeAIEnvironment world;
    vhtest::FakeAIGamePlayers players;
    vhtest::FakeBotActions actions;
    // Set before the bots are made and cleared only after they are gone, since the actions object
    // is local to this function.
    io::Services::s_process.botActions = &actions;
    FakePlanInterpreter interpreter;
    // The behaviour count has to agree with the one generator slot and the merger's count of 1
    // below.
    BotMain::setNBehaviours(1);
    std::vector<UrgencyGenerator*> generators(1, nullptr);
    UrgencyMerger merger(1, nullptr, generators.data());
    auto aiTemplate = std::make_shared<AITemplate>("planeAI");
    vhtest::makeFlightTemplate(*aiTemplate, std::make_shared<AITemplateMobile>(),
                               std::make_shared<AITemplateControlInfo3d>(), 50.0f, 0.5f, 1.0f);
    PlaneKind kind;
    std::vector<std::unique_ptr<AircraftBot>> fleet;
    for (int i = 0; i < c_aircraft; ++i)
        fleet.push_back(std::make_unique<AircraftBot>(i, aiTemplate, kind, interpreter, merger, generators));
    EntryPlaneMoveTo entry;
    const float dt = 1.0f / 30.0f;
    Measured measured;
    std::uint64_t failed = 0;
    for (auto _ : state) {
        {
            // The inner block ends the Step before the aircraft fly, so reported time and
            // allocations cover the plan entry alone. The benchmark library's own time still
            // includes the flying.
            const Measured::Step step(measured);
            for (auto& a : fleet) {
                bool ok = true, done = false;
                // The entry is called directly, not through an interpreter. A finished move is not
                // restarted; the same move is executed again in the next step.
                entry.execute(a->move.get(), a->bot.get(), ok, done);
                failed += !ok;
            }
        }
        for (auto& a : fleet) {
            a->fly(dt);
            // Runs after fly(), so the AI object updates from the pose just written.
            a->plane->update();
        }
    }
    // One failed step among all the aircraft is enough to mark the whole run as an error.
    if (failed > 0)
        state.SkipWithError("an aircraft's move failed");
    // Cleared by hand because the fleet would otherwise live to the end of the function, past the
    // point where the actions pointer is reset.
    fleet.clear();
    io::Services::s_process.botActions = nullptr;
    reportSteps(state, measured.seconds, measured.allocations, "ns_per_aircraft", c_aircraft);
}
BENCHMARK(BM_AircraftBotsPlanStep);

} // namespace
