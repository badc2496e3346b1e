// What a bot sees in its vision bands, remembers of what it saw, hears, and
// keeps of the fire aimed at it.
#include <algorithm>
#include <cmath>

#include "ai/bot/BotMain.h"
#include "ai/bot/BotSensing.h"
#include "ai/core/Checkpoints.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAITimer.h"
#include "ai/core/IBotManager.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/FireObject.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "base/Debug.h"
#include "base/Random.h"
#include "world/IObject.h"

namespace kelv::vh::ai {

// Gives a bot its picture of the world from three sources: line tests against objects in its view,
// chance-based hearing, and the shots aimed at it. sense() searches one distance band at a time
// over several calls and reports each sighting to the whole crew, whose memories take it in
// through event_SpottedEnemyObject(). updateMemory() then tests the remembered objects again, ages
// them, rebuilds the spotted lists and sums the incoming fire. It tests against the vision frustum
// that sense() last placed, so sense() has to run first. Both memories pair an ordered container
// with an index of iterators by handle, and the two must change together.
sarn::Random g_randomGenerator(sarn::Random::c_defaultSeed);

namespace {

// The sightings' random points come from the environment; this draw decides only whether a sound
// is heard.
float draw() { return g_randomGenerator.getUniform(); }

// A stable sort by merging runs into a kept buffer: std::stable_sort takes a
// new buffer each call.
template <class T, class Less>
void stableSort(std::vector<T>& items, std::vector<T>& scratch, Less less)
{
    const std::size_t n = items.size();
    scratch.resize(n);
    // Runs double in length each pass, so five items take three passes: widths 1, 2 and 4. On ties
    // std::merge takes from the left run first, which keeps equal items in their old order.
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t lo = 0; lo < n; lo += 2 * width) {
            const auto first = items.begin() + static_cast<std::ptrdiff_t>(lo);
            // Both bounds are clamped to n, so a leftover run at the end merges with an empty one
            // and is simply copied. With five items and width 1, the last step has lo 4 and mid
            // and last both 5.
            const auto mid = items.begin() + static_cast<std::ptrdiff_t>(std::min(lo + width, n));
            const auto last = items.begin() + static_cast<std::ptrdiff_t>(std::min(lo + 2 * width, n));
            std::merge(first, mid, mid, last, scratch.begin() + static_cast<std::ptrdiff_t>(lo), less);
        }
        // Each pass writes to scratch, so the swap makes its result the input of the next one and
        // leaves the final order in items.
        items.swap(scratch);
    }
}

// Picks the objects worth a line test: those of another side, plus side 0 only where the object is
// a unit, all strictly within the given distance. For a bot on side 1, an object of side 2 passes,
// a side 0 object without the unit flag does not, and neither does anything on side 1.
class SideFilter final : public AIObjectPredicate {
public:
    SideFilter(int side, const sarn::Pos3& position, float distanceSqr)
        : m_side(side), m_position(position), m_distanceSqr(distanceSqr)
    {
    }
    bool predicate(IAIObject* object) override
    {
        const int side = object->getSide();
        const bool other = (side != m_side && side != 0) || (side == 0 && (object->getFlags() >> ITUnit & 1u) != 0);
        return other && sarn::distanceSqr(object->getPosition(), m_position) < m_distanceSqr;
    }

private:
    int m_side;
    sarn::Pos3 m_position;
    float m_distanceSqr;
};

// Slot 3 of the AI plug-ins is read as the unit and slot 2, further down, as the mobile part. A
// null object or a plug-in of another type gives null, so callers need only test the result.
AIObjectUnit* unitOf(AIObject* object) { return object ? dynamic_cast<AIObjectUnit*>(object->getAIPlugIn(3)) : nullptr; }

bool exposes(AIObjectUnit* unit) { return unit && unit->getTemplate() && unit->getTemplate()->m_hasExposedSoldier; }

// The third entry of a line test's ignore list: the exposed vehicle a
// soldier sits in, or the exposed occupant of a vehicle.
IAIObject* exposedPartner(Information* information, AIObject* object)
{
    if (information == nullptr || object == nullptr || (information->getPlugInFlags() & (1u << IPKUnit)) == 0)
        return nullptr;
    AIObjectUnit* unit = unitOf(object);
    // A vehicle whose template has no exposed soldier is not returned, so it stays off the ignore
    // list and can still block the line to the soldier inside.
    if (information->isOfType(ITSoldier)) {
        IAIObject* vehicle = unit ? unit->getOccupiedObject() : nullptr;
        auto* vehicleObject = dynamic_cast<AIObject*>(vehicle);
        return vehicleObject && exposes(unitOf(vehicleObject)) ? vehicle : nullptr;
    }
    return exposes(unit) ? unit->getOccupier() : nullptr;
}

