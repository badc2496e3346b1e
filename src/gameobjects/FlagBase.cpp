/*
 * Creates a team's flag on the server and watches the soldiers on foot around its base.
 * handleUpdate makes the flag once a session exists, then, while that flag is home, hands captures
 * and pick-ups to the session. The flag and the base point at each other, and each destructor
 * clears the other's pointer. Flag calls reSpawnFlag to come home, which marks it as home and has
 * placeFlag restore its position and rotation.
 */
#include "gameobjects/FlagBase.h"

#include "base/Debug.h"
#include "base/math/MatrixFunctions.h"
#include "gameobjects/Flag.h"
#include "gameobjects/GameModePlayers.h"
#include "gameobjects/IGameModeSession.h"
#include "gameobjects/IItemContainerObject.h"
#include "world/ObjectUtils.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh::gameobjects {

using sarn::world::IObject;
using sarn::world::IPlayer;

FlagBase::FlagBase(FlagBaseTemplate* t) : SimpleObject(t), m_baseTemplate(t)
{
    updateFlags(sarn::world::OFHasUpdate, 0);
}

// Clears the flag's pointer only if it still names this base, so the flag is not left pointing at
// a destroyed object.
FlagBase::~FlagBase()
{
    if (m_flag != nullptr && m_flag->getFlagBase() == this)
        m_flag->setFlagBase(nullptr);
}

// m_refused stops this base from trying again at every step, while reported sits in the template,
// so bases sharing it give one warning between them.
void FlagBase::refuse()
{
    // Content met in play: the base goes on without a flag.
    m_refused = true;
    if (m_baseTemplate->reported)
        return;
    m_baseTemplate->reported = true;
    sarn::Debug(sarn::c_DTWarning) << "Unable to create FLAG!";
}

bool FlagBase::createFlag()
{
    sarn::world::IObjectTemplate* t = sarn::world::objectTemplateManager != nullptr
                                          ? sarn::world::objectTemplateManager->getTemplate(m_baseTemplate->flagTemplate)
                                          : nullptr;
    // The class is checked before spawning, so a name that belongs to another kind of template
    // puts no object into the world.
    if (t == nullptr || t->getClassID() != CID_FlagTemplate) {
        refuse();
        return false;
    }
    const sarn::Pos3 at = getAbsolutePosition() + m_baseTemplate->flagOffset;
    // Uses gameModeSession without a test; handleUpdate calls this only when it is set. The cast
    // also yields null for a failed spawn, so one check covers both cases.
    auto* flag = dynamic_cast<Flag*>(gameModeSession->spawnObject(t, at, m_baseTemplate->flagRotation));
    if (flag == nullptr) {
        refuse();
        return false;
    }
    m_flag = flag;
    m_flag->setFlagBase(this);
    // Flag::setTeam may ignore this, so the flag's team can differ from the base's when its
    // template forbids a change.
    m_flag->setTeam(m_baseTemplate->team);
    return true;
}

void FlagBase::handleUpdate(float, u32 flags)
{
    if ((flags & 4) != 0)
        return;
    // Until the game server hands out its side, the base waits.
    if (m_flag == nullptr && !m_refused && gamemode::isServer() && gameModeSession != nullptr)
        createFlag();
    // Captures are handled below this point, so a team can score one only while its own flag is
    // home.
    if (m_flag == nullptr || !m_flagAtBase)
        return;
    const sarn::Pos3 at = getAbsolutePosition();
    const float radius = m_baseTemplate->radius;
    const int team = m_baseTemplate->team;
    IGameModeSession* session = gameModeSession;
    if (session == nullptr || sarn::world::playerManager == nullptr)
        return;
    for (IPlayer* player : sarn::world::playerManager->getPlayers()) {
        float distance = 0.0f;
        // Picks players of the base's team who bring a flag on foot. A distance equal to the
        // radius is still outside: with a radius of 3, 2.9 counts and 3 does not.
        if (gamemode::teamOf(player) != team || !gamemode::hasFlag(player) || !gamemode::isOnFoot(player) ||
            !gamemode::distanceTo(player, at, distance) || distance >= radius)
            continue;
        IObject* soldier = gamemode::controlledObject(player);
        auto* container = static_cast<IItemContainerObject*>(soldier->queryInterface(IID_IItemContainerObject));
        // The player's mark only says that he has a flag; the object itself comes from the flag
        // slot, and an empty slot means no drop.
        IObject* carried = container != nullptr ? container->getItem(c_flagSlot) : nullptr;
        if (carried != nullptr)
            session->handleDrop(carried, player, soldier);
    }
    // The alive flag is the pick-up's to test.
    if (IPlayer* enemy = gamemode::nearestOnFoot(at, radius, [team](IPlayer* p) { return gamemode::teamOf(p) != team; }))
        session->handlePickup(m_flag, enemy, gamemode::controlledObject(enemy));
}

void FlagBase::setAbsolutePosition(const sarn::Pos3& position)
{
    SimpleObject::setAbsolutePosition(position);
    // A flag that is carried or lying on the ground stays where it is when the base moves.
    if (m_flag != nullptr && m_flagAtBase)
        placeFlag();
}

void FlagBase::reSpawnFlag()
{
    m_flagAtBase = true;
    placeFlag();
}

void FlagBase::placeFlag()
{
    if (m_flag == nullptr)
        return;
    m_flag->setAbsolutePosition(getAbsolutePosition() + m_baseTemplate->flagOffset);
    // The position is set first so that the matrix read here already contains it, and only the
    // rotation is replaced. A flag with a parent uses its relative matrix, one without uses the
    // absolute.
    sarn::Mat4 m = m_flag->m_parent != nullptr ? m_flag->getRelativeTransformation() : m_flag->getAbsoluteTransformation();
    sarn::setRotation(m, m_baseTemplate->flagRotation);
    sarn::world::setTransformation(m_flag, m);
}

} // namespace kelv::vh::gameobjects
