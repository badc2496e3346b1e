#pragma once
// The game's player: team, kit, spawn group, the object it controls and the
// camera it looks through, its queue of input actions, its statistics and
// its replicated part. Every IPlayer of the game is one of these.
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Component.h"
#include "game/ActionBuffer.h"
#include "game/GameIds.h"
#include "multiplayer/ISessionPlayer.h"
#include "game/PlayerReplication.h"
#include "game/PlayerStatistics.h"
#include "game/VHPlayerFace.h"
#include "gameobjects/IPlayerCamera.h"
#include "io/IConsoleSaveable.h"
#include "rules/IScoredPlayer.h"
#include "rules/RuleIds.h"
#include "net/INetworkable.h"
#include "rules/IVehicleDestroyedCredit.h"
#include "world/IPlayer.h"
#include "world/player/IPlayerManager.h"
#include "world/player/IPlayerStanding.h"

namespace kelv::sarn::rend {
class IRenderView;
}

namespace kelv::vh {

class VHPlayer
    : public sarn::Component<
          sarn::Bases<sarn::world::IPlayer, sarn::io::IConsoleSaveable, sarn::io::INetworkable,
                      sarn::world::IPlayerStanding, rules::IVehicleDestroyedCredit, rules::IScoredPlayer,
                      gameobjects::IPlayerCamera>,
          sarn::Answers<sarn::Itf<sarn::world::IPlayer, sarn::world::IID_IPlayer>,
                        sarn::Itf<sarn::io::INetworkable, sarn::io::IID_INetworkable>,
                        sarn::Itf<sarn::world::IPlayerStanding, sarn::world::IID_IPlayerStanding>,
                        sarn::Itf<rules::IVehicleDestroyedCredit, rules::IID_IVehicleDestroyedCredit>,
                        sarn::Itf<rules::IScoredPlayer, rules::IID_IScoredPlayer>,
                        sarn::Itf<gameobjects::IPlayerCamera, gameobjects::IID_IPlayerCamera>>>,
      public ISessionPlayer {
public:
    using IObject = sarn::world::IObject;
    using IPlayerObject = sarn::world::IPlayerObject;
    using ICameraObject = sarn::world::ICameraObject;
    using PlayerFlag = sarn::world::PlayerFlag;

    // Statistics by their place in the record.
    enum Stat { StatDeaths, StatKills, StatCaptures, StatDefences, StatObjectives, StatObjectiveTeamKills,
                StatAttacks, StatTeamKills, StatScore, StatCount };

    VHPlayer();
    ~VHPlayer() override;

    sarn::u32 getClassID() const override { return CID_VHPlayer; }
    // Also the face the game objects read (IVHPlayer).
    sarn::IBase* queryInterface(sarn::u32 iid) override;

    // IPlayer
    // Refused (old name kept) when any player, this one too, has that name in any case.
    void setName(const std::string& name) override;
    const std::string& getName() const override { return m_name; }
    void setFlags(const PlayerFlag& flag) override { m_flags = flag.applyTo(m_flags); }
    bool testFlags(const PlayerFlag& flag) const override { return flag.testOn(m_flags); }
    void handleUpdate(float, sarn::u32) override {}
    sarn::world::UpdateFreqencyType getUpdateFrequencyType() const override { return m_updateFrequencyType; }
    void setUpdateFrequencyType(sarn::world::UpdateFreqencyType type) override { m_updateFrequencyType = type; }
    void handleInput(const sarn::io::PlayerInput& input, float step) override;
    ICameraObject* getCamera() override { return m_camera; }
    IPlayerObject* getVehicle() override { return m_vehicle; }
    bool setVehicle(IObject* object, int inputId) override;
    int getInputId() const override { return m_inputId; }
    int getId() override { return m_id; }
    void setId(int id) override;
    void setIsRemote(bool remote) override { m_isRemote = remote; }
    bool getIsRemote() const override { return m_isRemote; }
    void setIsAIPlayer(bool ai) override { m_isAIPlayer = ai; }
    bool getIsAIPlayer() const override { return m_isAIPlayer; }
    // IPlayerCamera
    void setCamera(ICameraObject* camera) override { m_camera = camera; }

    // ISessionPlayer
    void setPing(int milliseconds) override { m_ping = milliseconds; }
    int getPing() const override { return m_ping; }
    void pushBackAction(const PlayerAction& action) override { m_actionBuffer->pushBack(action); }
    Announcement getAnnouncement() const override;
    VHPlayer* getGamePlayer() override { return this; }
    std::uint16_t getControlObjectNetworkId() const override;
    std::int32_t getLastAppliedActionIndex() const override { return m_actionBuffer->getLastIndex(); }

    // IConsoleSaveable
    bool makeScript(sarn::io::IStream* stream) override;

    // INetworkable: the player's replicated state.
    bool init(void* owner) override;
    unsigned int getGhostStateMask() const override { return 0xFFFFFFFFu; }
    void updateStateMask(unsigned int* mask) override { m_replication.updateStateMask(*this, mask); }
    void prefetchStateMask() const override
    {
        __builtin_prefetch(m_stats.data());
        m_replication.prefetch();
    }
    bool getNetUpdate(sarn::io::BitStream& stream, sarn::io::BaseLineData*, unsigned int mask, int, bool) override
    {
        return m_replication.getNetUpdate(stream, mask, m_isConnected);
    }
    bool setNetUpdate(sarn::io::BitStream& stream, float time, bool reset, sarn::io::BaseLineData*, bool) override
    {
        m_replication.setNetUpdate(stream, time, reset, *this);
        return true;
    }
    const PlayerReplication& getReplication() const { return m_replication; }
    bool getBaseLine(sarn::io::BaseLineData&) override { return true; }
    unsigned int getMinimumBitSize() const override { return 48; }
    std::uint16_t getNetworkableId() const override { return m_networkableId; }
    void setNetworkableId(std::uint16_t id) override { m_networkableId = id; }
    const sarn::io::INetworkableInfo* getNetworkableInfo() const override { return nullptr; }
    float getBasePriority() const override { return m_scopePriority; }
    void setNetworkableInfo(sarn::io::INetworkableInfo*) override {}
    void setBasePriority(float priority) override { m_scopePriority = priority; }
    bool getTellsChanges() const override { return false; }
    void ownerChanged() override {}

    // IPlayerStanding
    int getTeam() const override { return m_team; }
    int getScore() const override { return m_stats[StatScore]; }
    int getKills() const override { return m_stats[StatKills]; }
    int getDeaths() const override { return m_stats[StatDeaths]; }
    bool getIsConnected() const override { return m_isConnected; }
    double getConnectTime() const override { return m_connectTime; }

    // IScoredPlayer
    rules::ScoreRecord& getRoundRecord() override { return m_stats; }
    rules::ScoreRecord& getTotalRecord() override { return m_totalStats; }

    // A change of team clears the spawn group.
    void setTeam(int team);
    void setDefaultVehicle(IPlayerObject* object) { m_defaultVehicle = object; }
    IPlayerObject* getDefaultVehicle() const { return m_defaultVehicle; }
    // Seats the player in the object's controllable part, then keeps it.
    void setDefaultCamera(IPlayerObject* object);
    IPlayerObject* getDefaultCamera() const { return m_defaultCamera; }
    // Stores the exact time of a connect.
    void setIsConnected(bool connected);
    // A view someone else keeps (the local player's is the process's one).
    void setRenderView(sarn::rend::IRenderView* view);
    // A view made for this player, whose reference it takes.
    void adoptRenderView(sarn::rend::IRenderView* view);
    sarn::rend::IRenderView* getRenderView() const { return m_renderView; }
    // Counts the special-event indication down, never below 0.
    void update(float step);
    ActionBuffer* getActionBuffer() const { return m_actionBuffer.get(); }
    const std::list<IPlayerObject*>& getObjectList() const { return m_objectList; }

    std::string m_spawnTemplateName;
    int m_firedObjectId = -1;
    // The soldier a player returns to on leaving a vehicle, -1 none.
    int m_returnObjectId = -1;
    bool m_isAlive = false;
    int m_kit = 0;
    double m_lastTriggerTime = -99999.0;
    float m_timeToSpawn = -1.0f;
    int m_spawnGroup = 0;
    int m_ping = 0;
    float m_lastEntryToggleTime = -99999.0f;
    std::array<int, StatCount> m_stats{};
    std::array<int, 3> m_medals{};
    std::array<int, StatCount> m_totalStats{};
    bool m_hasFlag = false;
    bool m_fireDown = false;
    bool m_altFireDown = false;
    bool m_simulated = false;
    // Ticks whose update the player still owes.
    int m_outstandingTicks = 0;
    bool m_callForMedic = false;
    float m_outsideCombatAreaTime = 0.0f;
    float m_specialEventTimer = 0.0f;
    int m_teamKillerRef = -1;
    int m_teamKillPunishCount = 0;
    int m_teamKillCount = 0;
    std::string m_statsChallengeResponse;
    std::string m_kickReason;
    std::array<float, 3> m_lastVoteTimes{};

    // ---- statistics per template and the statistics script (PlayerStatistics.cpp) ----
    // One more for the template, in the round's count and in the total.
    void addVehicleDestroyed(sarn::u32 templateId) override;
    void addBulletsFired(sarn::u32 templateId);
    void addBulletsGivingDamage(sarn::u32 templateId);
    // The round's count alone, or the total alone.
    void setVehicleDestroyed(sarn::u32 templateId, std::uint16_t count);
    void setBulletsFired(sarn::u32 templateId, std::uint16_t count);
    void setBulletsGivingDamage(sarn::u32 templateId, std::uint16_t count);
    void setTotVehicleDestroyed(sarn::u32 templateId, std::uint16_t count);
    void setTotBulletsFired(sarn::u32 templateId, std::uint16_t count);
    void setTotBulletsGivingDamage(sarn::u32 templateId, std::uint16_t count);
    const TemplateStats& getRoundTemplateStats() const { return m_roundTemplateStats; }
    const TemplateStats& getTotalTemplateStats() const { return m_totalTemplateStats; }
    // A new round: the round's statistics and counts and the per-round
    // timers start again; totals, medals, team and kit stay.
    void resetStats();
    // Writes "save/<dir>/<number>/<name>.con" under the settings path; the
    // session lines only when a session is given. False when nothing was written.
    bool saveStats(const std::string& dir, int number, const std::string& name,
                   const StatsSession* session = nullptr);
    void debugStats() const;
    // Name-tag values, 0 to 1.
    float m_nameTagFade = 0.0f;
    float m_nameTagScopeFade = 0.0f;

private:
    // A receiver's update sets the connected flag directly.
    friend class PlayerReplication;
    TemplateStats m_roundTemplateStats;
    TemplateStats m_totalTemplateStats;

    // Points the networkables of the vehicle's own parts at this player.
    void buildObjectList(IObject* object);
    void clearObjectList();
    void switchVehicle(IObject* object, int inputId);

    sarn::u32 m_flags = 0;
    std::string m_name;
    IPlayerObject* m_vehicle = nullptr;
    ICameraObject* m_camera = nullptr;
    int m_inputId = -1;
    int m_id = -1;
    sarn::world::UpdateFreqencyType m_updateFrequencyType = sarn::world::UFTDefault;
    sarn::rend::IRenderView* m_renderView = nullptr;
    bool m_ownsRenderView = false;
    IPlayerObject* m_defaultVehicle = nullptr;
    IPlayerObject* m_defaultCamera = nullptr;
    bool m_isAIPlayer = false;
    int m_team = -1;
    std::list<IPlayerObject*> m_objectList;
    std::unique_ptr<ActionBuffer> m_actionBuffer;
    bool m_isRemote = false;
    bool m_isConnected = false;
    double m_connectTime = -1.0;
    std::uint16_t m_networkableId = 0;
    float m_scopePriority = 1.0f;
    VHPlayerFace m_face{{static_cast<sarn::world::IPlayer&>(*this), m_isAlive, m_defaultCamera, m_hasFlag}};
    bool m_renaming = false;
    PlayerReplication m_replication;
};

// The game's player of an engine player (the same object); null for a
// player of another class, which a script can make.
inline VHPlayer* getVHPlayer(sarn::world::IPlayer* player)
{
    return player && player->getClassID() == CID_VHPlayer ? static_cast<VHPlayer*>(player) : nullptr;
}

// The game's players, as a copy, so that a step may kill or remove the player it is given.
inline std::vector<VHPlayer*> vhPlayers()
{
    std::vector<VHPlayer*> out;
    if (sarn::world::playerManager == nullptr)
        return out;
    // Sized once: several passes a tick copy the whole list.
    const sarn::world::PlayerList& players = sarn::world::playerManager->getPlayers();
    out.reserve(players.size());
    for (sarn::world::IPlayer* player : players)
        if (VHPlayer* vh = getVHPlayer(player))
            out.push_back(vh);
    return out;
}

} // namespace kelv::vh
