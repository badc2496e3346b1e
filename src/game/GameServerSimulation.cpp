#include "game/GameServer.h"

#include <memory>

#include "game/VHPlayer.h"
#include "physics/PhysicsStage.h"
#include "world/IPhysicsNode.h"
#include "world/ICameraObject.h"
#include "world/IObjectManager.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

namespace {

constexpr int c_maxOutstandingTicks = 10;

template <class Visit>
void forEachPlayer(Visit visit)
{
    for (VHPlayer* player : vhPlayers())
        visit(player);
}

void resetCachedCollisionObjects(const sarn::io::Services& services)
{
    if (services.responseManager)
        services.responseManager->resetCachedCollisionObjects();
}

} // namespace

bool GameServer::simulateFrame(float dt)
{
    m_simulation.step(dt);
    return true;
}

void GameServer::addSimulationStages()
{
    using namespace sarn::world;
    using Step = const SimulationStep&;
    m_simulation.setRoundStateSource([this] {
        const GameStatus status = getGameStatus();
        return Simulation::RoundState{status == GameStatus::Playing, status == GameStatus::Paused};
    });
    const auto add = [this](const char* name, FunctionStage::Body body) {
        m_simulation.addStage(std::make_unique<FunctionStage>(name, std::move(body)));
    };
    add("ai", [this](Step s) {
        if (s.playing)
            updateAI(s.dt);
    });
    add("player input", [this](Step s) { simulatePlayersUpdate(s.dt); });
    // While paused the world stands still; only objects already marked go.
    add("objects", [](Step s) {
        IObjectManager* objects = s.services->objectManager;
        if (objects == nullptr)
            return;
        if (s.paused)
            objects->destroyObjects();
        else
            objects->updateObjects(s.dt, UFTDefault, 3);
    });
    add("player physics", [this](Step s) {
        if (!s.paused)
            simulatePlayersPhysics(s.dt);
    });
    m_simulation.addStage(std::make_unique<sarn::physics::PhysicsStage>());
    add("collision", [this](Step s) {
        if (s.paused)
            return;
        resetCachedCollisionObjects(m_services);
        updateWorldCollision(s.dt);
        resetCachedCollisionObjects(m_services);
        simulatePlayersCollisions(s.dt);
    });
    add("death cameras", [this](Step s) {
        if (s.paused)
            return;
        forEachPlayer([this](VHPlayer* player) {
            if (!player->m_isAlive && !player->getIsAIPlayer())
                updateDeathCamera(player);
        });
    });
    add("rules", [this](Step s) {
        if (!s.paused)
            updateGameLogic(s.dt);
    });
    add("portals", [this](Step s) {
        if (!s.paused)
            updatePortals(s.dt);
    });
}

void GameServer::simulatePlayersUpdate(float dt)
{
    forEachPlayer([this, dt](VHPlayer* player) {
        // A client's player waits until its client has the world.
        IClientConnection* connection = getClient(player->getId());
        if (connection && !connection->getReady())
            return;
        if (!simulatePlayerUpdate(player, dt))
            ++player->m_outstandingTicks;
    });
}

bool GameServer::simulatePlayerUpdate(VHPlayer* player, float dt)
{
    sarn::io::PlayerInput input;
    player->m_simulated = false;
    ActionBuffer* actions = player->getActionBuffer();
    if (actions && !actions->empty()) {
        actions->front().get(input);
        m_currentInputIndex = actions->front().index;
        actions->takeFront();
    } else if (actions) {
        // Nothing arrived for this tick: the player stops and lets go.
        actions->getLastAction().get(input);
        for (float& value : input.values)
            value = 0.0f;
        const int last = actions->getLastAction().index;
        m_currentInputIndex = last == -1 ? 0 : last + 1;
    }
    sarn::world::IPlayerObject* vehicle = player->getVehicle();
    const GameStatus status = getGameStatus();
    if (status == GameStatus::Playing || (status == GameStatus::PreGame && player->getIsAIPlayer())) {
        checkPlayerTriggers(player, input);
        player->handleInput(input, dt);
        performHandleUpdate(dt, vehicle);
    } else if (sarn::world::IPlayerObject* camera = player->getDefaultCamera()) {
        camera->handlePlayerInput(player, input, dt);
    }
    player->m_simulated = true;
    if (player->getIsRemote() && !player->getIsAIPlayer())
        if (sarn::world::ICameraObject* camera = player->getCamera()) {
            sarn::Mat4 view;
            camera->getTransformation(dt, view);
        }
    return true;
}

void GameServer::simulatePlayersPhysics(float dt)
{
    forEachPlayer([this, dt](VHPlayer* player) { simulatePlayerPhysics(player, dt); });
}

bool GameServer::simulatePlayerPhysics(VHPlayer* player, float dt)
{
    if (player->m_simulated)
        performMobilePhysicsUpdate(dt, player->getVehicle());
    return true;
}

void GameServer::simulatePlayersCollisions(float dt)
{
    forEachPlayer([this, dt](VHPlayer* player) { simulatePlayerCollisions(player, dt); });
}

void GameServer::simulatePlayerCollisions(VHPlayer* player, float dt)
{
    if (!player->m_simulated)
        return;
    player->m_simulated = false;
    performMobileCollisionUpdate(dt, player->getVehicle());
}

void GameServer::processOutstandingTicks(float dt)
{
    forEachPlayer([this, dt](VHPlayer* player) {
        IClientConnection* connection = getClient(player->getId());
        if (player->getIsAIPlayer() || !player->getIsRemote() || connection == nullptr || !connection->getReady())
            return;
        if (player->m_outstandingTicks > c_maxOutstandingTicks)
            player->m_outstandingTicks = 0;
        while (player->m_outstandingTicks > 0) {
            if (!simulatePlayerUpdate(player, dt))
                break;
            if (m_services.objectManager)
                m_services.objectManager->destroyObjects();
            simulatePlayerPhysics(player, dt);
            resetCachedCollisionObjects(m_services);
            simulatePlayerCollisions(player, dt);
            --player->m_outstandingTicks;
        }
    });
}

void GameServer::clearPlayerActions()
{
    for (auto& [id, connection] : m_clients) {
        VHPlayer* player = connection->getPlayer();
        ActionBuffer* actions = player ? player->getActionBuffer() : nullptr;
        if (actions == nullptr || actions->size() <= c_actionsKeptPerClient)
            continue;
        actions->trimTo(c_actionsKeptPerClient);
        player->m_outstandingTicks = 0;
    }
}

bool GameServer::isClientReady(int connectionId) const
{
    const IClientConnection* connection = getClient(connectionId);
    return connection && connection->getReady();
}

} // namespace kelv::vh
