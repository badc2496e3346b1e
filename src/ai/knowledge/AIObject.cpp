/*
 * Keeps the records that the sides have of one world object, and lists those of primaries in the
 * information grids. Records sit in a pool and are named by handles: AIObjectReal holds one handle
 * a side, live for its own side and remembered for the others, while AIObjectShared holds one
 * record for all. getInformation makes a record on first request and createInformation fills it
 * from the plug-ins, so these must be added before init. A primary gathers its parts as
 * secondaries, and a side change on one reaches the others.
 */
#include "ai/knowledge/AIObject.h"

#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAITimer.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/IAIInformationGrid.h"
#include "ai/pathfinding/PathfindingDiagnostics.h"
#include "base/Debug.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/ISoldierState.h"
#include "world/IObject.h"
#include "world/IObjectManager.h"
#include "world/IObjectSpawner.h"
#include "world/IPlayerControlObject.h"
#include "world/IVHSoldier.h"

namespace kelv::vh::ai {

namespace {

double gameTimeNow() { return IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0; }

// One warning while the pool stays full; a later handle re-arms it.
bool s_poolFullReported = false;

} // namespace

// An invalid side becomes 0. The pool is looked up once, here: an object built before
// informationManager exists has no pool for its whole life, and each attempt to allocate a record
// then fails.
AIObject::AIObject(AITemplate* aiTemplate, int side, sarn::world::IObject* object)
    : m_side(validSide(side) ? side : 0), m_template(shareOf(aiTemplate)), m_object(object),
      m_pool(informationManager ? informationManager->pool : nullptr)
{
}

// Runs after the destructors of the derived classes, so the records are already gone when the
// plug-ins that helped to build them are deleted.
AIObject::~AIObject() { deletePlugIns(); }

void AIObject::deletePlugIns()
{
    // Taken by reference so that the slot itself is cleared; a plug-in deleted later in the loop
    // then finds null here, not a dangling pointer.
    for (AIObjectPlugIn*& plugIn : m_plugIns) {
        delete plugIn;
        plugIn = nullptr;
    }
}

sarn::u32 AIObject::release()
{
    // The count is kept in a local because the member is gone once the object has deleted itself.
    const int left = --m_refCount;
    if (left == 0)
        delete this;
    return static_cast<sarn::u32>(left);
}

// Hands the pointer out without counting a reference. The vehicle interface is a member of this
// object, so that pointer is good only as long as the object lives.
sarn::IBase* AIObject::queryInterface(sarn::u32 iid)
{
    switch (iid) {
    case sarn::IID_IBase:
    case IID_IAIObject:
        return static_cast<IAIObject*>(this);
    case sarn::world::IID_IObjectComponent:
        return static_cast<sarn::world::IObjectComponent*>(this);
    case gameobjects::IID_IVehicleAI:
        return &m_vehicleFace;
    default:
        return nullptr;
    }
}

sarn::Pos3 AIObject::getPosition() { return m_object ? m_object->getAbsolutePosition() : sarn::Pos3(); }

sarn::Mat4 AIObject::getTransformation() { return m_object ? m_object->getAbsoluteTransformation() : sarn::Mat4(); }

void AIObject::update()
{
    for (AIObjectPlugIn* plugIn : m_plugIns)
        if (plugIn)
            plugIn->update();
}

// The mask comes from the template, not from the slots: a bit can be set while the plug-in itself
// has not been added.
unsigned AIObject::getFlags() { return m_template ? m_template->getPlugInMask() : 0u; }

IAIObjectPlugIn* AIObject::getPlugIn(int kind) { return getAIPlugIn(kind); }

std::string AIObject::getObjectTypeName() { return getName(); }

std::string AIObject::getName()
{
    return m_object && m_object->m_template ? m_object->m_template->getName() : std::string();
}

const std::string& AIObject::getAIName() const
{
    static const std::string none;
    return m_template ? m_template->getName() : none;
}

float AIObject::getBoundingRadius() { return m_object ? m_object->getBoundingRadius() : 0.0f; }

bool AIObject::isOfType(int type) const { return m_template && m_template->isOfType(type); }

// Stamps the record with the current game time and hands over to the derived class. Those classes
// declare a two-argument overload that hides this one, which is why their calls name AIObject
// explicitly.
unsigned AIObject::createInformation(int side) { return createInformation(gameTimeNow(), side); }

int AIObject::getPlayerControlObjectId()
{
    auto* pco = m_object ? static_cast<sarn::world::IPlayerControlObject*>(
                               m_object->queryInterface(sarn::world::IID_IPlayerControlObject))
                         : nullptr;
    return pco ? pco->getPcoId() : 0;
}

// Takes ownership in every case: a plug-in whose id is outside 0 to 5 is deleted at once, and one
// that shares its id with an earlier plug-in replaces and deletes that one.
void AIObject::addPlugIn(AIObjectPlugIn* plugIn)
{
    if (plugIn == nullptr)
        return;
    const int id = plugIn->getId();
    if (id < 0 || id >= 6) {
        delete plugIn;
        return;
    }
    delete m_plugIns[static_cast<std::size_t>(id)];
    m_plugIns[static_cast<std::size_t>(id)] = plugIn;
}

bool AIObject::hasUnit() { return (getFlags() & 1u << AIOFUnit) != 0; }

// A side has two grids, one for objects with a unit and one for those without. The result is null
// for an invalid side or while there is no environment, so callers test it.
IAIInformationGrid* AIObject::gridOf(int side)
{
    IAIEnvironment* world = IAIEnvironment::instance;
    return world && validSide(side) ? world->getInformationGrid(side, hasUnit()) : nullptr;
}

// Owns the record from the call on: if no handle can be had, the record is deleted and 0 returned,
// and the caller must not touch it again. Callers that keep the result in a slot store c_noHandle
// there instead of 0.
unsigned AIObject::allocate(Information* record)
{
    const unsigned handle = m_pool ? m_pool->allocateHandle(record) : 0u;
    if (handle != 0) {
        s_poolFullReported = false;
        return handle;
    }
    if (!s_poolFullReported) {
        s_poolFullReported = true;
        sarn::Debug(sarn::c_DTWarning) << "AI information pool is full: the record of " << getName()
                                       << " is dropped";
    }
    delete record;
    return 0;
}

// Lets each plug-in of the object add its part to a new record. For a secondary, cover and
// physical state come from the primary's plug-ins and carry the primary's handle for the same
// side; without a primary those two are left out.
void AIObject::attachPlugIns(Information* record, unsigned handle, int side, bool real)
{
    AIObject* primary = isPrimary() ? this : getPrimaryObject();
    for (int id = 0; id < 6; ++id) {
        // A secondary shows its primary's cover and physical state.
        const bool linked = !isPrimary() && (id == AIOFCover || id == AIOFPhysical);
        AIObjectPlugIn* source = linked ? (primary ? primary->getAIPlugIn(id) : nullptr) : getAIPlugIn(id);
        if (source == nullptr)
            continue;
        // A linked source was found through primary, so primary cannot be null here.
        const unsigned from = linked ? primary->getInformation(side) : handle;
        if (InformationPlugIn* made = source->createInformationPlugIn(from, real))
            if (!record->addPlugIn(made))
                delete made;
    }
}

// Shifts the soldier's own pose, 0 to 2, up by one, so that 2 is reported as 3. Anything else
// gives SPNone, as does an object that is no soldier or whose template is not a soldier template.
int AIObject::getSoldierPose()
{
    auto* soldier = m_object ? dynamic_cast<gameobjects::IVHSoldier*>(
                                   m_object->queryInterface(gameobjects::IID_IVHSoldier))
                             : nullptr;
    if (soldier == nullptr || m_object->m_template == nullptr ||
        m_object->m_template->queryImplementation(sarn::world::CID_VHSoldierTemplate) == nullptr)
        return SPNone;
    const int pose = soldier->getPose();
    return pose >= 0 && pose <= 2 ? pose + 1 : SPNone;
}

sarn::Vec3 AIObject::getSoldierPoseCameraPosition(int pose)
{
    auto* soldier = m_object ? static_cast<gameobjects::ISoldierState*>(
                                   m_object->queryInterface(gameobjects::IID_ISoldierState))
                             : nullptr;
    // The same warning covers an object without soldier state and a pose out of range, SPNone
    // included; both get a default vector.
    if (soldier == nullptr || pose < SPStanding || pose > SPLying) {
        sarn::Debug(sarn::c_DTWarning) << "Unknown pose used";
        return {};
    }
    // Undoes the shift made in getSoldierPose.
    return soldier->getPoseCameraPosition(pose - 1);
}

// Moves the object only on behalf of the side it belongs to now; for another side, or without a
// world object, nothing moves and the answer is false.
bool AIObject::setPosition(const sarn::Pos3& position, int side)
{
    if (side != m_side || m_object == nullptr)
        return false;
    m_object->setAbsolutePosition(position);
    return true;
}

bool AIObject::setTransformation(const sarn::Mat4& transformation, int side)
{
    if (side != m_side || m_object == nullptr)
        return false;
    m_object->setAbsoluteTransformation(transformation);
    return true;
}

void AIObject::positionChanged()
{
    for (AIObjectPlugIn* plugIn : m_plugIns)
        if (plugIn)
            plugIn->positionChanged();
}

// The search begins with the object itself and then climbs, so a vehicle's root finds itself and a
// part finds the nearest control object above it.
sarn::world::IPlayerControlObject* AIObject::playerControlObjectAbove(sarn::world::IObject* o)
{
    for (; o != nullptr; o = o->m_parent)
        if (auto* pco = static_cast<sarn::world::IPlayerControlObject*>(
                o->queryInterface(sarn::world::IID_IPlayerControlObject)))
            return pco;
    return nullptr;
}

// Null when the object has no AI component or when that component is not an AIObject.
AIObject* AIObject::of(sarn::world::IObject* o)
{
    if (o == nullptr || o->m_aiObject == nullptr)
        return nullptr;
    return dynamic_cast<AIObject*>(o->m_aiObject->queryInterface(IID_IAIObject));
}

namespace {

// Returns the spawner as a world object, not as its interface, because getObjectSpawner has to
// climb its parents. Both the template's class and the interface are checked, so callers may query
// the interface again and use the result.
sarn::world::IObject* spawnerOf(sarn::world::IPlayerControlObject* vehicle)
{
    if (vehicle == nullptr || sarn::world::objectManager == nullptr)
        return nullptr;
    sarn::world::IObject* spawner = sarn::world::objectManager->getObjectSpawner(vehicle->getObjectSpawnerId());
    if (spawner == nullptr || spawner->m_template == nullptr ||
        spawner->m_template->getClassID() != gameobjects::CID_ObjectSpawnerTemplate)
        return nullptr;
    return spawner->queryInterface(gameobjects::IID_IObjectSpawner) ? spawner : nullptr;
}

} // namespace

void AIObject::releaseObjectFromSpawner()
{
    sarn::world::IObject* o = spawnerOf(playerControlObjectAbove(m_object));
    auto* spawner = o ? static_cast<gameobjects::IObjectSpawner*>(o->queryInterface(gameobjects::IID_IObjectSpawner))
                      : nullptr;
    // Only the object that the spawner made last is let go; if it has spawned another since, the
    // spawner keeps that one.
    if (spawner && m_object && spawner->getLastSpawned() == static_cast<int>(m_object->m_id))
        spawner->dropSpawnedObject();
}

bool AIObject::getObjectSpawnerHolding()
{
    sarn::world::IPlayerControlObject* vehicle = playerControlObjectAbove(m_object);
    return vehicle && vehicle->getObjectSpawnerHolding();
}

// Gives the AI object of the nearest control object at or above the spawner, not of the spawner as
// such. The climb ends at the first control object, even if that one has no AI object and the
// answer is null.
AIObject* AIObject::getObjectSpawner()
{
    sarn::world::IObject* spawner = spawnerOf(playerControlObjectAbove(m_object));
    if (spawner == nullptr)
        return nullptr;
    for (sarn::world::IObject* o = spawner; o != nullptr; o = o->m_parent)
        if (o->queryInterface(sarn::world::IID_IPlayerControlObject))
            return of(o);
    return nullptr;
}

// ---- Real ---------------------------------------------------------------------------

AIObjectReal::~AIObjectReal()
{
    // The slots hold the only way to the records, so each pointer is fetched before its handle
    // goes back to the pool.
    for (unsigned& handle : m_information) {
        if (handle == c_noHandle)
            continue;
        if (Information* record = m_pool ? m_pool->get(handle) : nullptr) {
            m_pool->freeHandle(handle);
            delete record;
        }
        handle = c_noHandle;
    }
}

// Null both for a side without a handle and for a handle that setSide has reserved with no record
// in it. createInformation tells these two cases apart by looking at the slot itself.
Information* AIObjectReal::recordOf(int side) const
{
    const unsigned handle = handleOf(side);
    return handle != c_noHandle && m_pool ? m_pool->get(handle) : nullptr;
}

// m_inGrid tells only about the record of the object's own side. For other sides nothing notes
// whether the handle is listed, so they go through safeRemoveInfo. Secondaries are not put into
// the grids and return at once.
void AIObjectReal::leaveGrid(int side, unsigned handle, bool own)
{
    if (!isPrimary() || handle == c_noHandle)
        return;
    IAIInformationGrid* grid = gridOf(side);
    if (grid == nullptr)
        return;
    if (!own)
        grid->safeRemoveInfo(handle, nullptr);
    else if (m_inGrid)
        grid->removeInfo(handle);
}

void AIObjectReal::init()
{
    // Plug-ins are set up before the record, because building the record asks each of them for its
    // part.
    for (AIObjectPlugIn* plugIn : m_plugIns)
        if (plugIn)
            plugIn->init();
    // An object on side 0 gets no record here; getInformation makes one when it is first asked
    // for.
    if (m_side != 0)
        AIObject::createInformation(m_side);
}

unsigned AIObjectReal::getInformation(int side)
{
    if (!validSide(side))
        return 0;
    if (recordOf(side) != nullptr)
        return handleOf(side);
    const unsigned made = AIObject::createInformation(side);
    return made;
}

// Makes the record of one side, or returns the handle of the one it already has, with its time
// unchanged. The object's own side gets a live InformationReal, another side an InformationKnown
// that also takes the template's degeneration.
unsigned AIObjectReal::createInformation(double time, int side)
{
    if (!validSide(side))
        return 0;
    // A reference to the slot, so the assignments below change the stored handle.
    unsigned& handle = m_information[static_cast<std::size_t>(side)];
    if (recordOf(side) != nullptr)
        return handle;
    const auto t = static_cast<float>(time);
    AITemplate* tp = m_template.get();
    const bool real = side == m_side;
    Information* record = nullptr;
    if (real) {
        record = new InformationReal(this, tp->m_types, tp->m_basicTemp, t, tp->m_allowedTimeDiff);
        m_inGrid = isPrimary();
    } else {
        record = new InformationKnown(this, tp->m_types, t, tp->m_degeneration, tp->m_basicTemp,
                                      tp->m_allowedTimeDiff, side);
    }
    if (record == nullptr) {
        allocationFailed();
        return 0;
    }
    if (handle == c_noHandle) {
        handle = allocate(record);
        if (handle == 0) {
            handle = c_noHandle;
            if (real)
                m_inGrid = false;
            return 0;
        }
    } else {
        // The handle was reserved by an earlier side change. Filling it again keeps it valid for
        // whoever still holds it.
        m_pool->setObject(handle, record);
    }
    // The primary's record for this side has to exist first, since attachPlugIns passes its handle
    // to the cover and physical parts.
    if (!isPrimary())
        if (AIObject* primary = getPrimaryObject())
            primary->getInformation(side);
    attachPlugIns(record, handle, side, real);
    if (isPrimary())
        if (IAIInformationGrid* grid = gridOf(side))
            grid->addInfo(handle);
    record->setTime(t);
    return handle;
}

// Moves the live record to the new side while each handle stays with its side. Going from 1 to 2,
// the record leaves the handle of side 1 and goes under that of side 2, replacing what side 2
// remembered; side 1 then gets a new remembered record under its old handle.
void AIObjectReal::setSide(int side)
{
    if (side == m_side || !validSide(side))
        return;
    const int old = m_side;
    Information* oldRecord = recordOf(old);
    const int sort = oldRecord ? oldRecord->getInformationSort() : ISNone;
    unsigned& newHandle = m_information[static_cast<std::size_t>(side)];
    if (sort == ISReal) {
        // The new side takes the live record over; the old side's handle
        // stays reserved, empty, until it gets its remembered record.
        m_pool->setObject(handleOf(old), nullptr);
        if (newHandle == c_noHandle) {
            newHandle = allocate(oldRecord);
            if (newHandle == 0)
                newHandle = c_noHandle;
        } else {
            Information* stale = recordOf(side);
            // The live record goes in before the stale one is deleted, so the handle does not lead
            // to a deleted record in between.
            m_pool->setObject(newHandle, oldRecord);
            delete stale;
        }
        if (isPrimary() && newHandle != c_noHandle) {
            if (IAIInformationGrid* grid = gridOf(side))
                grid->addInfo(newHandle);
            m_inGrid = true;
        }
        // Has to come before createInformation, which compares its side with m_side: with the old
        // value, the old side would get a live record again instead of a remembered one.
        m_side = side;
        AIObject::createInformation(old);
    } else {
        // There is no live record to move, so a new one is made. A remembered record of the new
        // side has to go first, because createInformation would otherwise return it as it is.
        if (newHandle != c_noHandle) {
            if (Information* stale = recordOf(side)) {
                m_pool->setObject(newHandle, nullptr);
                delete stale;
            }
            m_inGrid = false;
        }
        m_side = side;
        AIObject::createInformation(side);
    }
    if (hasUnit())
        if (auto* unit = dynamic_cast<AIObjectUnit*>(getAIPlugIn(AIOFUnit)))
            unit->setTimeOfLastExit(-1000.0f);
    // m_side is already set, which ends the exchange between primary and secondaries: the call
    // that comes back finds its side unchanged and returns.
    passSideOn();
}

void AIObjectReal::deleteInformation(int side)
{
    if (!validSide(side))
        return;
    unsigned& handle = m_information[static_cast<std::size_t>(side)];
    if (handle == c_noHandle)
        return;
    // Done while the handle still leads to its record, and before m_inGrid is cleared, since
    // leaveGrid reads that flag for the own side.
    leaveGrid(side, handle, side == m_side);
    if (side == m_side)
        m_inGrid = false;
    if (Information* record = recordOf(side)) {
        m_pool->freeHandle(handle);
        delete record;
    }
    handle = c_noHandle;
}

void AIObjectReal::deleteAllInformation()
{
    for (int side = 0; side <= c_maxSide; ++side) {
        unsigned& handle = m_information[static_cast<std::size_t>(side)];
        if (handle == c_noHandle)
            continue;
        leaveGrid(side, handle, side == m_side);
        if (Information* record = recordOf(side)) {
            m_pool->freeHandle(handle);
            delete record;
        }
        handle = c_noHandle;
    }
    // Cleared only after the loop, because leaveGrid needs the flag when the loop reaches the own
    // side.
    m_inGrid = false;
}

// Finds the side whose record is exactly this one, by address. Failure is c_noHandle here, unlike
// the 0 that getInformation gives.
unsigned AIObjectReal::getHandle(const Information* r) const
{
    for (int side = 1; side <= c_maxSide; ++side)
        if (r != nullptr && recordOf(side) == r)
            return handleOf(side);
    return c_noHandle;
}

// Takes only the live record out of its grid; the record and its handle stay, so reInsertInGrid
// can list it again. m_inGrid makes a repeated call do nothing.
void AIObjectReal::removeFromGrid()
{
    const unsigned handle = handleOf(m_side);
    if (!isPrimary() || handle == c_noHandle || !m_inGrid)
        return;
    if (IAIInformationGrid* grid = gridOf(m_side))
        grid->removeInfo(handle);
    m_inGrid = false;
}

void AIObjectReal::reInsertInGrid()
{
    const unsigned handle = handleOf(m_side);
    if (!isPrimary() || handle == c_noHandle || m_inGrid)
        return;
    if (IAIInformationGrid* grid = gridOf(m_side))
        grid->addInfo(handle);
    m_inGrid = true;
}

// The grid is brought up to date before the plug-ins hear of the move, so one that queries the
// grid in response meets the new position.
void AIObjectReal::positionChanged()
{
    const unsigned handle = handleOf(m_side);
    if (handle != c_noHandle && m_side != 0 && m_inGrid && isPrimary())
        if (IAIInformationGrid* grid = gridOf(m_side))
            grid->updatePosition(handle);
    AIObject::positionChanged();
}

// ---- Shared -------------------------------------------------------------------------

AIObjectShared::~AIObjectShared()
{
    if (m_information != c_noHandle)
        if (Information* record = m_pool ? m_pool->get(m_information) : nullptr) {
            m_pool->freeHandle(m_information);
            delete record;
        }
    m_information = c_noHandle;
}

sarn::IBase* AIObjectShared::queryInterface(sarn::u32 iid)
{
    // A shared object knows its world object from the start.
    if (iid == sarn::world::IID_IObjectComponent)
        return nullptr;
    return AIObject::queryInterface(iid);
}

// Unlike a real object, a shared one gets its record here whatever its side is.
void AIObjectShared::init()
{
    for (AIObjectPlugIn* plugIn : m_plugIns)
        if (plugIn)
            plugIn->init();
    AIObject::createInformation(0);
}

// The side is only checked for validity: sides 1 and 2 get the same handle. A record is made if
// there is none yet.
unsigned AIObjectShared::getInformation(int side)
{
    if (!validSide(side))
        return 0;
    if (m_information != c_noHandle && m_pool && m_pool->get(m_information))
        return m_information;
    return AIObject::createInformation(side);
}

// The record is an InformationReal for every side, and it is listed in the grid of side 0 whatever
// side was asked for.
unsigned AIObjectShared::createInformation(double time, int side)
{
    if (!validSide(side))
        return 0;
    if (m_information != c_noHandle && m_pool && m_pool->get(m_information))
        return m_information;
    AITemplate* tp = m_template.get();
    auto* record = new InformationReal(this, tp->m_types, tp->m_basicTemp, static_cast<float>(time),
                                       tp->m_allowedTimeDiff);
    if (record == nullptr) {
        allocationFailed();
        return 0;
    }
    // As with real objects, the primary's record comes first, because attachPlugIns asks for its
    // handle.
    if (!isPrimary())
        if (AIObject* primary = getPrimaryObject())
            primary->getInformation(side);
    const unsigned handle = allocate(record);
    if (handle == 0)
        return 0;
    // Stored only once allocation has succeeded, so a full pool does not leave a 0 in the member.
    m_information = handle;
    attachPlugIns(record, handle, side, true);
    if (isPrimary()) {
        if (IAIInformationGrid* grid = gridOf(0))
            grid->addInfo(handle);
        m_inGrid = true;
    }
    return handle;
}

// No record moves, since the single one serves all sides; only the side number changes and is
// passed on.
void AIObjectShared::setSide(int side)
{
    if (side == m_side || !validSide(side))
        return;
    m_side = side;
    if (hasUnit())
        if (auto* unit = dynamic_cast<AIObjectUnit*>(getAIPlugIn(AIOFUnit)))
            unit->setTimeOfLastExit(-1000.0f);
    passSideOn();
}

// The side is ignored: removing the record for one side removes it for all.
void AIObjectShared::deleteInformation(int)
{
    if (m_information == c_noHandle)
        return;
    if (isPrimary() && m_inGrid)
        if (IAIInformationGrid* grid = gridOf(0))
            grid->removeInfo(m_information);
    m_inGrid = false;
    if (Information* record = m_pool ? m_pool->get(m_information) : nullptr) {
        m_pool->freeHandle(m_information);
        delete record;
    }
    m_information = c_noHandle;
}

unsigned AIObjectShared::getHandle(const Information* r) const
{
    return r != nullptr && m_information != c_noHandle && m_pool && m_pool->get(m_information) == r ? m_information
                                                                                                      : c_noHandle;
}

void AIObjectShared::removeFromGrid()
{
    if (!isPrimary() || m_information == c_noHandle || !m_inGrid)
        return;
    if (IAIInformationGrid* grid = gridOf(0))
        grid->removeInfo(m_information);
    m_inGrid = false;
}

void AIObjectShared::reInsertInGrid()
{
    if (!isPrimary() || m_information == c_noHandle || m_inGrid)
        return;
    if (IAIInformationGrid* grid = gridOf(0))
        grid->addInfo(m_information);
    m_inGrid = true;
}

// Same order as in AIObjectReal, grid first and plug-ins second, but with the grid of side 0.
void AIObjectShared::positionChanged()
{
    if (m_information != c_noHandle && m_inGrid && isPrimary())
        if (IAIInformationGrid* grid = gridOf(0))
            grid->updatePosition(m_information);
    AIObject::positionChanged();
}

// ---- primaries and secondaries --------------------------------------------------------------

template <class Base>
void AIObjectPrimary<Base>::init()
{
    // Comes first, so the primary's own plug-ins and record are set up before parts are attached
    // to it.
    Base::init();
    sarn::world::IObject* object = this->m_object;
    if (object == nullptr)
        return;
    // The parts of the object: its following siblings when it is a part
    // itself, and everything below it, in the order a depth-first walk
    // meets them, until a part that is a primary of its own.
    if (object->m_parent != nullptr)
        traverseObject(object->m_nextSibling);
    traverseObject(object->getChild());
}

// Walks siblings and children with a stack of its own instead of recursion, and makes each AI
// object it meets a secondary of this primary. World objects without an AI object are passed
// through, and their children are still visited.
template <class Base>
void AIObjectPrimary<Base>::traverseObject(sarn::world::IObject* start)
{
    std::vector<sarn::world::IObject*> pending;
    if (start)
        pending.push_back(start);
    while (!pending.empty()) {
        sarn::world::IObject* o = pending.back();
        pending.pop_back();
        if (AIObject* a = AIObject::of(o)) {
            // Ends the whole walk, including what is still pending, not just the branch below that
            // primary.
            if (a->isPrimary())
                return;
            a->setPrimaryObject(this);
            registrateSecondaryPosition(a);
        }
        // The sibling chain first, then the child, as the walk goes.
        if (sarn::world::IObject* child = o->getChild())
            pending.push_back(child);
        // Pushed last and so taken first: for A with child C and sibling B, the order is A, B,
        // whatever hangs on B, then C.
        if (o->m_nextSibling)
            pending.push_back(o->m_nextSibling);
    }
}

// The iterator is the index of the secondary to return next. Past the end it becomes -1, and
// further calls with it go on returning null.
template <class Base>
AIObject* AIObjectPrimary<Base>::getSecondaryObject(int& it) const
{
    if (it >= 0 && it < static_cast<int>(m_secondaries.size())) {
        AIObject* next = m_secondaries[static_cast<std::size_t>(it)];
        ++it;
        return next;
    }
    it = -1;
    return nullptr;
}

// Starts a walk that getSecondaryObject continues. With three secondaries the iterator reads 1, 2
// and 3 after each one, then -1 together with null.
template <class Base>
AIObject* AIObjectPrimary<Base>::getFirstSecondaryObject(int& it) const
{
    if (m_secondaries.empty()) {
        it = -1;
        return nullptr;
    }
    it = 1;
    return m_secondaries.front();
}

template <class Base>
void AIObjectPrimary<Base>::passSideOn()
{
    for (AIObject* secondary : m_secondaries)
        secondary->setSide(this->m_side);
}

// A secondary hands its new side to the primary, which passes it to all its secondaries; the one
// that began it already has that side and returns at once.
template <class Base>
void AIObjectSecondary<Base>::passSideOn()
{
    if (m_primary)
        m_primary->setSide(this->m_side);
}

// The template bodies stand in this source file, so other files can link only to the combinations
// named here. A new base class needs its own lines.
template class AIObjectPrimary<AIObjectReal>;
template class AIObjectPrimary<AIObjectShared>;
template class AIObjectSecondary<AIObjectReal>;
template class AIObjectSecondary<AIObjectShared>;

// The grids have to be left here, before the base destructor frees the handles they list.
AIObjectPrimaryReal::~AIObjectPrimaryReal()
{
    // The own record leaves its grid only while it is there; the others may not be there.
    for (int side = 0; side <= c_maxSide; ++side)
        leaveGrid(side, handleOf(side), side == m_side);
    m_inGrid = false;
}

// Leaves the grid before the base destructor frees the handle and deletes the record.
AIObjectPrimaryShared::~AIObjectPrimaryShared()
{
    if (m_information != c_noHandle && m_inGrid)
        if (IAIInformationGrid* grid = gridOf(0))
            grid->removeInfo(m_information);
    m_inGrid = false;
}

// Tells whether any part of a vehicle is occupied, starting from the handle of any of its parts. A
// secondary's handle is first exchanged for its primary's record on the given side; then the
// primary is tested, and after it the secondaries in order.
bool vehicleOccupied(unsigned handle, int side)
{
    Information* record = resolveInformation(handle);
    IAIObject* object = record ? record->getAIObject() : nullptr;
    if (object == nullptr)
        return false;
    if (!object->isPrimary()) {
        IAIObject* primary = object->getPrimaryObject();
        record = primary ? resolveInformation(primary->getInformation(side)) : nullptr;
        if (record == nullptr)
            return false;
    }
    // Only a record with a unit plug-in counts, through its object's unit aspect.
    auto occupied = [](Information* r) {
        auto* unit = r->getPlugIn(IPKUnit) ? plugInOf<AIObjectUnit>(r->getAIObject(), AIOFUnit) : nullptr;
        return unit && unit->isOccupied();
    };
    if (occupied(record))
        return true;
    auto* primary = dynamic_cast<AIObject*>(record->getAIObject());
    if (primary == nullptr)
        return false;
    int it = 0;
    for (AIObject* s = primary->getFirstSecondaryObject(it); s != nullptr; s = primary->getSecondaryObject(it)) {
        // getInformation makes a missing record, so this question can itself take handles from the
        // pool.
        Information* part = resolveInformation(s->getInformation(side));
        if (part == nullptr)
            return false;
        if (occupied(part))
            return true;
    }
    return false;
}

} // namespace kelv::vh::ai
