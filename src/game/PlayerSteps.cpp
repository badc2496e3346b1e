/*
 * Applies each player's input for a tick and then runs physics and collision for the object the
 * player controls. The input pass sets m_simulated, the physics pass reads it and the collision
 * pass clears it, so they must run in that order. Work on the objects themselves goes through the
 * host. processOutstandingTicks runs the same three steps in a loop for one remote player at a
 * time.
 */
#include "game/PlayerSteps.h"

#include "game/IPlayerStepHost.h"
#include "game/VHPlayer.h"
#include "multiplayer/IClientConnection.h"
#include "world/ICameraObject.h"
#include "world/IObjectManager.h"
#include "world/IPhysicsNode.h"

namespace kelv::vh {

namespace {

// Ten owed ticks are still run; with eleven the whole debt is dropped.
constexpr int c_maxOutstandingTicks = 10;

void resetCachedCollisionObjects(const sarn::io::Services& services)
{
    if (services.responseManager)
        services.responseManager->resetCachedCollisionObjects();
}

} // namespace

void PlayerSteps::simulatePlayersUpdate(float dt, const RoundState& round)
{
    for (VHPlayer* player : vhPlayers()) {
        // A client's player waits until its client has the world.
        IClientConnection* connection = m_host.getClient(player->getId());
        if (connection && !connection->getReady())
            continue;
        if (!simulatePlayerUpdate(player, dt, round))
            ++player->m_outstandingTicks;
    }
}

bool PlayerSteps::simulatePlayerUpdate(VHPlayer* player, float dt, const RoundState& round)
{
    sarn::io::PlayerInput input;
    player->m_simulated = false;
    ActionBuffer* actions = player->getActionBuffer();
    if (actions && !actions->empty()) {
        // The input and its index are both read before takeFront, after which the front is another
        // action or none.
        actions->front().get(input);
        m_host.setCurrentInputIndex(actions->front().index);
        actions->takeFront();
    } else if (actions) {
        // Nothing arrived for this tick: the player stops and lets go.
        actions->getLastAction().get(input);
        for (float& value : input.values)
            value = 0.0f;
        // Without a new action the index moves on by one: after 41 it is 42, and after -1 it
        // starts at 0.
        const int last = actions->getLastAction().index;
        m_host.setCurrentInputIndex(last == -1 ? 0 : last + 1);
    }
    // Taken before the triggers run, which may move the player to another object; the handle
    // update below still goes to the one held here.
    sarn::world::IPlayerObject* vehicle = player->getVehicle();
    // Before the round only AI players act on their objects; otherwise the input reaches nothing
    // but the player's default camera.
    if (round.playing || (round.preGame && player->getIsAIPlayer())) {
        m_host.checkPlayerTriggers(player, input);
        player->handleInput(input, dt);
        m_host.performHandleUpdate(dt, vehicle);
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

void PlayerSteps::simulatePlayersPhysics(float dt)
{
    for (VHPlayer* player : vhPlayers())
        simulatePlayerPhysics(player, dt);
}

bool PlayerSteps::simulatePlayerPhysics(VHPlayer* player, float dt)
{
    if (player->m_simulated)
        m_host.performMobilePhysicsUpdate(dt, player->getVehicle());
    return true;
}

void PlayerSteps::simulatePlayersCollisions(float dt)
{
    for (VHPlayer* player : vhPlayers())
        simulatePlayerCollisions(player, dt);
}

void PlayerSteps::simulatePlayerCollisions(VHPlayer* player, float dt)
{
    if (!player->m_simulated)
        return;
    // Cleared so that another collision pass does nothing until input has been applied again.
    player->m_simulated = false;
    m_host.performMobileCollisionUpdate(dt, player->getVehicle());
}

void PlayerSteps::processOutstandingTicks(float dt, const RoundState& round)
{
    for (VHPlayer* player : vhPlayers()) {
        IClientConnection* connection = m_host.getClient(player->getId());
        if (player->getIsAIPlayer() || !player->getIsRemote() || connection == nullptr || !connection->getReady())
            continue;
        if (player->m_outstandingTicks > c_maxOutstandingTicks)
            player->m_outstandingTicks = 0;
        while (player->m_outstandingTicks > 0) {
            if (!simulatePlayerUpdate(player, dt, round))
                break;
            if (m_services.objectManager)
                m_services.objectManager->destroyObjects();
            simulatePlayerPhysics(player, dt);
            // Each owed tick starts its collision pass without the objects cached by the one
            // before.
            resetCachedCollisionObjects(m_services);
            simulatePlayerCollisions(player, dt);
            // Counted down only after all three steps, so a tick that breaks off stays owed.
            --player->m_outstandingTicks;
        }
    }
}

} // namespace kelv::vh