// True only for an object that a bot controls and whose detail level is above BLLFull. An object
// without a bot, or a call made while there is no bot manager, counts as full detail.
bool isLowDetail(IAIObject* object)
{
    Bot* owner = core::IBotManager::instance ? core::IBotManager::instance->getBot(object) : nullptr;
    return owner && owner->getLodLevel() > BLLFull;
}

void drawLine(const sarn::Vec3&, const sarn::Vec3&, bool)
{
    // The server's debug renderer draws nothing.
}

} // namespace

// ---- sensing sectors

void BotMain::updateSensingQuads()
{
    // The inertias take half the opening angle of the current band, so this must run after
    // m_senseBand and m_obstructedView are settled. Without a player the forward direction falls
    // back to the z axis.
    const float half = 0.5f * frustumUpdateAngle(m_obstructedView, m_senseBand);
    const sarn::Vec3 forward = m_player ? m_player->getCameraTransformation().getRow(2) : sarn::Vec3(0, 0, 1);
    updateSensingInertias(m_sensingQuadInertia, m_sensingQuadTime, now(), half, forward);
}

// ---- vision

void BotMain::propagateSighting(unsigned handle, const sarn::Vec3& local, unsigned part, Information* seen,
                                bool skipSelf)
{
    Information* own = equipment();
    AIObject* ownObject = own ? own->aiObject() : nullptr;
    if (ownObject == nullptr || core::IBotManager::instance == nullptr)
        return;
    // The bot may sit in a secondary position, so the walk starts from the primary object, or some
    // of the crew would be missed.
    AIObject* primary = ownObject->isPrimary() ? ownObject : ownObject->getPrimaryObject();
    if (primary == nullptr)
        return;
    auto tell = [&](IAIObject* position) {
        auto* crew = dynamic_cast<BotMain*>(core::IBotManager::instance->getBot(position));
        if (crew && !(skipSelf && crew == this))
            crew->event_SpottedEnemyObject(handle, local, part, seen);
    };
    tell(primary);
    int it = 0;
    // A negative iterator marks the end of the secondary objects, so it is tested before the next
    // one is fetched.
    for (AIObject* s = primary->getFirstSecondaryObject(it); s; s = it < 0 ? nullptr : primary->getSecondaryObject(it)) {
        if (resolveInformation(s->getInformation(m_side)) == nullptr)
            break;
        tell(s);
    }
}

