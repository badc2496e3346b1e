/*
 * Answers lookups by walking a vector of bot pointers that the test fills, and returns the first
 * match or null. Searches by player go from the bot to its wrapper and on to the game's player,
 * passing over bots that lack what the search needs. Changes of vehicle, death and revival become
 * text lines in call order, while damage reports and control requests are dropped.
 */
#pragma once
// The AI's bot manager as the radio, the level of detail and the collision
// feedback read it: a list of bots the test owns, found by their players'
// ids, names and vehicles; the events are on record.
#include <string>
#include <vector>

#include "ai/core/Bot.h"
#include "ai/core/IBotManager.h"
#include "ai/knowledge/IAIPlayer.h"
#include "world/IPlayer.h"

namespace vhtest {

class FakeAIBotManager : public kelv::vh::ai::core::IBotManager {
public:
    using Bot = kelv::vh::ai::Bot;
    using IPlayer = kelv::sarn::world::IPlayer;

    unsigned getBotCount() const override { return static_cast<unsigned>(bots.size()); }
    // Dead or deactivated bots count as active too, since the state of the bots is not consulted.
    unsigned getNumberOfActiveBots() const override { return getBotCount(); }
    unsigned getNumberOfDeactivedBots() const override { return 0; }
    Bot* getBot(unsigned i) const override { return i < bots.size() ? bots[i] : nullptr; }
    // The id serves as the index into the list, so a test that looks up bots by id must put bot 2
    // at position 2.
    Bot* getBotFromId(unsigned id) const override { return getBot(id); }
    Bot* getBotFromPlayerId(int id) const override
    {
        for (Bot* bot : bots)
            if (IPlayer* player = bot->getPlayer() ? bot->getPlayer()->getPlayer() : nullptr; player && player->getId() == id)
                return bot;
        return nullptr;
    }
    Bot* getBotFromName(const std::string& name) const override
    {
        for (Bot* bot : bots)
            if (bot->getPlayer() && bot->getPlayer()->getPlayer() && bot->getPlayer()->getName() == name)
                return bot;
        return nullptr;
    }
    Bot* getBot(kelv::vh::ai::IAIObject* vehicle) const override
    {
        // With a null vehicle this finds the first bot whose player wrapper has no current
        // vehicle.
        for (Bot* bot : bots)
            if (bot->getPlayer() && bot->getPlayer()->getCurrentVehicle() == vehicle)
                return bot;
        return nullptr;
    }
    Bot* getLastCreatedBot() const override { return bots.empty() ? nullptr : bots.back(); }
    void setBotChangedVehicle(int id, kelv::vh::ai::IAIObject*) override { calls.push_back("changed " + std::to_string(id)); }
    void setBotIsDead(int id) override { calls.push_back("dead " + std::to_string(id)); }
    void setBotIsAlive(int id) override { calls.push_back("alive " + std::to_string(id)); }
    void registerDamageOnBot(float, int, int) override {}
    kelv::sarn::world::IObject* getBotRequestedPlayerControlObject(IPlayer*) const override { return nullptr; }
    void playerRequestPlayerControlObject(IPlayer*, IPlayer*) override {}
    bool reset() override { return true; }
    void setRenderBotSensing(bool) override {}
    bool getRenderBotSensing() const override { return false; }

    // A bot must be taken out before the test deletes it, as the searches dereference each entry
    // they pass.
    std::vector<Bot*> bots; // not owned
    std::vector<std::string> calls;
};

} // namespace vhtest
