/*
 * Moves players into and out of vehicles and reports it to clients, bots and the event log.
 * toggleEntryPoint decides between leaving and entering and asks the session to carry it out.
 * enterVehicle and exitVehicle act on the controllable part, then read the player's vehicle again,
 * since that call settles what the player ends up controlling. The player's m_returnObjectId names
 * the object to go back to; exitVehicle clears it, so code that needs it afterwards must read it
 * first.
 */
#include "game/VehicleRules.h"

#include "world/IAIMain.h"
#include "game/ai/IBotManager.h"
#include "game/GameVehicleSupport.h"
#include "game/IEventLogger.h"
#include "game/IRuleSession.h"
#include "game/PlayerObjectWalks.h"
#include "game/VHPlayer.h"
#include "gameobjects/IVHEntryPoints.h"
#include "world/IVHSoldier.h"
#include "multiplayer/IClientConnection.h"
#include "multiplayer/PlayerEvents.h"
#include "world/IPhysicsNode.h"
#include "world/ICameraObject.h"
#include "world/IObjectManager.h"
#include "world/IPlayerControlObjectTemplate.h"
#include "world/ObjectUtils.h"
#include "world/camera/CameraSupport.h"
#include "world/camera/FreeCameraTemplate.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

using sarn::world::IObject;
using sarn::world::IPlayerControlObject;
using sarn::world::IPlayerObject;

namespace {

constexpr double c_toggleInterval = 1.0;
constexpr float c_humanEntryRadius = 3.0f;
constexpr float c_botEntryRadius = 15.0f;

const sarn::world::IPlayerControlObjectTemplate* vehicleTemplate(const IObject* object)
{
    if (object == nullptr || object->m_template == nullptr)
        return nullptr;
    // The cast is needed because queryInterface is not const; the template is only queried.
    auto* t = const_cast<sarn::world::IObjectTemplate*>(object->m_template);
    return static_cast<sarn::world::IPlayerControlObjectTemplate*>(
        t->queryInterface(sarn::world::IID_IPlayerControlObjectTemplate));
}

bool isLocalHuman(VHPlayer* player)
{
    // Without a player manager nobody counts as the local human.
    return sarn::world::playerManager && sarn::world::playerManager->getLocalHumanPlayer() == player;
}

ai::IBotManager* botsOnAiLevel(const IRuleSession& session)
{
    // Null off an AI level as well as without a manager, so callers need one test for both.
    return session.getIsAiLevel() ? session.getServices().botManager : nullptr;
}

} // namespace

bool VehicleRules::setDefaultVehicle(VHPlayer* player, IPlayerObject* object)
{
    if (object == nullptr)
        return false;
    player->setDefaultVehicle(object);
    // The default is already stored at this point; false means only that it has no network
    // identity to announce.
    if (object->m_networkable == nullptr)
        return false;
    // Also to the clients still loading: they need it for the player they create.
    const SetDefaultVehicleEvent event(static_cast<std::uint8_t>(player->getId()), networkIdOf(object));
    m_session.sendGameEventToAll([&event](IGameEventQueue& events) { events.addEvent(event); }, false);
    return true;
}

