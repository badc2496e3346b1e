/*
 * Decides which quad around the bot most needs a look and how urgent that look is. A full
 * evaluation seeds a tally with sensing inertia, adds incoming fire, sounds, confirmed sightings
 * and attackers, picks the quad with the largest sum and derives a look direction from its
 * strongest danger. That direction goes to the plan generator, while tally, attention and radio
 * calls make the urgency. Time and quad of each bot carry over between evaluations, so the old
 * quad is compared before the new one is stored.
 */
#include "ai/behaviour/BBScout.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "ai/behaviour/DangerQuads.h"
#include "ai/bot/BotMain.h"
#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/core/IBotRadio.h"
#include "ai/core/ResponseCurves.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/FireObject.h"
#include "ai/plan/BAPWrappers.h"
#include "base/Random.h"

namespace kelv::vh::ai {

namespace {

constexpr float c_quadTime = 5.0f;
constexpr float c_alongCamera = 0.087f;

// What a quad's strongest danger was: a shot, or a known object.
struct Winner {
    const FireObject* shot = nullptr;
    unsigned handle = c_noHandle;
    bool isObject = false;
    bool refersToSomething() const { return isObject || shot != nullptr; }
    // False when there is no shot or the object's handle no longer resolves; p is then left as it
    // was.
    bool getPosition(sarn::Pos3& p) const
    {
        if (!isObject) {
            if (shot)
                p = shot->origin;
            return shot != nullptr;
        }
        Information* information = resolveInformation(handle);
        if (information)
            p = information->getPosition();
        return information != nullptr;
    }
};

struct Tally {
    float sum[c_quads] = {};
    float strongest[c_quads] = {};
    float weight[c_quads] = {};
    Winner winner[c_quads];

