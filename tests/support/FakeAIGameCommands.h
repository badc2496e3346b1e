/*
 * Lets console commands run without a game: actions leave a line in a list and return a preset
 * result, while switches are stored and read back from fields. Setting a switch leaves no line, so
 * a test checks the field instead.
 */
#pragma once
// The game as the AI's console commands it: the calls it gets, by name, and
// switches the test sets.
#include <string>
#include <vector>

#include "game/ai/IAIGameCommands.h"

namespace vhtest {

class FakeAIGameCommands : public kelv::vh::ai::IAIGameCommands {
public:
    using IObject = kelv::sarn::world::IObject;
    using IPlayer = kelv::sarn::world::IPlayer;

    bool putIntoVehicle(IPlayer*, IObject*) override
    {
        calls.emplace_back("putIntoVehicle");
        // Set seats to false to act out a refusal; the attempt is recorded either way.
        return seats;
    }
    bool killPlayer(int playerId) override
    {
        calls.push_back("killPlayer " + std::to_string(playerId));
        return kills;
    }
    // Teams from 1 up get the same botName each time, and zero or a negative team gets an empty
    // name.
    std::string getRandomNameForTeam(int team) override { return team > 0 ? botName : std::string(); }
    void setIsAiLevel(bool on) override { aiLevel = on; }
    bool getGodMode() const override { return godMode; }
    void setGodMode(bool on) override { godMode = on; }
    bool getSpawnAtCameraPosition() const override { return spawnAtCamera; }
    void setSpawnAtCameraPosition(bool on) override { spawnAtCamera = on; }
    bool getShowAIStats() const override { return showAIStats; }
    void setShowAIStats(bool on) override { showAIStats = on; }

    std::vector<std::string> calls;
    bool seats = true;
    bool kills = true;
    std::string botName = "Bot";
    bool aiLevel = false;
    bool godMode = false;
    bool spawnAtCamera = false;
    bool showAIStats = false;
};

} // namespace vhtest