// Runs as a state machine so that a search can span calls: 0 collects candidates for a band, 1
// sorts them, 2 tests lines to them, 3 means the band is done. The state is advanced before each
// budget check, so a call that returns early resumes at the next step instead of repeating the
// last.
void BotMain::sense(const double& budget)
{
    const double start = updateTime();
    auto used = [&] { return updateTime() - start; };
    Information* own = equipment();
    if (own == nullptr || m_player == nullptr || IAIEnvironment::instance == nullptr)
        return;
    IAIEnvironment& world = *IAIEnvironment::instance;
    const sarn::Mat4& camera = m_player->getCameraTransformation();
    m_obstructedView = own->isOfType(ITObstructedView) ? 1 : 0;

    if (m_senseState == 3) {
        m_senseState = 0;
        m_senseBand = (m_senseBand + 1) % c_senseBands;
    }
    // Compares the present forward direction with the one stored at the last band search. Once the
    // cosine between them falls to the band's limit, the band goes back to 0.
    if (sarn::dot(camera.getRow(2), m_updateFrustumPlacement.getRow(2)) <=
        frustumUpdateQuarterCos(m_obstructedView, m_senseBand))
        m_senseBand = 0;

    const float view = m_player->getViewDistance();
    // This frustum spans the full view distance with the angle of band 0 and is placed anew on
    // each call that gets here, while m_updateFrustum covers one band and stays as it was when the
    // band was searched.
    m_visionFrustum->setupFrustum(frustumUpdateAngle(m_obstructedView, 0), 1.0f, 0.01f, view);
    m_visionFrustum->transform(camera);

    const sarn::Pos3 position = own->getPosition();
    if (m_senseState == 0) {
        checkpointPassed("SSns0");
        const float nearFraction = frustumUpdateNear(m_senseBand);
        // A band that starts at the eye has a near fraction of 0 and takes 0.01 instead, since a
        // perspective frustum needs a near plane above zero. With a view distance of 500, a near
        // fraction of 0.2 would put the plane at 100.
        m_updateFrustum->setupFrustum(frustumUpdateAngle(m_obstructedView, m_senseBand), 1.0f,
                                      nearFraction > 0.0f ? view * nearFraction : 0.01f,
                                      view * frustumUpdateFar(m_senseBand));
        m_updateFrustum->transform(camera);
        m_updateFrustumPlacement = camera;
        updateSensingQuads();
        SideFilter filter(m_side, position, view * view);
        IAIEnvironment::AIObjects& found = m_senseFound;
        found.clear();
        world.getWorldFrustumObjects(found, *m_updateFrustum, &filter);
        m_senseCandidates.clear();
        // An exposed occupant can be seen apart from its vehicle, so it becomes a candidate of its
        // own, with its own distance and handle.
        auto addOccupier = [&](IAIObject* object) {
            auto* o = dynamic_cast<AIObject*>(object);
            AIObjectUnit* unit = (object->getFlags() >> ITUnit & 1u) != 0 ? unitOf(o) : nullptr;
            if (unit && unit->isOccupied() && exposes(unit))
                if (IAIObject* occupier = unit->getOccupier())
                    m_senseCandidates.emplace_back(sarn::distanceSqr(occupier->getPosition(), position),
                                                   occupier->getInformation(m_side));
        };
        for (IAIObject* object : found) {
            // Only the squared distance and a handle are kept. The line tests may come calls
            // later, when the object could be gone, and the handle is resolved again then.
            m_senseCandidates.emplace_back(sarn::distanceSqr(object->getPosition(), position),
                                           object->getInformation(m_side));
            addOccupier(object);
            if (auto* o = dynamic_cast<AIObject*>(object)) {
                // Secondary positions are checked for exposed occupants too, but are not added as
                // candidates themselves.
                int it = 0;
                for (AIObject* s = o->getFirstSecondaryObject(it); s;
                     s = it < 0 ? nullptr : o->getSecondaryObject(it))
                    addOccupier(s);
            }
        }
        m_senseCursor = 0;
        m_senseStamp = now();
        m_senseState = 1;
        if (used() > budget)
            return;
    }
    if (m_senseState == 1) {
        checkpointPassed("SSns1");
        // Nearest first, so that when the budget runs out the closest objects have already been
        // tested.
        stableSort(m_senseCandidates, m_senseSorted, [](const auto& a, const auto& b) { return a.first < b.first; });
        m_senseState = 2;
        if (used() > budget)
            return;
    }
    if (m_senseState != 2)
        return;
    checkpointPassed("Sns2");
    const sarn::Pos3 eye = camera.getRow(3);
    IAIEnvironment::AIObjects& ignore = m_lineIgnore;
    // Slot 0 is the bot's own object, which would otherwise stand in its own line of sight. Slots
    // 1 and 2 are filled for each candidate.
    ignore.assign({own->getAIObject(), nullptr, nullptr});
    while (m_senseCursor < m_senseCandidates.size() && used() < budget) {
        const unsigned handle = m_senseCandidates[m_senseCursor].second;
        // The cursor moves on before any of the skips below, so a candidate that is passed over is
        // not met again in this band.
        ++m_senseCursor;
        checkpointPassed("SnsForEnd2");
        // Objects already in memory are tested again by updateMemory(), so lines are spent here
        // only on new ones.
        if (m_visionMemoryIndex.count(handle) != 0)
            continue;
        Information* seen = resolveInformation(handle);
        AIObject* object = seen ? seen->aiObject() : nullptr;
        if (object == nullptr)
            continue;
        const bool lowDetail = isLowDetail(object);
        const float r = object->getBoundingRadius();
        const sarn::Pos3 p = object->getPosition();
        // The candidates were collected for an earlier camera, perhaps calls ago, so each must
        // still lie in the present view.
        if (!m_visionFrustum->inside(p, r))
            continue;
        // The previous candidate may have shrunk the list to two entries, so it is grown again
        // before slot 2 is written. Without a partner the empty slot is cut off.
        ignore.resize(3);
        ignore[1] = object;
        ignore[2] = exposedPartner(seen, object);
        if (ignore[2] == nullptr)
            ignore.resize(2);
        const int lines = senseLineCount(r, std::sqrt(sarn::distanceSqr(position, p)));
        const bool soldier = seen->isOfType(ITSoldier);
        for (int i = 0; i < lines; ++i) {
            sarn::Pos3 target = p;
            sarn::Vec3 local;
            unsigned bone = ~0u;
            if (soldier) {
                // With no point to aim at, this try is used up and the next one picks again.
                if (!world.pickSoldierRandomSensePosition(target, local, object, bone))
                    continue;
            } else if (!(i == 0 && lines > 1)) {
                // When several lines are allowed, the first goes to the object's position with a
                // zero local point, and the later ones go to random points. A single line goes
                // straight to a random point.
                world.pickRandomSensePosition(target, local, eye, object);
            }
            checkpointPassed("SnsBeginCollide2");
            const bool blocked = world.collideLineWithWorld(eye, target, ignore, lowDetail, 0.8f, true);
            checkpointPassed("SnsEndCollide2");
            if (core::IBotManager::instance && core::IBotManager::instance->getRenderBotSensing())
                drawLine(eye, target, blocked);
            if (!blocked) {
                checkpointPassed("Sns2Propagate1");
                propagateSighting(handle, local, bone, seen, false);
                // One free line is enough to count as seen.
                break;
            }
            checkpointPassed("MoreTests");
        }
    }
    checkpointPassed("SnsEnd2");
    // If the budget ended the loop first, the state stays 2 and the next call goes on from the
    // cursor.
    if (m_senseCursor >= m_senseCandidates.size())
        m_senseState = 3;
}

