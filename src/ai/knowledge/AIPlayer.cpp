/*
 * Answers questions about one game player and passes orders on to it, keeping no game state beyond
 * the player pointer. Side, spawn choices, life state, shot counts and the render view go through
 * the IAIGamePlayers singleton; camera, name and current vehicle come from the player itself, and
 * input goes to the bot action service. Each call looks these up again, so a player or service
 * that is absent yields a neutral answer or a dropped order. The camera fallback is one identity
 * matrix shared by all instances.
 */
#include "ai/knowledge/AIPlayer.h"

#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/Weapon.h"
#include "game/ai/IAIGamePlayers.h"
#include "game/ai/IBotActions.h"
#include "io/Services.h"
#include "world/ICameraObject.h"
#include "world/IObject.h"
#include "world/IPlayer.h"
#include "world/IPlayerControlObject.h"
#include "world/IRenderView.h"

namespace kelv::vh::ai {

const sarn::Mat4* AIPlayer::identityMatrix = nullptr;

namespace {

void makeIdentity()
{
    // Both constructors come through here, so the matrix exists before getCameraTransformation can
    // dereference it. Later instances reuse the first one's matrix.
    if (AIPlayer::identityMatrix == nullptr)
        AIPlayer::identityMatrix = new sarn::Mat4;
}

IAIGamePlayers* players() { return IAIGamePlayers::instance; }

sarn::world::IObject* cameraObject(sarn::world::IPlayer* player)
{
    sarn::world::ICameraObject* camera = player ? player->getCamera() : nullptr;
    // The query result is cast straight to IObject, so the interface id asked for must stay the
    // one that matches the cast.
    return camera ? static_cast<sarn::world::IObject*>(camera->queryInterface(sarn::world::IID_IObject)) : nullptr;
}

IAIObject* aiOf(sarn::world::IObject* object)
{
    return object ? aiObjectOf(object->queryComponent(sarn::world::IID_IAIObject, sarn::world::IID_IAIObject))
                  : nullptr;
}

} // namespace

AIPlayer::AIPlayer() { makeIdentity(); }

AIPlayer::AIPlayer(sarn::world::IPlayer* player) : m_player(player) { makeIdentity(); }

std::string AIPlayer::getName() const { return m_player ? m_player->getName() : std::string(); }

const sarn::Mat4& AIPlayer::getCameraTransformation() const
{
    sarn::world::IObject* camera = cameraObject(m_player);
    return camera ? camera->getAbsoluteTransformation() : *identityMatrix;
}

void AIPlayer::getCameraLookAtTransformation(sarn::Mat4& out)
{
    sarn::world::ICameraObject* camera = m_player ? m_player->getCamera() : nullptr;
    // Reset before the camera is asked, so a caller without a camera gets a default matrix and not
    // its old contents.
    out = sarn::Mat4();
    if (camera)
        camera->getTransformation(0.0f, out);
}

bool AIPlayer::getIsAlive() { return m_player && players() && players()->getIsAlive(*m_player); }

void AIPlayer::setIsAlive(bool alive)
{
    if (m_player && players())
        players()->setIsAlive(*m_player, alive);
}

void AIPlayer::setSpawnGroup(int group)
{
    if (m_player && players())
        players()->setSpawnGroup(*m_player, group);
}

void AIPlayer::setSpawnKit(int kit)
{
    if (m_player && players())
        players()->setSpawnKit(*m_player, kit);
}

int AIPlayer::getSpawnGroup() const { return m_player && players() ? players()->getSpawnGroup(*m_player) : 0; }

int AIPlayer::getSpawnKit() const { return m_player && players() ? players()->getSpawnKit(*m_player) : 0; }

void AIPlayer::addInput(const sarn::io::PlayerInput* input)
{
    // Unlike the setters above, this does not need the IAIGamePlayers singleton; the input is
    // filed under the player's id.
    IBotActions* actions = sarn::io::Services::process().botActions;
    if (m_player && input && actions)
        actions->addBotInput(m_player->getId(), *input);
}

int AIPlayer::getPlayerControlObjectId()
{
    sarn::world::IObject* vehicle = m_player ? m_player->getVehicle() : nullptr;
    sarn::world::IPlayerControlObject* pco = AIObject::playerControlObjectAbove(vehicle);
    // 0 stands both for no vehicle and for a vehicle with no player-control object at or above it.
    return pco ? pco->getPcoId() : 0;
}

IAIObject* AIPlayer::getSoldier()
{
    // The soldier is the player's default vehicle, known only to the singleton, whereas
    // getCurrentVehicle asks the player directly and works without it.
    return m_player && players() ? aiOf(players()->getDefaultVehicle(*m_player)) : nullptr;
}

IAIObject* AIPlayer::getCurrentVehicle() { return m_player ? aiOf(m_player->getVehicle()) : nullptr; }

namespace {

sarn::rend::IRenderView* viewOf(sarn::world::IPlayer* player)
{
    return player && IAIGamePlayers::instance ? IAIGamePlayers::instance->getRenderView(*player) : nullptr;
}

} // namespace

float AIPlayer::getFieldOfView()
{
    sarn::rend::IRenderView* view = viewOf(m_player);
    return view ? view->getFieldOfView() : 0.0f;
}

float AIPlayer::getStandardFieldOfView()
{
    sarn::rend::IRenderView* view = viewOf(m_player);
    return view ? view->getStartFieldOfView() : 0.0f;
}

float AIPlayer::getFieldOfViewModifier()
{
    sarn::rend::IRenderView* view = viewOf(m_player);
    // The fallback is 1, not 0 as in the other view getters, so multiplying by it changes nothing.
    return view ? view->getFieldOfViewModifier() : 1.0f;
}

float AIPlayer::getViewDistance()
{
    sarn::rend::IRenderView* view = viewOf(m_player);
    return view ? view->getViewDistance() : 0.0f;
}

void AIPlayer::setViewDistance(float distance)
{
    if (sarn::rend::IRenderView* view = viewOf(m_player))
        view->setViewDistance(distance);
}

int AIPlayer::getSide() { return m_player && players() ? players()->getTeam(*m_player) : 0; }

void AIPlayer::setSide(int side)
{
    if (m_player && players())
        players()->setTeam(*m_player, side);
}

int AIPlayer::getNumShotsFired(Weapon* weapon)
{
    sarn::world::IObject* object = weapon ? weapon->getObject() : nullptr;
    if (m_player == nullptr || object == nullptr || object->m_template == nullptr || players() == nullptr)
        return 0;
    // Shots are counted by template id, so two weapons built from the same template report the
    // same number.
    return static_cast<int>(players()->getBulletsFired(*m_player, object->m_template->getId()));
}

void AIPlayer::removePlayerFromGame()
{
    // A bot without a player or game server has nothing to remove.
    if (m_player && players())
        players()->removePlayer(*m_player);
}

} // namespace kelv::vh::ai
