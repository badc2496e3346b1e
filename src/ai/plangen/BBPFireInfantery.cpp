/*
 * Plans how a bot on foot, in a vehicle or at a fixed gun attacks its target, by running one
 * decision at a time (shoot, throw, or take up a place) through numbered steps. Each createPlan
 * call reads the situation into a Step, lets evaluate judge the running decision, lets draw
 * replace it by weighted chance, and lets fill turn decision and step into the next firing state.
 * That order matters, because all three share the Step's complete flag and the bot's Data. The
 * bot's plan is rebuilt when the new state differs enough from the stored one, and init has to
 * come first for each bot.
 */
#include "ai/plangen/BBPFireInfantery.h"

#include <algorithm>
#include <cmath>

#include "ai/bot/BotMain.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IAITimer.h"
#include "ai/core/IBotManager.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AIPlayer.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "ai/plan/BotScript.h"
#include "ai/plangen/PlanFrame.h"
#include "ai/plangen/WeaponChoice.h"
#include "base/Random.h"

namespace kelv::vh::ai {

using namespace planframe;

namespace {

// Without a timer the time stands at 0, so elapsed times come out as 0 or less and time limits do
// not expire.
float gameTime() { return IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f; }

float uniform() { return sarn::Rand.getUniform(); }

const WeaponTemplate* templateOf(Weapon* weapon) { return weapon ? weapon->getWeaponTemplate() : nullptr; }

// Both ends are exclusive: with a range of 4 to 60, a distance of exactly 4 or 60 is outside. A
// missing weapon or template counts as out of range, so callers need no null test of their own.
bool inRange(Weapon* weapon, float x)
{
    const WeaponTemplate* t = templateOf(weapon);
    return t != nullptr && t->m_minRange < x && x < t->m_maxRange;
}

// Squared, so a limit compared with it has to be squared too: half a unit is 0.25.
float distSq(const sarn::Vec3& a, const sarn::Vec3& b) { return (a - b).lengthSqr(); }

// Height is left out, so a bot counts as arrived even if its goal lies higher or lower than its
// own origin.
float distXZ(const sarn::Vec3& a, const sarn::Vec3& b)
{
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// These values are the three decisions that use the thrown weapon: FDThrow, FDThrowThroughPortal
// and FDIndirect.
bool isThrowDecision(int d) { return d == 2 || d == 3 || d == 4; }

bool finite(const sarn::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

// What one decision step reads once.
struct BBPFireInfantery::Step {
    BotMain* bot = nullptr;
    Data* data = nullptr;
    // The state behind the plan that was last built. It is left alone when createPlan keeps the
    // running plan, so it describes what the bot is really carrying out.
    FiringState* stored = nullptr;
    Information* self = nullptr;
    IPIArmament* armament = nullptr;
    IPIPhysical* physical = nullptr;
    AIPlayer* player = nullptr;
    bool mobile = false;
    bool moveAndAim = false;
    int vehicle = -1;
    sarn::Pos3 camera;
    sarn::Pos3 S;
    Information* ownCover = nullptr;
    // The handle actually attacked. It can be the occupant of the vehicle held in m_targets, and
    // it is what FiringState::m_target is compared with.
    unsigned t = c_noHandle;
    Information* target = nullptr;
    IPIPhysical* targetPhysical = nullptr;
    BotSpottedObject* spotted = nullptr;
    bool lowDetail = false;
    unsigned targetSectorHandle = c_noHandle;
    Information* targetSector = nullptr; // only with its cover plug-in
    sarn::Pos3 P;
    // Straight distance from the bot to the target's present position, while L is the distance to
    // the place where it was last known.
    float X = 0.0f;
    float L = 0.0f;
    sarn::Vec3 towardsLastKnown;
    sarn::Pos3 lastKnown;
    sarn::Pos3 aimPoint;
    bool sight = false;
    IAIEnvironment::AIObjects ignore;
    // Index of the direct weapon, with T for the thrown one; -1 means no suitable weapon. Z and W
    // are the matching weapon pointers and are null in that case.
    int Y = -1;
    int T = -1;
    Weapon* Z = nullptr;
    Weapon* W = nullptr;
    // The weapon of the stored state. Non-null implies that it has a template, which evaluate
    // relies on when it reads ranges.
    Weapon* C = nullptr;
    // Horizontal distance to the stored firing position, or 0 when the stored state uses none.
    float ad = 0.0f;
    float now = 0.0f;
    // Carries control between the phases. evaluate and draw set it to tell fill that a step has
    // ended or a new decision begins; fill clears it when there is something to carry out.
    bool complete = false;
    // How often each decision occurs in the history, indexed by the FireDecision value.
    int counts[c_decisions] = {};
};

// The four per-bot arrays are indexed by the same slot, so they have to keep the same size and
// order.
BBPFireInfantery::BBPFireInfantery(int id)
{
    m_id = id;
    // The four per-bot arrays share one slot index, so they have to keep the same size and order.
    m_targets = perBot(c_noHandle);
    m_preferredWeapons = perBot(-1);
    m_firingStates = perBot(FiringState());
    m_data = perBot(Data());
}

// A repeated call for an initiated bot changes just the target and preferred weapon and leaves the
// running decision alone. createPlan notices a new target by itself and restarts the decision
// then.
void BBPFireInfantery::init(Bot* bot, unsigned target, int weapon, bool, bool)
{
    const int i = slot(bot);
    if (i < 0)
        return;
    const auto k = static_cast<std::size_t>(i);
    m_targets[k] = target;
    m_preferredWeapons[k] = weapon;
    if (!isInitiated(bot)) {
        Data& d = m_data[k];
        d.m_decision = FDNone;
        d.m_step = 0;
        d.m_stepStartTime = 0.0f;
        d.m_stepMinDuration = 10.0f;
        // With no stored target, the first createPlan sees a target change and clears history and
        // timers.
        m_firingStates[k].m_target = c_noHandle;
    }
    markInitiated(bot);
}

// Null for a bot without a slot. The pointer leads into the per-bot array, so it shows later
// changes and must not outlive the generator.
const BBPFireInfantery::FiringState* BBPFireInfantery::getFiringState(const Bot* bot)
{
    const int i = slot(bot);
    return i < 0 ? nullptr : &m_firingStates[static_cast<std::size_t>(i)];
}

const BBPFireInfantery::Data* BBPFireInfantery::getData(const Bot* bot)
{
    const int i = slot(bot);
    return i < 0 ? nullptr : &m_data[static_cast<std::size_t>(i)];
}

unsigned BBPFireInfantery::getTarget(const Bot* bot)
{
    const int i = slot(bot);
    return i < 0 ? c_noHandle : m_targets[static_cast<std::size_t>(i)];
}

int BBPFireInfantery::getPreferredWeapon(const Bot* bot)
{
    const int i = slot(bot);
    return i < 0 ? -1 : m_preferredWeapons[static_cast<std::size_t>(i)];
}

BotScript* BBPFireInfantery::createPlan(Bot* bot)
{
    BotMain* owner = botOf(bot);
    if (owner == nullptr)
        return nullptr;
    // init marks a bot only after its slot test has passed, which is what lets the slot be used
    // below without another test.
    if (!isInitiated(bot))
        return notInitiated(*owner, true);
    // init marks a bot only after its slot test has passed, which is what lets the slot be used
    // here without another test.
    const auto k = static_cast<std::size_t>(slot(bot));
    Step s;
    s.bot = owner;
    s.data = &m_data[k];
    s.stored = &m_firingStates[k];
    s.now = gameTime();

    // The bot's own equipment.
    s.self = resolveInformation(bot->getCurrentEquipment());
    s.armament = plugInOf<IPIArmament>(s.self, IPKArmament);
    s.physical = plugInOf<IPIPhysical>(s.self, IPKPhysical);
    auto* control = plugInOf<IPIControlInfo>(s.self, IPKControlInfo);
    s.player = owner->getAIPlayer();
    // Without this equipment nothing can be planned. The bot is uninitiated, so init has to be
    // called again before planning resumes, while its present plan stays in place.
    if (s.armament == nullptr || s.physical == nullptr || control == nullptr || s.player == nullptr) {
        unInit(bot);
        return owner->getPlan();
    }
    s.camera = s.player->getCameraTransformation().getTranslation();
    s.S = s.self->getPosition();
    auto* ownMobile = plugInOf<IPIMobile>(s.self, IPKMobile);
    s.mobile = ownMobile != nullptr;
    if (auto* mobileObject = aiPlugIn<AIObjectMobile>(s.self->getAIObject(), 2))
        if (mobileObject->getTemplate())
            s.vehicle = mobileObject->getTemplate()->m_vehicleNumber;
    if (s.mobile) {
        auto* controlObject = aiPlugIn<AIObjectControlInfo>(s.self->getAIObject(), 5);
        if (controlObject && controlObject->getTemplate()) {
            const AITemplateControlInfo& ct = *controlObject->getTemplate();
            // The bot may aim while driving if no control serves both. With drive bits 0011 and
            // aim bits 0110 one bit is shared, so the result is false.
            s.moveAndAim = (ct.getDriveControls() & ct.getAimControls()) == 0;
        }
        Information* sector = resolveInformation(ownMobile->getSector());
        if (sector && plugInOf<IPICover>(sector, IPKCover))
            s.ownCover = sector;
    }

    // The target, or the soldier in it when the vehicle asks for that.
    s.t = m_targets[k];
    s.target = resolveInformation(s.t);
    if (s.target) {
        auto* unit = plugInOf<IPIUnit>(s.target, IPKUnit);
        auto* unitObject = aiPlugIn<AIObjectUnit>(s.target->getAIObject(), 3);
        // The soldier inside replaces the vehicle only if he can be resolved and this bot has
        // spotted him; otherwise the vehicle itself stays the target.
        if (unit && unitObject && unitObject->getTemplate() && unitObject->getTemplate()->m_alwaysTargetSoldier) {
            const unsigned inside = unit->getOccupiedObject(owner->getSide());
            Information* occupant = resolveInformation(inside);
            BotSpottedObject* seen = occupant ? owner->getSpottedObjectFromHandle(inside) : nullptr;
            if (seen) {
                // The vehicle around the soldier must not block the line of sight to him.
                s.ignore.push_back(s.target->getAIObject());
                s.t = inside;
                s.target = occupant;
                s.spotted = seen;
            }
        }
        if (s.spotted == nullptr)
            s.spotted = owner->getSpottedObjectFromHandle(s.t);
    }
    s.targetPhysical = plugInOf<IPIPhysical>(s.target, IPKPhysical);
    // The bot stays initiated here, so planning goes on by itself once the target can be resolved
    // and is spotted again.
    if (s.target == nullptr || s.targetPhysical == nullptr || s.spotted == nullptr)
        return owner->getPlan();

    if (core::IBotManager::instance) {
        Bot* other = core::IBotManager::instance->getBot(s.target->getAIObject());
        // For a target bot that is not run at full detail the costly line tests are skipped: sight
        // and lobbed fire are taken as given.
        s.lowDetail = other != nullptr && other->getLodLevel() > BLLFull;
    }
    s.P = s.target->getPosition();
    // Nowhere to aim from or at: the plan stays as it is.
    if (!finite(s.S) || !finite(s.P))
        return owner->getPlan();
    if (auto* targetMobile = plugInOf<IPIMobile>(s.target, IPKMobile)) {
        s.targetSectorHandle = targetMobile->getSector();
        Information* sector = resolveInformation(s.targetSectorHandle);
        if (sector && plugInOf<IPICover>(sector, IPKCover))
            s.targetSector = sector;
    }
    // The first attack on this target starts its shot and hit counts from zero; later calls keep
    // them.
    if (!s.spotted->firedAt) {
        s.spotted->firedAt = true;
        s.spotted->shots = 0;
        s.spotted->hits = 0;
    }
    // The shooter and the target are left out of the line tests, or the line would end at one of
    // their own bodies.
    s.ignore.insert(s.ignore.begin(), {s.self->getAIObject(), s.target->getAIObject()});
    s.X = (s.P - s.S).length();
    s.lastKnown = s.spotted->m_worldPoint;
    s.towardsLastKnown = s.lastKnown - s.S;
    // The length has to be taken before the next line normalizes the vector, otherwise it would be
    // 1.
    s.L = s.towardsLastKnown.length();
    s.towardsLastKnown.normalize();
    const std::vector<Weapon*>& weapons = s.armament->getWeapons();
    const int strength = s.targetPhysical->getStrengthType();
    const int preferred = m_preferredWeapons[k];
    s.Y = choseWeapon(weapons, preferred, s.X, strength, true, false);
    s.Z = s.Y == -1 ? nullptr : s.armament->getWeapon(s.Y);
    s.T = soldier_choseThrownWeapon(weapons, preferred, s.X, strength);
    s.W = s.T == -1 ? nullptr : s.armament->getWeapon(s.T);
    s.C = s.stored->m_weaponIndex == -1 ? nullptr : s.armament->getWeapon(s.stored->m_weaponIndex);
    // A weapon without a template is treated as no weapon, so evaluate can read ranges after
    // testing just this pointer.
    if (templateOf(s.C) == nullptr)
        s.C = nullptr;
    // With neither weapon usable the target is marked as unreachable in the bot's own spotting
    // record, and the present plan stays.
    if (s.Y == -1 && s.T == -1) {
        s.spotted->hits = BotSpottedObject::c_unreachable;
        return owner->getPlan();
    }

    // The spotted point is stored in the target's own space, so the aim point moves and turns with
    // the target, unlike lastKnown, which stays in the world.
    s.aimPoint = s.target->getTransformation().transformPoint(s.spotted->m_localPoint);
    // A lost target counts as unseen without a line test. Otherwise sight holds if nothing in the
    // world, apart from the ignored objects, lies between camera and aim point.
    if (s.spotted->m_lost)
        s.sight = false;
    else if (s.lowDetail || IAIEnvironment::instance == nullptr)
        s.sight = true;
    else
        s.sight = !IAIEnvironment::instance->collideLineWithWorld(s.camera, s.aimPoint, s.ignore, false, 0.75f, true);

    Data& d = *s.data;
    // A new target, or more than 5 seconds without a full planning pass, makes the old decision
    // and its history meaningless. Zeroed timers also lift the waiting time after a throw. The
    // step needs no reset here, as evaluate clears it for FDNone.
    if (s.stored->m_target != s.t || s.now - d.m_lastPlanTime > 5.0f) {
        d.m_decision = FDNone;
        d.m_decisionHistory.clear();
        d.m_targetSector = c_noHandle;
        d.m_portal = -1;
        d.m_stepStartTime = 0.0f;
        d.m_stepMinDuration = 0.0f;
    }
    // Distance to the place the bot was sent to. It is 0 when the stored state uses no place.
    s.ad = s.stored->m_useFiringPosition ? distXZ(s.S, s.stored->m_firingPosition) : 0.0f;

    // evaluate may add a finished decision to the history, so trimming and counting have to follow
    // it and come before draw, which weighs by the counts.
    evaluate(s);
    while (d.m_decisionHistory.size() > c_historyLength)
        d.m_decisionHistory.pop_back();
    for (FireDecision h : d.m_decisionHistory)
        ++s.counts[h];
    draw(s);
    // The early returns above do not reach this line, so the 5 second limit measures the time
    // since the last full pass.
    d.m_lastPlanTime = s.now;

    // Starting from a copy means that each field fill does not touch keeps its value from the
    // stored state.
    FiringState next = *s.stored;
    next.m_target = s.t;
    next.m_firingPosition = s.S;
    fill(s, next);
    // Still complete after fill means that no step was set up, for instance because no decision
    // was possible or no portal place was found. The old plan is dropped and the next call tries
    // again.
    if (s.complete) {
        discardPlan(*owner);
        return nullptr;
    }
    const WeaponTemplate* primary = templateOf(s.Z);
    // -1 stands for no direct weapon and switches off the minimum range test in needsRebuild.
    const float primaryMinRange = primary ? std::max(primary->m_minRange, 0.0f) : -1.0f;
    // When the running plan still fits, next is dropped and the stored state stays as it was. The
    // changes fill made to Data remain in either case.
    if (!needsRebuild(holdsOwnPlan(*owner, m_id), *s.stored, next, primaryMinRange))
        return owner->getPlan();
    if (next.m_useFiringPosition && IAIPathfinding::instance) {
        const sarn::Vec2 at(next.m_firingPosition.x, next.m_firingPosition.z);
        // A place this vehicle type cannot use is replaced by the point traceValidPoint delivers.
        // p starts as the wanted place, and the height is not changed.
        if (!IAIPathfinding::instance->isValidPosition(s.vehicle, at)) {
            sarn::Pos2 p = at;
            IAIPathfinding::instance->traceValidPoint(s.vehicle, at, sarn::Pos2(s.S.x, s.S.z), p);
            next.m_firingPosition.x = p.x;
            next.m_firingPosition.z = p.y;
        }
    }
    // A goal that is not a place ends the decision instead of walking there.
    if (!finite(next.m_firingPosition) || !finite(next.m_lookAt)) {
        d.m_decision = FDNone;
        d.m_step = 0;
        discardPlan(*owner);
        return nullptr;
    }
    // evaluate takes the bot as arrived within this distance, so it includes how early path points
    // are dropped and the bot's own radius.
    next.m_positionTolerance = owner->getMaxPathPosRemovalDistance() + s.physical->getRadius();
    *s.stored = next;
    // Only the bot and the detail flag are passed on, so the new state has to be stored before
    // this call.
    return createPlanInternal(bot, s.lowDetail);
}

// Judges the running decision by its step. Continue leaves it alone, Advance lets fill enter the
// next step, and Complete and Abandon both end it, though only Complete is remembered in the
// history.
void BBPFireInfantery::evaluate(Step& s)
{
    enum Outcome { Continue, Advance, Complete, Abandon };
    Data& d = *s.data;
    const FiringState& st = *s.stored;
    const WeaponTemplate* ct = templateOf(s.C);
    const float tolerance = st.m_positionTolerance;
    // Reads s.C without a test, so callers check it first. An empty weapon also ends the decision.
    auto finish = [&]() {
        if (s.C->getAmmo() == 0)
            return Complete;
        // With -1 shots the bot keeps firing until the target has no health left.
        if (st.m_numShots == -1)
            return s.targetPhysical->getHealth() <= 0.0f ? Complete : Continue;
        // Counts from the value fill noted when firing began: with 40 at the start and 3 shots
        // wanted, the decision is complete at 43.
        return s.player->getNumShotsFired(s.C) - d.m_shotsAtStart >= st.m_numShots ? Complete : Continue;
    };
    // Step 1 of a fire or a throw: in range, or arrived with the target where it was.
    auto prepared = [&](bool needSight) {
        if (!s.mobile)
            return Continue;
        if (s.C == nullptr)
            return Advance;
        if (st.m_approach)
            return inRange(s.C, s.X) ? Advance : Continue;
        if (!st.m_useFiringPosition)
            return Continue;
        if ((s.P - d.m_targetPosition).length() > 10.0f)
            return Abandon;
        return (!needSight || s.sight) && (s.ad < tolerance || inRange(s.C, s.X)) ? Advance : Continue;
    };

    Outcome o = Continue;
    switch (d.m_decision) {
    case FDNone: o = Abandon; break;
    case FDFire:
        if (s.Z == nullptr) {
            o = Abandon;
        } else if (d.m_step == 1) {
            o = prepared(true);
        } else if (d.m_step == 2) {
            // Step 2 is backing off from a target that is too close. With a minimum range of 4 it
            // lasts until the distance exceeds 5, the same limit that starts it in fill.
            if (!s.mobile)
                o = Continue;
            else if (s.C == nullptr)
                o = Advance;
            else if (!st.m_approach)
                o = Abandon;
            else
                o = s.X > ct->m_minRange + 1.0f ? Advance : Continue;
        } else if (d.m_step == 3) {
            // The weapon has gone, or the bot cannot bring it to bear.
            if (s.C == nullptr || detectAimingFailure(s.bot))
                o = Abandon;
            else if (s.mobile ? !(s.X < ct->m_maxRange) : !inRange(s.C, s.X))
                o = Abandon;
            else if (!s.sight && s.now - s.spotted->m_lostTime > 5.0f + 15.0f * uniform())
                o = Abandon;
            else
                o = finish();
        }
        break;
    case FDThrow:
        if (s.W == nullptr)
            o = Abandon;
        else if (d.m_step == 1)
            o = prepared(false);
        else if (d.m_step == 3)
            o = s.C == nullptr || detectAimingFailure(s.bot) || (!s.mobile && !inRange(s.C, s.X)) ? Abandon : finish();
        break;
    case FDThrowThroughPortal:
        if (s.W == nullptr) {
            o = Abandon;
        } else if (d.m_step == 1) {
            // The sector is looked up again by its handle on each call, since it can vanish while
            // the bot is on its way.
            Information* sector = resolveInformation(d.m_targetSector);
            if (!s.mobile) {
                o = Continue;
            } else if (s.C == nullptr) {
                o = Advance;
            } else if (d.m_portal < 0 || static_cast<unsigned>(d.m_portal) >= portalCount(sector)) {
                o = Abandon; // the sector went, or lost the portal
            } else {
                // The portal test above has to come first: it is what allows sector and cover to
                // be used without null tests.
                const AIObjectCover* cover = coverOf(sector);
                const sarn::Vec3 q =
                    sector->getTransformation().transformPoint(cover->getPortalCenter(static_cast<unsigned>(d.m_portal)));
                sarn::Vec3 towards = q - s.S;
                towards.normalize();
                // The throw may begin before the bot arrives if it already looks through the
                // portal at a good angle: 0.94 is the cosine of about 20 degrees. The target must
                // also lie beyond the minimum range.
                const bool facing = sarn::dot(d.m_portalDirection, towards) > 0.94f && s.X > ct->m_minRange &&
                                    (q - st.m_firingPosition).length() > s.X;
                o = s.ad < tolerance || facing ? Advance : Continue;
            }
        } else if (d.m_step == 3) {
            o = s.C == nullptr || detectAimingFailure(s.bot) ? Abandon : finish();
        }
        break;
    case FDIndirect:
        // Nothing but arrival counts here, because a lobbed throw needs no sight of the target.
        if (s.W == nullptr)
            o = Abandon;
        else if (d.m_step == 1)
            o = !s.mobile || !(s.ad < tolerance) ? Continue : Advance;
        else if (d.m_step == 3)
            o = s.C == nullptr || detectAimingFailure(s.bot) ? Abandon : finish();
        break;
    case FDApproach:
        if (d.m_step == 1)
            o = s.ad < (s.sight ? tolerance : 2.0f * tolerance) ? Complete : Continue;
        break;
    case FDPortalPosition:
    case FDOwnCover:
        if (d.m_step == 1)
            o = s.ad < tolerance ? Complete : Continue;
        break;
    }
    switch (o) {
    case Continue: break;
    // Decision and step stay as they are; fill sees the flag and moves the step on.
    case Advance: s.complete = true; break;
    case Complete:
        // Finished decisions enter the history at the front, which draw reads as the latest one.
        // Abandoned ones are left out and so do not affect later weights.
        d.m_decisionHistory.push_front(d.m_decision);
        [[fallthrough]];
    case Abandon:
        d.m_decision = FDNone;
        d.m_step = 0;
        s.complete = true;
        break;
    }
}

// Offers the decisions in a fixed order and takes the first whose weight beats a random number. A
// running decision goes on if none wins.
void BBPFireInfantery::draw(Step& s)
{
    Data& d = *s.data;
    // Read after evaluate, so a decision that has just ended already counts as idle.
    const int running = d.m_decision;
    // Throwing sets a minimum of 5 to 10 seconds, which holds back the next throw even after this
    // one has ended.
    const bool shortStep = s.now - d.m_stepStartTime < d.m_stepMinDuration;
    const bool fromMove = (running == 5 || running == 6 || running == 7) && s.mobile;
    const bool idle = running == 0;
    const int throws = s.counts[2] + s.counts[3] + s.counts[4];
    const bool recentThrow = throws >= 1 && !d.m_decisionHistory.empty() && isThrowDecision(d.m_decisionHistory.front());
    // At most one remembered throw, and not as the latest decision. Without a direct weapon this
    // limit is waived, as throwing is then the one way to attack.
    const bool fewThrows = throws < 2 && !recentThrow;
    const bool mayThrow = s.W != nullptr && !shortStep && (fromMove || idle) && (fewThrows || s.Z == nullptr);
    IAIEnvironment* world = IAIEnvironment::instance;
    // Uses s.W without a test at full detail, so mayThrow has to be checked before it.
    auto lobs = [&](const sarn::Vec3& to) {
        return s.lowDetail || (world && world->hasIndirectLineOfFire(s.W, s.W->getPosition(), to, s.ignore));
    };
    auto divided = [](float p, int count) { return count >= 1 ? p / static_cast<float>(count) : p; };

    int fallback = FDNone;
    int chosen = FDNone;
    // The first eligible decision becomes the fallback, even if its draw fails. Weights are worked
    // out only until one decision wins, so costly tests further down are often spared.
    auto consider = [&](int candidate, bool eligible, auto weight) {
        if (chosen != FDNone || !eligible)
            return;
        if (fallback == FDNone)
            fallback = candidate;
        const float p = weight();
        if (p > uniform())
            chosen = candidate;
    };
    consider(FDFire, s.Z != nullptr && running != FDFire, [&] {
        float p = 1.0f;
        if (s.counts[1] >= 1)
            p /= 0.1f * static_cast<float>(s.counts[1]);
        if (fromMove)
            p /= 5.0f;
        // A weight of 0 cannot beat the random number, so shooting does not cut off a throw that
        // is already being carried out.
        if (isThrowDecision(running) && d.m_step == 3)
            p = 0.0f;
        return p;
    });
    consider(FDThrow, mayThrow, [&] { return lobs(s.aimPoint) ? 0.5f : 0.05f; });
    const float n = static_cast<float>(portalCount(s.targetSector));
    // More portals make this likelier: none gives 0, one gives 1 - 1/3 or about 0.67, two give 1 -
    // 1/9 or about 0.89.
    consider(FDThrowThroughPortal, mayThrow && s.targetSector != nullptr,
             [&] { return 1.0f - 1.0f / (2.0f * n * n + 1.0f); });
    // The line tested ends 5 units short of the last known place, seen from the bot.
    consider(FDIndirect, mayThrow && lobs(s.lastKnown - 5.0f * s.towardsLastKnown), [] { return 0.5f; });
    consider(FDOwnCover, s.mobile && s.ownCover != nullptr && idle, [&] {
        const AIObjectCover* cover = coverOf(s.ownCover);
        const float c = cover && cover->getTemplate() ? cover->getTemplate()->m_coverValue : 0.0f;
        // A cover value of 1 gives 0.5 and a value of 3 gives 0.9. Having done this twice already
        // halves the weight.
        return divided(1.0f - 1.0f / (c * c + 1.0f), s.counts[7]);
    });
    consider(FDPortalPosition, s.mobile && s.targetSector != nullptr && idle,
             [&] { return divided(0.4f, s.counts[6]); });
    // Within 1 unit of the last known place there is nothing left to approach.
    consider(FDApproach, s.mobile && !s.sight && idle && s.L > 1.0f, [&] { return divided(0.3f, s.counts[5]); });

    // With nothing running, the fallback is taken when no draw wins. If nothing was eligible
    // either, the decision stays FDNone and createPlan returns no plan.
    if (chosen != FDNone || running == FDNone) {
        d.m_decision = static_cast<FireDecision>(chosen != FDNone ? chosen : fallback);
        d.m_step = 0;
        s.complete = true;
    }
}

// On entry complete means that a step has ended or a decision is new. Clearing it asks createPlan
// for a plan; leaving it set makes createPlan drop the present one. evaluate and draw see to it
// that a shooting decision arrives with s.Z and a throwing one with s.W.
void BBPFireInfantery::fill(Step& s, FiringState& next)
{
    Data& d = *s.data;
    const FiringState& stored = *s.stored;
    // Shared end of the three throws: one shot, with no line of fire needed. The shot count noted
    // here is what evaluate measures the throw against.
    auto throwBlock = [&] {
        next.m_weaponIndex = s.T;
        next.m_numShots = 1;
        next.m_needLineOfFire = false;
        d.m_step = 3;
        d.m_targetPosition = s.P;
        d.m_shotsAtStart = s.player->getNumShotsFired(s.W);
        d.m_stepStartTime = s.now;
        d.m_stepMinDuration = 5.0f + 5.0f * uniform();
        d.m_fireTime = s.now;
        s.complete = false;
    };
    auto abandon = [&] {
        d.m_decision = FDNone;
        d.m_step = 0;
        next.m_weaponIndex = -1;
        s.complete = true;
    };
    // The world centre of the stored portal; false when the sector or the
    // portal is gone.
    auto portalCentre = [&](sarn::Vec3& out) {
        Information* sector = resolveInformation(d.m_targetSector);
        if (d.m_portal < 0 || static_cast<unsigned>(d.m_portal) >= portalCount(sector))
            return false;
        out = sector->getTransformation().transformPoint(coverOf(sector)->getPortalCenter(static_cast<unsigned>(d.m_portal)));
        return true;
    };
    Weapon* directOrThrown = s.Z ? s.Z : s.W;
    const int thrownOrDirect = s.T != -1 ? s.T : s.Y;

    switch (d.m_decision) {
    case FDNone:
        next.m_useFiringPosition = false;
        next.m_needLineOfFire = false;
        next.m_weaponIndex = -1;
        break;
    case FDFire: {
        if (d.m_step == 0) {
            s.complete = true;
            if (s.mobile) {
                next.m_moveAndAim = s.moveAndAim;
                next.m_weaponIndex = s.Y;
                next.m_numShots = 0;
                next.m_useLookAt = false;
                next.m_needLineOfFire = true;
                next.m_backOff = false;
                next.m_approach = true;
                next.m_useFiringPosition = false;
                next.m_preparing = true;
                d.m_step = 1;
                d.m_targetPosition = s.P;
            }
        }
        // A new decision passes straight into this block in the same call, mobile or not, because
        // complete is still set.
        if ((d.m_step == 0 || d.m_step == 1) && s.complete) {
            const WeaponTemplate* zt = templateOf(s.Z);
            next.m_weaponIndex = s.Y;
            const float u = uniform();
            // A random draw of 0.5 gives 5 shots for a burst weapon (1 + 4.5, cut to a whole
            // number) and 3 for others (2 + 1.5).
            next.m_numShots = zt && zt->m_burst ? static_cast<int>(1.0f + u * 9.0f) : static_cast<int>(2.0f + 3.0f * u);
            next.m_moveAndAim = s.moveAndAim;
            next.m_approach = s.mobile;
            getFiringPose(next.m_setPose, next.m_pose, s.self, s.target, s.aimPoint, s.lowDetail);
            next.m_useFiringPosition = false;
            next.m_useLookAt = false;
            next.m_backOff = false;
            next.m_needLineOfFire = true;
            d.m_step = 3;
            d.m_targetPosition = s.P;
            d.m_shotsAtStart = s.player->getNumShotsFired(s.Z);
            d.m_fireTime = s.now;
            s.complete = false;
        } else if (d.m_step == 1) {
            next.m_backOff = false;
        } else if (d.m_step == 3) {
            if (s.complete)
                d.m_step = 0;
            else
                next.m_backOff = false;
        }
        const WeaponTemplate* zt = templateOf(s.Z);
        const float close = zt ? zt->m_minRange + 1.0f : 0.0f;
        // Runs after the step above and overrides it, so even a burst just set up turns into
        // backing off. With a minimum range of 4 this starts below 5 units, and the distance asked
        // for is 2 * 4 + 5 = 13.
        if (s.mobile && zt && distSq(s.P, s.S) < close * close) {
            const float b = 2.0f * zt->m_minRange + 5.0f;
            if (d.m_step == 2 && distSq(s.P, stored.m_lookAt) > 0.75f * b) {
                d.m_backOffPosition = stored.m_firingPosition;
                next.m_firingPosition = stored.m_firingPosition;
            } else {
                calculateAwayPosition(s.S, s.P, s.vehicle, next.m_firingPosition, b);
                d.m_backOffPosition = next.m_firingPosition;
                next.m_backOff = true;
                // The bot keeps its eyes on where the target was.
                next.m_lookAt = s.P;
                d.m_step = 2;
            }
            next.m_useLookAt = true;
            s.complete = false;
        } else if (d.m_step == 2) {
            // Far enough away again. This call gives no plan, and the next one finds step 0 and
            // sets up a fresh burst.
            d.m_step = 0;
            next.m_backOff = false;
            s.complete = true;
        }
        break;
    }
    case FDThrow:
        if (d.m_step == 0) {
            s.complete = true;
            if (s.mobile) {
                next.m_weaponIndex = s.T;
                next.m_numShots = 0;
                next.m_useLookAt = false;
                next.m_needLineOfFire = false;
                next.m_preparing = true;
                next.m_moveAndAim = s.moveAndAim;
                d.m_step = 1;
                d.m_targetPosition = s.P;
            }
        }
        if ((d.m_step == 0 || d.m_step == 1) && s.complete) {
            next.m_moveAndAim = s.moveAndAim;
            next.m_useFiringPosition = false;
            next.m_useLookAt = false;
            next.m_approach = s.mobile;
            throwBlock();
        } else if (d.m_step == 3 && s.complete) {
            d.m_step = 0;
        }
        break;
    case FDThrowThroughPortal: {
        bool failed = false;
        if (d.m_step == 0) {
            // The handle is kept rather than the pointer, because later steps look the sector up
            // again.
            d.m_targetSector = s.targetSectorHandle;
            d.m_portal = getAttackPortal(s.self, s.W, nullptr, s.target, s.targetSector);
            s.complete = true;
            if (s.mobile) {
                next.m_weaponIndex = s.T;
                next.m_numShots = 0;
                next.m_useLookAt = false;
                next.m_useFiringPosition = true;
                next.m_approach = false;
                next.m_moveAndAim = false;
                next.m_needLineOfFire = false;
                next.m_preparing = false;
                // The portal index is tested first, so getPortalFiringPosition is not asked about
                // a negative one. On failure complete stays set: the plan is dropped, and the
                // decision tries again from step 0 unless draw replaces it.
                failed = d.m_portal < 0 ||
                         !getPortalFiringPosition(next.m_firingPosition, d.m_portalDirection, s.vehicle, s.W,
                                                  s.targetSector, d.m_portal);
                if (failed) {
                    d.m_step = 0;
                } else {
                    d.m_step = 1;
                    d.m_targetPosition = s.P;
                    // A mobile bot walks first; the throw below waits until evaluate reports
                    // Advance.
                    s.complete = false;
                }
            }
        }
        if (!failed && s.complete && (d.m_step == 0 || d.m_step == 1)) {
            sarn::Vec3 centre;
            // A fixed bot comes here directly with an untested portal, possibly -1, and for a
            // mobile one the sector may have gone during the walk.
            if (!portalCentre(centre)) {
                abandon();
                break;
            }
            next.m_weaponIndex = s.T;
            next.m_numShots = 1;
            // createPlan has preset the firing position to the bot's own place, so it throws from
            // where it stands.
            next.m_useFiringPosition = true;
            next.m_useLookAt = true;
            next.m_moveAndAim = false;
            next.m_approach = false;
            next.m_lookAt = centre;
            throwBlock();
        } else if (d.m_step == 3 && s.complete) {
            d.m_step = 0;
        }
        break;
    }
    case FDIndirect:
        if (d.m_step == 0) {
            s.complete = true;
            // Also a bot that cannot move aims short of the target.
            sarn::Vec3 place;
            const bool move = getIndirectWeaponCloseToFiringPositions(place, next.m_lookAt, s.self, s.vehicle, s.W,
                                                                      s.target, s.lastKnown);
            if (s.mobile) {
                next.m_weaponIndex = s.T;
                next.m_numShots = 0;
                next.m_useLookAt = false;
                next.m_approach = false;
                next.m_moveAndAim = false;
                next.m_needLineOfFire = false;
                next.m_useFiringPosition = move;
                if (move)
                    next.m_firingPosition = place;
                next.m_preparing = false;
                d.m_step = 1;
                d.m_targetPosition = s.P;
                // If no move is needed, complete stays set and the throw below is set up in the
                // same call.
                s.complete = !move;
            }
        }
        if ((d.m_step == 0 || d.m_step == 1) && s.complete) {
            next.m_weaponIndex = s.T;
            next.m_numShots = 1;
            next.m_useLookAt = true;
            next.m_approach = false;
            next.m_moveAndAim = false;
            throwBlock();
        } else if (d.m_step == 3 && s.complete) {
            d.m_step = 0;
        }
        break;
    case FDApproach:
        if (d.m_step == 0) {
            s.complete = true;
            if (s.mobile) {
                // The direct weapon comes first; the thrown one serves if there is none.
                next.m_weaponIndex = s.Y != -1 ? s.Y : s.T;
                next.m_moveAndAim = s.moveAndAim;
                next.m_numShots = 0;
                next.m_useLookAt = false;
                next.m_useFiringPosition = false;
                next.m_approach = true;
                next.m_needLineOfFire = true;
                next.m_preparing = false;
                d.m_step = 1;
                d.m_targetPosition = s.P;
                s.complete = false;
            }
        }
        if ((d.m_step == 0 || d.m_step == 1) && s.complete)
            d.m_step = 0;
        break;
    case FDPortalPosition:
    case FDOwnCover:
        if (d.m_step == 0) {
            const bool own = d.m_decision == FDOwnCover;
            d.m_targetSector = s.targetSectorHandle;
            // For its own cover the bot picks a portal of the sector it stands in, otherwise one
            // of the target's sector.
            d.m_portal = own ? getAttackPortal(s.self, directOrThrown, s.ownCover, s.target, nullptr)
                             : getAttackPortal(s.self, directOrThrown, nullptr, s.target, s.targetSector);
            s.complete = true;
            if (s.mobile) {
                next.m_weaponIndex = thrownOrDirect;
                next.m_numShots = 0;
                next.m_useLookAt = false;
                next.m_useFiringPosition = true;
                next.m_approach = false;
                next.m_moveAndAim = false;
                next.m_needLineOfFire = false;
                next.m_preparing = false;
                // Without a portal or a place, step stays 0 and complete stays set, so no plan
                // results. The decision remains and is tried again unless a shot or throw replaces
                // it.
                const bool found =
                    d.m_portal >= 0 &&
                    (own ? getPortalLookAtPosition(next.m_firingPosition, s.vehicle, s.ownCover, d.m_portal)
                         : getPortalFiringPosition(next.m_firingPosition, d.m_portalDirection, s.vehicle,
                                                   directOrThrown, s.targetSector, d.m_portal));
                if (found) {
                    d.m_step = 1;
                    d.m_targetPosition = s.P;
                    s.complete = false;
                }
            }
        }
        if ((d.m_step == 0 || d.m_step == 1) && s.complete)
            d.m_step = 0;
        break;
    }
}

// Compares the state the running plan was built from with the one now wanted. Small shifts are
// tolerated so that the plan is not restarted on each call.
bool BBPFireInfantery::needsRebuild(bool ownPlan, const FiringState& stored, const FiringState& next,
                                    float primaryMinRange)
{
    if (!ownPlan)
        return true;
    if (next.m_target != stored.m_target || next.m_weaponIndex != stored.m_weaponIndex)
        return true;
    // fill uses 0 shots while the bot is still moving into place, so this is the change from
    // moving to firing. A change from 3 shots to 4 does not count by itself.
    if (stored.m_numShots == 0 && next.m_numShots != 0)
        return true;
    if (next.m_moveAndAim != stored.m_moveAndAim)
        return true;
    // The point matters only if the new state uses it. The limit is half a unit: a shift of 0.4
    // gives 0.16 and is ignored, one of 0.6 gives 0.36 and rebuilds.
    if (next.m_useLookAt && (!stored.m_useLookAt || distSq(next.m_lookAt, stored.m_lookAt) > 0.25f))
        return true;
    if (next.m_useFiringPosition &&
        (!stored.m_useFiringPosition || distSq(next.m_firingPosition, stored.m_firingPosition) > 0.25f))
        return true;
    if (next.m_backOff != stored.m_backOff)
        return true;
    // Kept as it is: the squared distance against a length.
    return primaryMinRange >= 0.0f &&
           distSq(next.m_firingPosition, stored.m_firingPosition) < 1.55f * primaryMinRange + 1.0f;
}

} // namespace kelv::vh::ai
