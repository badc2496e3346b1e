/*
 * Binds a player to an entry point, the vehicle it belongs to and a camera, and writes the player
 * as console script lines. setVehicle drives the rest: it finds the entry point, leaves the old
 * one, enters the new one, then looks up vehicle and camera. Input goes to the bound vehicle and
 * is dropped while there is none.
 */
#include "world/player/Player.h"

#include <climits>

#include "world/ICameraObject.h"
#include "world/IEntryPointObject.h"
#include "world/player/IPlayerManager.h"
#include "world/ScriptNames.h"
#include "world/templ/IObjectTemplateManager.h"
#include "world/templ/ObjectTemplate.h"

namespace kelv::sarn::world {

const PlayerFlag PFIsAi = PlayerFlag::fromBit(0);
const PlayerFlag PFIsNetwork = PlayerFlag::fromBit(1);
const PlayerFlag PFHasUpdate = PlayerFlag::fromBit(2);

namespace {

// What a vehicle is told when a player gets out, then in.
constexpr int c_exitMessages[] = {5, 3};
constexpr int c_enterMessages[] = {2, 4};

// The object of that interface and input id in the hierarchy, as that interface.
template <class I>
I* findInHierarchy(IObject* object, u32 iid, int inputId)
{
    // An input id outside signed char is refused, because the cast below would wrap it: 300 would
    // become 44 and could find the wrong object.
    if (object == nullptr || objectTemplateManager == nullptr || inputId < SCHAR_MIN || inputId > SCHAR_MAX)
        return nullptr;
    IObject* found = objectTemplateManager->getObjectOfIIDAndInputId(object, iid, static_cast<signed char>(inputId));
    return found ? static_cast<I*>(found->queryInterface(iid)) : nullptr;
}

} // namespace

void Player::setName(const std::string& name)
{
    m_name = cleanName(name);
}

void Player::setId(int id)
{
    // The id can be set once: -1 marks it as unset, and later calls change nothing.
    if (m_id == -1)
        m_id = id;
}

void Player::handleInput(const io::PlayerInput& input, float step)
{
    if (m_vehicle)
        m_vehicle->handlePlayerInput(this, input, step);
}

void Player::sendToVehicle(int first, int second)
{
    if (m_vehicle == nullptr)
        return;
    m_vehicle->handleMessage(static_cast<TemplateMessage>(first), this);
    m_vehicle->handleMessage(static_cast<TemplateMessage>(second), this);
}

bool Player::leaveEntryPoint()
{
    // An entry point that holds no player is not asked, so it cannot block leaving. The bindings
    // stay in place here; setVehicle replaces them.
    if (m_entryPoint && m_entryPoint->getPlayer() && !m_entryPoint->exit(this))
        return false;
    sendToVehicle(c_exitMessages[0], c_exitMessages[1]);
    return true;
}

// A null object means getting out. Otherwise the new entry point is looked up before the old one
// is left, so a wrong object or input id leaves the player where it was.
bool Player::setVehicle(IObject* object, int inputId)
{
    if (object == nullptr) {
        if (!leaveEntryPoint())
            return false;
        m_entryPoint = nullptr;
        m_vehicle = nullptr;
        m_camera = nullptr;
        return true;
    }
    auto* entry = findInHierarchy<IEntryPointObject>(object, IID_IEntryPointObject, inputId);
    if (entry == nullptr || !leaveEntryPoint())
        return false;
    // The old vehicle has been told; a refusal here keeps the old bindings.
    if (!entry->enter(this, m_inputId))
        return false;

    m_entryPoint = entry;
    // The vehicle is the root of the entry point's hierarchy. If the root is no IPlayerObject, the
    // call still succeeds, with no vehicle, no camera and no messages sent.
    m_vehicle = nullptr;
    if (auto* entryObject = static_cast<IObject*>(entry->queryInterface(IID_IObject)))
        if (IObject* root = getRootParent(entryObject))
            m_vehicle = static_cast<IPlayerObject*>(root->queryInterface(IID_IPlayerObject));
    m_camera = findInHierarchy<ICameraObject>(m_vehicle, IID_ICameraObject, m_inputId);
    sendToVehicle(c_enterMessages[0], c_enterMessages[1]);
    return true;
}

// The create line comes first and the flag lines follow only for flags that are set. A short write
// counts as failure.
bool Player::makeScript(io::IStream* stream)
{
    if (stream == nullptr)
        return false;
    const std::string& className =
        playerManager ? playerManager->getClassNameFromPlayerClassID(getClassID()) : c_unknownPlayerClass;
    std::string text = "Player.create " + className + " " + scriptName(m_name) + "\n";
    if (testFlags(PFIsAi))
        text += "Player.isAi 1\n";
    if (testFlags(PFIsNetwork))
        text += "Player.isNetwork 1\n";
    const auto size = static_cast<u32>(text.size());
    return stream->write(text.data(), size) == size;
}

} // namespace kelv::sarn::world
