// Bots the console creates, and the view every remote player and bot scopes through.
#include "world/IAIMain.h"
#include "game/ai/IAISettings.h"
#include "game/ai/IBotSpawner.h"
#include "base/Debug.h"
#include "game/GameServer.h"
#include "game/VHPlayer.h"
#include "game/ISetup.h"
#include "tools/RenderView.h"

namespace kelv::vh {

sarn::rend::IRenderView* GameServer::makePlayerView(float viewDistance)
{
    auto* view = new sarn::rend::RenderView;
    view->setAspect(0.75f);
    view->setViewDistance(viewDistance);
    if (sarn::rend::renderView) {
        view->setFieldOfView(sarn::rend::renderView->getFieldOfView());
        view->setNearPlane(sarn::rend::renderView->getNearPlane());
    }
    view->setViewPort(sarn::Vec4(0.0f, 0.0f, 1.0f, 1.0f));
    return view;
}

namespace {

// A bot with the kit and a spawn group for its team, or without either; its id or -1.
int createBot(GameServer& server, const std::string& name, int team, int kit, const sarn::Pos3& position,
              bool unspawned)
{
    const sarn::io::Services& services = server.getServices();
    // A console line reaches this: without the AI the bot is refused, not the server.
    if (services.ai == nullptr) {
        sarn::Debug(sarn::c_DTWarning) << "No active AIMain!";
        return -1;
    }
    // The bot keeps the view; a refused bot's view goes with its reference.
    // It sees as far as the AI says bots see: the client's view distance
    // (1 unless a client's command set it) would leave it blind.
    const ai::IAISettings* settings = services.aiSettings;
    sarn::rend::IRenderView* view = GameServer::makePlayerView(
        settings ? settings->getViewDistance() : gameSetup ? gameSetup->getViewDistance() : 0.0f);
    const int id = server.createPlayer(name, team, view, unspawned ? sarn::Pos3{0.0f, 0.0f, 0.0f} : position, true);
    VHPlayer* player = id >= 0 ? getVHPlayer(server.getPlayer(id)) : nullptr;
    if (player == nullptr) {
        view->release();
        return -1;
    }
    player->adoptRenderView(view);
    if (!unspawned) {
        player->m_kit = kit;
        ai::IBotSpawner* spawner = services.botSpawner;
        player->m_spawnGroup = spawner ? spawner->findSuitableSpawnGroup(team) : 0;
    }
    player->setIsRemote(true);
    return id;
}

} // namespace

void GameServer::createAIPlayer(const std::string& name, int team, int kit, const sarn::Pos3& position)
{
    createBot(*this, name, team, kit, position, false);
}

void GameServer::createUnspawnedAIPlayer(const std::string& name, int team)
{
    createBot(*this, name, team, 0, {}, true);
}

} // namespace kelv::vh