// ---- memory

BotMain::SpottedObject* BotMain::getSpottedObjectFromHandle(unsigned handle)
{
    const auto it = m_visionMemoryIndex.find(handle);
    return it == m_visionMemoryIndex.end() ? nullptr : it->second->second->m_record;
}

void BotMain::forget(VisionMemory::iterator entry)
{
    // Erasing an entry invalidates iterators to it, so the cursor that updateMemory() keeps
    // between calls must step off it first.
    if (m_visionMemoryCursor == entry)
        ++m_visionMemoryCursor;
    // The handle is read from the record, so the index entry has to go before the holder is
    // deleted.
    if (entry->second->m_record)
        m_visionMemoryIndex.erase(entry->second->m_record->m_handle);
    delete entry->second;
    m_visionMemory.erase(entry);
}

// Gives an entry a new time key and returns its new place. The iterator passed in must not be used
// afterwards, and the index is pointed at the returned one.
BotMain::VisionMemory::iterator BotMain::reinsert(VisionMemory::iterator entry, float key)
{
    if (m_visionMemoryCursor == entry)
        ++m_visionMemoryCursor;
    // The node moves; nothing is allocated.
    auto node = m_visionMemory.extract(entry);
    node.key() = key;
    const auto moved = m_visionMemory.insert(std::move(node));
    m_visionMemoryIndex[moved->second->m_record->m_handle] = moved;
    return moved;
}

// Has three outcomes. An unknown handle gets a new record, a lost one is placed afresh and moved
// to the present time, and one still in view keeps its record as it is. In each case the time of
// the information is renewed, also for the object's secondary positions.
void BotMain::event_SpottedEnemyObject(unsigned handle, const sarn::Vec3& localPoint, unsigned part,
                                       Information* information)
{
    if (information == nullptr)
        return;
    const float t = now();
    information->setTime(t);
    if (AIObject* object = information->aiObject()) {
        int it = 0;
        for (AIObject* s = object->getFirstSecondaryObject(it); s; s = it < 0 ? nullptr : object->getSecondaryObject(it)) {
            Information* secondary = resolveInformation(s->getInformation(m_side));
            if (secondary == nullptr)
                break;
            secondary->setTime(t);
        }
    }
    // The point is stored both relative to the object, so that it can be tested again after the
    // object moves, and in world space as of this sighting. Clearing m_confirmed makes the next
    // updateMemory() pass that handles the entry stamp a new confirmation time.
    auto place = [&](SpottedObject* r) {
        r->m_localPoint = localPoint;
        r->m_part = static_cast<int>(part);
        r->m_lost = false;
        r->m_confirmed = false;
        const sarn::Mat4 m = information->getTransformation();
        r->m_worldPoint = m.transformPoint(localPoint);
    };
    const auto known = m_visionMemoryIndex.find(handle);
    if (known == m_visionMemoryIndex.end()) {
        auto* holder = new VisionMemoryObject;
        if (holder->m_record == nullptr) {
            delete holder;
            return;
        }
        holder->m_record->m_handle = handle;
        place(holder->m_record);
        m_visionMemoryIndex[handle] = m_visionMemory.emplace(t, holder);
        return;
    }
    SpottedObject* r = known->second->second->m_record;
    // This bot's own checks keep a visible record up to date, so a crew member's report does not
    // overwrite its point.
    if (!r->m_lost)
        return;
    place(r);
    reinsert(known->second, t);
}

