// The rules that only the console sets: friendly fire, tickets and the
// debug points of projectile collisions.
#include <algorithm>
#include <cmath>

#include "base/Debug.h"
#include "game/GameServer.h"
#include "game/IGameRules.h"
#include "game/VHPlayer.h"
#include "net/NetServer.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

namespace {

// Index 0 or 1 of team 1 or 2, or -1.
int teamIndex(sarn::u32 team)
{
    return team == 1 || team == 2 ? static_cast<int>(team) - 1 : -1;
}

// A count from a computed value, kept within the type's range.
sarn::u32 clampedCount(long double value)
{
    if (!(value > 0.0L))
        return 0;
    return value >= 4294967295.0L ? 0xFFFFFFFFu : static_cast<sarn::u32>(value);
}

// The game server behind the rules interface: one for the process, aimed
// at the game object of the moment whenever the commands ask for it.
class RulesOfServer final : public IGameRules {
public:
    GameServer* server = nullptr;

    float getSoldierFFRatio() const override { return server->getSoldierFFRatio(); }
    float getVehicleFFRatio() const override { return server->getVehicleFFRatio(); }
    float getSoldierFFRatioOnSplash() const override { return server->getSoldierFFRatioOnSplash(); }
    float getVehicleFFRatioOnSplash() const override { return server->getVehicleFFRatioOnSplash(); }
    float getKickBack() const override { return server->getKickBack(); }
    float getKickBackOnSplash() const override { return server->getKickBackOnSplash(); }
    std::uint8_t getAssultTeam() const override { return server->getAssultTeam(); }
    void setSoldierFFRatio(float r) override { server->setSoldierFFRatio(r); }
    void setVehicleFFRatio(float r) override { server->setVehicleFFRatio(r); }
    void setSoldierFFRatioOnSplash(float r) override { server->setSoldierFFRatioOnSplash(r); }
    void setVehicleFFRatioOnSplash(float r) override { server->setVehicleFFRatioOnSplash(r); }
    void setKickBack(float share) override { server->setKickBack(share); }
    void setKickBackOnSplash(float share) override { server->setKickBackOnSplash(share); }
    void setAssultTeam(std::uint8_t team) override { server->setAssultTeam(team); }
    float getTicketRatio() const override { return server->getTicketRatio(); }
    void setTicketRatio(float ratio) override { server->setTicketRatio(ratio); }
    void setNumberOfTickets(sarn::u32 team, sarn::u32 n) override { server->setNumberOfTickets(team, n); }
    void setNumberOfTicketPerPlayer(sarn::u32 team, sarn::u32 n) override
    {
        server->setNumberOfTicketPerPlayer(team, n);
    }
    void setTicketLostPerMin(sarn::u32 team, float rate) override { server->setTicketLostPerMin(team, rate); }
    std::uint32_t getTimeLimit() const override { return server->getTimeLimit(); }
    void setTimeLimit(std::uint32_t seconds) override { server->setTimeLimit(seconds); }
    void setTeamRatio(float team1, float team2) override { server->setTeamRatio(team1, team2); }
    void setTeam(int team) override { server->setTeam(team); }
    void clearDebugLines() override { server->clearDebugLines(); }
    void setMaxNameTagDistance(float d, float scope) override { server->setMaxNameTagDistance(d, scope); }
    void addFirstNameOnTeam(sarn::u32 team, const std::string& name) override
    {
        server->addFirstNameOnTeam(team, name);
    }
    void addSecondNameOnTeam(sarn::u32 team, const std::string& name) override
    {
        server->addSecondNameOnTeam(team, name);
    }
    std::string getRandomNameForTeam(sarn::u32 team) const override { return server->getRandomNameForTeam(team); }
    bool getRandomNames() const override { return server->getRandomNames(); }
    void setRandomNames(bool on) override { server->setRandomNames(on); }
    bool getIsAiLevel() const override { return server->getIsAiLevel(); }
    void setIsAiLevel(bool on) override { server->setIsAiLevel(on); }
    bool getSpawnAtCameraPosition() const override { return server->getSpawnAtCameraPosition(); }
    void setSpawnAtCameraPosition(bool on) override { server->setSpawnAtCameraPosition(on); }
    bool getStatsGatheringEnabled(int id) const override { return server->getStatsGatheringEnabled(id); }
    void setStatsGatheringEnabled(int id, bool on) override { server->setStatsGatheringEnabled(id, on); }
    void disconnect() override { server->disconnect(0); }
    float getPacketDropRatio() const override { return server->getPacketDropRatio(); }
    void setPacketDropRatio(float ratio) override { server->setPacketDropRatio(ratio); }
    int getTagPlayerId() const override { return server->getTagPlayerId(); }
    void setTagPlayerId(int id) override { server->setTagPlayerId(id); }
    void setDebugFreeCameraEnter(bool on) override { server->setDebugFreeCameraEnter(on); }
    float getMaxNameTagDistance() const override { return server->getMaxNameTagDistance(); }
    float getMaxNameTagDistanceScope() const override { return server->getMaxNameTagDistanceScope(); }
    int getMaxNrOfPlayers() const override { return server->getMaxNrOfPlayers(); }
    void setMaxNrOfPlayers(int players) override { server->setMaxNrOfPlayers(players); }
    void killPlayer(int id) override
    {
        VHPlayer* player = dynamic_cast<VHPlayer*>(server->getPlayer(id));
        if (player && player->m_isAlive)
            server->killPlayer(player, false);
    }
    void spawnTemplateName(int id, const std::string& name) override
    {
        if (VHPlayer* player = dynamic_cast<VHPlayer*>(server->getPlayer(id)))
            player->m_spawnTemplateName = name;
    }
    void setTeamSkin(int team, const std::string& name) override
    {
        if (server->getTeamSkin(team).empty())
            server->setTeamSkin(team, name);
    }
    void setKit(int team, int kit, const std::string& name) override
    {
        server->getKits().emplace(team * 256 + kit, name);
    }
    std::string getGameLevelPath() const override { return server->getGameLevelPath(); }
    void setUseActiveCombatArea(bool on) override { server->setUseActiveCombatArea(on); }
    void setActiveCombatArea(float x, float z, float w, float d) override { server->setActiveCombatArea(x, z, w, d); }
    bool startServer(const std::string& address, int port) override
    {
        return server->startServer(address, port, std::string(), 0);
    }
    bool spawnObjectAt(const std::string& name, const sarn::Pos3& position, const sarn::Vec3& rotation) override
    {
        return server->spawnObject(name, position, rotation);
    }
    std::string listPlayers() const override { return server->listPlayers(); }
    int getMapVotes(int map) const override { return server->getMapVotes(map); }
    int getBandwidthChokeLimit() const override { return server->getBandwidthChokeLimit(); }
    void setBandwidthChokeLimit(int limit) override { server->setBandwidthChokeLimit(limit); }
};

} // namespace

