// Every behaviour kind in turn, evaluated over arbitrary spotted lists, records (NaN, huge,
// missing plug-ins, strength types out of range), seats, weapons, shots,
// attackers, landing zones, radio strengths and bot ids: no input crashes
// one, reads past its arrays or turns a float into an integer out of range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "FuzzInput.h"
#include "ai/behaviour/BBChange.h"
#include "ai/behaviour/BBFire.h"
#include "ai/behaviour/BBIdle.h"
#include "ai/behaviour/BBMoveTo.h"
#include "ai/behaviour/BBTakeCoverInfantry.h"
#include "ai/behaviour/BehaviourFactory.h"
#include "ai/behaviour/DangerQuads.h"
#include "ai/bot/BotMain.h"
#include "ai/bot/UrgencyMerger.h"
#include "ai/framework/AISettings.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/FireObject.h"
#include "io/Services.h"
#include "support/FakeAIBot.h"
#include "support/FakeAIGamePlayers.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeAIPathfinding.h"
#include "support/FakeAITimer.h"
#include "support/FakeBehaviourServices.h"
#include "support/FakeBotActions.h"
#include "support/FakeClock.h"
#include "support/FakeGameLink.h"
#include "support/FakePlanGenerators.h"
#include "support/FakePlanInterpreter.h"
#include "support/FakeVehicleObject.h"

namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;

struct Reader : vhfuzz::FuzzInput {
    using FuzzInput::FuzzInput;
    // Ordinary values mostly, now and then NaN, infinity or huge.
    float value() { return halves(-3.0e38f); }
};

// A record together with the plug-ins it may point to. Once shape has run, the record's plug-in
// table holds addresses of members of this same struct, so a Record must not be copied or moved;
// the enemies are held by unique_ptr for that reason.
struct Record {
    vhtest::FakeInformation information;
    vhtest::FakePIPhysical physical;
    vhtest::FakePIUnit unit;
    vhtest::FakePIMobile mobile;
    vhtest::FakePIArmament armament;

    void shape(Reader& in)
    {
        information.position = Pos3(in.value(), in.value(), in.value());
        information.side = in.byte() % 4;
        // One byte lands in bits 16 to 23 and the other in bits 3 to 10: 1 in the first place and
        // 2 in the second give 0x10010.
        information.types = static_cast<unsigned>(in.byte()) << 16 | static_cast<unsigned>(in.byte()) << 3;
        information.setTemp(in.value());
        // One bit for each plug-in, so 5 links the physical and the mobile one. The values below
        // are filled in whether or not their plug-in is linked, so the choice does not shift the
        // bytes that follow.
        const std::uint8_t plugIns = in.byte();
        if (plugIns & 1)
            information.plugIns[IPKPhysical] = &physical;
        if (plugIns & 2)
            information.plugIns[IPKUnit] = &unit;
        if (plugIns & 4)
            information.plugIns[IPKMobile] = &mobile;
        if (plugIns & 8)
            information.plugIns[IPKArmament] = &armament;
        if (plugIns & 16)
            information.plugIns[IPKCover] = &mobile;
        // Gives -1 to 7, while the unit below has six battle strengths, numbered 0 to 5; -1, 6 and
        // 7 therefore fall outside them.
        physical.strengthType = static_cast<int>(in.byte() % 9) - 1;
        physical.health = in.value();
        physical.radius = in.value();
        physical.smallestRadius = in.value();
        physical.mass = in.value();
        physical.sphereOffset = Pos3(in.value(), in.value(), in.value());
        physical.touchingLand = in.byte() & 1;
        mobile.velocity = Pos3(in.value(), in.value(), in.value());
        for (int t = 0; t < 6; ++t)
            unit.setBattleStrength(t, in.value());
        // Read separately from the velocity, so the speed need not match the length of that
        // vector.
        mobile.speed = in.value();
        mobile.estimate = Pos3(in.value(), in.value(), in.value());
    }
};

} // namespace

