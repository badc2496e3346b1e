#pragma once
// The AI's link to the running game: the player manager, the object
// manager, the score, the physics and the main console through the
// process-wide globals; the game's round, vehicles and switches through the
// game's faces for the AI in its context.
#include "ai/framework/IGameLink.h"
#include "io/Services.h"

namespace kelv::vh::ai {

class GameLink final : public IGameLink {
public:
    // The context must outlive the link.
    explicit GameLink(const sarn::io::Services& services = sarn::io::Services::process()) : m_services(services) {}

    std::vector<sarn::world::IPlayer*> getPlayers() override;
    std::size_t getPlayerCount() override;
    sarn::world::IPlayer* getFirstPlayer() override;
    sarn::world::IPlayer* getPlayerFromId(int id) override;
    sarn::world::IPlayer* getNextPlayerFromId(int id) override;
    sarn::world::IPlayer* getPlayerFromName(const std::string& name) override;
    sarn::world::IPlayer* getLocalHumanPlayer() override;
    bool isConnected(sarn::world::IPlayer* player) override;
    int getTeam(sarn::world::IPlayer* player) override;
    bool putIntoVehicle(sarn::world::IPlayer* player, sarn::world::IObject* vehicle) override;
    bool killPlayer(int playerId) override;
    std::string getRandomNameForTeam(int team) override;
    void setIsAiLevel(bool aiLevel) override;
    bool getIsAiLevel() override;
    // The dedicated server draws nothing.
    bool hasActiveRenderer() override { return false; }
    std::string getGameLevelPath() override;
    int getGameStatus() override;
    int getGamePlayMode() override;
    std::vector<sarn::world::IObject*> getGridObjects() override;
    sarn::world::IObject* getObjectFromName(const std::string& name) override;
    std::string getAITemplateNameOfTemplate(unsigned templateId) override;
    bool runScript(const std::string& file, const std::vector<std::string>& arguments) override;
    bool hasGameServer() override;
    bool getGodMode() override;
    void setGodMode(bool on) override;
    bool getSpawnAtCameraPosition() override;
    void setSpawnAtCameraPosition(bool on) override;
    bool getShowAIStats() override;
    void setShowAIStats(bool on) override;
    void setGravity(float gravity) override;
    int getTickets(int team) override;
    void setTickets(int team, int tickets) override;
    void scoreTeamKill(sarn::world::IPlayer* player) override;

private:
    // Both are there while a game server works on the context.
    IAIGameCommands* commands() const { return m_services.aiCommands; }
    const IAIGameView* view() const { return m_services.aiGameView; }

    const sarn::io::Services& m_services;
};

} // namespace kelv::vh::ai
