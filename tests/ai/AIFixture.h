#pragma once
// The AI's framework in a test: a fake clock, game, bot factory and
// knowledge, the settings with room for bots, and the information pool.
#include <gtest/gtest.h>

#include <memory>

#include "ai/framework/AIServices.h"
#include "ai/framework/AISettings.h"
#include "support/FakeAIBot.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeClock.h"
#include "support/FakeGameLink.h"

namespace vhtest {

class AIFixture : public ::testing::Test {
protected:
    AIFixture()
    {
        services.clock = &clock;
        services.game = &game;
        services.bots = &factory;
        services.knowledge = &knowledge;
    }

    // Settings with the bot limit, the radio sized for it.
    void makeSettings(int maxBots = 8)
    {
        settings = std::make_unique<kelv::vh::ai::AISettings>(services);
        settings->setMaxNBots(maxBots);
    }

    ScopedInformationPool pool;
    FakeClock clock;
    FakeGameLink game;
    FakeBotFactory factory;
    FakeKnowledgeFactory knowledge;
    kelv::vh::ai::AIServices services;
    std::unique_ptr<kelv::vh::ai::AISettings> settings;
};

} // namespace vhtest
