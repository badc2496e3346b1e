/*
 * Decides whether a soldier should take cover, from what, and where. Shots, heard enemies and
 * spotted enemies with their crews are tallied into quads; the strongest danger of the heaviest
 * quad becomes the bot's current danger, and getCoverObject looks for a hiding place against it.
 * When nothing is tallied, the strategic AI's view of the bot's area can stand in for a danger.
 * Danger and cover choice are kept between evaluations, and the plan is set up anew only when one
 * of them changes or there is no cover. Giving up goes through unInit, which also forgets the
 * danger.
 */
#include "ai/behaviour/BBTakeCoverInfantry.h"

#include <algorithm>
#include <cmath>

#include "ai/behaviour/DangerQuads.h"
#include "ai/bot/BotMain.h"
#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IAITimer.h"
#include "ai/core/IBotRadio.h"
#include "ai/core/IStrategicOrders.h"
#include "ai/core/ResponseCurves.h"
#include "ai/core/SCurve.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/FireObject.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"
#include "base/math/BoundingBox.h"

namespace kelv::vh::ai {

namespace {


// A missing unit or a type outside 0 to 5 has no strength, so callers need not test either.
float battleAgainst(IPIUnit* unit, int type)
{
    return unit && type >= 0 && type < 6 ? unit->getBattleStrengths()[type] : 0.0f;
}

// The reach of the information's last shot; 0 without one.
bool lastWeaponReach(Information* information, float& maxRange)
{
    auto* armament = plugInOf<IPIArmament>(information, IPKArmament);
    Weapon* weapon = armament ? armament->getLastFiredWeapon() : nullptr;
    // On false, maxRange is left as the caller set it.
    if (weapon == nullptr)
        return false;
    const WeaponTemplate* t = weapon->getWeaponTemplate();
    // A weapon without a template still returns true, with a reach of 0. The callers' distances
    // are at least 2, so they treat such an enemy as out of reach.
    maxRange = t ? t->m_maxRange : 0.0f;
    return true;
}

// Sum, strongest and winner of each quad.
struct Tally {
    float sum[c_quads] = {};
    float strongest[c_quads] = {};
    BBTakeCoverInfantry::Danger winner[c_quads];
    float total = 0.0f;