void BotMain::updateMemory(const double& budget)
{
    // Hearing gets a tenth of the budget. The vision pass below starts its own clock and measures
    // against the full budget.
    updateHearingMemory(budget * 0.1);
    Information* own = equipment();
    if (!m_visionMemory.empty() && own && m_player && IAIEnvironment::instance) {
        IAIEnvironment& world = *IAIEnvironment::instance;
        const double start = updateTime();
        const float t = now();
        const sarn::Pos3 eye = m_player->getCameraTransformation().getRow(3);
        IAIEnvironment::AIObjects& ignore = m_lineIgnore;
    ignore.assign({own->getAIObject(), nullptr, nullptr});
        // Each kept entry moves behind every one not handled yet: the first
        // handled entry the cursor meets again ends the pass.
        const unsigned pass = ++m_memoryPass;
        while (!m_visionMemory.empty()) {
            if (m_visionMemoryCursor == m_visionMemory.end())
                m_visionMemoryCursor = m_visionMemory.begin();
            if (m_visionMemoryCursor->second->m_pass == pass)
                break;
            // The cursor steps on before the entry is handled, because the entry is about to be
            // moved or erased. Starting on A with A, B, C, the order becomes B, C, A, then C, A,
            // B, then A, B, C, where A carries the pass number and ends the loop.
            const auto entry = m_visionMemoryCursor++;
            SpottedObject* r = entry->second->m_record;
            Information* seen = resolveInformation(r->m_handle);
            AIObject* object = seen ? seen->aiObject() : nullptr;
            if (object == nullptr) {
                forget(entry);
            } else {
                sarn::world::IObject* worldObject = object->getObject();
                const bool root = worldObject && (worldObject->m_flags & sarn::world::OFRoot) != 0;
                const bool soldier = seen->isOfType(ITSoldier);
                const float radius = object->getBoundingRadius();
                // An object outside the frustum gets no line test and counts as not visible, just
                // like one that is hidden.
                const bool inView = (root || soldier) && m_visionFrustum->inside(object->getPosition(), radius);
                const bool lowDetail = isLowDetail(object);
                unsigned bone = ~0u;
                bool visible = false;
                sarn::Pos3 target;
                sarn::Vec3 local;
                if (inView) {
                    ignore.resize(3);
                    ignore[1] = object;
                    ignore[2] = exposedPartner(seen, object);
                    if (ignore[2] == nullptr)
                        ignore.resize(2);
                    // Reads target when it is called, so each attempt below sets target first and
                    // then tests.
                    auto clear = [&](bool spheres) { return !world.collideLineWithWorld(eye, target, ignore, spheres, 0.75f, true); };
                    // The attempts go from likely to random and stop at the first free line: the
                    // centre, then the remembered point, then a random one. A soldier in full
                    // detail skips the centre and starts with the remembered part; a low-detail
                    // object gets the centre test alone.
                    if (!soldier) {
                        target = object->getPosition();
                        local = sarn::Vec3();
                        visible = clear(lowDetail);
                    } else if (lowDetail) {
                        soldierHack_getSoldierCentre(target, local, object);
                        visible = clear(lowDetail);
                    }
                    if (!visible && !lowDetail) {
                        bool tested = true;
                        if (!soldier) {
                            local = r->m_localPoint;
                            target = object->getTransformation().transformPoint(local);
                        } else {
                            bone = static_cast<unsigned>(r->m_part);
                            tested = world.getSoldierSensePosition(target, local, object, bone);
                        }
                        visible = tested && clear(false);
                    }
                    if (!visible && !lowDetail) {
                        bool tested = true;
                        if (soldier) {
                            tested = world.pickSoldierRandomSensePosition(target, local, object, bone);
                            r->m_part = static_cast<int>(bone);
                        } else {
                            world.pickRandomSensePosition(target, local, eye, object);
                        }
                        visible = tested && clear(false);
                    }
                    if (core::IBotManager::instance && core::IBotManager::instance->getRenderBotSensing())
                        drawLine(eye, target, !visible);
                }
                bool kept = true;
                if (visible) {
                    seen->setTime(t);
                    r->m_lost = false;
                    r->m_localPoint = local;
                    r->m_worldPoint = target;
                    propagateSighting(r->m_handle, local, bone, seen, true);
                } else if (!r->m_lost) {
                    // The first miss only marks the record as lost and starts its clock. With a
                    // miss at 100 a root object is kept until 160 and forgotten at the first
                    // failed check after that, while one without the root flag goes at its second
                    // miss in a row.
                    r->m_lost = true;
                    r->m_lostTime = t;
                } else if (t - r->m_lostTime > 60.0f || !root) {
                    forget(entry);
                    kept = false;
                }
                if (kept && !r->m_confirmed) {
                    r->m_confirmed = true;
                    r->m_confirmationTime = t;
                }
                if (kept) {
                    entry->second->m_pass = pass;
                    reinsert(entry, t);
                }
            }
            // Tested after the work, so even a spent budget lets one entry be handled and the
            // memory keeps turning over.
            if (!(updateTime() - start < budget))
                break;
        }
    }

    // The lists are rebuilt from nodes kept aside rather than new ones.
    m_spottedSpare.splice(m_spottedSpare.end(), m_spottedEnemyObjects);
    m_spottedSpare.splice(m_spottedSpare.end(), m_spottedNeutralUnits);
    auto add = [this](std::list<SpottedObject*>& to, SpottedObject* record) {
        if (m_spottedSpare.empty()) {
            to.push_back(record);
        } else {
            to.splice(to.end(), m_spottedSpare, m_spottedSpare.begin());
            to.back() = record;
        }
    };
    for (auto it = m_visionMemory.begin(); it != m_visionMemory.end();) {
        // The iterator moves on first, since forget() erases the entry.
        const auto entry = it++;
        Information* seen = resolveInformation(entry->second->m_record->m_handle);
        if (seen == nullptr)
            continue;
        const int side = seen->getSide();
        // An object that has come over to the bot's own side is dropped from memory. One whose
        // handle does not resolve is merely left out of the lists, and a later pass forgets it.
        if (side == m_side)
            forget(entry);
        else if (side != 0)
            add(m_spottedEnemyObjects, entry->second->m_record);
        else
            add(m_spottedNeutralUnits, entry->second->m_record);
    }
    updateIncommingFire();
}