// The globals and fakes come first, then an inner block with the bot and everything tied to it,
// then the clean-up. The block makes the bot go away before the soldier is released and before the
// fakes are destroyed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in{data, size};
    // Declared ahead of the records, so it outlives them.
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAITimer timer;
    vhtest::FakeAIEnvironment world;
    vhtest::FakeAIGamePlayers players;
    vhtest::FakeBotActions actions;
    vhtest::FakePlanInterpreter interpreter;
    vhtest::FakeClock clock;
    vhtest::FakeGameLink game;
    vhtest::FakeAIPathfinding paths;
    vhtest::FakeGeneratorTable generators;
    vhtest::FakeLandingZones zones;
    // A process-wide pointer to a local; it is set back to null before the function returns.
    kelv::sarn::io::Services::s_process.botActions = &actions;
    AIServices services;
    services.clock = &clock;
    services.game = &game;
    AISettings settings(services);
    settings.setMaxNBots(4);
    vhtest::FakeBotRadio radio;
    vhtest::FakeStrategicOrders orders;
    // Set before the bot is built, and equal to the 2 used for the slots, the merger and the
    // morale below. The behaviours made later use id 1, the last index that fits.
    BotMain::setNBehaviours(2);

    auto aiTemplate = std::make_shared<AITemplate>("fuzzAI");
    aiTemplate->addType(ITSoldier);
    vhtest::AITestObject body;
    AIObject* soldier = aiTemplate->createAIObject(1, &body);
    // The link to the body comes before init, and the body's link back to the soldier after it.
    // The seats and vehicles below are set up in the same order.
    soldier->setObject(&body);
    soldier->init();
    body.aiObject = soldier;
    {
        vhtest::AITestPlayer player(7, "Fuzz", true);
        player.vehicle = &body;
        // The merger and the bot are both given the address of this array, so it is declared
        // before them and must not be resized.
        std::vector<UrgencyGenerator*> slots(2, nullptr);
        UrgencyMerger merger(2, nullptr, slots.data());
        BotMain bot(new AIPlayer(&player), in.byte() % 6, nullptr, 1.0f, 1.0f, in.byte(), 0.5f, nullptr,
                    BotMoralAdmin::makeDefault(2), new BotMemory, &interpreter, 1, &merger, slots.data());
        vhtest::FakeBot stranger(in.byte(), nullptr);

        Record own;
        own.shape(in);
        // Overrides the side that shape read. The same 1 is passed to createAIObject and
        // getInformation below.
        own.information.side = 1;
        // A vehicle of the bot's own, with seats, turning and a camera, or none.
        auto vehicleTemplate = std::make_shared<AITemplate>("fuzzVehicle");
        auto seatTemplate = std::make_shared<AITemplate>("fuzzSeat");
        seatTemplate->m_secondary = true;
        // Goes to the vehicle template alone, so seats get a unit plug-in but no mobile or control
        // info.
        auto legs = std::make_shared<AITemplateMobile>();
        legs->m_isTurnable = in.byte() & 1;
        legs->m_avoidCollisionLookAhead = in.value();
        legs->m_maxSpeed = in.value();
        for (AITemplate* t : {vehicleTemplate.get(), seatTemplate.get()}) {
            t->addPlugIn(std::make_shared<AITemplateUnit>());
            t->addType(in.byte() % 32);
        }
        vehicleTemplate->addPlugIn(legs);
        vehicleTemplate->addPlugIn(std::make_shared<AITemplateControlInfo>());
        std::vector<std::unique_ptr<vhtest::FakeVehicleObject>> roots;
        std::vector<AIObject*> places;
        // Makes a fake object and an AI object on it, links and starts them, and notes the AI
        // object in places so that it is released at the end. The fakes are held by unique_ptr
        // because the AI objects keep being used by address while roots grows.
        auto place = [&](AITemplate& t) {
            roots.push_back(std::make_unique<vhtest::FakeVehicleObject>());
            roots.back()->occupied = in.byte() & 1;
            AIObject* o = t.createAIObject(1, roots.back().get());
            o->setObject(roots.back().get());
            o->init();
            places.push_back(o);
            return o;
        };
        if (in.byte() & 1) {
            AIObject* vehicle = place(*vehicleTemplate);
            own.information.aiObject = vehicle;
            for (int n = in.byte() % 4; n > 0; --n) {
                AIObject* seat = place(*seatTemplate);
                // The link is made from both ends: the vehicle learns of the seat and the seat of
                // its vehicle.
                vehicle->registrateSecondaryPosition(seat);
                seat->setPrimaryObject(vehicle);
                if (Information* r = resolveInformation(seat->getInformation(1)))
                    r->setTemp(in.value());
            }
        }
        const std::uint8_t equipment = in.byte();
        // Below 200 the bot sits in its own record; from 200 to 239 it takes the last seat made,
        // provided there is one; otherwise it has no equipment. A byte of 210 with a vehicle and
        // two seats picks the second seat, and with a vehicle alone it gives no handle.
        bot.setCurrentEquipment(equipment < 200   ? own.information.handle
                                : places.size() > 1 && equipment < 240 ? places.back()->getInformation(1)
                                                                        : c_noHandle);
        std::vector<std::unique_ptr<vhtest::FakeAIWeapon>> weapons;
        std::vector<std::shared_ptr<WeaponTemplate>> templates;
        for (int n = in.byte() % 11; n > 0; --n) {
            templates.push_back(std::make_shared<WeaponTemplate>(6));
            // Strengths run from -20 to 235, so negative ones come up too.
            for (int t = 0; t < 6; ++t)
                templates.back()->setStrength(t, static_cast<int>(in.byte()) - 20);
            // The two ranges are read independently, so the shortest may exceed the longest.
            templates.back()->m_maxRange = in.value();
            templates.back()->m_minRange = in.value();
            weapons.push_back(std::make_unique<vhtest::FakeAIWeapon>());
            weapons.back()->weaponTemplate = in.byte() < 230 ? templates.back().get() : nullptr;
            weapons.back()->ammo = static_cast<int>(in.byte()) - 2;
            // From 240 up the list gets a null entry in place of the weapon, so the behaviours
            // meet gaps among the weapons as well as weapons without a template.
            own.armament.weapons.push_back(in.byte() < 240 ? weapons.back().get() : nullptr);
        }
        own.armament.antiAircraft = in.byte() & 1;

        std::vector<std::unique_ptr<Record>> enemies;
        // Owns the spotted objects; the bot's list holds plain pointers to them. This vector is
        // destroyed before the bot, so that list has to be emptied first.
        std::vector<std::unique_ptr<BotSpottedObject>> spotted;
        for (int n = in.byte() % 12; n > 0; --n) {
            enemies.push_back(std::make_unique<Record>());
            enemies.back()->shape(in);
            spotted.push_back(std::make_unique<BotSpottedObject>());
            BotSpottedObject& s = *spotted.back();
            // The last sixteen byte values give a made-up handle with another byte in both halves:
            // 5 becomes 0x50005, which need not name a live record.
            s.m_handle = in.byte() < 240 ? enemies.back()->information.handle : in.byte() * 0x10001u;
            s.m_worldPoint = enemies.back()->information.position;
            s.m_lost = in.byte() & 1;
            s.m_lostTime = in.value();
            s.firedAt = (in.byte() & 1) != 0;
            s.hits = static_cast<int>(in.byte()) - 128;
            for (int w = 0; w < BotSpottedObject::c_weapons; ++w) {
                s.firedStrength[w] = in.value();
                s.hitStrength[w] = in.value();
            }
            bot.spottedEnemies().push_back(&s);
            // Each bit tested below is independent, so one enemy can be in several lists at once:
            // 5 makes it a cover and puts it in the frustum.
            const std::uint8_t lists = in.byte();
            if (lists & 1)
                world.covers.push_back(enemies.back()->information.handle);
            if (lists & 2)
                world.hardware.push_back(enemies.back()->information.handle);
            if (lists & 4)
                world.inFrustum.push_back(enemies.back()->information.handle);
            if (lists & 8)
                world.known.push_back(enemies.back()->information.handle);
            if (lists & 16)
                world.grids[in.byte() % 3][in.byte() & 1]->addInfo(enemies.back()->information.handle);
            // These objects join places after the equipment was chosen, so the bot is never seated
            // in one of them, but they are released with the others.
            if (lists & 32)
                enemies.back()->information.aiObject = place(in.byte() & 1 ? *vehicleTemplate : *seatTemplate);
            s.m_confirmed = lists & 128;
            s.m_confirmationTime = in.value();
        }
        for (int n = in.byte() % 6; n > 0; --n) {
            // A braced list is evaluated left to right, so the six strengths take their bytes in
            // order.
            const float strengths[6] = {in.value(), in.value(), in.value(), in.value(), in.value(), in.value()};
            // With enemies about, the shots come from the first one's real record; with none, from
            // a made-up handle.
            const unsigned attacker = enemies.empty() ? in.byte() * 0x10001u : enemies.front()->information.handle;
            bot.event_projectile(new FireObject(Pos3(in.value(), in.value(), in.value()), Pos3(), strengths,
                                                in.byte() & 1, in.value(), in.value()),
                                 attacker);
        }
        bot.updateIncommingFire();
        bot.setInvAttention(in.value());
        bot.setLodLevel(static_cast<BotLodLevel>(in.byte() % 4));
        zones.landingEdge = in.value();
        world.normal = Pos3(in.value(), in.value(), in.value());
        paths.setPotentialObstacleMaxSpeed(in.value());
        // The stride of 1 to 8 is read after each strength, so between 8 and 60 of the messages
        // get an entry and the others have none.
        for (int m = 0; m < 60; m += 1 + in.byte() % 8)
            radio.strengths[{m, static_cast<int>(bot.getBotId())}] = in.value();
        // Both orders run from -1 to 8 and the status from -1 to 2, so a negative number comes up
        // for each.
        orders.ordered = static_cast<int>(in.byte() % 10) - 1;
        orders.current = static_cast<int>(in.byte() % 10) - 1;
        orders.status = static_cast<int>(in.byte() % 4) - 1;
        orders.edge = in.value();
        world.water = in.value();
        auto* waypoints = new vhtest::FakeWaypoints(Pos3());
        waypoints->urgency = in.value();
        bot.setWaypoints(waypoints);

        BehaviourFactory factory;
        struct Made {
            BehaviourKind kind;
            const char* generator;
        };
        // A null name means that the behaviour is made without a plan generator. FireLargeBore
        // shares its generator with Fire and differs by its kind and flag.
        const Made kinds[] = {{BehaviourKind::Avoid, "BBPAvoidCollision2d"},
                              {BehaviourKind::Scout, "BBPScout"},
                              {BehaviourKind::ChangeLandingCraft, "BBPChangeLandingCraft"},
                              {BehaviourKind::ChangeTeleport, "BBPChangeTeleport"},
                              {BehaviourKind::TakeCover, "BBPTakeCover"},
                              {BehaviourKind::TakeCover3d, "BBPTakeCover3d"},
                              {BehaviourKind::BailOut, "BBPBailOut"},
                              {BehaviourKind::Roam, "BBPRoam3d"},
                              {BehaviourKind::MedicAssist, "BBPMedicAssist"},
                              {BehaviourKind::Fire, "BBPFire2d"},
                              {BehaviourKind::FireInfantery, "BBPFireInfantery"},
                              {BehaviourKind::TakeCoverInfantry, "BBPTakeCoverInfantry"},
                              {BehaviourKind::MoveTo, "BBPGotoWaypoint2d"},
                              {BehaviourKind::MoveToFixed, nullptr},
                              {BehaviourKind::Idle, "BBPIdle3d"},
                              {BehaviourKind::Change, "BBPChange"},
                              {BehaviourKind::Fire3d, "BBPFire3d"},
                              {BehaviourKind::FireLargeBore, "BBPFire2d"},
                              {BehaviourKind::FireUnarmed, nullptr},
                              {BehaviourKind::FireArtilleryDriver, "BBPFire2dDriver"},
                              {BehaviourKind::FireGuided, "BBPFireGuided"}};
        std::vector<std::unique_ptr<BotBehaviour>> behaviours;
        for (const Made& k : kinds) {
            BehaviourArguments a;
            a.id = 1;
            // A named generator is still left out when the low two bits are both zero, one byte in
            // four. Where the name is null, no byte is read.
            a.generator = k.generator && (in.byte() & 3) ? makePlanGenerator(k.generator, 1) : nullptr;
            a.largeBoreFlag = k.kind == BehaviourKind::FireLargeBore && (in.byte() & 1);
            behaviours.emplace_back(factory.make(k.kind, a));
        }
        for (int step = 0; step < 6 && in.more(); ++step) {
            // The time is set, not advanced, so it may run backwards or be NaN between steps.
            timer.gameTime = in.value();
            for (auto& b : behaviours) {
                // Bit 1 is passed on to calculateUrgency, 2 asks for a reset, 4 for a plan, and 64
                // hands the behaviour the stranger in place of the bot.
                const std::uint8_t how = in.byte();
                Bot* who = (how & 64) ? static_cast<Bot*>(&stranger) : &bot;
                b->calculateUrgency(who, how & 1, in.value());
                b->quotientChanged(who, 0.87f, 1.15f);
                b->updateActiveUrgency(who);
                if (how & 2)
                    b->reset(who);
                if (how & 4) {
                    // Made for the bot even when the stranger was used above, because the plan is
                    // stored on the bot.
                    BotScript* plan = b->generatePlan(&bot);
                    // A behaviour may hand back the plan the bot already has; deleting it then
                    // would leave the bot with a freed plan.
                    if (plan != bot.getPlan()) {
                        delete bot.getPlan();
                        bot.setPlan(plan);
                    }
                }
            }
            // Shortens the list between steps, so a behaviour may find that an enemy it dealt with
            // earlier is gone. The object itself stays alive in spotted.
            if (in.byte() & 1 && !bot.spottedEnemies().empty())
                bot.spottedEnemies().pop_front();
        }
        int axis = 0;
        // Zero lies outside the 4 to 7 checked below, so a call that failed to set the diagonal
        // would be caught.
        int diagonal = 0;
        computeQuadrants(axis, diagonal, Pos3(in.value(), 0, in.value()), Pos3(in.value(), 0, in.value()));
        if (axis < 0 || axis > 3 || diagonal < 4 || diagonal > 7)
            std::abort();
        rotateVec3in2d(Pos3(1, 0, 0), in.value());
        getQuadRecommendedLookDirection(&own.information, in.byte() % 10, in.value());

        // The bot outlives the spotted objects, so its pointers to them are dropped here.
        bot.spottedEnemies().clear();
        if (BotScript* plan = bot.getPlan()) {
            // Taken off the bot before the delete, so the bot never holds a freed plan.
            bot.setPlan(nullptr);
            delete plan;
        }
        // Destroyed by hand while the bot, the records and the placed objects still exist.
        behaviours.clear();
        // The vector holds plain pointers and would release nothing itself. This must come before
        // roots destroys the objects they were set on.
        for (AIObject* o : places)
            o->release();
    }
    // Waits until the bot is gone, and comes before the body, a local, is destroyed.
    soldier->release();
    kelv::sarn::io::Services::s_process.botActions = nullptr;
    return 0;
}
