/*
 * Rates how badly a vehicle bot needs shelter and hands its plan generator a place to hide. A full
 * evaluation tallies incoming shots and occupied enemy vehicles per sector, takes the strongest
 * danger of the worst sector, and lets findCover pick the cover and hiding point against it.
 * Threat, number of covers, distance to the danger and radio calls then make the urgency. If any
 * stage comes up empty, withdraw takes the plan back and zeroes the urgency, while a light
 * evaluation plans nothing new. The danger and the cover choice are kept per bot slot between
 * calls.
 */
#include "ai/behaviour/BBTakeCover.h"

#include <algorithm>
#include <cmath>

#include "ai/behaviour/DangerQuads.h"
#include "ai/behaviour/VehicleUrgencyCalculator.h"
#include "ai/bot/BotMain.h"
#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IBotRadio.h"
#include "ai/core/ResponseCurves.h"
#include "ai/core/SCurve.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/FireObject.h"
#include "ai/knowledge/InformationPool.h"

namespace kelv::vh::ai {

namespace {

// Sizes the tally array, so both indexes that computeSectors returns have to stay in 0 to 7.
constexpr int c_sectors = 8;

// The sum decides which sector is worst; the strongest single value decides which danger speaks
// for it.
struct Sector {
    float sum = 0.0f;
    float strongest = 0.0f;
    BBTakeCover::Danger danger;
};

// With height false this is the larger of the two horizontal sides, so it does not depend on which
// way the box is longer.
float extent(const sarn::LocalBoundingBox& box, bool height)
{
    return height ? box.m_max.y - box.m_min.y : std::max(box.m_max.x - box.m_min.x, box.m_max.z - box.m_min.z);
}

} // namespace

BBTakeCover::BBTakeCover(const BehaviourArguments& arguments) : BehaviourBase(arguments, true)
{
    // One danger for each urgency entry, so an index from slot fits both arrays.
    m_danger.assign(m_urgency.size(), Danger{});
    m_candidates.reserve(64);
    // A generator of another type is dropped here. That is what lets calculateUrgency use a
    // static_cast later, and a null generator makes it withdraw.
    if (dynamic_cast<BBPTakeCover*>(m_planGenerator.get()) == nullptr)
        m_planGenerator.reset();
}

BBTakeCover::Danger BBTakeCover::getDanger(Bot* bot) const
{
    // A bot without a slot gets an empty danger rather than a read outside the array.
    const int i = slot(bot);
    return i < 0 ? Danger{} : m_danger[static_cast<std::size_t>(i)];
}

void BBTakeCover::reset(Bot* bot)
{
    // The base clears its own state first; the stored danger goes too, since it may hold a bare
    // pointer to a shot.
    BehaviourBase::reset(bot);
    if (const int i = slot(bot); i >= 0)
        m_danger[static_cast<std::size_t>(i)] = Danger{};
}

void BBTakeCover::withdraw(Bot* bot, int i)
{
    // Undoes the plan before flag and urgency are cleared. The stored danger is not touched here,
    // so getDanger can still report it afterwards.
    unInit(bot);
    setChanged(i, false);
    setUrgency(i, 0.0f);
}

bool BBTakeCover::findCover(BotMain* bot, Information* own, const sarn::Pos3& d, Information* dangerSector,
                            unsigned& cover, sarn::Pos3& hidingPoint, float& multiplier)
{
    IAIEnvironment* world = IAIEnvironment::instance;
    IAIPathfinding* paths = IAIPathfinding::instance;
    auto* ownPhysical = plugInOf<IPIPhysical>(own, IPKPhysical);
    if (world == nullptr || paths == nullptr || ownPhysical == nullptr)
        return false;
    const sarn::Pos3 p = own->getPosition();
    // The bot's own size is the yardstick for every candidate below.
    const float ownWidth = extent(ownPhysical->getLocalBoundingBox(), false);
    const float ownHeight = extent(ownPhysical->getLocalBoundingBox(), true);
    auto* legs = objectPlugIn<AIObjectMobile>(own->getAIObject(), 2);
    // Without a mobile template the path query gets vehicle number -1.
    const int vehicle = legs && legs->getTemplate() ? legs->getTemplate()->m_vehicleNumber : -1;
    const float orderFactor = bot->getMemory() ? bot->getMemory()->m_factor : 1.0f;

    float best = 0.0f;
    multiplier = 1.0f;
    m_candidates.clear();
    world->getCover(*bot, m_candidates);
    for (const unsigned h : m_candidates) {
        Information* candidate = resolveInformation(h);
        if (candidate == nullptr)
            continue;
        // Both plug-in bits have to be set and both plug-ins present before the candidate is
        // measured.
        const unsigned bits = (1u << IPKPhysical) | (1u << IPKCover);
        auto* physical = plugInOf<IPIPhysical>(candidate, IPKPhysical);
        if ((candidate->getPlugInFlags() & bits) != bits || physical == nullptr ||
            candidate->getPlugIn(IPKCover) == nullptr)
            continue;
        // The sector the danger itself is in cannot shelter the bot from it.
        if (dangerSector && dangerSector->getAIObject() == candidate->getAIObject())
            continue;
        const sarn::Pos3 x = candidate->getPosition();
        sarn::Vec3 u = x - d;
        u.normalize();
        const float r = physical->getRadius();
        // The search runs along the line from the danger through the cover, on the far side. With
        // a radius of 4 it goes from 3 to 12 beyond the centre, and a cover with no valid point
        // there is passed over.
        const sarn::Pos3 a = x + u * (0.75f * r);
        const sarn::Pos3 b = x + u * (3.0f * r);
        sarn::Pos2 found;
        if (!paths->traceValidPoint(vehicle, sarn::Pos2(a.x, a.z), sarn::Pos2(b.x, b.z), found))
            continue;
        // A bot of no height or width is covered by anything that has one.
        const sarn::LocalBoundingBox& box = physical->getLocalBoundingBox();
        // Height counts in full from twice the bot's own, width from five times. A bot 2 high and
        // 3 wide behind a cover 3 high and 6 wide gets tall 0.75 and wide 0.4, so fit is 0.6625.
        const float tall = ownHeight > 0.0f ? std::clamp(0.5f * extent(box, true) / ownHeight, 0.0f, 1.0f) : 1.0f;
        const float wide = ownWidth > 0.0f ? std::clamp(0.2f * extent(box, false) / ownWidth, 0.0f, 1.0f) : 1.0f;
        const float fit = 0.75f * tall + 0.25f * wide;
        if (!(fit > 0.0f))
            continue;
        auto* coverPlugIn = objectPlugIn<AIObjectCover>(candidate->getAIObject(), 0);
        // The floor of 0.5 keeps the divisor above zero when the bot stands on the cover.
        float n = std::max((x - p).length(), 0.5f) * fit;
        // A cover with portals scores ten times as high as the same one without.
        if (coverPlugIn && coverPlugIn->getPortalCount() > 0)
            n *= 0.1f;
        const float value = coverPlugIn && coverPlugIn->getTemplate() ? coverPlugIn->getTemplate()->m_coverValue : 0.0f;
        float s = value / n;
        if (bot->isOrderedObject(h, this))
            s *= orderFactor;
        // An infinite score would stay best against every later candidate.
        if (!std::isfinite(s))
            continue;
        // Each new best multiplies by 1.3, a lesser cover by its share of that. Scores 2, 1 and 4
        // in this order give 1.3 * 1.15 * 1.3, about 1.94.
        if (s > best) {
            best = s;
            cover = h;
            multiplier *= 1.3f;
            hidingPoint = sarn::Pos3(found.x, 0.0f, found.y);
        } else if (s > 0.0f) {
            multiplier *= 1.0f + 0.3f * s / best;
        }
    }
    return best > 0.0f;
}

void BBTakeCover::calculateUrgency(Bot* bot, bool fullEvaluation, float factor)
{
    const int i = slot(bot);
    BotMain* owner = botMain(bot);
    if (i < 0 || owner == nullptr)
        return;
    // A light evaluation keeps the urgency of a running plan and zeroes it when there is none.
    if (!fullEvaluation) {
        setChanged(i, false);
        if (!initiated(bot))
            setUrgency(i, 0.0f);
        return;
    }
    Information* own = resolveInformation(owner->getCurrentEquipment());
    auto* ownPhysical = plugInOf<IPIPhysical>(own, IPKPhysical);
    auto* ownMobile = plugInOf<IPIMobile>(own, IPKMobile);
    const auto* spotted = owner->getSpottedEnemyObjects();
    const auto& fire = owner->getIncommingFire();
    if (ownPhysical == nullptr || ownMobile == nullptr || !m_planGenerator || (spotted->empty() && fire.empty())) {
        withdraw(bot, i);
        return;
    }
    const float now = behaviourGameTime();
    const sarn::Pos3 p = own->getPosition();
    const int side = owner->getSide();
    const int k = ownPhysical->getStrengthType();
    const bool validType = k >= 0 && k < FireObject::c_battleStrengths;
    const bool ordered = owner->isOrderedBehaviour(m_behaviourId) && owner->isTakingOrders();
    const std::list<unsigned>* orderList = owner->getOrderList(m_behaviourId);
    const float orderFactor = owner->getMemory() ? owner->getMemory()->m_factor : 1.0f;
    std::size_t orderedFound = 0;
    // Raises the weight of handles on the order list. Matches are counted, and once there are as
    // many as the list has entries the search is skipped.
    auto orderWeight = [&](unsigned x) {
        if (!ordered || orderList == nullptr || orderedFound >= orderList->size() ||
            std::find(orderList->begin(), orderList->end(), x) == orderList->end())
            return 1.0f;
        ++orderedFound;
        return orderFactor;
    };

    Sector sectors[c_sectors];
    float total = 0.0f;
    // A danger adds to both sectors it touches but only once to the total. The strict comparison
    // lets the first of equal dangers stand and keeps a zero one from being picked.
    auto tally = [&](const sarn::Pos3& at, float v, const Danger& danger) {
        int q = 0;
        int w = 0;
        computeSectors(at.x - p.x, at.z - p.z, q, w);
        total += v;
        for (const int s : {q, w}) {
            sectors[s].sum += v;
            if (v > sectors[s].strongest) {
                sectors[s].strongest = v;
                sectors[s].danger = danger;
            }
        }
    };

    for (const FireObject* f : fire) {
        if (f == nullptr)
            continue;
        // Shots fade with age: strength 6 and weight 0.5 after 4 seconds give 6 / 3 = 2, or 1.6 if
        // it was no direct hit.
        float v = (validType ? f->battleStrengths[k] : 0.0f) / ((now - f->time) * f->weight + 1.0f);
        if (!f->directHit)
            v *= 0.8f;
        tally(f->origin, v, Danger{Danger::Shot, f, c_noHandle});
    }

    Information* ownSector = resolveInformation(ownMobile->getSector());
    for (const BotSpottedObject* seen : *spotted) {
        const unsigned h = seen->m_handle;
        Information* enemy = resolveInformation(h);
        if (enemy == nullptr || enemy->getSide() == side || !vehicleOccupied(h, side) ||
            plugInOf<IPIUnit>(enemy, IPKUnit) == nullptr)
            continue;
        const sarn::Pos3 e = enemy->getPosition();
        // The floor of 5 comes before the halving for a shared sector, so an enemy 4 away in the
        // bot's own sector counts as 2.5.
        float d = std::max((p - e).length(), 5.0f);
        if (ownSector)
            if (auto* em = plugInOf<IPIMobile>(enemy, IPKMobile))
                if (Information* es = resolveInformation(em->getSector());
                    es && es->getAIObject() == ownSector->getAIObject())
                    d *= 0.5f;
        float threat = 0.0f;
        // A member without a unit plug-in adds nothing.
        auto member = [&](Information* m, unsigned x) {
            if (auto* mu = plugInOf<IPIUnit>(m, IPKUnit); mu && validType)
                threat += mu->getBattleStrengths()[k] / d * orderWeight(x);
        };
        member(enemy, h);
        forEachSeat(enemy, side, member);
        // The crew's strength is summed into one threat, and the danger names the vehicle's
        // handle, not a seat's.
        tally(e, threat, Danger{Danger::Object, nullptr, h});
    }
    // Written as a negation so that a total that is not a number withdraws as well.
    if (!(total > 0.0f)) {
        withdraw(bot, i);
        return;
    }

    // The most threatened sector's strongest danger; ties go to the lower sector.
    Danger& danger = m_danger[static_cast<std::size_t>(i)];
    // This writes straight into m_danger, so getDanger sees the new pick even if a later step
    // withdraws.
    danger = Danger{};
    float bestSum = 0.0f;
    for (const Sector& s : sectors)
        if (s.sum > bestSum) {
            bestSum = s.sum;
            danger = s.danger;
        }
    sarn::Pos3 d;
    if (danger.kind == Danger::None || !danger.getPosition(d)) {
        withdraw(bot, i);
        return;
    }
    Information* dangerSector = nullptr;
    if (danger.kind == Danger::Object)
        if (auto* dm = plugInOf<IPIMobile>(resolveInformation(danger.handle), IPKMobile))
            dangerSector = resolveInformation(dm->getSector());

    unsigned cover = c_noHandle;
    sarn::Pos3 hidingPoint = p;
    float multiplier = 1.0f;
    const bool covered = findCover(owner, own, d, dangerSector, cover, hidingPoint, multiplier);
    if (covered)
        choice(i) = static_cast<int>(cover);
    // Without cover the total drops to zero, which leads to the withdrawal below.
    total = covered ? total * multiplier : 0.0f;
    // An order that names no objects raises the whole threat instead of single enemies.
    if (ordered && orderList && orderList->empty())
        total *= orderFactor;
    if (!(total > 0.0f)) {
        withdraw(bot, i);
        return;
    }
    // Each evaluation makes its danger afresh, so it is always a change.
    setChanged(i, true);
    auto* generator = static_cast<BBPTakeCover*>(m_planGenerator.get());
    // An object is passed by handle, a shot by its place of origin.
    if (danger.kind == Danger::Object)
        generator->init(bot, danger.handle, hidingPoint, cover);
    else
        generator->init(bot, d, hidingPoint, cover);
    // Distances under 10 count as 10, so the curve's input starts at 1; a danger 60 away gives 6.
    // The 0.19 comes off before radio and factor scale the result.
    const float g = SCurve::calculate(0.1f * std::max((d - p).length(), 10.0f));
    const float radio = 1.0f + radioStrength(menu::RMLocalTakeCover, i);
    setUrgency(i, (g * DecleiningSlopeCurve::calculate(total) - 0.19f) * radio * factor);
}

} // namespace kelv::vh::ai