// The offset is added along the world axes, without the soldier's rotation: a lying soldier at
// height 10 gives a point at 9.3. For an unknown pose or a null soldier, local keeps the value the
// caller passed in.
void BotMain::soldierHack_getSoldierCentre(sarn::Pos3& point, sarn::Vec3& local, AIObject* soldier)
{
    switch (soldier ? soldier->getSoldierPose() : SPNone) {
    case SPLying: local = sarn::Vec3(0, -0.7f, 0); break;
    case SPStanding:
    case SPCrouching: local = sarn::Vec3(); break;
    default: sarn::Debug(sarn::c_DTWarning) << "Unknown pose"; break;
    }
    point = (soldier ? soldier->getPosition() : sarn::Pos3()) + local;
}

// ---- hearing

bool BotMain::soundPerceptionCalculation(unsigned, Information* source)
{
    Information* listener = equipment();
    if (source == nullptr || listener == nullptr)
        return false;
    float pMax = 0.15f, pMin = 0.01f, f = 0.0f;
    if (auto* motion = dynamic_cast<IPIMobile*>(listener->getPlugIn(IPKMobile))) {
        AIObject* object = listener->aiObject();
        auto* mobile = object ? dynamic_cast<AIObjectMobile*>(object->getAIPlugIn(2)) : nullptr;
        if (mobile) {
            pMax = mobile->getHearingProbabilityMax();
            pMin = mobile->getHearingProbabilityMin();
            const float top = mobile->getTemplate() ? mobile->getTemplate()->m_maxSpeed : 0.0f;
            f = top > 0.0f ? std::min(motion->getSpeedMagnitude() / top, 1.0f) : 0.0f;
            // Catches a negative share and also NaN, which fails every comparison and would pass
            // through std::min.
            if (!(f >= 0.0f))
                f = 0.0f;
        }
    }
    const float d = std::sqrt(sarn::distanceSqr(source->getPosition(), listener->getPosition()));
    const float t = now();
    auto missChance = [&](float share) { return hearingMissChance(pMin, pMax, f, share); };

    if (auto* armament = dynamic_cast<IPIArmament*>(source->getPlugIn(IPKArmament)))
        if (Weapon* weapon = armament->getLastFiredWeapon()) {
            const float radius = weapon->getSoundSphereRadius();
            // Only a shot less than 3 time units old counts. The test for a positive radius guards
            // the division below: at distance 0 a zero radius would otherwise get through.
            if (t - weapon->getTimeOfFiring() < 3.0f && d <= radius && radius > 0.0f) {
                if (draw() > missChance(d / radius))
                    return true;
            }
        }
    if (auto* motion = dynamic_cast<IPIMobile*>(source->getPlugIn(IPKMobile))) {
        if (source->isOfType(ITSoldier)) {
            AIObject* object = source->aiObject();
            const int pose = object ? object->getSoldierPose() : SPNone;
            // Crouching or lying soldiers make no movement sound, though their shots were already
            // considered above.
            if (pose == SPCrouching || pose == SPLying)
                return false;
        }
        if (d <= motion->getSoundSphereRadius()) {
            AIObject* object = source->aiObject();
            auto* mobile = object ? dynamic_cast<AIObjectMobile*>(object->getAIPlugIn(2)) : nullptr;
            const float radiusMax = mobile ? mobile->getSoundSphereRadiusMax() : 0.0f;
            // The present radius decides whether the sound reaches the listener, but the share is
            // taken of the greatest one. At distance 10, with a present radius of 20 and a maximum
            // of 40, it is 0.25. Without a usable maximum it is 1.
            const float share = radiusMax > 0.0f ? d / radiusMax : 1.0f;
            return draw() > missChance(share);
        }
    }
    return false;
}