bool VehicleRules::enterVehicle(VHPlayer* player, IPlayerObject* object, bool isDefault, bool isFake)
{
    IPlayerControlObject* pco = object ? sarn::world::vehicleOf(object) : nullptr;
    if (pco == nullptr)
        return false;
    // A part without a player can still hold an object, such as a body left by exitPlayer. It is
    // destroyed before the new player enters.
    if (pco->getOccupingPlayer() == nullptr)
        if (IObject* left = pco->getOccupingObject())
            m_session.destroyObject(left);
    pco->enter(player, isFake);
    // Read back after the entry, because the object now controlled need not be the one passed in.
    // The physics, the default vehicle, the log and the events all use this one.
    IPlayerObject* control = player->getVehicle();
    if (control)
        disablePhysics(control, false);
    if (isDefault) {
        player->setDefaultVehicle(control);
        // First person is set only for a player that is not remote, and only when the object
        // entered is a soldier.
        if (!player->getIsRemote() && templateClassOf(object) == sarn::world::CID_VHSoldierTemplate)
            if (gameobjects::IVHSoldier* soldier = sarn::world::soldierOf(object))
                soldier->setFirstPerson(true);
    }
    if (player->m_isAlive) {
        const std::string vehicle = control && control->m_template ? control->m_template->getName() : "";
        const int position = pco->getPcoId();
        m_session.logEvent("enterVehicle", player, [&](IEventLogger& log) {
            log.addEventParam("vehicle", vehicle);
            log.addEventParam("pco_id", position);
            log.addEventParam("is_default", isDefault ? 1 : 0);
            log.addEventParam("is_fake", isFake ? 1 : 0);
        });
    }
    // The player has entered by now. False here means that the entry could not be announced, and
    // the bot manager is not told either.
    if (control == nullptr || control->m_networkable == nullptr)
        return false;
    const auto id = static_cast<std::uint8_t>(player->getId());
    if (isDefault)
        sendToGame(m_session, SetDefaultVehicleEvent(id, networkIdOf(control)));
    else
        sendToGame(m_session, SetVehicleEvent(id, networkIdOf(control)));
    // An entry passes null where an exit passes the AI object of the vehicle left.
    if (ai::IBotManager* bots = botsOnAiLevel(m_session); bots && player->getIsAIPlayer())
        bots->setBotChangedVehicle(player->getId(), nullptr);
    return true;
}

bool VehicleRules::exitVehicle(VHPlayer* player, bool isFake)
{
    IPlayerObject* left = player->getVehicle();
    // Comes before the test for a controllable part, so physics is given back even when the exit
    // then fails.
    if (left)
        reenablePhysics(left, false);
    IPlayerControlObject* pco = left ? sarn::world::vehicleOf(left) : nullptr;
    if (pco == nullptr)
        return false;
    // Read before anything is left or destroyed, for the notices to the bots and the AI at the
    // end.
    sarn::IBase* leftAi = left->m_aiObject;
    if (isLocalHuman(player) && pco->getArtPos())
        m_session.toggleScoutCamera(0xFFFFFFFFu);
    // Only noted in the branch below; the body is destroyed after the exit event is sent and any
    // return is done.
    IObject* toDestroy = nullptr;
    bool deadOccupant = false;
    IPlayerObject* fallback = player->getDefaultVehicle();
    // A dead player leaves its body behind only with a default vehicle that is no free camera and
    // no object to return to. With m_returnObjectId 12 it takes the other branch, is put back into
    // object 12 with the id reset to -1, and is then made to exit from there.
    if (!player->m_isAlive && fallback && templateClassOf(fallback) != sarn::world::CID_FreeCameraTemplate &&
        player->m_returnObjectId == -1) {
        IObject* first = static_cast<IObject*>(left->getChild());
        IObject* seat = first ? sarn::world::internalFindFirstChildOfCID(first, CID_SeatObjectTemplate,
                                                                         sarn::world::CID_PlayerControlObjectTemplate)
                              : nullptr;
        pco->exitPlayer();
        // A body that sits in no seat of its own goes with it.
        if (IObject* body = pco->getOccupingObject(); seat == nullptr && body && (body->m_flags & 1u) != 0)
            toDestroy = body;
        deadOccupant = true;
    } else {
        const std::string vehicle = left->m_template ? left->m_template->getName() : "";
        m_session.logEvent("exitVehicle", player, [&](IEventLogger& log) {
            log.addEventParam("vehicle", vehicle);
            log.addEventParam("is_fake", isFake ? 1 : 0);
        });
        pco->exit(isFake);
        // The exit can leave the player in control of another object, whose physics is then
        // switched off and reset.
        if (IPlayerObject* now = player->getVehicle()) {
            disablePhysics(now, false);
            resetPhysics(now, false);
        }
    }
    // Sent before the return below, so that the exit is announced ahead of the entry that follows
    // it.
    const ExitVehicleEvent event(static_cast<std::uint8_t>(player->getId()), deadOccupant);
    sendToGame(m_session, event);
    if (player->m_returnObjectId != -1) {
        IObject* back = sarn::world::objectManager
                            ? sarn::world::objectManager->getObjectFromGrid(static_cast<sarn::u32>(player->m_returnObjectId))
                            : nullptr;
        // Cleared before the calls below, since an exit reached from them would otherwise find the
        // same id and return once more. It is cleared even when the object no longer exists.
        player->m_returnObjectId = -1;
        if (back)
            m_session.enterVehicle(player, back, false, true);
        // Back in its own soldier, a dead player leaves that as a dead occupant.
        if (!player->m_isAlive)
            m_session.exitVehicle(player, false);
    }
    if (toDestroy)
        m_session.destroyObject(toDestroy);
    // A bot's exit goes to the bot manager by player id; a human's goes to the AI with just the
    // object left.
    if (m_session.getIsAiLevel()) {
        if (player->getIsAIPlayer()) {
            if (ai::IBotManager* bots = m_session.getServices().botManager)
                bots->setBotChangedVehicle(player->getId(), leftAi);
        } else if (ai::IAIMain* aiMain = m_session.getServices().ai) {
            aiMain->setPlayerExitedVehicle(leftAi);
        }
    }
    return true;
}

