// A bot stepped with arbitrary sightings, sounds, fire and shot events,
// firing targets, time, budgets and path answers: no input crashes it or
// leaves its memory inconsistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ai/bot/BotMain.h"
#include "ai/bot/UrgencyMerger.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/FireObject.h"
#include "io/Services.h"
#include "support/FakeAIGamePlayers.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeAITimer.h"
#include "support/FakeBehaviourFactory.h"
#include "support/FakeBotActions.h"
#include "support/FakeBotProjectiles.h"
#include "support/FakeGameLink.h"
#include "support/FakePathSearches.h"
#include "support/FakePlanInterpreter.h"
#include "support/WorldStubs.h"

namespace {

using namespace kelv::vh::ai;
using kelv::sarn::Pos3;
using kelv::sarn::Vec3;

using Place = vhtest::AITestObject;

// Hands out the input one byte at a time. Past the end byte() gives 0 instead of failing, so an
// event cut short still runs with zeros as its remaining arguments. unit() maps 0 to 255 onto 0 to
// 1, so 51 gives 0.2.
struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool more() const { return at < size; }
    std::uint8_t byte() { return at < size ? data[at++] : 0; }
    float unit() { return static_cast<float>(byte()) / 255.0f; }
};

} // namespace

// Builds six objects and one bot on fakes, then turns the input into a run of events on that bot,
// checking its data structures after each one. The bot lives in an inner block so that it is gone
// before the path resources are counted and the objects released.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAITimer timer;
    vhtest::FakeAIEnvironment world;
    vhtest::FakeAIGamePlayers players;
    vhtest::FakeBotActions actions;
    vhtest::FakeBotProjectiles projectiles;
    vhtest::FakePathSearches maps;
    vhtest::FakePlanInterpreter interpreter;
    // A process-wide pointer to a local, so it has to be cleared again before this function
    // returns.
    kelv::sarn::io::Services::s_process.botActions = &actions;
    // The same count of 2 sizes the generator array, the merger and the moral defaults below;
    // change them together.
    BotMain::setNBehaviours(2);
    auto aiTemplate = std::make_shared<AITemplate>("fuzzAI");
    aiTemplate->addType(ITSoldier);
    std::vector<std::unique_ptr<Place>> places;
    std::vector<AIObject*> objects;
    for (int i = 0; i < 6; ++i) {
        places.push_back(std::make_unique<Place>());
        const Pos3 p(100.0f + 10.0f * static_cast<float>(i), 0.0f, 100.0f);
        places.back()->m_position = p;
        places.back()->m_matrix.setTranslation(p);
        AIObject* o = aiTemplate->createAIObject(i == 0 ? 1 : i % 3, places.back().get());
        o->setObject(places.back().get());
        o->init();
        places.back()->aiObject = o;
        objects.push_back(o);
    }
    {
        vhtest::AITestPlayer player(7, "Fuzz", true);
        player.vehicle = places[0].get();
        std::vector<UrgencyGenerator*> generators(2, nullptr);
        // The merger and the bot get the same generator array. Both it and the merger are declared
        // before the bot, so they outlive it.
        UrgencyMerger merger(2, nullptr, generators.data());
        vhtest::FakeBehaviour idle(0, 0);
        BotMain bot(new AIPlayer(&player), 0, nullptr, 1.0f, 1.0f, 0, 0.5f, nullptr, BotMoralAdmin::makeDefault(2),
                    new BotMemory, &interpreter, 1, &merger, generators.data());
        bot.updateBotVehicle(nullptr);
        bot.addBehaviour(&idle, 0);
        Reader in{data, size};
        while (in.more()) {
            // An event starts with a target byte and a kind byte, followed by its arguments: 7
            // then 21 picks objects[1] and case 7, which takes one more byte as the time step.
            // Each round uses up at least one byte, so the loop ends.
            AIObject* target = objects[in.byte() % objects.size()];
            const unsigned handle = target->getInformation(1);
            switch (in.byte() % 14) {
            case 0: bot.event_SpottedEnemyObject(handle, Vec3(in.unit(), 0, 0), in.byte(), resolveInformation(handle)); break;
            case 1: bot.event_soundEmitter(handle); break;
            case 2: {
                // A braced list is evaluated left to right, so three input bytes land in order in
                // elements 0, 1 and 5.
                const float s[6] = {in.unit(), in.unit(), 0, 0, 0, in.unit()};
                bot.event_projectile(new FireObject(Pos3(), Pos3(), s, in.byte() & 1, timer.gameTime, 1.0f),
                                     in.byte() & 1 ? handle : ~0u);
                break;
            }
            case 3: {
                bool track = false;
                bot.event_firing(track, in.byte(), Vec3());
                break;
            }
            case 4: bot.event_shotHit(in.byte(), target->getObject(), Vec3()); break;
            case 5: bot.event_shotMissed(in.byte(), Vec3()); break;
            // An odd byte aims at a real object's handle; otherwise the next raw byte, 0 to 255,
            // is passed as the handle, whether or not it names an object.
            case 6: bot.setFiringTarget(in.byte() & 1 ? handle : in.byte()); break;
            // Time moves forward by 0 to 255 or stands still, never back.
            case 7: timer.gameTime += static_cast<float>(in.byte()); break;
            case 8: bot.updateMemory(in.byte() & 1 ? 0.0 : 1.0); break;
            case 9: bot.sense(1.0); break;
            // The behaviour gets a new urgency before each decision, so the outcome can change
            // between rounds; an odd byte then makes the decision run with 0.0.
            case 10: idle.baseUrgency = in.unit(); bot.decisionMaking(in.byte() & 1 ? 0.0 : 1.0); break;
            case 11: bot.planStep(); bot.updatePlayerAction(in.byte() & 1); break;
            case 12: {
                using Answer = vhtest::FakePathSearches::Answer;
                Answer a{(in.byte() & 1) != 0, (in.byte() & 1) != 0, {}};
                for (int n = in.byte() % 4; n > 0; --n)
                    a.path.emplace_back(in.byte(), 0, in.byte());
                (in.byte() & 1 ? maps.strategic : maps.local).push_back(a);
                bot.initPathfinding(Pos3(in.byte(), 0, in.byte()), static_cast<PathCache>(in.byte() % 6), in.unit());
                break;
            }
            case 13: {
                bool timedOut = false;
                bool none = false;
                // This case can come up before any case 12, so these calls must also cope with no
                // search having been started. Their results are dropped; the check after the
                // switch judges the outcome.
                bot.updatePathfinding(0.001, timedOut, &none);
                MapPos next;
                bool end = false;
                bot.getNewIntermediatePathPos(end, next);
                bot.updatePath();
                break;
            }
            }
            // Checking after every event ties a failure to the event just applied.
            if (!bot.validateDataStructures())
                std::abort();
        }
        bot.reset();
    }
    if (maps.held != 0)
        std::abort(); // a bot gives back every A* resource it took
    // Released only after the bot is destroyed, while the places they were created for still
    // exist.
    for (AIObject* o : objects)
        o->release();
    kelv::sarn::io::Services::s_process.botActions = nullptr;
    return 0;
}