    void add(const sarn::Pos3& own, const sarn::Pos3& at, float v, const BBTakeCoverInfantry::Danger& d)
    {
        // Every danger falls into two quads and is added to both sums, but the total counts it
        // once.
        int quads[2];
        computeQuadrants(quads[0], quads[1], own, at);
        total += v;
        for (int q : quads) {
            sum[q] += v;
            // Strictly greater, so the first of equal dangers wins and one worth zero never does.
            if (v > strongest[q]) {
                strongest[q] = v;
                winner[q] = d;
            }
        }
    }
};

} // namespace

bool BBTakeCoverInfantry::Danger::operator==(const Danger& o) const
{
    // No danger equals nothing, not even another empty one. The first danger after a reset
    // therefore always counts as fresh.
    if (kind == None || kind != o.kind)
        return false;
    // Shots are the same only as the same object; enemies need the same handle, and it must still
    // resolve.
    return kind == Shot ? shot != nullptr && shot == o.shot : resolveInformation(handle) != nullptr && handle == o.handle;
}

bool BBTakeCoverInfantry::Danger::getPosition(sarn::Pos3& p) const
{
    // A shot keeps its place of origin, while an object is looked up again and may have moved.
    // When the result is false, p is untouched.
    if (kind == Shot && shot) {
        p = shot->origin;
        return true;
    }
    if (kind == Object)
        if (Information* information = resolveInformation(handle)) {
            p = information->getPosition();
            return true;
        }
    return false;
}

BBTakeCoverInfantry::BBTakeCoverInfantry(const BehaviourArguments& arguments) : BehaviourBase(arguments, true)
{
    // A generator of another type is dropped, and calculateUrgency then gives up through unInit.
    if (dynamic_cast<BBPTakeCoverInfantry*>(m_planGenerator.get()) == nullptr)
        m_planGenerator.reset();
    // One danger per urgency entry, so the same slot index serves both.
    m_currentDanger.assign(m_urgency.size(), Danger{});
}

const BBTakeCoverInfantry::Danger& BBTakeCoverInfantry::getCurrentDanger(Bot* bot) const
{
    // Shared by all callers without a slot, so that a reference can be returned in that case too.
    static const Danger none;
    const int i = slot(bot);
    return i < 0 ? none : m_currentDanger[static_cast<std::size_t>(i)];
}

void BBTakeCoverInfantry::unInit(Bot* bot)
{
    // The generator is told only when it has a plan for this bot; the rest is cleared either way.
    if (initiated(bot))
        m_planGenerator->unInit(bot);
    const int i = slot(bot);
    if (i < 0)
        return;
    setChanged(i, false);
    setUrgency(i, 0.0f);
    // Forgetting the danger makes the same one count as fresh next time, so the plan is set up
    // again.
    m_currentDanger[static_cast<std::size_t>(i)] = Danger{};
}

bool BBTakeCoverInfantry::getDangerPositionFromSAI(BotMain* bot, sarn::Pos2& out)
{
    IStrategicOrders* orders = IStrategicOrders::instance;
    if (orders == nullptr)
        return false;
    const int side = bot->getSide();
    const int area = orders->getBotCurrentPos(side, static_cast<int>(bot->getBotId()));
    if (!orders->isArea(area))
        return false;
    const int status = orders->getAreaStatus(area, side);
    // Status 1 or 2 for the bot's side marks the area as exposed at once. Status 0 depends on the
    // neighbours, and any other status counts as not exposed.
    bool exposed = status == 1 || status == 2;
    if (status == 0) {
        const int n = orders->getNeighbourCount(area);
        for (int k = 0; k < n && !exposed; ++k) {
            const int next = orders->getNeighbour(area, k);
            // A neighbour that is no area gets -1, which matches neither status.
            const int s = orders->isArea(next) ? orders->getAreaStatus(next, side) : -1;
            exposed = s == 1 || s == 2;
        }
    }
    // The position is written only together with a true result.
    if (exposed)
        out = orders->getAreaPosition(area, side);
    return exposed;
}

bool BBTakeCoverInfantry::getCoverObject(BotMain* bot, const sarn::Pos3& dangerPosition, Information* dangerSector,
                                         bool directionTestOff, unsigned& cover, sarn::Pos3& hidingPosition,
                                         bool restrictToArea)
{
    // Cleared before the first exit, so a failed search always leaves no handle. The hiding
    // position keeps the caller's value until a cover wins.
    cover = c_noHandle;
    Information* own = resolveInformation(bot->getCurrentEquipment());
    auto* ownPhysical = plugInOf<IPIPhysical>(own, IPKPhysical);
    IAIEnvironment* world = IAIEnvironment::instance;
    IAIPathfinding* paths = IAIPathfinding::instance;
    if (ownPhysical == nullptr || world == nullptr || paths == nullptr)
        return false;
    const sarn::Pos3 ownPos = own->getPosition();
    const sarn::LocalBoundingBox& ownBox = ownPhysical->getLocalBoundingBox();
    const float ownWidth = std::max(ownBox.m_max.x - ownBox.m_min.x, ownBox.m_max.z - ownBox.m_min.z);
    const float ownHeight = ownBox.m_max.y - ownBox.m_min.y;
    auto* ownMobile = objectPlugIn<AIObjectMobile>(own->getAIObject(), 2);
    const int vehicle = ownMobile && ownMobile->getTemplate() ? ownMobile->getTemplate()->m_vehicleNumber : -1;

    IStrategicOrders* orders = IStrategicOrders::instance;
    const int side = bot->getSide();
    // This is the area the bot is ordered to, while getDangerPositionFromSAI asks for the one it
    // is in.
    const int area = orders ? orders->getBotOrderedPos(side, static_cast<int>(bot->getBotId())) : -1;
    const bool hasArea = orders && orders->isArea(area);

    float best = 0.0f;
    m_candidates.clear();
    world->getCover(*bot, m_candidates);
    for (const unsigned h : m_candidates) {
        Information* candidate = resolveInformation(h);
        if (candidate == nullptr)
            continue;
        const unsigned bits = (1u << IPKPhysical) | (1u << IPKCover);
        auto* physical = plugInOf<IPIPhysical>(candidate, IPKPhysical);
        if ((candidate->getPlugInFlags() & bits) != bits || physical == nullptr ||
            candidate->getPlugIn(IPKCover) == nullptr)
            continue;
        // The danger's own sector is no shelter from it.
        if (dangerSector && candidate->getAIObject() == dangerSector->getAIObject())
            continue;
        const sarn::Pos3 p = candidate->getPosition();
        const sarn::Vec3 a = dangerPosition - ownPos;
        const sarn::Vec3 b = p - ownPos;
        const float bLength = b.length();
        // Skips covers that lie less than 60 degrees off the direction of the danger, so the bot
        // does not run towards it. With the danger 20 away, a cover 40 degrees off gives 15.3,
        // more than 10, and is skipped; one at 90 degrees gives 0 and stays.
        if (!directionTestOff && bLength > 0.0f && sarn::dot(a, b) / bLength > 0.5f * a.length())
            continue;

        auto* coverPlugIn = objectPlugIn<AIObjectCover>(candidate->getAIObject(), 0);
        const sarn::Mat4 frame = candidate->getTransformation();
        sarn::Pos2 found;
        bool hidden = false;
        float quality = 0.0f;
        float areaFactor = 1.0f;
        const unsigned portals = coverPlugIn ? coverPlugIn->getPortalCount() : 0u;
        // The first portal with a valid point settles the matter, and the remaining ones are not
        // tried.
        for (unsigned k = 0; k < portals && !hidden; ++k) {
            const sarn::Vec3 normal = frame.rotateVector(coverPlugIn->getPortalNormal(k));
            const sarn::Pos3 c = frame.transformPoint(coverPlugIn->getPortalCenter(k));
            // The search runs against the portal's normal, on the ground plane only, from 0.5 to 2
            // past its centre.
            sarn::Vec2 u(-normal.x, -normal.z);
            // The flattened normal is brought back to unit length. One that points almost straight
            // up or down becomes zero, which avoids a division by nearly nothing and puts both
            // ends of the search on the centre.
            const float s = u.x * u.x + u.y * u.y;
            if (s < 1.4210855e-14f)
                u = sarn::Vec2();
            else if (std::fabs(s - 1.0f) >= 1.1920929e-07f)
                u = sarn::Vec2(u.x / std::sqrt(s), u.y / std::sqrt(s));
            hidden = paths->traceValidPoint(vehicle, sarn::Pos2(c.x + 0.5f * u.x, c.z + 0.5f * u.y),
                                            sarn::Pos2(c.x + 2.0f * u.x, c.z + 2.0f * u.y), found);
        }
        if (hidden) {
            // Three portals give 4, while the size measure below reaches 1 at most, so a usable
            // portal outweighs any bulk.
            quality = static_cast<float>(portals) + 1.0f;
        } else {
            // Without a usable portal the bot hides on the side away from the danger, between 0.75
            // and 2 radii from the centre.
            sarn::Vec3 d = p - dangerPosition;
            d.normalize();
            const float r = physical->getRadius();
            if (!paths->traceValidPoint(vehicle, sarn::Pos2(p.x + 0.75f * r * d.x, p.z + 0.75f * r * d.z),
                                        sarn::Pos2(p.x + 2.0f * r * d.x, p.z + 2.0f * r * d.z), found))
                continue;
            const sarn::LocalBoundingBox& box = physical->getLocalBoundingBox();
            const float w = std::max(box.m_max.x - box.m_min.x, box.m_max.z - box.m_min.z);
            const float height = box.m_max.y - box.m_min.y;
            // A bot of no size is covered by anything that has one.
            const float tall = ownHeight > 0.0f ? std::clamp(0.5f * height / ownHeight, 0.0f, 1.0f) : 1.0f;
            const float wide = ownWidth > 0.0f ? std::clamp(0.2f * w / ownWidth, 0.0f, 1.0f) : 1.0f;
            // Height makes up three quarters. A cover as high as the bot and five times as wide
            // gives 0.375 + 0.25 = 0.625.
            quality = 0.75f * tall + 0.25f * wide;
            if (restrictToArea && hasArea) {
                sarn::BoundingBox worldBox;
                worldBox.initWithLocalBoundingBox(box);
                worldBox.transform(frame);
                const sarn::Vec2 corner = orders->getAreaTopLeftCorner(area);
                const sarn::Vec2 centre = orders->getAreaPosition(area, side);
                // The opposite corner is the first one mirrored through the centre: corner (10,
                // 20) and centre (30, 50) give (50, 80). The comparisons use min and max, so it
                // does not matter which corner is lower.
                const sarn::Vec2 other(2.0f * centre.x - corner.x, 2.0f * centre.y - corner.y);
                const sarn::Vec3 lo = worldBox.getMin();
                const sarn::Vec3 hi = worldBox.getMax();
                const bool overlaps = lo.x <= std::max(corner.x, other.x) && hi.x >= std::min(corner.x, other.x) &&
                                      lo.z <= std::max(corner.y, other.y) && hi.z >= std::min(corner.y, other.y);
                // A factor of 0 makes the score 0, which can never beat the starting best.
                areaFactor = overlaps ? 1.0f : 0.0f;
            }
        }
        const float value = coverPlugIn && coverPlugIn->getTemplate() ? coverPlugIn->getTemplate()->m_coverValue : 0.0f;
        // Near covers win: quality 4 and value 2 give 0.8 at a distance of 10 and 1.6 at 5.
        // Anything closer than 0.5 counts as 0.5.
        float score = quality * value / std::max(bLength, 0.5f) * areaFactor;
        if (bot->isOrderedObject(h, this) && bot->getMemory())
            score *= bot->getMemory()->m_factor;
        // Only a score above zero is taken, so a cover with no template or no value is never
        // chosen.
        if (score > best) {
            cover = h;
            best = score;
            hidingPosition = sarn::Pos3(found.x, 0.0f, found.y);
        }
    }
    return cover != c_noHandle;
}

void BBTakeCoverInfantry::calculateUrgency(Bot* bot, bool fullEvaluation, float factor)
{
    const int i = slot(bot);
    BotMain* owner = botMain(bot);
    if (i < 0 || owner == nullptr)
        return;
    // Between full evaluations a running plan keeps its urgency; without one it is zero.
    if (!fullEvaluation) {
        setChanged(i, false);
        if (!initiated(bot))
            setUrgency(i, 0.0f);
        return;
    }
    Information* own = resolveInformation(owner->getCurrentEquipment());
    auto* ownPhysical = plugInOf<IPIPhysical>(own, IPKPhysical);
    auto* ownMobile = plugInOf<IPIMobile>(own, IPKMobile);
    // The cast also fails on the null generator that the constructor leaves after a mismatch.
    auto* take = dynamic_cast<BBPTakeCoverInfantry*>(m_planGenerator.get());
    if (ownPhysical == nullptr || ownMobile == nullptr || take == nullptr) {
        unInit(bot);
        return;
    }
    const float now = behaviourGameTime();
    const int side = owner->getSide();
    const sarn::Pos3 ownPos = own->getPosition();
    const int ownType = ownPhysical->getStrengthType();
    Information* ownSector = resolveInformation(ownMobile->getSector());
    const bool ordered = owner->isOrderedBehaviour(m_behaviourId) && owner->isTakingOrders();
    const std::list<unsigned>* orderList = owner->getOrderList(m_behaviourId);
    const float orderWeight = owner->getMemory() ? owner->getMemory()->m_factor : 1.0f;
    std::size_t orderedFound = 0;
    Tally tally;

    // Shots at the bot, fading over three seconds.
    for (const FireObject* f : owner->getIncommingFire()) {
        if (f == nullptr)
            continue;
        const float age = now - f->time;
        const float strength = ownType >= 0 && ownType < FireObject::c_battleStrengths ? f->battleStrengths[ownType] : 0.0f;
        // Two fades work together. Strength 6 and weight 1 after 1.5 seconds give 2.4, halved to
        // 1.2 by the three-second limit and doubled to 2.4 for a direct hit.
        float v = strength / (age * f->weight + 1.0f);
        v *= std::clamp(1.0f - age / 3.0f, 0.0f, 1.0f);
        if (f->directHit)
            v *= 2.0f;
        tally.add(ownPos, f->origin, v, Danger{Danger::Shot, f, c_noHandle});
    }

    // Enemies it hears.
    if (const auto* heard = owner->getSoundEmittingEnemyObjects())
        for (const BotMain::SoundEmittingObject* s : *heard) {
            Information* information = resolveInformation(s->m_handle);
            if (information == nullptr || information->getSide() == side)
                continue;
            auto* unit = plugInOf<IPIUnit>(information, IPKUnit);
            if (unit == nullptr)
                continue;
            const sarn::Pos3 at = information->getPosition();
            // The floor of 2 keeps a very close enemy from outweighing everything else.
            const float dist = std::max((at - ownPos).length(), 2.0f);
            // The information's security scales what is only heard.
            float v = information->getSecurity() * battleAgainst(unit, ownType) / dist;
            float reach = 0.0f;
            if (lastWeaponReach(information, reach)) {
                // An enemy beyond the reach of its last weapon is no threat. One whose weapon is
                // unknown skips this test and keeps its full value.
                if (!(dist < reach))
                    continue;
                v *= 1.0f - SCurve::calculate(dist / reach);
            }
            tally.add(ownPos, at, v, Danger{Danger::Object, nullptr, s->m_handle});
        }

    // Enemies it has spotted, with their crews.
    for (const BotSpottedObject* seen : *owner->getSpottedEnemyObjects()) {
        Information* information = resolveInformation(seen->m_handle);
        if (information == nullptr || information->getSide() == side)
            continue;
        // An empty vehicle is left out; the test applies only where the object has a unit plug-in
        // to ask.
        if (plugInOf<IPIUnit>(information, IPKUnit))
            if (auto* unit = objectPlugIn<AIObjectUnit>(information->getAIObject(), 3); unit && !unit->isOccupied())
                continue;
        const sarn::Pos3 at = information->getPosition();
        const float dist = std::max((at - ownPos).length(), 2.0f);
        float r = 0.0f;
        // Strength enters squared, so a foe twice as strong counts four times: strength 3 at a
        // distance of 9 gives 1, strength 6 gives 4.
        auto member = [&](Information* m, unsigned hm) {
            const float b = battleAgainst(plugInOf<IPIUnit>(m, IPKUnit), ownType);
            float c = b * b / dist;
            if (ordered && orderList && orderedFound < orderList->size() &&
                std::find(orderList->begin(), orderList->end(), hm) != orderList->end()) {
                ++orderedFound;
                c *= orderWeight;
            }
            r += c;
        };
        // The enemy itself goes first, then the secondary objects found on it. All share the
        // vehicle's distance and add to one threat.
        member(information, seen->m_handle);
        if (auto* object = dynamic_cast<AIObject*>(information->getAIObject())) {
            int it = object->getFirstSecondaryObjectIterator();
            for (AIObject* s = object->getSecondaryObject(it); s != nullptr; s = object->getSecondaryObject(it)) {
                const unsigned hm = s->getInformation(side);
                Information* m = resolveInformation(hm);
                if (m == nullptr)
                    break;
                member(m, hm);
            }
        }
        // A confirmed sighting weighs half as much once it is 30 s old.
        if (seen->m_confirmed)
            r *= 0.5f * (1.0f - std::min(now - seen->m_confirmationTime, 30.0f) / 30.0f) + 0.5f;
        float reach = 0.0f;
        if (lastWeaponReach(information, reach)) {
            // The same reach rule as for heard enemies, applied to the summed threat of vehicle
            // and crew.
            if (!(dist < reach))
                continue;
            r *= 1.0f - SCurve::calculate(dist / reach);
        }
        if (owner->isOrderedObject(seen->m_handle, this)) {
            ++orderedFound;
            r *= orderWeight;
        }
        // Whoever of the crew is the strongest, the danger is filed under the spotted object's own
        // handle.
        tally.add(ownPos, at, r, Danger{Danger::Object, nullptr, seen->m_handle});
    }

    const auto k = static_cast<std::size_t>(i);
    // A reference into the stored array: assigning to it changes what getCurrentDanger returns.
    Danger& current = m_currentDanger[k];
    unsigned cover = c_noHandle;
    sarn::Pos3 hiding = ownPos; // where it hides without a cover
    sarn::Pos3 dangerPos;

    if (!(tally.total > 0.0f)) {
        // Nothing known: hide from where the strategic AI sees the enemy.
        sarn::Pos2 point;
        IAIEnvironment* world = IAIEnvironment::instance;
        if (IStrategicOrders::instance && IStrategicOrders::instance->isEnabled() && world &&
            getDangerPositionFromSAI(owner, point)) {
            dangerPos = sarn::Pos3(point.x, world->getHeight(point.x, point.y), point.y);
            // Here the direction test is off and covers picked for their size must overlap the
            // ordered area.
            if (getCoverObject(owner, dangerPos, nullptr, true, cover, hiding, true)) {
                // Already in the chosen cover, so there is nowhere to go.
                if (ownMobile->getSector() == cover) {
                    setUrgency(i, 0.0f);
                    return;
                }
                // Has to be worked out before the next two lines overwrite the old danger and the
                // old choice.
                setChanged(i, current.kind != Danger::None || static_cast<int>(cover) != choice(i));
                current = Danger{};
                choice(i) = static_cast<int>(cover);
                take->init(bot, dangerPos, hiding, cover);
                // A fixed low urgency that neither the factor nor the radio changes.
                setUrgency(i, 0.2f);
                return;
            }
        }
        unInit(bot);
        return;
    }

    int quad = 0;
    // Starting from quad 0 and replacing only on a larger sum, ties go to the lower quad.
    for (int q = 1; q < c_quads; ++q)
        if (tally.sum[q] > tally.sum[quad])
            quad = q;
    const Danger& winner = tally.winner[quad];
    if (winner.kind == Danger::None) {
        unInit(bot);
        return;
    }
    // Compared before the stored danger is overwritten, otherwise nothing would ever be fresh.
    const bool fresh = !(current == winner);
    current = winner;
    Information* dangerSector = nullptr;
    if (current.kind == Danger::Object)
        if (auto* mobile = plugInOf<IPIMobile>(resolveInformation(current.handle), IPKMobile))
            dangerSector = resolveInformation(mobile->getSector());
    if (!current.getPosition(dangerPos)) {
        unInit(bot);
        return;
    }
    // The result is not needed: without cover the handle stays empty and the hiding place stays
    // the bot's own position.
    getCoverObject(owner, dangerPos, dangerSector, false, cover, hiding, false);

    float total = tally.total;
    if (ordered && orderList && orderList->empty())
        total *= orderWeight;
    // With no cover this is always true, so the plan is set up again at each full evaluation that
    // reaches it. With a cover, the same danger and the same choice leave it alone.
    const bool changed = fresh || cover == c_noHandle || static_cast<int>(cover) != choice(i);
    setChanged(i, changed);
    choice(i) = static_cast<int>(cover);
    if (current.kind == Danger::Object) {
        Information* danger = resolveInformation(current.handle);
        IAIEnvironment* world = IAIEnvironment::instance;
        if (world && danger) {
            // Both ends of the line lie inside these two objects, which would otherwise count as
            // hits themselves.
            const IAIEnvironment::AIObjects ignore{own->getAIObject(), danger->getAIObject()};
            if (world->collideLineWithWorld(ownPos, danger->getPosition(), ignore, owner->getLodLevel() != BLLFull,
                                            1.0f, true)) {
                setUrgency(i, 0.0f);
                return;
            }
        }
    }
    // An unchanged plan goes on with the urgency it already has.
    if (!changed)
        return;
    // By handle the plan gets the enemy itself; a shot leaves only its origin.
    if (current.kind == Danger::Object)
        take->init(bot, current.handle, hiding, cover);
    else
        take->init(bot, dangerPos, hiding, cover);
    // The way to the hiding place, held between 2 and 100 and scaled to 0.02 to 1; 25 away gives
    // 0.25.
    const float d = std::clamp((hiding - ownPos).length(), 2.0f, 100.0f) * 0.01f;
    float u = DecleiningSlopeCurve::calculate(total) * DecleiningSlopeCurve::calculate(d) * factor *
              (1.0f + radioStrength(menu::RMLocalTakeCover, i));
    // A bot that already is in some sector feels half the need.
    if (ownSector)
        u *= 0.5f;
    setUrgency(i, u);
}

} // namespace kelv::vh::ai