void VehicleRules::toggleEntryPoint(VHPlayer* player, bool forced)
{
    const auto now = static_cast<float>(m_session.getWorldTime());
    // A toggle 0.9 after the last successful one is ignored, one at exactly 1.0 passes. The field
    // starts at -99999, so the first toggle is not held back.
    if (now - player->m_lastEntryToggleTime < c_toggleInterval)
        return;
    IPlayerObject* control = player->getVehicle();
    if (control == nullptr)
        return;
    // Controlling anything but the default vehicle means the toggle is a way out; otherwise it
    // looks for something to enter.
    if (control != player->getDefaultVehicle()) {
        IPlayerControlObject* pco = sarn::world::vehicleOf(control);
        if (control->m_template == nullptr ||
            control->m_template->queryImplementation(sarn::world::CID_PlayerControlObjectTemplate) == nullptr ||
            pco == nullptr || !pco->isAllowedToExit())
            return;
        if (!m_session.exitVehicle(player, false))
            return;
        player->m_lastEntryToggleTime = now;
        // Read again, since control still names the vehicle just left.
        IPlayerObject* soldier = player->getVehicle();
        if (templateClassOf(soldier) != sarn::world::CID_VHSoldierTemplate)
            return;
        sarn::physics::IPhysicsNode* rootNode = sarn::world::physicsNodeOf(sarn::world::getRootParent(control));
        sarn::physics::IPhysicsNode* soldierNode = sarn::world::physicsNodeOf(soldier);
        const sarn::world::IPlayerControlObjectTemplate* t = vehicleTemplate(control);
        // The soldier takes on the speed of the vehicle's root, scaled: with a root speed of 20
        // and a modifier of 0.5 it leaves at 10. Without a control template the factor is 1.
        if (rootNode && soldierNode)
            soldierNode->setPositionalSpeed(rootNode->getPositionalSpeed() * (t ? t->getExitSpeedMod() : 1.0f));
        return;
    }
    // A soldier that fails this check cannot enter; a default vehicle of another class is not
    // tested.
    if (templateClassOf(control) == sarn::world::CID_VHSoldierTemplate)
        if (gameobjects::IVHSoldier* soldier = sarn::world::soldierOf(control);
            soldier && !soldier->isNotFireingOrHaveRecoil())
            return;
    gameobjects::IVHEntryPoints* entries = gameobjects::IVHEntryPoints::instance;
    const sarn::Pos3 position = control->getAbsolutePosition();
    IPlayerControlObject* found = nullptr;
    IPlayerControlObject* occupied = nullptr;
    ai::IBotManager* bots = botsOnAiLevel(m_session);
    // A forced bot searches around itself. Otherwise it gets only the part the bot manager holds
    // for it, and only if that still validates within the radius; with none, it enters nothing.
    if (m_session.getIsAiLevel() && player->getIsAIPlayer()) {
        if (forced) {
            found = entries ? entries->findEntryPoint(position, c_botEntryRadius, player->getTeam(), false, nullptr,
                                                      false)
                            : nullptr;
        } else if (IPlayerControlObject* reserved = bots ? bots->getBotRequestedPlayerControlObject(player) : nullptr) {
            found = entries ? entries->validateEntryPoint(reserved, position, c_botEntryRadius, false) : nullptr;
        }
    } else if (entries) {
        found = entries->findEntryPoint(position, c_humanEntryRadius, player->getTeam(), true, &occupied, false);
        // The preferred part replaces the one found, so the player may end up in another place
        // than the nearest.
        found = found ? found->getPreferredPco() : nullptr;
    }
    if (found == nullptr) {
        sarn::world::IPlayer* occupant = occupied ? occupied->getOccupingPlayer() : nullptr;
        // With nothing free, a human can ask for the place of a bot. Nobody is moved here and no
        // toggle time is stored, so the player can try again at once.
        if (bots && occupant && !player->getIsAIPlayer() && occupant->getIsAIPlayer())
            bots->playerRequestPlayerControlObject(player, occupant);
        return;
    }
    IObject* object = objectOfControl(found);
    // The team is tested on the root, so a part is refused when the vehicle carrying it belongs to
    // the other side.
    IObject* root = object ? sarn::world::getRootParent(object) : nullptr;
    if (root == nullptr)
        return;
    // Neutral vehicles take either team.
    if (IPlayerControlObject* vehicle = sarn::world::vehicleOf(root);
        vehicle && vehicle->getTeam() != 0 && vehicle->getTeam() != player->getTeam())
        return;
    // Enters the part itself, not its root. The time is stored only on success, so a failed entry
    // does not start the waiting interval.
    if (m_session.enterVehicle(player, object, false, false))
        player->m_lastEntryToggleTime = now;
}

