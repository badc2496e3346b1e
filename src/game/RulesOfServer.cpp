// The console's rules commands reach the game server of the moment through
// this face.
#include "game/GameServer.h"
#include "game/IGameRules.h"
#include "game/VHPlayer.h"

namespace kelv::vh {

namespace {

// The game server behind the rules interface: one for the process, aimed
// at the game object of the moment whenever the commands ask for it.
class RulesOfServer final : public IGameRules {
public:
    // A borrowed pointer, set by currentGameRules before it hands this object out. The methods
    // below use it without a null check, so they may be called only through a non-null result of
    // that function.
    GameServer* server = nullptr;

    // The friendly fire and kick back values live in the damage rules of the current server.
    // Nothing is cached here, so once the pointer is aimed at another game object these getters
    // read that one's values.
    float getSoldierFFRatio() const override { return server->getRules().getDamageRules().getSoldierFFRatio(); }
    float getVehicleFFRatio() const override { return server->getRules().getDamageRules().getVehicleFFRatio(); }
    float getSoldierFFRatioOnSplash() const override { return server->getRules().getDamageRules().getSoldierFFRatioOnSplash(); }
    float getVehicleFFRatioOnSplash() const override { return server->getRules().getDamageRules().getVehicleFFRatioOnSplash(); }
    float getKickBack() const override { return server->getRules().getDamageRules().getKickBack(); }
    float getKickBackOnSplash() const override { return server->getRules().getDamageRules().getKickBackOnSplash(); }
    // The assault team is kept by the server itself, not by one of its rule sets, so it bypasses
    // getRules().
    std::uint8_t getAssultTeam() const override { return server->getAssultTeam(); }
    void setSoldierFFRatio(float r) override { server->getRules().getDamageRules().setSoldierFFRatio(r); }
    void setVehicleFFRatio(float r) override { server->getRules().getDamageRules().setVehicleFFRatio(r); }
    void setSoldierFFRatioOnSplash(float r) override { server->getRules().getDamageRules().setSoldierFFRatioOnSplash(r); }
    void setVehicleFFRatioOnSplash(float r) override { server->getRules().getDamageRules().setVehicleFFRatioOnSplash(r); }
    void setKickBack(float share) override { server->getRules().getDamageRules().setKickBack(share); }
    void setKickBackOnSplash(float share) override { server->getRules().getDamageRules().setKickBackOnSplash(share); }
    void setAssultTeam(std::uint8_t team) override { server->setAssultTeam(team); }
    // The ratio and the loss per minute go straight to the ticket rules, while the two ticket
    // counts below go through the server. A change to how tickets are set has to cover both
    // routes.
    float getTicketRatio() const override { return server->getRules().getTicketRules().getTicketRatio(); }
    void setTicketRatio(float ratio) override { server->getRules().getTicketRules().setTicketRatio(ratio); }
    void setNumberOfTickets(sarn::u32 team, sarn::u32 n) override { server->setNumberOfTickets(team, n); }
    void setNumberOfTicketPerPlayer(sarn::u32 team, sarn::u32 n) override
    {
        server->setNumberOfTicketPerPlayer(team, n);
    }
    void setTicketLostPerMin(sarn::u32 team, float rate) override { server->getRules().getTicketRules().setTicketLostPerMin(team, rate); }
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
    // Statistics gathering and the packet drop ratio are reached through the server's packets
    // object, so they are independent of the round rules.
    bool getStatsGatheringEnabled(int id) const override { return server->getPackets().getStatsGatheringEnabled(id); }
    void setStatsGatheringEnabled(int id, bool on) override { server->getPackets().setStatsGatheringEnabled(id, on); }
    // The console command carries no argument; the server's call needs one and gets 0.
    void disconnect() override { server->disconnect(0); }
    float getPacketDropRatio() const override { return server->getPackets().getPacketDropRatio(); }
    void setPacketDropRatio(float ratio) override { server->getPackets().setPacketDropRatio(ratio); }
    int getTagPlayerId() const override { return server->getTagPlayerId(); }
    void setTagPlayerId(int id) override { server->setTagPlayerId(id); }
    void setDebugFreeCameraEnter(bool on) override { server->setDebugFreeCameraEnter(on); }
    float getMaxNameTagDistance() const override { return server->getMaxNameTagDistance(); }
    float getMaxNameTagDistanceScope() const override { return server->getMaxNameTagDistanceScope(); }
    int getMaxNrOfPlayers() const override { return server->getMaxNrOfPlayers(); }
    void setMaxNrOfPlayers(int players) override { server->setMaxNrOfPlayers(players); }
    void killPlayer(int id) override
    {
        // The cast gives null both for an id without a player and for a player of another type,
        // and either is ignored. The alive check keeps a dead player from being killed a second
        // time.
        VHPlayer* player = dynamic_cast<VHPlayer*>(server->getPlayer(id));
        if (player && player->m_isAlive)
            server->killPlayer(player, false);
    }
    void spawnTemplateName(int id, const std::string& name) override
    {
        // Only stores the name on the player; nothing is spawned by this call. A later call
        // replaces the name, and an id without a player is ignored.
        if (VHPlayer* player = dynamic_cast<VHPlayer*>(server->getPlayer(id)))
            player->m_spawnTemplateName = name;
    }
    void setTeamSkin(int team, const std::string& name) override
    {
        // The first skin named for a team stays. If team 1 already has one, a second call for team
        // 1 changes nothing, while team 2 can still get its own.
        if (server->getTeamSkin(team).empty())
            server->setTeamSkin(team, name);
    }
    void setKit(int team, int kit, const std::string& name) override
    {
        // Team and kit are packed into one key: team 2 with kit 3 gives 2 * 256 + 3 = 515. Kit
        // numbers must stay within 0 to 255 to keep the teams apart, as team 1 with kit 256 would
        // give 512, the key of team 2 with kit 0.
        server->getKits().emplace(team * 256 + kit, name);
    }
    std::string getGameLevelPath() const override { return server->getGameLevelPath(); }
    void setUseActiveCombatArea(bool on) override { server->setUseActiveCombatArea(on); }
    void setActiveCombatArea(float x, float z, float w, float d) override { server->setActiveCombatArea(x, z, w, d); }
    bool startServer(const std::string& address, int port) override
    {
        // The console supplies just the address and port; the remaining two arguments are fixed to
        // an empty string and 0. The server's result is passed back to the command.
        return server->startServer(address, port, std::string(), 0);
    }
    bool spawnObjectAt(const std::string& name, const sarn::Pos3& position, const sarn::Vec3& rotation) override
    {
        return server->spawnObject(name, position, rotation);
    }
    std::string listPlayers() const override { return server->listPlayers(); }
    int getMapVotes(int map) const override { return server->getMapVotes(map); }
    // The choke limit belongs to the connection rates, a separate part of the server from the
    // packets object used above.
    int getBandwidthChokeLimit() const override { return server->getConnectionRates().getBandwidthChokeLimit(); }
    void setBandwidthChokeLimit(int limit) override { server->getConnectionRates().setBandwidthChokeLimit(limit); }
};

} // namespace

// Ask for the rules again for each command instead of keeping the pointer. All callers share one
// object, and it follows a change of game only when this function runs.
IGameRules* currentGameRules()
{
    // Built on the first call and kept until the process ends, so the returned pointer itself
    // stays valid; what it is aimed at may not.
    static RulesOfServer rules;
    sarn::IBase* face = game ? game->queryInterface(IID_IGameServer) : nullptr;
    // A missing game leaves face null, and both casts pass null through. A game server of another
    // class also ends up null here.
    rules.server = dynamic_cast<GameServer*>(static_cast<IGameServer*>(face));
    // Null tells the caller that there is no game server to command, and is what keeps the
    // unchecked methods above from being reached.
    return rules.server ? &rules : nullptr;
}

} // namespace kelv::vh
