// A bot's plan step, its hand-over of input, the take-over of a changed
// vehicle, its reset after a respawn, its control groups and pose keys, and
// its decisions between behaviours.
#include <algorithm>
#include <list>

#include "ai/bot/BotMain.h"
#include "ai/bot/WPEmpty.h"
#include "ai/core/BotBehaviour.h"
#include "ai/core/Checkpoints.h"
#include "ai/core/IAICollisionHandler.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIMain.h"
#include "ai/core/IAISettings.h"
#include "ai/core/IAITimer.h"
#include "ai/core/PlanGenerator.h"
#include "ai/core/UrgencyGenerator.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/FireObject.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/plan/BAPActions.h"
#include "base/Debug.h"
#include "world/IPlayer.h"
#include "world/player/IPlayerStanding.h"

namespace kelv::vh::ai {

namespace {

using namespace sarn::io;

// The vehicle type of an object with a unit plug-in; -1 without.
int vehicleTypeOf(Information* information)
{
    if (information == nullptr || (information->getPlugInFlags() & (1u << IPKUnit)) == 0)
        return -1;
    // The plug-in flag alone is not enough: the AI object or its template may still be absent,
    // which also gives -1.
    AIObject* object = information->aiObject();
    auto* unit = object ? dynamic_cast<AIObjectUnit*>(object->getAIPlugIn(3)) : nullptr;
    return unit && unit->getTemplate() ? unit->getTemplate()->m_equipmentType : -1;
}

AIObjectPhysical* physicsOf(Information* information)
{
    AIObject* object = information ? information->aiObject() : nullptr;
    return object ? dynamic_cast<AIObjectPhysical*>(object->getAIPlugIn(1)) : nullptr;
}

} // namespace

bool BotMain::isMapped(PlayerInputMap channel) const { return m_playerInput->isInputMapped(channel); }

// A value for an unmapped channel is dropped, so callers can set keys without first asking whether
// the present controls have them.
void BotMain::setChannel(PlayerInputMap channel, float value)
{
    if (m_playerInput->isInputMapped(channel))
        m_playerInput->values[channel] = value;
}

// The bot owns m_plan. m_planInvalid is not changed here, so a caller that puts no new plan in its
// place has to set it.
void BotMain::deleteCurrentPlan()
{
    delete m_plan;
    m_plan = nullptr;
}

// Takes over a generated plan and gives it back, or deletes it and returns null when it is too
// deep. A behaviour may hand back the bot's present plan, so m_plan is cleared in that case;
// otherwise it would point to a deleted plan and be deleted a second time.
BotScript* BotMain::refuseTooDeep(BotScript* plan)
{
    if (plan == nullptr || !plan->deeperThan(c_maxPlanDepth))
        return plan;
    if (plan == m_plan)
        m_plan = nullptr;
    delete plan;
    return nullptr;
}

// Unlike refuseTooDeep, a refused plan is not deleted and stays with the caller.
bool BotMain::setPlan(BotScript* plan)
{
    if (plan && plan->deeperThan(c_maxPlanDepth))
        return false;
    m_plan = plan;
    return true;
}

// ---- plan step

bool BotMain::planStep()
{
    // Runs one step of the present plan, or of the vehicle's default plan when there is no valid
    // one. decisionMaking supplies the other plans, and this method reports through m_planInvalid
    // that a new one is needed.
    bool ok = true;
    bool done = false;
    m_changeTarget = ~0u;
    m_isScouting = false;

    if (auto* handler = core::IAICollisionHandler::instance)
        m_fireCorrectionData->takePassedProjectile(handler, static_cast<int>(m_botId));

    if (m_planInvalid && m_plan)
        deleteCurrentPlan();

    // The default behaviour depends on the vehicle type. A type of -1, missing settings or a plan
    // that is too deep leaves the bot without a plan for this step.
    if (m_planInvalid || m_plan == nullptr) {
        const int type = vehicleTypeOf(equipment());
        BotBehaviour* fallback =
            type >= 0 && core::IAISettings::instance ? core::IAISettings::instance->getDefaultBehaviour(type) : nullptr;
        if (fallback) {
            if (PlanGenerator* generator = fallback->getPlanGenerator())
                generator->forceInitiated(this);
            if (BotScript* plan = refuseTooDeep(fallback->generatePlan(this))) {
                m_plan = plan;
                // The root's parent is the bot itself, as with the plans made in decisionMaking.
                if (auto* root = dynamic_cast<BAPStatement*>(plan))
                    root->m_parent = this;
                m_hasDefaultPlan = true;
                m_planInvalid = false;
            }
        }
    }

    // Tested afresh, so a default plan made just above already runs in this same step.
    if (!m_planInvalid && m_plan) {
        if (m_planInterpreter)
            m_planInterpreter->execute(m_plan, this, ok, done);
        else {
            ok = false;
            done = true;
        }
        // A finished plan is treated like a failed one: the next step deletes it and falls back to
        // the default unless a decision has brought a new plan by then.
        m_planInvalid = done || !ok;
        if (m_planInvalid) {
            // The plan can no longer let go of what it held, so its lock and its keys are released
            // here. Otherwise a fire key pressed in its last step would stay down.
            setPlanLock(false);
            resetAllControls(true, true, true);
        }
    }

    // A soldier high above the ground keeps pressing its ninth menu key.
    Information* own = equipment();
    if (own && own->isOfType(ITSoldier)) {
        if (IAIEnvironment::instance && IAIEnvironment::instance->getAltitude(own->getPosition()) > 5.0f)
            setChannel(PIMenuSelect9, 1.0f);
    } else {
        setChannel(PIMenuSelect9, 0.0f);
    }
    pollRequestedSoldierPose();
    return !m_planInvalid;
}

// With release set, the fire, reload and lie keys are let go before the input is handed on;
// movement and look stay as the plan set them.
void BotMain::updatePlayerAction(bool release)
{
    if (release) {
        setChannel(PILie, 0.0f);
        setChannel(PIFire, 0.0f);
        setChannel(PIAltFire, 0.0f);
        setChannel(PIReload, 0.0f);
    }
    if (m_player)
        m_player->addInput(m_playerInput.get());
}

// ---- controls and pose

void BotMain::resetAllControls(bool steering, bool look, bool buttons)
{
    Information* own = equipment();
    const bool soldier = own && own->isOfType(ITSoldier);
    if (steering) {
        setChannel(PIYaw, 0.0f);
        setChannel(PIPitch, 0.0f);
        setChannel(PIRoll, 0.0f);
        // An aircraft's throttle is left alone, so the end of a plan in flight does not cut its
        // engine. takeOverVehicle clears it separately.
        if (!(own && own->isOfType(ITAir)))
            setChannel(PIThrottle, 0.0f);
    }
    if (look) {
        setChannel(PIMouseLookX, 0.0f);
        setChannel(PIMouseLookY, 0.0f);
    }
    if (buttons) {
        setChannel(PIFire, 0.0f);
        setChannel(PIAltFire, 0.0f);
        for (int c = PIMenuSelect1; c <= PIMenuSelect6; ++c)
            setChannel(static_cast<PlayerInputMap>(c), 0.0f);
        // A living soldier keeps his crouch and lie keys, since pollRequestedSoldierPose drives
        // them and the end of a plan should not make him stand up.
        if (isDead() || !soldier) {
            setChannel(PICrouch, 0.0f);
            setChannel(PILie, 0.0f);
        }
        setChannel(PIUse, 0.0f);
        setChannel(PIReload, 0.0f);
    }
}

// A request made while a pose change is under way is dropped, not queued, so the caller has to ask
// again.
void BotMain::requestSoldierPose(SoldierPose pose)
{
    if (!m_soldierPosePressed)
        m_requestedSoldierPose = pose;
}

// Compares the present pose with the requested one and sets the crouch and lie keys to match. A
// press stays marked until the pose is reached, which blocks new requests meanwhile.
void BotMain::pollRequestedSoldierPose()
{
    const float t = now();
    const SoldierPose r = m_requestedSoldierPose;
    // After a change, standing or crouching has to wait until 10 seconds after the last press,
    // while lying down is let through at once. With the last press at 20, a request to stand waits
    // until 30.
    if (r != SPLying && !m_soldierPosePressed && t < m_soldierPoseTime + 10.0f) {
        setChannel(PILie, 0.0f);
        return;
    }
    Information* own = equipment();
    if (own == nullptr)
        return;
    AIObject* object = own->aiObject();
    const int c = object ? object->getSoldierPose() : SPNone;
    auto keys = [this, t](float crouch, float lie, bool press) {
        setChannel(PICrouch, crouch);
        setChannel(PILie, lie);
        if (press) {
            // The time is stamped again on each poll that still presses, so the wait runs from the
            // last press, not the first.
            m_soldierPoseTime = t;
            m_soldierPosePressed = true;
        } else {
            m_soldierPosePressed = false;
        }
    };
    // The object is in none of the three poses, or there is no object, so the request falls back
    // to standing and the pending press is forgotten.
    if (c != SPStanding && c != SPCrouching && c != SPLying) {
        m_requestedSoldierPose = SPStanding;
        m_soldierPosePressed = false;
        return;
    }
    if (r != SPStanding && r != SPCrouching && r != SPLying) {
        if (c != SPStanding)
            sarn::Debug(sarn::c_DTWarning) << "Internal error, unknown pose.";
        return;
    }
    // Rows: the present pose; columns: the requested one.
    switch (c * 4 + r) {
    // Crouch is a key to hold: it stays at 1 while the bot is crouching as asked. Lie works as a
    // toggle: it is pressed both to lie down and to stand up again, and let go once the pose is
    // reached. The sum tells all pairs apart as long as pose values stay within 0 to 3.
    case SPStanding * 4 + SPStanding: keys(0, 0, false); break;
    case SPStanding * 4 + SPCrouching: keys(1, 0, true); break;
    case SPStanding * 4 + SPLying: keys(0, 1, true); break;
    case SPCrouching * 4 + SPStanding: keys(0, 0, true); break;
    case SPCrouching * 4 + SPCrouching: keys(1, 0, false); break;
    case SPCrouching * 4 + SPLying: keys(0, 1, true); break;
    case SPLying * 4 + SPStanding: keys(0, 1, true); break;
    case SPLying * 4 + SPCrouching: keys(1, 0, true); break;
    default: keys(0, 0, false); break;
    }
}

void BotMain::event_airborn()
{
    Information* own = equipment();
    m_airBorn = own && own->isOfType(ITAir);
}

void BotMain::resetPlayerControlObject()
{
    // The handle ~0u stands for no object, and the time is put far back so the request does not
    // look recent.
    m_playerRequestedPlayerControlObject = ~0u;
    m_playerRequestedPlayerControlObjectTime = -1000.0f;
}

// Notes a player's wish for the vehicle this bot is in. It counts only from a player of the bot's
// own side and only while the bot is in something other than a soldier's body; in other cases an
// earlier request stays as it was.
void BotMain::playerRequestPlayerControlObject(sarn::world::IPlayer* requester)
{
    auto* standing = requester ? static_cast<sarn::world::IPlayerStanding*>(
                                     requester->queryInterface(sarn::world::IID_IPlayerStanding))
                               : nullptr;
    if (standing == nullptr || standing->getTeam() != m_side)
        return;
    Information* own = equipment();
    if (own == nullptr || own->isOfType(ITSoldier))
        return;
    m_playerRequestedPlayerControlObject = m_currentEquipment;
    m_playerRequestedPlayerControlObjectTime = now();
}

// ---- vehicle take-over

bool BotMain::takeOverVehicle(bool* noVehicle)
{
    // Returns false once the player's vehicle is the one the bot already holds, and true while a
    // change is under way or there is no vehicle. Either way the present plan is marked invalid,
    // since it may have been made for another vehicle.
    IAIObject* vehicle = m_player ? m_player->getCurrentVehicle() : nullptr;
    m_replanRequested = true;
    m_planInvalid = true;
    m_hasDefaultPlan = false;
    if (vehicle == nullptr) {
        resetPathfinding();
        m_currentEquipment = ~0u;
        if (noVehicle)
            *noVehicle = true;
        return true;
    }
    if (noVehicle)
        *noVehicle = false;
    const unsigned h = vehicle->getInformation(m_side);
    if (h != ~0u && h == m_currentEquipment)
        return false;

    m_airBorn = false;
    // Makes getMaxPathPosRemovalDistance measure the new vehicle's sphere instead of using the old
    // one's.
    m_maxPathPosRemovalDistance = 0.0f;
    // Has to be read before m_currentEquipment changes, as equipment() would then give the new
    // vehicle.
    Information* previous = equipment();
    if (previous && m_player->getIsAlive() && previous->getAIObject() && previous->getAIObject()->isPrimary() &&
        previous->isOfType(ITNaval) && previous->isOfType(ITTransportation)) {
        // A boat the bot leaves stops being simulated for its side.
        if (AIObjectPhysical* physics = physicsOf(previous); physics && physics->hasPhysicsEnabled())
            physics->disablePhysics(previous->getSide());
    }
    m_vehicleChangeTime = now();
    Information* next = resolveInformation(h);
    // The cached paths were searched for the old vehicle's number and do not hold for another one.
    resetPathfinding();
    // The two factors cancel out: a vehicle at 40 drops to 30 when the bot leaves it and rises to
    // 40 again when the bot gets back in.
    if (previous)
        previous->setBasicTemp(previous->getBasicTemp() * 0.75f);
    if (next) {
        next->setBasicTemp(next->getBasicTemp() * 1.3333334f);
        if (AIObjectPhysical* physics = physicsOf(next); physics && physics->hasPhysicsEnabled())
            physics->enablePhysics(m_side);
        // Set before resetAllControls, which asks for the present equipment to decide which keys
        // to release.
        m_currentEquipment = h;
        setPlanLock(false);
        m_isScouting = false;
        resetAllControls(true, true, true);
        // An aircraft keeps its throttle through its own plans, not the one
        // the bot held in what it left: a soldier's walk would start the engine.
        setChannel(PIThrottle, 0.0f);
        return true;
    }
    // The handle leads to no known object, so the bot holds nothing; true tells the caller to keep
    // waiting.
    m_currentEquipment = ~0u;
    return true;
}

// Fits the interpreter, behaviours, memory and way points to the new vehicle, once decisionMaking
// has found the change confirmed. Without a vehicle type it returns before anything is changed.
bool BotMain::rebuildForVehicle()
{
    Information* own = equipment();
    const int type = vehicleTypeOf(own);
    if (type < 0)
        return false;
    core::IAISettings* settings = core::IAISettings::instance;
    if (settings)
        setPlanInterpreter(settings->getPlanInterpreter(type));
    const int slots = settings ? std::min<int>(settings->getNBehaviours(), static_cast<int>(m_behaviours.size())) : 0;
    for (int i = 0; i < slots; ++i) {
        // A behaviour that does not suit the vehicle leaves its slot empty, and the old vehicle's
        // behaviour is cleared from it. The group lists may still name that slot; decisionMaking
        // drops such entries as it meets them.
        BotBehaviour* b = settings->getBehaviour(type, i);
        if (b && !b->isAplicable(own))
            b = nullptr;
        if (b)
            b->reset(this);
        addBehaviour(b, i);
        if (b)
            if (PlanGenerator* generator = b->getPlanGenerator())
                generator->unInit(this);
    }
    if (m_selector)
        m_selector->updateActiveUrgency(this);
    m_memory->reset();
    // The old way points were meant for another vehicle, so an empty set at the present position
    // replaces them. own is not null here, because vehicleTypeOf would have given -1.
    setWaypoints(new WPEmpty(own->getPosition()));
    return true;
}

// Puts a behaviour in a slot and queues its id in its group; null just empties the slot.
// decisionMaking looks behaviours up by the queued id, so a behaviour belongs in the slot that
// equals its id.
void BotMain::addBehaviour(BotBehaviour* behaviour, int slot)
{
    if (slot < 0 || static_cast<unsigned>(slot) >= m_behaviours.size())
        return;
    if (behaviour) {
        const unsigned g = behaviour->getGroup();
        if (m_behaviourGroups.size() <= g)
            m_behaviourGroups.resize(g + 1u);
        const unsigned id = behaviour->getId();
        // Tested before the slot is written below: an id whose slot is in use is already queued,
        // and a second entry would have it scored twice in one decision.
        if (id < m_behaviours.size() && m_behaviours[id] == nullptr)
            m_behaviourGroups[g].push_back(static_cast<std::uint16_t>(id));
    }
    m_behaviours[static_cast<unsigned>(slot)] = behaviour;
    if (m_behaviourUrgencyGenerators)
        m_behaviourUrgencyGenerators[slot] = behaviour;
}

// The id stays in its group's list; decisionMaking drops it when it finds the slot empty.
void BotMain::removeBehaviour(BotBehaviour* behaviour)
{
    if (behaviour == nullptr || behaviour->getId() >= m_behaviours.size())
        return;
    m_behaviours[behaviour->getId()] = nullptr;
    if (m_behaviourUrgencyGenerators)
        m_behaviourUrgencyGenerators[behaviour->getId()] = nullptr;
}

void BotMain::uninitAllBehaviours()
{
    for (unsigned i = 0; i < mu8NBehaviours && i < m_behaviours.size(); ++i)
        if (m_behaviours[i])
            if (PlanGenerator* generator = m_behaviours[i]->getPlanGenerator())
                generator->unInit(this);
}

// Brings the bot back to a state without plan, orders, paths or anything seen, heard or felt. The
// behaviours stay in their slots, but their generators are set back so that none carries on from
// before.
void BotMain::reset()
{
    m_isScouting = false;
    if (m_plan) {
        deleteCurrentPlan();
        m_planInvalid = true;
    }
    m_orderedObjects.clear();
    m_orderedBehaviour = 255;
    uninitAllBehaviours();
    resetPathfinding();
    // The index holds iterators into the vision memory, so it goes first. The holders are owned by
    // the memory and deleted by hand, and the cursor must be set again because clearing the map
    // invalidates it.
    m_visionMemoryIndex.clear();
    for (auto& [key, holder] : m_visionMemory)
        delete holder;
    m_visionMemory.clear();
    m_visionMemoryCursor = m_visionMemory.end();
    m_spottedEnemyObjects.clear();
    m_spottedNeutralUnits.clear();
    for (FireObject* fire : m_incommingFire) {
        // An attacker's entry points to the fire object it caused, so these entries go before the
        // object is deleted. Erasing returns the next iterator, which keeps the loop valid.
        for (auto it = m_attackers.begin(); it != m_attackers.end();)
            it = it->second == fire ? m_attackers.erase(it) : std::next(it);
        delete fire;
    }
    m_incommingFire.clear();
    m_incommingFireAttackers.clear();
    m_incommingFireTotalStrength = 0.0f;
    m_incommingFireTotalStrengthAgainstSelf = 0.0f;
    m_nearbyStrangeSounds.clear();
    m_senseCandidates.clear();
    m_senseCursor = 0;
    m_senseState = 0;
    // Puts the last sensing far into the past, so it does not look recent after the reset.
    m_senseStamp = static_cast<double>(now()) - 1000000.0;
}

// Checks that vision memory and its index describe the same entries: equal sizes, each index entry
// leading to a record with its handle, and each memory entry found again through the index. The
// search inside the loop makes the cost grow with the square of the number of entries.
bool BotMain::validateDataStructures() const
{
    if (m_visionMemoryIndex.size() != m_visionMemory.size())
        return false;
    for (const auto& [handle, entry] : m_visionMemoryIndex) {
        bool member = false;
        for (auto it = m_visionMemory.begin(); it != m_visionMemory.end() && !member; ++it)
            member = it == entry;
        // The membership test comes first, so an entry that is not in the memory is not read
        // through.
        if (!member || entry->second->m_record == nullptr || entry->second->m_record->m_handle != handle)
            return false;
    }
    float previous = -1.0e10f;
    for (auto it = m_visionMemory.begin(); it != m_visionMemory.end(); ++it) {
        // Keys may repeat but not fall. The start value is meant to lie below the first key.
        if (it->first < previous)
            return false;
        previous = it->first;
        const auto index = m_visionMemoryIndex.find(it->second->m_record->m_handle);
        if (index == m_visionMemoryIndex.end() || index->second != it)
            return false;
    }
    return true;
}

// ---- decisions

float BotMain::weightOf(int b, int active)
{
    // With no valid plan only the bot's own modifier counts, as there is no running behaviour to
    // weigh against. Otherwise the memory and the current behaviour's factor for b scale it: a
    // modifier of 1, a memory value of 0.8 and a factor of 1.5 give 1.2. Zero or less keeps the
    // behaviour from being scored.
    float w = m_currentBehaviourMods[static_cast<unsigned>(b)];
    if (!m_planInvalid) {
        w *= static_cast<float>(m_memory->modifyBehaviourUrgency(m_behaviours[static_cast<unsigned>(b)], now()));
        const BotBehaviour* current =
            active >= 0 && static_cast<unsigned>(active) < m_behaviours.size() ? m_behaviours[static_cast<unsigned>(active)]
                                                                        : nullptr;
        const float* factors = current ? current->getFactors() : nullptr;
        if (factors)
            w *= factors[b];
    }
    return w;
}

// Gives the bot a plan that presses no attack or movement of its own choosing while the vehicle
// change is awaited. The caller deletes the old plan first, as m_plan is overwritten here.
bool BotMain::buildVehicleWaitPlan()
{
    auto* always = new BAPConTrue;
    auto* never = new BAPConFalse;
    // The trigger is built only if both conditions exist. Deleting null does nothing, so one
    // failure branch frees whatever was made.
    auto* wait = always && never ? new BAPATrigger(PIMenuSelect1, always, never, std::uint64_t(1) << PIMenuSelect1, -1) : nullptr;
    if (wait == nullptr) {
        allocationFailed();
        delete always;
        delete never;
        return false;
    }
    wait->m_parent = this;
    m_plan = wait;
    return true;
}

// Settles the vehicle first, then scores behaviours within the budget, lets the selector choose
// and takes the chosen behaviour's plan. It returns how many behaviours got a full scoring, and 0
// while a vehicle change is pending. planStep then runs the plan.
int BotMain::decisionMaking(const double& budget)
{
    // The behaviours scored this time; their list nodes move between the
    // groups, so a steady decision allocates nothing.
    std::list<std::uint16_t> processed;
    int count = 0;
    const int active = m_memory->m_currentBehaviour;
    stepMoveInclination();
    stepFireInclination();

    // Vehicle check.
    if (!m_updateCurrentEquipment) {
        IAIObject* vehicle = m_player ? m_player->getCurrentVehicle() : nullptr;
        if (vehicle == nullptr) {
            m_currentEquipment = ~0u;
            m_updateCurrentEquipment = true;
        } else {
            m_updateCurrentEquipment = vehicle->getInformation(m_side) != m_currentEquipment;
        }
    }
    if (m_updateCurrentEquipment) {
        // A change takes at least two decisions. The first finds another vehicle, installs the
        // wait plan and marks the change as pending. A later one finds the reported vehicle equal
        // to the held one, rebuilds for it and goes on to score.
        bool noVehicle = false;
        if (!takeOverVehicle(&noVehicle)) {
            if (m_vehicleChangePending) {
                rebuildForVehicle();
                m_vehicleChangePending = false;
                // The side re-handles the bot's assignment for its new vehicle.
                if (core::IAIMain* main = core::IAIMain::instance)
                    if (core::IBotNotices* sai = main->getBotNotices(m_side))
                        sai->setBotHasChangedEquipment(static_cast<int>(m_botId));
            }
            m_updateCurrentEquipment = false;
        } else {
            // Wait for the game's report of the new vehicle.
            deleteCurrentPlan();
            m_planInvalid = true;
            buildVehicleWaitPlan();
            m_vehicleChangePending = true;
            m_currentEquipment = ~0u;
            return 0;
        }
    }

    const double deadline = updateTime() + budget;
    // The request becomes an invalid plan, which below clears the remembered behaviour, forces a
    // fresh choice and drops the old plan.
    if (m_replanRequested) {
        m_planInvalid = true;
        m_replanRequested = false;
    }
    if (m_planInvalid) {
        m_memory->m_currentBehaviour = -1;
        m_memory->m_time = now();
    }

    const std::size_t groups = m_behaviourGroups.size();
    std::size_t g = 0;
    bool outOfTime = false;
    for (; g < groups && !outOfTime; ++g) {
        auto& list = m_behaviourGroups[g];
        while (!list.empty()) {
            const std::uint16_t b = list.front();
            BotBehaviour* behaviour = b < m_behaviours.size() ? m_behaviours[b] : nullptr;
            if (behaviour) {
                // Scored entries leave their list, so what remains is what time did not allow.
                // They return to the tail at the end: from 1, 2, 3 with time for 1 alone, the next
                // decision starts with 2, 3, 1.
                processed.splice(processed.end(), list, list.begin());
                const float w = weightOf(b, active);
                if (w > 0.0f) {
                    ++count;
                    behaviour->calculateUrgency(this, true, w);
                }
            } else {
                list.pop_front();
            }
            // The clock is read after the work, so even a budget of zero handles one entry and the
            // queue keeps moving.
            if (updateTime() >= deadline) {
                outOfTime = true;
                break;
            }
        }
        if (outOfTime)
            break;
    }
    if (outOfTime) {
        // Group 0 has no group below it to move into, and h - 1 would wrap around.
        if (g == 0)
            g = 1;
        for (std::size_t h = g; h < groups; ++h) {
            auto& list = m_behaviourGroups[h];
            for (auto it = list.begin(); it != list.end();) {
                BotBehaviour* behaviour = *it < m_behaviours.size() ? m_behaviours[*it] : nullptr;
                if (behaviour == nullptr) {
                    it = list.erase(it);
                    continue;
                }
                const float w = weightOf(*it, active);
                if (w > 0.0f)
                    behaviour->calculateUrgency(this, false, w);
                ++it;
            }
            // Entries left waiting move up one group, so they come sooner next time and late
            // groups are not starved. If time ends in group 1 with 5 and 6 left there and 9 in
            // group 2, then 5 and 6 go to group 0 and 9 to group 1. Once fully scored they return
            // to their own group.
            m_behaviourGroups[h - 1].splice(m_behaviourGroups[h - 1].end(), list);
        }
    }

    // Choice.
    if (m_selector && (m_planInvalid || m_selector->hasChanged(this, 0.87f, 1.15f)))
        m_selector->updateActiveUrgency(this);
    // With a valid plan the selector chooses anew only when it reports a change against the limits
    // 0.87 and 1.15; otherwise the earlier choice stands, which keeps the bot from wavering
    // between close behaviours.
    BotBehaviour* chosen = m_selector ? m_selector->getChosenGenerator() : nullptr;
    if (chosen) {
        m_memory->m_currentBehaviour = chosen->getId();
        m_memory->m_time = now();
    }

    // Plan. A merger that chose nothing leaves the plan invalid, so the
    // vehicle's default plan takes over at the next plan step.
    if (chosen == nullptr) {
        m_planInvalid = true;
    } else {
        // A valid plan is lent to the chosen behaviour as its parent while it generates, so the
        // behaviour can return that same plan to carry it on. An invalid plan is deleted
        // beforehand and cannot be returned.
        if (m_plan) {
            if (!m_planInvalid) {
                if (auto* root = dynamic_cast<BAPStatement*>(m_plan))
                    root->m_parent = chosen;
            } else {
                deleteCurrentPlan();
            }
        }
        BotScript* answer = refuseTooDeep(chosen->generatePlan(this));
        // A different answer replaces the old plan, which goes back to the bot before it is
        // deleted. The controls are released so that keys held by the old plan do not carry over
        // into the new one; a plan that is carried on keeps them.
        if (answer != m_plan) {
            if (m_plan) {
                if (auto* root = dynamic_cast<BAPStatement*>(m_plan))
                    root->m_parent = this;
                deleteCurrentPlan();
            }
            resetAllControls(true, true, true);
        }
        m_plan = answer;
        // No plan came, or it was too deep; the next plan step then tries the vehicle's default
        // plan.
        if (m_plan == nullptr) {
            m_planInvalid = true;
        } else {
            m_planInvalid = false;
            m_hasDefaultPlan = false;
            if (auto* root = dynamic_cast<BAPStatement*>(m_plan))
                root->m_parent = this;
        }
    }

    while (!processed.empty()) {
        const std::uint16_t b = processed.front();
        BotBehaviour* behaviour = b < m_behaviours.size() ? m_behaviours[b] : nullptr;
        // Uses the behaviour's own group, not the list it was scored from, which undoes any
        // earlier move up. An id whose behaviour has gone is dropped.
        if (behaviour && behaviour->getGroup() < m_behaviourGroups.size()) {
            auto& group = m_behaviourGroups[behaviour->getGroup()];
            group.splice(group.end(), processed, processed.begin());
        } else {
            processed.pop_front();
        }
    }
    return count;
}

} // namespace kelv::vh::ai

namespace kelv::vh::ai {

// Two members of out point into the bot's own shot data, so the caller's writes through them
// change it, and they hold only as long as that data lives. When there is no such data, out is
// left untouched. The firing time comes from the bot, not from the shot data.
bool BotMain::getAimCorrection(AimCorrection& out)
{
    FireCorrectionData* shot = m_fireCorrectionData.get();
    if (!shot)
        return false;
    out.correction = &shot->m_correction;
    out.hasProjectileData = &shot->m_hasProjectileData;
    out.passedPoint = shot->m_passedPoint;
    out.firePosition = shot->m_firePosition;
    out.prePoint = shot->m_prePoint;
    out.postPoint = shot->m_postPoint;
    out.projectileTargetPoint = shot->m_projectileTargetPoint;
    out.lastFiringTime = m_lastFiringTime;
    return true;
}

} // namespace kelv::vh::ai
