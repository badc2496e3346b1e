/*
 * Sets up a commander of side 1 for each test, with the settings, clock, bots and areas it works
 * on. The constructor fills the services before it builds the settings from them, clears the
 * shared area manager, then creates the commander and enters it in the core under its side. Tests
 * add areas and bots through the helpers and drive the commander directly. The area manager, the
 * forced strategy and the kit templates are static and outlast a test, so the destructor resets
 * them.
 */
#pragma once
// A side's commander over a fresh information pool, the AI settings on a
// fake clock and a manager of areas the test makes; strategies whose heat
// the test sets, and a world of spawn groups.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ai/core/Checkpoints.h"
#include "ai/framework/AIServices.h"
#include "ai/framework/AISettings.h"
#include "ai/strategy/AIStrategicObjectManager.h"
#include "ai/strategy/BotSpawner.h"
#include "ai/strategy/SAI.h"
#include "support/FakeAIBot.h"
#include "support/FakeAICoreMain.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeAITimer.h"
#include "support/FakeClock.h"
#include "support/FakeStrategies.h"

namespace vhtest::ai {

using namespace kelv::vh::ai;

// A strategy whose heat the test sets.
class HeatStrategy final : public FakeStrategy {
public:
    explicit HeatStrategy(std::string n) : FakeStrategy(std::move(n)) {}
    float calculatePrerequisite(const float*, const float*, const Strategy*, int) const override { return heat; }
    float heat = 0.0f;
};

class Spawns final : public FakeAIEnvironment {
public:
    std::list<int> getSpawnPointList(int) override { return groups; }
    Vec3 getSpawnPointPosition(int g) override { return positions.count(g) ? positions[g] : Vec3(); }
    // Group 0 is refused even when listed as eligible, which keeps 0 free as the spawner's answer
    // for no group.
    bool isEligibleSpawnpoint(int, int g) override { return g != 0 && eligible.count(g) != 0; }

    std::list<int> groups;
    std::map<int, Vec3> positions;
    std::set<int> eligible;
};

class Commander : public ::testing::Test {
protected:
    Commander()
    {
        services.clock = &clock;
        settings = std::make_unique<AISettings>(services);
        settings->setMaxNBots(8);
        settings->setSAIUpdateFrequency(20.0f);
        settings->setRespawnAllowed(true);
        manager().reset();
        sai = std::make_unique<SAI>(1, 4, 4, kelv::sarn::Vec2(0, 0), kelv::sarn::Vec2(256, 256));
        main.sai[1] = sai.get();
    }
    ~Commander() override
    {
        manager().reset();
        SAI::forcedStrategy = nullptr;
        BotSpawner::kitTemplates = nullptr;
    }

    static AIStrategicObjectManager& manager() { return *AIStrategicObjectManager::getInstance(); }

    AIStrategicArea* area(const std::string& name, float x, float z)
    {
        // The given point is the second corner of a 10 by 10 square. The offset is the same for
        // each area, so like corners of two areas lie as far apart as their given points.
        manager().create(name, kelv::sarn::Pos2(x - 10, z - 10), kelv::sarn::Pos2(x, z), 1.0f, "");
        return manager().getStrategicArea(name);
    }

    FakeBot& bot(unsigned id, bool dead = false)
    {
        bots.push_back(std::make_unique<FakeBot>(id, nullptr));
        bots.back()->side = 1;
        bots.back()->dead = dead;
        return *bots.back();
    }

    // A bot of the roster, free at the object.
    SAI::BotInfo& freeAt(unsigned id, AIStrategicObject* at)
    {
        // Alive without equipment: a record that no object holds yet.
        sai->addBot(&bot(id));
        // addBot only queues the bot; the record fetched below exists after this step.
        sai->prepareUpdate();
        SAI::BotInfo* info = sai->getBotInfo(static_cast<int>(id));
        info->respawn(at, sai.get());
        return *info;
    }

    static std::vector<std::string> lastCheckpoints(int n)
    {
        std::vector<std::string> out;
        // Runs from the oldest of the n entries to the latest. Adding the count keeps the index
        // from going negative: with the current entry at 1 and i at 2 it gives the last slot.
        for (int i = n - 1; i >= 0; --i)
            out.emplace_back(codeCheckpointsStr[(currentCheckpoint - i + c_checkpointCount) % c_checkpointCount]);
        return out;
    }

    ScopedInformationPool pool;
    FakeClock clock;
    FakeAITimer timer{&clock};
    AIServices services;
    std::unique_ptr<AISettings> settings;
    FakeAICoreMain main;
    std::vector<std::unique_ptr<FakeBot>> bots;
    // Declared last so that it is destroyed first, before the bots it was given by pointer.
    std::unique_ptr<SAI> sai;
};

} // namespace vhtest::ai
