#pragma once
// The AI as the game server and the step drive it: each call on record, the
// players it takes up as bots by name.
#include <functional>
#include <string>
#include <vector>

#include "world/IAIMain.h"
#include "world/IPlayer.h"

namespace vhtest {

class FakeAIMain : public kelv::vh::ai::IAIMain {
public:
    using IPlayer = kelv::sarn::world::IPlayer;

    // Calls go to the given log, so a test can see them in order with another fake's.
    explicit FakeAIMain(std::vector<std::string>* into = nullptr) : m_log(into ? *into : calls) {}
    FakeAIMain(const FakeAIMain&) = delete;
    FakeAIMain& operator=(const FakeAIMain&) = delete;

    bool isInitialised() const override { return initialised; }
    void updateAIObject(kelv::sarn::IBase*) override {}
    void setPlayerExitedVehicle(kelv::sarn::IBase*) override { m_log.push_back("exited"); }
    void tick(float) override
    {
        m_log.push_back("tick");
        if (onTick)
            onTick();
    }
    int action() override
    {
        m_log.push_back("action");
        return actionResult;
    }
    void activateBot(IPlayer* player, int team, const std::string& name) override
    {
        m_log.push_back("activate " + player->getName() + " " + std::to_string(team) + " " + name);
    }
    void resetLevel() override { m_log.push_back("resetLevel"); }
    void deactivateBot(int id) override { m_log.push_back("deactivate " + std::to_string(id)); }

    std::vector<std::string> calls;
    int actionResult = 0;
    bool initialised = true;
    // What the AI does in its step, such as handing its bots their input.
    std::function<void()> onTick;

private:
    std::vector<std::string>& m_log;
};

} // namespace vhtest
