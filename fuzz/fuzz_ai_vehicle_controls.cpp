// The ground-vehicle and boat controls from arbitrary bytes: the manoeuvre
// decision over any free box, speed, facing, turn radius and status; the
// free stretch before any obstacles; and the car, tank and boat steps and
// entries over any template values, channels and terrain, stepped a fixed
// number of times. Every value left in the bot's input must be a number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "FuzzInput.h"
#include "ai/interpreter/BoatControl.h"
#include "ai/interpreter/CarControl.h"
#include "ai/interpreter/CommonControls.h"
#include "ai/interpreter/EntryBoat.h"
#include "ai/interpreter/EntryCar.h"
#include "ai/interpreter/EntryTank.h"
#include "ai/interpreter/TankControl.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/plan/BAPControls.h"
#include "ai/plan/BAPMoveTo.h"
#include "support/BoxPathfinding.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeAITimer.h"
#include "support/FakePlanBot.h"
#include "support/FakeTerrain.h"
#include "support/ScriptedLine.h"
#include "support/VehicleRecord.h"

namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos2;
using kelv::sarn::Pos3;
using kelv::sarn::Vec2;
using kelv::sarn::Vec3;
namespace io = kelv::sarn::io;

class Reader : public vhfuzz::FuzzInput {
public:
    using FuzzInput::FuzzInput;
    Vec3 vec() { return Vec3(real(), real(), real()); }
    Pos2 place() { return Pos2(halves(1e30f), halves(-1e30f)); }
    // Mostly the usual drive channel, else anything from -8 to 247.
    int drive(io::PlayerInputMap usual) { return byte() & 1 ? usual : static_cast<int>(byte()) - 8; }
    // May return null, so the actions built with it run both with and without a condition.
    BAPCondition* condition() { return byte() & 1 ? new BAPConTrue : nullptr; }
};

// Ends the process on NaN or either infinity. The trap stays in builds that drop assert, so the
// fuzzer still sees a crash.
void check(float v)
{
    if (!std::isfinite(v))
        __builtin_trap();
}

} // namespace