    // Adds v to both quads of the direction; true for each quad it now leads.
    template <class OnLead>
    void add(const sarn::Pos3& own, const sarn::Pos3& at, float v, OnLead lead)
    {
        // A direction lies in two quads, so one danger adds its full value to both: 3 from one
        // spot raises two sums by 3 and the total over all quads by 6.
        int quads[2];
        computeQuadrants(quads[0], quads[1], own, at);
        for (const int q : quads) {
            sum[q] += v;
            if (v > strongest[q]) {
                strongest[q] = v;
                lead(q);
            }
        }
    }
};

float battleAgainst(const float* strengths, int type) { return type >= 0 && type < 6 ? strengths[type] : 0.0f; }

// A shot's strength against the bot, fading with its age by its decay rate.
float shotStrength(const FireObject& f, int type, float now)
{
    // Strength 10 with weight 0.5 gives 10 when fresh and 10 / 3, about 3.3, at age 4.
    return battleAgainst(f.battleStrengths, type) / ((now - f.time) * f.weight + 1.0f);
}

bool finite(const sarn::Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The quad with the largest sum, the current one among equals; a draw among
// other equals; the current quad (or 0) when no sum is a number.
int chooseQuad(const float (&sum)[c_quads], int current)
{
    float most = -INFINITY;
    for (const float s : sum)
        if (s > most)
            most = s;
    int ties[c_quads];
    int count = 0;
    for (int q = 0; q < c_quads; ++q)
        if (sum[q] == most)
            ties[count++] = q;
    if (std::find(ties, ties + count, current) != ties + count)
        return current;
    if (count == 1)
        return ties[0];
    if (count == 0)
        return current >= 0 && current < c_quads ? current : 0;
    const float u = sarn::Rand.getUniform();
    // Taking 0.01 off keeps a draw of 1 inside the list: with 3 ties, 1 * 2.99 gives index 2, and
    // 0.5 gives index 1.
    const int k = static_cast<int>(u * (static_cast<float>(count) - 0.01f));
    return ties[std::clamp(k, 0, count - 1)];
}

} // namespace

BBScout::BBScout(const BehaviourArguments& arguments) : BehaviourBase(arguments, true)
{
    if (dynamic_cast<BBPScout*>(m_planGenerator.get()) == nullptr)
        m_planGenerator.reset();
    const std::size_t n = m_urgency.size();
    m_scoutAttention.assign(n, 100.0f);
    m_lastEvaluationTime.assign(n, 0.0f);
    m_timeOnQuad.assign(n, 0.0f);
    m_scoutQuad.assign(n, -1);
    if (informationManager)
        m_pool = informationManager->pool;
    m_points.reserve(n);
    for (std::size_t k = 0; k < n; ++k) {
        // Each slot owns a dummy object whose handle sits in m_choice for the life of the
        // behaviour. Here choice names a movable point, not a chosen enemy, so overwriting it
        // would lose the handle the destructor has to free.
        m_points.push_back(std::make_unique<InformationDummy>(sarn::Pos3(), 0, 0u));
        const unsigned handle = m_pool ? m_pool->allocateHandle(m_points.back().get()) : 0u;
        m_choice[k] = static_cast<int>(handle);
    }
}

BBScout::~BBScout()
{
    if (m_pool)
        for (const int handle : m_choice)
            m_pool->freeHandle(static_cast<unsigned>(handle));
}

int BBScout::getScoutQuad(Bot* bot) const
{
    const int i = slot(bot);
    return i < 0 ? -1 : m_scoutQuad[static_cast<std::size_t>(i)];
}

float BBScout::getScoutAttention(Bot* bot) const
{
    const int i = slot(bot);
    return i < 0 ? 0.0f : m_scoutAttention[static_cast<std::size_t>(i)];
}

void BBScout::reset(Bot* bot)
{
    unInit(bot);
    const int i = slot(bot);
    if (i < 0)
        return;
    setUrgency(i, 0.0f);
    m_activeUrgency[static_cast<std::size_t>(i)] = 1e-04f;
    setChanged(i, true);
}

void BBScout::calculateUrgency(Bot* bot, bool fullEvaluation, float /*factor*/)
{
    BotMain* owner = nullptr;
    const int i = slotOf(bot, owner);
    if (i < 0)
        return;
    const auto k = static_cast<std::size_t>(i);
    if (!fullEvaluation) {
        setChanged(i, false);
        if (!initiated(bot)) {
            setChanged(i, urgency(i) != 0.0f);
            setUrgency(i, 0.0f);
        }
        return;
    }
    Information* own = resolveInformation(owner->getCurrentEquipment());
    auto* physical = plugInOf<IPIPhysical>(own, IPKPhysical);
    auto* camera = objectPlugIn<AIObjectControlInfo>(own ? own->getAIObject() : nullptr, 5);
    auto* scout = dynamic_cast<BBPScout*>(m_planGenerator.get());
    if (physical == nullptr || camera == nullptr || scout == nullptr) {
        unInit(bot);
        setUrgency(i, 0.0f);
        return;
    }
    const int type = physical->getStrengthType();
    auto* mover = plugInOf<IPIMobile>(own, IPKMobile) ? objectPlugIn<AIObjectMobile>(own->getAIObject(), 2) : nullptr;
    const bool turnable = mover && mover->getTemplate() && mover->getTemplate()->m_isTurnable;
    auto* armament = plugInOf<IPIArmament>(own, IPKArmament);
    const bool airCapable = own->isOfType(ITAir) || (armament && armament->isAntiAircraft());

    // How much sensing inertia weighs: an inertia of 20 adds 0.2 normally, 0.1 under a cover plan
    // and nothing under a fire plan, when dangers alone count.
    float sensitivity = 0.01f;
    if (auto* plan = dynamic_cast<BAPStatement*>(owner->getPlan()); plan && plan->getId() == BAPSTInfoWrapper)
        if (auto* wrapper = dynamic_cast<BAPInfoWrapper*>(plan)) {
            if (wrapper->getInfoType() == BAPInfoWrapper::ITFire)
                sensitivity = 0.0f;
            else if (wrapper->getInfoType() == BAPInfoWrapper::ITTakeCover)
                sensitivity = 0.005f;
        }

    const float now = behaviourGameTime();
    float& timeOnQuad = m_timeOnQuad[k];
    float& attention = m_scoutAttention[k];
    int& scoutQuad = m_scoutQuad[k];
    // After a change the clock restarts with just the latest interval, otherwise it accumulates.
    // m_lastEvaluationTime must be updated after this, or the interval would be 0.
    if (getChanged(bot))
        timeOnQuad = now - m_lastEvaluationTime[k];
    else
        timeOnQuad += now - m_lastEvaluationTime[k];
    m_lastEvaluationTime[k] = now;
    // The -1 test also guards the index into botQuadMapping, which translates a tally quad into
    // the bot's own numbering.
    if (owner->getIsScouting() && scoutQuad != -1 && timeOnQuad > c_quadTime) {
        owner->resetSensingQuadInertia(static_cast<unsigned>(botQuadMapping[scoutQuad]));
        attention = 0.0f;
        timeOnQuad = 0.0f;
    } else {
        attention *= owner->getInvAttention();
    }
    // An inverse attention of 0 works once: attention is already 0 on either branch above, so it
    // can be put back to 1 here but not earlier.
    if (owner->getInvAttention() == 0.0f) {
        owner->setInvAttention(1.0f);
        timeOnQuad = 0.0f;
    }

    Tally tally;
    for (int q = 0; q < c_quads; ++q) {
        tally.sum[q] = owner->getSensingQuadInertia(static_cast<unsigned>(botQuadMapping[q])) * sensitivity;
        tally.weight[q] = 0.75f;
    }
    const sarn::Pos3 ownPos = own->getPosition();

    for (const FireObject* f : owner->getIncommingFire()) {
        if (f == nullptr)
            continue;
        // The floor of 0.1 makes a shot count even when it is old or its strength against the bot
        // is 0.
        const float v = std::max(shotStrength(*f, type, now), 0.1f);
        tally.add(ownPos, f->origin, v, [&](int q) { tally.winner[q] = Winner{f}; });
    }
    // An enemy is only worth a look it could be seen in.
    auto counts = [&](Information* information) {
        return information && plugInOf<IPIUnit>(information, IPKUnit) && (airCapable || !information->isOfType(ITAir));
    };
    for (const BotMain::SoundEmittingObject* s : *owner->getSoundEmittingEnemyObjects()) {
        Information* information = resolveInformation(s->m_handle);
        if (!counts(information))
            continue;
        float v = battleAgainst(plugInOf<IPIUnit>(information, IPKUnit)->getBattleStrengths(), type);
        // An object not heard weighs by elapsed time: half at 15, full at 30 and more beyond.
        if (!s->m_heard)
            v *= (now - s->m_time) / 30.0f;
        tally.add(ownPos, s->m_position, v, [&](int q) { tally.winner[q] = Winner{nullptr, s->m_handle, true}; });
    }
    std::set<unsigned> sighted;
    for (const BotSpottedObject* seen : *owner->getSpottedEnemyObjects()) {
        Information* information = seen->m_confirmed ? resolveInformation(seen->m_handle) : nullptr;
        if (!counts(information))
            continue;
        // Remembered so that the attacker loop skips this enemy; it would otherwise count twice.
        sighted.insert(seen->m_handle);
        const sarn::Pos3 at = information->getPosition();
        float v = battleAgainst(plugInOf<IPIUnit>(information, IPKUnit)->getBattleStrengths(), type) /
                  ((at - ownPos).length() * 0.01f + 1.0f);
        // Grows with the time since the last confirmation: strength 4 at distance 100 is halved to
        // 2, and after a time of 3 it weighs 6.
        v *= now - seen->m_confirmationTime;
        tally.add(ownPos, at, v, [&](int q) { tally.winner[q] = Winner{nullptr, seen->m_handle, true}; });
    }
    // Must stay the last source: a later danger that took the lead would replace the winner but
    // leave the weight at 1 instead of 0.75.
    for (const auto& entry : owner->getAttackers()) {
        const auto* f = entry.second;
        if (f == nullptr || sighted.count(entry.first) != 0)
            continue;
        const float v = 10.0f * shotStrength(*f, type, now);
        tally.add(ownPos, f->origin, v, [&](int q) {
            tally.weight[q] = 1.0f;
            tally.winner[q] = Winner{f};
        });
    }
    float total = 0.0f;
    for (const float s : tally.sum)
        total += s;

    const int e = chooseQuad(tally.sum, scoutQuad);
    sarn::Vec3 look;
    const Winner& winner = tally.winner[e];
    if (winner.refersToSomething()) {
        sarn::Pos3 at;
        if (winner.getPosition(at)) {
            if (resolveInformation(static_cast<unsigned>(choice(i))) == m_points[k].get())
                m_points[k]->setPosition(at);
            look = at - ownPos;
            look.normalize();
            // Flattens the look into the plane across the vehicle's up axis: with up (0, 1, 0), a
            // look of (0.6, 0.8, 0) becomes (1, 0, 0).
            if (!turnable && !camera->validateCameraDirection(look)) {
                const sarn::Vec3 up = own->getTransformation().getRow(1);
                sarn::Vec3 side = sarn::cross(up, look);
                side.normalize();
                look = sarn::cross(side, up);
            }
        }
    } else {
        // Inertia 0 gives 1, 15 gives 0.5, and the clamp at 25 keeps the argument from falling
        // below about 0.17.
        const float inertia =
            std::clamp(owner->getSensingQuadInertia(static_cast<unsigned>(botQuadMapping[e])), 0.0f, 25.0f);
        look = getQuadRecommendedLookDirection(own, e, 1.0f - inertia / 30.0f);
    }
    if (!finite(look))
        look = sarn::Vec3();

    const sarn::Mat4 view = camera->getCameraTransformation();
    // A unit look with both parts under 0.087 is within about 5 degrees of the line of the
    // camera's remaining axis. Quad -1 and the changed flag make the next full evaluation start
    // its timing afresh.
    if (std::fabs(sarn::dot(look, view.getRow(0))) < c_alongCamera &&
        std::fabs(sarn::dot(look, view.getRow(1))) < c_alongCamera) {
        scoutQuad = -1;
        setChanged(i, true);
        setUrgency(i, 0.0f);
        return;
    }
    setChanged(i, scoutQuad != e);
    scoutQuad = e;
    // Tested again since the flattened look may be refused as well; the quad is already stored by
    // then, but the generator gets no new look.
    if (!turnable && !camera->validateCameraDirection(look)) {
        setUrgency(i, 0.0f);
        return;
    }
    scout->init(look, bot);
    float radio = 1.0f;
    const int id = static_cast<int>(owner->getBotId());
    for (const menu::RadioMessage m : {menu::RMLocalCheckYourSix, menu::RMArmorSpotted, menu::RMInfantrySpotted,
                                       menu::RMUnitSpotted, menu::RMShipSpotted, menu::RMSubmarineSpotted,
                                       menu::RMAirplaneSpotted, menu::RMScoutSpotted})
        radio *= 1.0f + radioStrength(m, id);
    // Total 20 and attention 100 give 2 + 20 = 22; without calls and at weight 0.75 the curve gets
    // 16.5. Attention 0 leaves 1.5.
    setUrgency(i, DecleiningSlopeCurve::calculate((total * 0.1f + attention * 0.2f) * radio * tally.weight[e]));
}

} // namespace kelv::vh::ai
