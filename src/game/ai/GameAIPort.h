#pragma once
// The game's side of the AI's port: what the AI perceives of the world and
// sees of the game, read only, the one way its bots act, through their
// players' action buffers, and the AI console's commands on the game.
#include "game/ai/IAIGameCommands.h"
#include "game/ai/IAIGameView.h"
#include "game/ai/IAIPerception.h"
#include "game/ai/IBotActions.h"
#include "io/Services.h"

namespace kelv::sarn::world {
class Simulation;
}

namespace kelv::vh {

class GameServer;

namespace ai {

class GameAIPort final : public IAIPerception, public IAIGameView, public IBotActions, public IAIGameCommands {
public:
    // The bots' actions count their index from the simulation's ticks. All
    // of them must outlive the port.
    GameAIPort(GameServer& server, const sarn::world::Simulation& simulation, const sarn::io::Services& services)
        : m_server(server), m_simulation(simulation), m_services(services)
    {
    }

    // The port and the players' face go into the process-wide context when
    // the port works on that context and no other port is there.
    void installInProcess(IAIGamePlayers& players);
    void uninstallFromProcess();

    // IAIPerception
    const sarn::world::IObject* getObject(sarn::u32 id) const override;
    const sarn::world::ObjectMap& getObjects() const override;
    void getObjectsNear(const sarn::Pos3& centre, float radius, std::vector<const sarn::world::IObject*>& out,
                        sarn::world::ObjectPredicator* predicator) const override;
    bool isLineBlocked(const sarn::Pos3& origin, const sarn::Vec3& ray) const override;
    bool intersectLine(const sarn::Pos3& origin, const sarn::Vec3& ray, sarn::world::ObjectPredicator& predicator,
                       const sarn::world::IObject*& hit, sarn::Vec3& point) const override;
    float getTerrainHeight(float x, float z) const override;

    // IAIGameView
    GameStatus getGameStatus() const override;
    int getGamePlayMode() const override;
    bool getIsAiLevel() const override;
    const std::string& getGameLevelPath() const override;
    int getNumberOfTickets(int team) const override;
    std::vector<const sarn::world::IPlayer*> getTeamPlayers(int team) const override;
    std::vector<const sarn::world::IObject*> getControlPoints() const override;
    const gameobjects::IObjective* getRootObjective(int team) const override;
    int getMaterialToGiveDamage() const override;

    // IBotActions: a bot's input while the round plays, at most this many
    // queued for one bot.
    static constexpr int c_maxQueuedBotActions = 8;
    bool addBotInput(int playerId, const sarn::io::PlayerInput& input) override;

    // IAIGameCommands
    bool putIntoVehicle(sarn::world::IPlayer* player, sarn::world::IObject* vehicle) override;
    bool killPlayer(int playerId) override;
    std::string getRandomNameForTeam(int team) override;
    void setIsAiLevel(bool aiLevel) override;
    bool getGodMode() const override;
    void setGodMode(bool on) override;
    bool getSpawnAtCameraPosition() const override;
    void setSpawnAtCameraPosition(bool on) override;
    bool getShowAIStats() const override;
    void setShowAIStats(bool on) override;

private:
    GameServer& m_server;
    const sarn::world::Simulation& m_simulation;
    const sarn::io::Services& m_services;
};

} // namespace ai
} // namespace kelv::vh
