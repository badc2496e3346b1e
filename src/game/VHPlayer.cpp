/*
 * Connects a player's input, the object it controls and what other code asks about it. Input goes
 * through handleInput to m_vehicle, filtered first when the current camera toggles mouse look. The
 * controlled object changes in setVehicle: switchVehicle exchanges the leave and enter messages
 * and picks the camera, then the list of networked parts is rebuilt. Vehicles and cameras are
 * plain pointers that are not released here, while an adopted render view is.
 */
#include "game/VHPlayer.h"

#include "base/Debug.h"
#include "game/GameIds.h"
#include "io/System.h"
#include "world/IRenderView.h"
#include "world/ICameraObject.h"
#include "world/IPlayerControlObject.h"
#include "world/ScriptNames.h"
#include "world/WorldIds.h"
#include "world/player/IPlayerManager.h"

namespace kelv::vh {

using sarn::world::IID_IPlayerControlObject;
using sarn::world::IPlayerControlObject;

namespace {

constexpr float c_pressed = 0.5f;

// What a vehicle is told when a player gets out, then in.
constexpr int c_exitMessages[] = {5, 3};
constexpr int c_enterMessages[] = {2, 4};

void tell(sarn::world::IObject* object, const int (&messages)[2], sarn::world::IPlayer* player)
{
    for (int m : messages)
        object->handleMessage(static_cast<sarn::world::TemplateMessage>(m), player);
}

// The first object from this one up its parents that a player can control.
IPlayerControlObject* controllablePart(sarn::world::IObject* object)
{
    // The walk starts at the object itself, so a controllable part wins over the vehicle that
    // carries it.
    for (sarn::world::IObject* o = object; o; o = o->m_parent)
        if (auto* pco = static_cast<IPlayerControlObject*>(o->queryInterface(IID_IPlayerControlObject)))
            return pco;
    return nullptr;
}

sarn::u32 templateClass(const sarn::world::IObject* object)
{
    return object->m_template ? object->m_template->getClassID() : 0;
}

void zeroIfMapped(sarn::io::PlayerInput& input, sarn::io::PlayerInputMap channel)
{
    if (input.isInputMapped(channel))
        input.values[channel] = 0.0f;
}

} // namespace

VHPlayer::VHPlayer() : m_actionBuffer(std::make_unique<ActionBuffer>())
{
    // The argument is ignored. The call readies the replication part from this player, so it runs
    // in the body, after the fields have their initial values.
    init(nullptr);
    // Players reach every client as static ghosts, never by priority.
    m_scopePriority = -1.0f;
}

sarn::IBase* VHPlayer::queryInterface(sarn::u32 iid)
{
    // IVHPlayer is not among the bases, so the answer is the separate face object.
    if (iid == IID_IVHPlayer)
        return m_face.get();
    return Component::queryInterface(iid);
}

VHPlayer::~VHPlayer()
{
    clearObjectList();
    // Null releases an adopted view and merely forgets a borrowed one.
    setRenderView(nullptr);
}

void VHPlayer::setRenderView(sarn::rend::IRenderView* view)
{
    // An adopted view is released when another replaces it. The same pointer is spared, since its
    // release could destroy the view about to be stored.
    if (m_ownsRenderView && m_renderView && m_renderView != view)
        m_renderView->release();
    m_renderView = view;
    m_ownsRenderView = false;
}

void VHPlayer::adoptRenderView(sarn::rend::IRenderView* view)
{
    setRenderView(view);
    // Must follow setRenderView, which clears the flag.
    m_ownsRenderView = view != nullptr;
}

std::uint16_t VHPlayer::getControlObjectNetworkId() const
{
    const sarn::io::INetworkable* networkable = m_vehicle ? m_vehicle->getNetworkable() : nullptr;
    return networkable ? networkable->getNetworkableId() : 0;
}

ISessionPlayer::Announcement VHPlayer::getAnnouncement() const
{
    const auto networkId = [](const IObject* object) -> std::uint16_t {
        return object && object->m_networkable ? object->m_networkable->getNetworkableId() : 0;
    };
    Announcement a;
    // An unset team of -1 goes out as 0; the bare cast would turn it into 4294967295.
    a.team = static_cast<std::uint32_t>(m_team < 0 ? 0 : m_team);
    a.spawnGroup = static_cast<std::uint32_t>(m_spawnGroup < 0 ? 0 : m_spawnGroup);
    a.name = m_name;
    // Narrowed to eight bits, so an unset id of -1 becomes 255.
    a.playerId = static_cast<std::uint8_t>(m_id);
    a.playerNetworkableId = m_networkableId;
    a.defaultVehicleId = networkId(m_defaultVehicle);
    a.defaultCameraId = networkId(m_defaultCamera);
    a.isAI = m_isAIPlayer;
    return a;
}

bool VHPlayer::init(void*)
{
    m_replication.init(*this);
    return true;
}

void VHPlayer::setName(const std::string& name)
{
    // The player manager renames through this very operation.
    if (m_renaming) {
        m_name = name;
        return;
    }
    sarn::world::IPlayerManager* players = sarn::world::playerManager;
    if (players && players->getPlayerFromName(name))
        return;
    // While the flag is set, a nested call from renamePlayer stores the name and returns;
    // otherwise it would start the renaming again.
    m_renaming = true;
    if (players)
        players->renamePlayer(this, name);
    m_renaming = false;
    // Stored last, so the cleaned name replaces whatever the nested call stored.
    m_name = sarn::world::cleanName(name);
}

void VHPlayer::setId(int id)
{
    // The first id sticks; later calls change nothing once it differs from -1.
    if (m_id == -1)
        m_id = id;
}

void VHPlayer::setTeam(int team)
{
    if (team != m_team)
        m_spawnGroup = 0;
    m_team = team;
}

void VHPlayer::setDefaultCamera(IPlayerObject* object)
{
    // A null or uncontrollable object seats nobody but is still stored as the default.
    if (IPlayerControlObject* pco = object ? controllablePart(object) : nullptr)
        pco->enter(this, false);
    m_defaultCamera = object;
}

void VHPlayer::setIsConnected(bool connected)
{
    m_isConnected = connected;
    if (connected)
        m_connectTime = sarn::io::System::getExactTime();
}

void VHPlayer::update(float step)
{
    m_specialEventTimer -= step;
    // The negated test also turns a NaN into 0.
    if (!(m_specialEventTimer > 0.0f))
        m_specialEventTimer = 0.0f;
}

void VHPlayer::handleInput(const sarn::io::PlayerInput& input, float step)
{
    if (m_vehicle == nullptr)
        return;
    if (m_vehicle == m_defaultVehicle || m_camera == nullptr || !m_camera->getToggleMouseLook()) {
        m_vehicle->handlePlayerInput(this, input, step);
        return;
    }
    // Mouse look turns the view: the vehicle keeps its course.
    sarn::io::PlayerInput filtered = input;
    using namespace sarn::io;
    // Pressed means strictly above 0.5. At 0.8 the vehicle gets no pitch, roll or yaw; at 0.5 it
    // keeps them and loses the two look channels instead.
    if (filtered.isInputMapped(PIMouseLook) && filtered.values[PIMouseLook] > c_pressed) {
        for (PlayerInputMap channel : {PIPitch, PIRoll, PIYaw})
            zeroIfMapped(filtered, channel);
    } else {
        for (PlayerInputMap channel : {PIMouseLookX, PIMouseLookY})
            zeroIfMapped(filtered, channel);
    }
    m_vehicle->handlePlayerInput(this, filtered, step);
}

bool VHPlayer::setVehicle(IObject* object, int inputId)
{
    // The same object with another input id still goes through the whole switch. The result is
    // true on every path, so it does not prove that a vehicle was taken.
    if ((object == m_vehicle && inputId == m_inputId) || (object == nullptr && m_vehicle == nullptr))
        return true;
    switchVehicle(object, inputId);
    // switchVehicle stores the id only when it finds a usable part; this covers the case that
    // leaves the player with no vehicle.
    m_inputId = inputId;
    clearObjectList();
    if (m_vehicle)
        buildObjectList(m_vehicle);
    return true;
}

void VHPlayer::switchVehicle(IObject* object, int inputId)
{
    IPlayerControlObject* pco = object ? controllablePart(object) : nullptr;
    // Also guards the front() call below, which needs at least one camera.
    if (pco == nullptr || pco->getCameras().empty()) {
        // Left without a word to the old vehicle.
        m_vehicle = nullptr;
        m_camera = nullptr;
        return;
    }
    if (m_vehicle)
        tell(m_vehicle, c_exitMessages, this);
    // Id and vehicle are set before the enter messages, so a handler that asks the player sees the
    // new state, while the exit messages above still find the old one.
    m_inputId = inputId;
    m_vehicle = object;
    tell(m_vehicle, c_enterMessages, this);
    m_camera = pco->getCameras().front();
}

// Goes depth first. A part without a networkable is not listed, but its children are still looked
// at. Of the children, soldiers are followed, and flags that cannot be controlled; others are
// skipped with everything below them.
void VHPlayer::buildObjectList(IObject* object)
{
    if (object->m_networkable)
        m_objectList.push_back(object);
    for (IObject* child = static_cast<IObject*>(object->getChild()); child; child = child->m_nextSibling) {
        const sarn::u32 cls = templateClass(child);
        const bool controllable = child->queryInterface(IID_IPlayerControlObject) != nullptr;
        if (cls == CID_VHSoldierTemplate || (!controllable && cls == CID_FlagTemplate))
            buildObjectList(child);
    }
}

void VHPlayer::clearObjectList()
{
    m_objectList.clear();
}

bool VHPlayer::makeScript(sarn::io::IStream* stream)
{
    if (stream == nullptr)
        return false;
    const std::string& className = sarn::world::playerManager
                                       ? sarn::world::playerManager->getClassNameFromPlayerClassID(getClassID())
                                       : sarn::world::c_unknownPlayerClass;
    std::string text = "VHPlayer.create " + className + " " + sarn::world::scriptName(m_name) + "\n";
    if (testFlags(sarn::world::PFIsAi))
        text += "VHPlayer.isAi 1\n";
    if (testFlags(sarn::world::PFIsNetwork))
        text += "VHPlayer.isNetwork 1\n";
    const auto size = static_cast<sarn::u32>(text.size());
    // A short write counts as failure.
    return stream->write(text.data(), size) == size;
}

} // namespace kelv::vh