// The order of the reads gives each byte its meaning, so a read added in the middle changes what
// saved inputs stand for from there on.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Declared first so that it is destroyed last, after the records made below.
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAITimer timer;
    vhtest::FakeAIEnvironment environment;
    vhtest::BoxPathfinding paths;
    vhtest::FakeTerrain terrain;
    kelv::sarn::collision::terrainBase = &terrain;
    Reader in(data, size);

    paths.boxMin = in.place();
    paths.boxMax = in.place();
    paths.hasBox = in.byte() & 1;
    paths.minLevel = in.byte() % 4;
    // Taking one off shifts the range down: a small of 0 gives level -1.
    paths.level = in.small(6) - 1;
    terrain.normal = in.vec();

    auto mobile = std::make_shared<AITemplateMobile>();
    auto control = std::make_shared<AITemplateControlInfo>();
    mobile->m_maxSpeed = in.halves(1e30f);
    mobile->m_turnRadius = in.halves(0.0f);
    mobile->m_vehicleNumber = in.small(8) - 2;
    // An odd byte keeps the usual channel; an even one takes a second byte less 8, so the bytes 0
    // and 3 give channel -5.
    control->m_driveThrottleControl = in.drive(io::PIThrottle);
    control->m_driveTurnControl = in.drive(io::PIYaw);
    control->m_maxSpeedBumpinessFallOff = in.halves(1e30f);
    vhtest::VehicleRecord vehicle(mobile, control, Pos3(in.halves(100.0f), 0.0f, in.halves(100.0f)));
    vhtest::FakeInformation& own = vehicle.record;
    vhtest::FakePIMobile& motion = vehicle.motion;
    vhtest::FakePIPhysical& shape = vehicle.shape;
    IPIControlInfo& controls = vehicle.controls;
    shape.radius = in.halves(1.0f);
    shape.box.m_min = in.vec();
    shape.box.m_max = in.vec();
    // The record loses the plug-in, but controls still refers to the vehicle's own object, so the
    // direct calls below keep a valid argument.
    if (in.byte() == 7)
        own.plugIns.erase(IPKControlInfo);

    // Obstacles anywhere, some of them stale.
    std::vector<std::unique_ptr<vhtest::FakeInformation>> others;
    // The records hold plain pointers to these bodies, so both vectors must live until the last
    // step. Holding them by unique_ptr keeps their addresses fixed while the vectors grow.
    std::vector<std::unique_ptr<vhtest::FakePIPhysical>> bodies;
    std::list<unsigned> obstacles;
    for (int n = in.small(5); n > 0; --n) {
        others.push_back(std::make_unique<vhtest::FakeInformation>(nullptr, Pos3(in.halves(100.0f), 0, in.halves(100.0f))));
        bodies.push_back(std::make_unique<vhtest::FakePIPhysical>());
        bodies.back()->radius = in.halves(2.0f);
        if (in.byte() & 1)
            others.back()->plugIns[IPKPhysical] = bodies.back().get();
        // An even byte swaps the real handle for a multiple of 7919, from 0 to 2019345, which need
        // not name a live record.
        obstacles.push_back(in.byte() & 1 ? others.back()->handle : in.byte() * 7919u);
    }

    vhtest::FakePlanBot bot(1);
    bot.equipment = in.byte() == 9 ? 12345u : own.handle;
    // The multiplication copies one byte into all eight bytes of the mask: 0x81 gives
    // 0x8181818181818181.
    bot.input.mappedMask = static_cast<std::uint64_t>(in.byte()) * 0x0101010101010101ull;

    BAPAMoveToDirect move(&bot, Pos3(in.halves(100.0f), 0, in.halves(120.0f)), in.halves(10.0f), 1.0f,
                          in.condition(), 0, 1, in.byte() & 1);
    vhtest::ScriptedLine line(in.vec(), nullptr, in.condition());
    BAPATurnTowardsDirection turn(in.vec(), in.real(), nullptr, 0, 1);
    BAPAResetControls reset(in.byte() & 1, in.byte() & 1, in.byte() & 1, 1);
    EntryCarMoveTo car;
    EntryTankMoveTo tank;
    EntryTankTurnTo tankTurn;
    EntryTankMoveToDirection tankLine;
    EntryBoatMoveTo boat;
    EntryBoatMoveToDirection boatLine;
    EntryBoatResetControls boatReset;

    // The count is fixed, so the run ends however few bytes are left. The bot's input and the
    // entries carry over from one step to the next.
    for (int step = 0; step < 16; ++step) {
        timer.gameTime += 0.1f;
        motion.speed = in.halves(0.0f);
        motion.velocity = in.vec();
        // The three axes are arbitrary, so they need not be of unit length or at right angles. The
        // last row is set back to the record's position so that the two agree.
        own.transformation.setRow(0, in.vec());
        own.transformation.setRow(1, in.vec());
        own.transformation.setRow(2, in.vec());
        own.transformation.setRow(3, own.position);
        move.m_status = in.small(12) - 1;
        move.m_targetXZ = in.place();
        line.first = in.place();
        line.second = in.place();
        line.secondValid = in.byte() & 1;

        float throttle = 0.0f, steering = 0.0f, motionSign = 0.0f;
        // The three results are checked only when the call reports a decision; otherwise they may
        // still hold their starting zeros.
        if (CommonControls::actionStatusDecision(&bot, &own, Vec2(in.real(), in.real()), &move, throttle, steering,
                                                 motionSign)) {
            check(throttle);
            check(steering);
            check(motionSign);
        }
        Vec2 free;
        float length = 0.0f;
        if (checkLineAgainstObjects(obstacles, &own, &shape, Vec2(in.halves(20.0f), in.halves(0.0f)), free, length)) {
            check(free.x);
            check(free.y);
            check(length);
        }
        // Read before the switch, so it uses up its bytes even on steps whose case has no need of
        // a heading.
        const float heading = in.halves(0.0f);
        switch (in.small(10)) {
        case 0:
            CarControl::controlTowardsDirection(&own, &controls, &motion, &shape, &bot.input, Vec2(0, 1),
                                                in.halves(10.0f), in.small(3) - 1.0f, heading, in.small(3) - 1.0f);
            break;
        case 1:
            TankControl::controlTowardsDirection(&own, &controls, &motion, &shape, &bot.input, Vec2(0, 1),
                                                 in.halves(10.0f), in.small(3) - 1.0f, heading, in.small(3) - 1.0f,
                                                 in.halves(30.0f));
            break;
        case 2:
            TankControl::turnTowardsDirection(heading, 0.1f, in.byte() & 1, &own, &motion, &controls, &bot.input,
                                              nullptr);
            break;
        case 3:
            BoatControl::speedControl(&own, Vec2(in.real(), in.real()), in.small(3) - 1.0f, heading, &move,
                                      in.halves(1e9f), &bot.input, in.small(3) - 1.0f);
            break;
        default: {
            // The two arrays run in parallel: tankTurn gets turn, tankLine and boatLine get line,
            // boatReset gets reset, and the rest get move. Change both together, and keep the
            // argument of small at their length, since pick indexes them unchecked.
            BAPEntry* entries[] = {&car, &tank, &tankTurn, &tankLine, &boat, &boatLine, &boatReset};
            BotScript* statements[] = {&move, &move, &turn, &line, &move, &line, &reset};
            const int pick = in.small(7);
            bool ok = true, done = false;
            entries[pick]->execute(statements[pick], &bot, ok, done);
            break;
        }
        }
    }
    // Checked once, on what the sixteen steps have left between them.
    for (float v : bot.input.values)
        check(v);
    // The global points at a local of this call, so it must be cleared before the terrain goes out
    // of scope.
    kelv::sarn::collision::terrainBase = nullptr;
    return 0;
}
