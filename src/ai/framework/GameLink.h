#pragma once
// The AI's link to the running game: the player manager through the
// process-wide globals, the vehicles and the level's AI flag through the
// game's commands for the AI in the process-wide context.
#include "ai/framework/IGameLink.h"

namespace kelv::vh::ai {

class GameLink final : public IGameLink {
public:
    std::vector<sarn::world::IPlayer*> getPlayers() override;
    sarn::world::IPlayer* getPlayerFromId(int id) override;
    sarn::world::IPlayer* getNextPlayerFromId(int id) override;
    sarn::world::IPlayer* getLocalHumanPlayer() override;
    bool isConnected(sarn::world::IPlayer* player) override;
    int getTeam(sarn::world::IPlayer* player) override;
    bool putIntoVehicle(sarn::world::IPlayer* player, sarn::world::IObject* vehicle) override;
    void setIsAiLevel(bool aiLevel) override;
    // The dedicated server draws nothing.
    bool hasActiveRenderer() override { return false; }
};

} // namespace kelv::vh::ai
