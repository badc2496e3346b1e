/*
 * Lets the AI read and change players through the general player interface by casting each one to
 * the game's own player type. A player of another type reads as not alive, zero or null, and
 * changes to it are ignored. Simple values are read and written on the player directly, while
 * removal, respawning and damage go through the game server, whose rules then apply.
 */
#include "game/ai/GameAIPlayers.h"

#include "game/GameServer.h"
#include "game/VHPlayer.h"
#include "world/IObject.h"
#include "world/IPlayer.h"

namespace kelv::vh::ai {

namespace {

// The game keys its kits by team times this plus the kit number.
constexpr int c_kitsPerTeam = 256;

// The cast yields null for a foreign player type, so callers test the result before using it.
VHPlayer* vhPlayer(sarn::world::IPlayer& player) { return dynamic_cast<VHPlayer*>(&player); }

const VHPlayer* vhPlayer(const sarn::world::IPlayer& player) { return dynamic_cast<const VHPlayer*>(&player); }

} // namespace

bool GameAIPlayers::getIsAlive(const sarn::world::IPlayer& player) const
{
    const VHPlayer* p = vhPlayer(player);
    return p && p->m_isAlive;
}

void GameAIPlayers::setIsAlive(sarn::world::IPlayer& player, bool alive)
{
    // Sets the flag alone; nobody is killed or spawned by it.
    if (VHPlayer* p = vhPlayer(player))
        p->m_isAlive = alive;
}

int GameAIPlayers::getTeam(const sarn::world::IPlayer& player) const
{
    const VHPlayer* p = vhPlayer(player);
    return p ? p->getTeam() : 0;
}

void GameAIPlayers::setTeam(sarn::world::IPlayer& player, int team)
{
    if (VHPlayer* p = vhPlayer(player))
        p->setTeam(team);
}

int GameAIPlayers::getSpawnKit(const sarn::world::IPlayer& player) const
{
    const VHPlayer* p = vhPlayer(player);
    return p ? p->m_kit : 0;
}

void GameAIPlayers::setSpawnKit(sarn::world::IPlayer& player, int kit)
{
    // Past the team's own kits the spawn would reach the next team's; a kit
    // the team does not have would spawn the soldier without one.
    VHPlayer* p = vhPlayer(player);
    // Kit 3 of team 2 is looked up as 2 * 256 + 3 = 515. A refused kit leaves the former choice in
    // place.
    if (p == nullptr || kit < 0 || kit >= c_kitsPerTeam ||
        m_server.getKitTemplates().count(p->getTeam() * c_kitsPerTeam + kit) == 0)
        return;
    p->m_kit = kit;
}

int GameAIPlayers::getSpawnGroup(const sarn::world::IPlayer& player) const
{
    const VHPlayer* p = vhPlayer(player);
    return p ? p->m_spawnGroup : 0;
}

void GameAIPlayers::setSpawnGroup(sarn::world::IPlayer& player, int group)
{
    if (VHPlayer* p = vhPlayer(player))
        p->m_spawnGroup = group;
}

sarn::world::IObject* GameAIPlayers::getDefaultVehicle(sarn::world::IPlayer& player)
{
    VHPlayer* p = vhPlayer(player);
    return p ? p->getDefaultVehicle() : nullptr;
}

sarn::world::IObject* GameAIPlayers::getDefaultCamera(sarn::world::IPlayer& player)
{
    VHPlayer* p = vhPlayer(player);
    return p ? p->getDefaultCamera() : nullptr;
}

sarn::rend::IRenderView* GameAIPlayers::getRenderView(sarn::world::IPlayer& player)
{
    VHPlayer* p = vhPlayer(player);
    return p ? p->getRenderView() : nullptr;
}

unsigned GameAIPlayers::getBulletsFired(const sarn::world::IPlayer& player, sarn::u32 templateId) const
{
    const VHPlayer* p = vhPlayer(player);
    if (p == nullptr)
        return 0;
    const TemplateCounts& fired = p->getRoundTemplateStats().bulletsFired;
    // A template with no entry counts as zero shots; find also leaves the statistics unchanged.
    const auto it = fired.find(templateId);
    return it == fired.end() ? 0u : it->second;
}

bool GameAIPlayers::removePlayer(sarn::world::IPlayer& player)
{
    VHPlayer* p = vhPlayer(player);
    if (p == nullptr)
        return false;
    // The player leaves his vehicle first, and the camera is fetched through p, so both steps must
    // come before destroyPlayer. The result tells only whether that last step succeeded.
    m_server.exitVehicle(p, false);
    if (sarn::world::IObject* camera = p->getDefaultCamera())
        m_server.destroyObject(camera);
    return m_server.destroyPlayer(p);
}

void GameAIPlayers::reSpawnPlayer(sarn::world::IPlayer& player)
{
    if (VHPlayer* p = vhPlayer(player))
        m_server.getSpawnRules().reSpawnPlayer(p);
}

void GameAIPlayers::giveDamage(sarn::world::IObject* target, float amount, int playerId, int side, int weaponId)
{
    // A null target is ignored. The caller gives no point of impact, so the origin is passed as
    // the position.
    if (target)
        m_server.giveDamage(target, amount, playerId, side, weaponId, sarn::Pos3(0.0f, 0.0f, 0.0f), -1, false, true);
}

} // namespace kelv::vh::ai