void BotMain::event_soundEmitter(unsigned handle)
{
    const float t = now();
    // The bot's own recent fire drowns out other sounds; updateHearingMemory() applies the same
    // limit of 3.
    if (t - m_lastFiringTime < 3.0f)
        return;
    Information* source = resolveInformation(handle);
    if (source == nullptr || (source->getPlugInFlags() & (1u << IPKMobile)) == 0)
        return;
    // A known source is listened for again in updateHearingMemory(), so it gets no second record.
    if (m_hearingIndex.count(handle) != 0)
        return;
    if (!soundPerceptionCalculation(handle, source))
        return;
    auto* record = new SoundEmittingObject;
    if (record == nullptr) {
        allocationFailed();
        return;
    }
    record->m_handle = handle;
    record->m_position = source->getAIObject() ? source->getAIObject()->getPosition() : source->getPosition();
    record->m_heard = true;
    record->m_time = t;
    source->setTime(t, 0.5f);
    m_hearingMemory.emplace_back(t, record);
    // The index holds iterators into the list, which stay valid while other entries are added,
    // moved or erased.
    m_hearingIndex[handle] = std::prev(m_hearingMemory.end());
}

void BotMain::updateHearingMemory(const double& budget)
{
    const std::size_t n = m_hearingMemory.size();
    const double deadline = updateTime() + budget;
    const float t = now();
    auto drop = [this](SoundEmittingObject* record) {
        m_hearingIndex.erase(record->m_handle);
        delete record;
    };
    // The count is fixed beforehand and work is done at the front, so each entry comes up at most
    // once per call. Entries not reached before the deadline stay in front and are first next
    // time.
    for (std::size_t i = 0; i < n && updateTime() < deadline; ++i) {
        const auto entry = m_hearingMemory.begin();
        SoundEmittingObject* record = entry->second;
        Information* source = resolveInformation(record->m_handle);
        if (source == nullptr) {
            drop(record);
            m_hearingMemory.erase(entry);
            continue;
        }
        if (t - m_lastFiringTime >= 3.0f && soundPerceptionCalculation(record->m_handle, source)) {
            record->m_heard = true;
            record->m_time = t;
            record->m_position = source->getPosition();
            // A source that is no longer heard first loses its heard flag, and its time then marks
            // that moment. If it is first missed at 52, it is dropped at the first failed check
            // after 82.
            source->setTime(t, 0.5f);
        } else if (record->m_heard) {
            record->m_heard = false;
            record->m_time = t;
        } else if (t - record->m_time > 30.0f) {
            drop(record);
            m_hearingMemory.erase(entry);
            continue;
        }
        // To the back, the node and the index entry kept.
        entry->first = t;
        // Splicing within the list moves the node without invalidating iterators, so the index
        // needs no update.
        m_hearingMemory.splice(m_hearingMemory.end(), m_hearingMemory, entry);
    }
    // Refilled on every call, so no pointer to a dropped record remains. Sources that have gone
    // quiet stay in it until they are dropped.
    m_soundEmittingEnemyObjects.clear();
    for (auto& [time, record] : m_hearingMemory)
        m_soundEmittingEnemyObjects.push_back(record);
}