IGameRules* currentGameRules()
{
    static RulesOfServer rules;
    sarn::IBase* face = game ? game->queryInterface(IID_IGameServer) : nullptr;
    rules.server = dynamic_cast<GameServer*>(static_cast<IGameServer*>(face));
    return rules.server ? &rules : nullptr;
}

void GameServer::setNumberOfTickets(sarn::u32 team, sarn::u32 tickets)
{
    const int i = teamIndex(team);
    if (i >= 0)
        m_tickets[static_cast<std::size_t>(i)] = static_cast<int>(std::min<sarn::u32>(tickets, 0x7FFFFFFFu));
}

void GameServer::setNumberOfTicketPerPlayer(sarn::u32 team, sarn::u32 ticketsPerPlayer)
{
    const int i = teamIndex(team);
    if (i < 0)
        return;
    const float own = m_teamRatio[static_cast<std::size_t>(i)];
    const float other = m_teamRatio[static_cast<std::size_t>(1 - i)];
    if (other == 0.0f) {
        sarn::Debug(sarn::c_DTWarning) << "game.setNumberOfTicketPerPlayer: team ratio 0, team " << team
                                       << " gets no tickets";
        setNumberOfTickets(team, 0);
        return;
    }
    const long double half = m_maxNrOfPlayers / 2;
    setNumberOfTickets(team, clampedCount(half * (static_cast<long double>(own) / other) * ticketsPerPlayer));
}

float GameServer::getTeamRatio(sarn::u32 team) const
{
    const int i = teamIndex(team);
    return i < 0 ? 0.0f : m_teamRatio[static_cast<std::size_t>(i)];
}

std::string GameServer::listPlayers()
{
    std::string text;
    if (!sarn::world::playerManager)
        return text;
    for (sarn::world::IPlayer* player : sarn::world::playerManager->getPlayers()) {
        text += "Id:" + std::to_string(player->getId()) + " - " + player->getName();
        if (player->getIsRemote()) {
            text += " is remote ";
            std::string address;
            if (m_netServer && m_netServer->getConnectionIp(player->getId(), address))
                text += "ip: " + address;
        } else {
            text += " is local.";
        }
        if (player->getIsAIPlayer())
            text += " is an AI bot.";
        text += "\n";
    }
    return text;
}

void GameServer::clearDebugLines()
{
    for (auto& points : m_debugPoints)
        points.clear();
}

void GameServer::addDebugPoint(std::size_t list, const sarn::Pos3& point)
{
    if (!m_drawDebug || list >= m_debugPoints.size())
        return;
    auto& points = m_debugPoints[list];
    points.push_back(point);
    if (points.size() > c_maxDebugPoints)
        points.pop_front();
}

} // namespace kelv::vh
