#pragma once
// A bot manager over fake bots: each bot made gets a record of its own in
// the information pool, so it counts as being in the world, and a player.
#include <memory>
#include <vector>

#include "ai/framework/BotManager.h"
#include "support/FakeAITimer.h"

#include "AIFixture.h"

namespace vhtest {

class BotFixture : public AIFixture {
protected:
    explicit BotFixture(int maxBots = 4)
    {
        vehicleAI.plugIns[kelv::vh::ai::AIOFMobile] = &vehicleMobile;
        makeSettings(maxBots);
        settings->setNBehaviours(2);
        factory.onMake = [this](FakeBot& bot) {
            records.push_back(std::make_unique<FakeInformation>(&vehicleAI, kelv::sarn::Pos3(5, 0, 7)));
            records.back()->plugIns[kelv::vh::ai::IPKMobile] = &mobile;
            bot.equipment = records.back()->handle;
            bot.player.vehicle = &vehicleAI;
            made.push_back(&bot);
        };
        manager = std::make_unique<kelv::vh::ai::BotManager>(services);
    }

    // A player in a vehicle with an AI object, ready to become a bot.
    AITestPlayer& player(int id, const std::string& name = {})
    {
        players.push_back(std::make_unique<AITestPlayer>(id, name));
        players.back()->vehicle = &vehicle;
        game.players.push_back(players.back().get());
        return *players.back();
    }

    FakeBot& bot(unsigned index) const { return *static_cast<FakeBot*>(manager->getBot(index)); }

    // Adds unspawned bots and lets them spawn, so they are active.
    void activeBots(int count)
    {
        for (int i = 0; i < count; ++i)
            manager->addUnspawnedBot(&player(100 + i), 1, nullptr, nullptr);
        manager->actionDeadBots();
    }

    FakeAITimer timer{&clock};
    FakeAIObject vehicleAI;
    AITestObject vehicle{&vehicleAI};
    FakeAIObjectMobile vehicleMobile;
    FakePIMobile mobile;
    std::vector<std::unique_ptr<FakeInformation>> records;
    std::vector<std::unique_ptr<AITestPlayer>> players;
    std::vector<FakeBot*> made;
    std::unique_ptr<kelv::vh::ai::BotManager> manager;
};

} // namespace vhtest