// ---- incoming fire

bool BotMain::isAttacking(unsigned handle, float& time) const
{
    const auto it = m_attackers.find(handle);
    if (it == m_attackers.end()) {
        time = -1000.0f;
        return false;
    }
    time = it->second->time;
    return true;
}

// m_incommingFire owns the shots, and m_incommingFireAttackers runs beside it with the attacker of
// each, so both must be advanced and erased in step. m_attackers only borrows a pointer to each
// attacker's newest shot.
void BotMain::updateIncommingFire()
{
    const float t = now();
    m_incommingFireTotalStrength = 0.0f;
    m_incommingFireTotalStrengthAgainstSelf = 0.0f;
    Information* own = equipment();
    auto* physical = own ? dynamic_cast<IPIPhysical*>(own->getPlugIn(IPKPhysical)) : nullptr;
    int s = physical ? physical->getStrengthType() : 0;
    // The strength type is used as an array index below, so anything out of range falls back to 0.
    if (s < 0 || s >= FireObject::c_battleStrengths)
        s = 0;
    const float window = incomingFireWindow(m_incommingFire.size());
    auto by = m_incommingFireAttackers.begin();
    for (auto it = m_incommingFire.begin(); it != m_incommingFire.end();) {
        FireObject* fire = *it;
        const unsigned attacker = *by;
        const float weight = fire->directHit ? 10.0f : 1.0f;
        const float age = t - fire->time;
        // A shot's effect fades with age, at a rate set by its weight. At age 4 and weight 0.5 the
        // factor is 1/3, so a direct hit with strength 6 adds 10 * 1/3 * 6 = 20. Shots are summed
        // before they are checked for expiry, so an expired one still counts in the call that
        // removes it.
        const float k = 1.0f / (age * fire->weight + 1.0f);
        for (float strength : fire->battleStrengths)
            m_incommingFireTotalStrength += weight * k * strength;
        if (physical)
            m_incommingFireTotalStrengthAgainstSelf += weight * k * fire->battleStrengths[s];
        if (age <= window) {
            const auto known = m_attackers.find(attacker);
            if (known == m_attackers.end())
                m_attackers.emplace(attacker, fire);
            else if (known->second->time < fire->time)
                known->second = fire;
            ++it;
            ++by;
        } else {
            const auto known = m_attackers.find(attacker);
            // An expired shot that m_attackers still points to must be kept, or that pointer would
            // dangle. It is freed in a later call, once a newer shot has replaced it or the loop
            // below has dropped the attacker.
            if (known != m_attackers.end() && known->second == fire) {
                ++it;
                ++by;
            } else {
                delete fire;
                it = m_incommingFire.erase(it);
                by = m_incommingFireAttackers.erase(by);
            }
        }
    }
    m_attackerStrength = 0.0f;
    const float window2 = attackerWindow(m_attackers.size());
    for (auto it = m_attackers.begin(); it != m_attackers.end();) {
        FireObject* fire = it->second;
        if (t - fire->time >= window2) {
            // Only the borrowed pointer goes here; the shot itself still belongs to
            // m_incommingFire.
            it = m_attackers.erase(it);
            continue;
        }
        // Each attacker counts once, through its newest shot, with the same fading but without the
        // extra factor for direct hits.
        m_attackerStrength += fire->battleStrengths[s] / ((t - fire->time) * fire->weight + 1.0f);
        ++it;
    }
}

} // namespace kelv::vh::ai
