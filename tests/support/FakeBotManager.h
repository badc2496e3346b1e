#pragma once
// The AI's bots as the rules tell them about life, death and vehicles: each
// call on record, and the vehicle reserved for a bot as the test sets it.
#include <string>
#include <vector>

#include "game/ai/IBotManager.h"
#include "world/IPlayer.h"

namespace vhtest {

class FakeBotManager : public kelv::vh::ai::IBotManager {
public:
    using IPlayer = kelv::sarn::world::IPlayer;
    using IPlayerControlObject = kelv::sarn::world::IPlayerControlObject;

    // Calls go to the given log, so a test can see them in order with another fake's.
    explicit FakeBotManager(std::vector<std::string>* into = nullptr) : m_log(into ? *into : calls) {}
    FakeBotManager(const FakeBotManager&) = delete;
    FakeBotManager& operator=(const FakeBotManager&) = delete;

    void setBotIsAlive(int id) override { m_log.push_back("alive " + std::to_string(id)); }
    void setBotIsDead(int id) override { m_log.push_back("dead " + std::to_string(id)); }
    int getNumberOfActiveBots() const override { return botCount; }
    void setBotChangedVehicle(int id, kelv::sarn::IBase* ai) override
    {
        m_log.push_back("changed " + std::to_string(id) + (ai ? " ai" : ""));
    }
    IPlayerControlObject* getBotRequestedPlayerControlObject(IPlayer*) override { return reserved; }
    void playerRequestPlayerControlObject(IPlayer* player, IPlayer* occupant) override
    {
        m_log.push_back("request " + player->getName() + " from " + occupant->getName());
    }

    std::vector<std::string> calls;
    int botCount = 0;
    IPlayerControlObject* reserved = nullptr;

private:
    std::vector<std::string>& m_log;
};

} // namespace vhtest
