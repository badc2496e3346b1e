// The game's answer to what the AI reads and asks of its players, through
// the game object of the process.
#include "game/ai/IAIGamePlayers.h"

#include "game/ActionBuffer.h"
#include "game/GameServer.h"
#include "game/IGameServer.h"
#include "game/VHPlayer.h"
#include "world/IGame.h"
#include "world/IObject.h"
#include "world/IPlayer.h"

namespace kelv::vh::ai {

namespace {

// A bot's queue holds a few ticks of input; what comes on top waits.
constexpr int c_maxBotActions = 8;

GameServer* gameServer()
{
    sarn::IBase* face = game ? game->queryInterface(IID_IGameServer) : nullptr;
    return dynamic_cast<GameServer*>(static_cast<IGameServer*>(face));
}

VHPlayer* vhPlayer(sarn::world::IPlayer& player) { return dynamic_cast<VHPlayer*>(&player); }

const VHPlayer* vhPlayer(const sarn::world::IPlayer& player) { return dynamic_cast<const VHPlayer*>(&player); }

class GameAIPlayers final : public IAIGamePlayers {
public:
    bool getIsAlive(const sarn::world::IPlayer& player) const override
    {
        const VHPlayer* p = vhPlayer(player);
        return p && p->m_isAlive;
    }
    void setIsAlive(sarn::world::IPlayer& player, bool alive) override
    {
        if (VHPlayer* p = vhPlayer(player))
            p->m_isAlive = alive;
    }
    int getTeam(const sarn::world::IPlayer& player) const override
    {
        const VHPlayer* p = vhPlayer(player);
        return p ? p->getTeam() : 0;
    }
    void setTeam(sarn::world::IPlayer& player, int team) override
    {
        if (VHPlayer* p = vhPlayer(player))
            p->setTeam(team);
    }
    int getSpawnKit(const sarn::world::IPlayer& player) const override
    {
        const VHPlayer* p = vhPlayer(player);
        return p ? p->m_kit : 0;
    }
    int getSpawnGroup(const sarn::world::IPlayer& player) const override
    {
        const VHPlayer* p = vhPlayer(player);
        return p ? p->m_spawnGroup : 0;
    }
    void setSpawnGroup(sarn::world::IPlayer& player, int group) override
    {
        if (VHPlayer* p = vhPlayer(player))
            p->m_spawnGroup = group;
    }
    sarn::world::IObject* getDefaultVehicle(sarn::world::IPlayer& player) override
    {
        VHPlayer* p = vhPlayer(player);
        return p ? p->getDefaultVehicle() : nullptr;
    }
    sarn::world::IObject* getDefaultCamera(sarn::world::IPlayer& player) override
    {
        VHPlayer* p = vhPlayer(player);
        return p ? p->getDefaultCamera() : nullptr;
    }
    sarn::rend::IRenderView* getRenderView(sarn::world::IPlayer& player) override
    {
        VHPlayer* p = vhPlayer(player);
        return p ? p->getRenderView() : nullptr;
    }
    unsigned getBulletsFired(const sarn::world::IPlayer& player, sarn::u32 templateId) const override
    {
        const VHPlayer* p = vhPlayer(player);
        if (p == nullptr)
            return 0;
        const TemplateCounts& fired = p->getRoundTemplateStats().bulletsFired;
        const auto it = fired.find(templateId);
        return it == fired.end() ? 0u : it->second;
    }
    bool addBotInput(sarn::world::IPlayer& player, const sarn::io::PlayerInput& input) override
    {
        VHPlayer* p = vhPlayer(player);
        GameServer* server = gameServer();
        ActionBuffer* actions = p && p->getIsAIPlayer() ? p->getActionBuffer() : nullptr;
        if (actions == nullptr || server == nullptr || server->getGameStatus() != GameStatus::Playing ||
            actions->size() >= c_maxBotActions)
            return false;
        PlayerAction action;
        action.set(input);
        actions->add(action);
        return true;
    }
    bool removePlayer(sarn::world::IPlayer& player) override
    {
        VHPlayer* p = vhPlayer(player);
        GameServer* server = gameServer();
        if (p == nullptr || server == nullptr)
            return false;
        server->exitVehicle(p, false);
        if (sarn::world::IObject* camera = p->getDefaultCamera())
            server->destroyObject(camera);
        return server->destroyPlayer(p);
    }
    void reSpawnPlayer(sarn::world::IPlayer& player) override
    {
        VHPlayer* p = vhPlayer(player);
        if (GameServer* server = gameServer(); server && p)
            server->reSpawnPlayer(p);
    }
    void giveDamage(sarn::world::IObject* target, float amount, int playerId, int side) override
    {
        GameServer* server = gameServer();
        if (server && target)
            server->giveDamage(target, amount, playerId, side, -1, sarn::Pos3(0.0f, 0.0f, 0.0f), -1, false, true);
    }
};

GameAIPlayers s_players;

} // namespace

IAIGamePlayers* IAIGamePlayers::instance = &s_players;

} // namespace kelv::vh::ai