void VehicleRules::exitAndPlaceCameraIfApplicable(IObject* destroyed, VHPlayer* player, IPlayerControlObject* vehicle)
{
    // Must be read before the exit, which resets the field to -1.
    const int returnId = player->m_returnObjectId;
    m_session.exitVehicle(player, false);
    const sarn::world::IPlayerControlObjectTemplate* t = vehicleTemplate(objectOfControl(vehicle));
    if (t == nullptr || !(t->getCameraDelayTime() > 0.0f) || destroyed == nullptr)
        return;
    IPlayerObject* control = player->getVehicle();
    // Goes on only if the player is back in the object it was meant to return to: with a return id
    // of 12, the controlled object must have id 12.
    if (control == nullptr || static_cast<int>(control->m_id) != returnId)
        return;
    IPlayerControlObject* pco = sarn::world::vehicleOf(control);
    if (pco == nullptr || pco->getCameras().empty())
        return;
    sarn::Mat4 view = destroyed->getAbsoluteTransformation();
    // Moves the view back along the third row of the destroyed object's transformation. With that
    // row at (0, 0, 1), the object at z 100 and a distance of 10, the camera stands at z 90.
    view.setTranslation(view.getTranslation() - view.getRow(2) * t->getCameraDelayDistance());
    pco->getCameras().front()->setTemporaryTransformation(view, t->getCameraDelayTime());
    // Only the player's own client hears of the temporary camera, and only once it is in the game.
    IClientConnection* own = m_session.getClient(player->getId());
    if (own && own->getInGame() && control->m_networkable)
        own->getGameEvents().addEvent(SetTempCameraEvent(networkIdOf(control)));
}

} // namespace kelv::vh
