/*
 * Scores the damaged friendly units around a bot and turns their summed worth into the urgency to
 * heal. A full evaluation finds the best healing weapon per strength type, filters and scores the
 * candidates, then stores the winner in choice(i) and hands it with its weapon to the generator. A
 * cheap evaluation just checks that this stored patient still resolves and is on the bot's side.
 * The candidate list is one buffer shared by the bots, so it is cleared before each query.
 */
#include "ai/behaviour/BBMedicAssist.h"

#include <algorithm>
#include <cmath>

#include "ai/bot/BotMain.h"
#include "ai/core/BehaviourPlanGenerators.h"
#include "ai/core/IAIEnvironment.h"
#include "ai/core/IAIPathfinding.h"
#include "ai/core/IBotRadio.h"
#include "ai/core/ResponseCurves.h"
#include "ai/core/SCurve.h"
#include "ai/knowledge/AIObjectPlugIns.h"
#include "ai/knowledge/AITemplatePlugIns.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/InformationPool.h"
#include "ai/knowledge/Weapon.h"

namespace kelv::vh::ai {

namespace {

constexpr int c_types = 6;

// The best healing weapon for one strength type; weapon -1 means none, and range2 is the squared
// range, so it compares with squared distances.
struct Healer {
    int weapon = -1;
    int strength = 0;
    float range2 = 0.0f;
};

} // namespace

BBMedicAssist::BBMedicAssist(const BehaviourArguments& arguments) : BehaviourBase(arguments, true)
{
    m_candidates.reserve(32);
    if (dynamic_cast<BBPMedic*>(m_planGenerator.get()) == nullptr)
        m_planGenerator.reset();
}

bool BBMedicAssist::isAplicable(Information* vehicle)
{
    auto* armament = plugInOf<IPIArmament>(vehicle, IPKArmament);
    if (armament == nullptr)
        return false;
    for (Weapon* w : armament->getWeapons())
        if (w && w->getWeaponTemplate() && w->getWeaponTemplate()->getHealing())
            return true;
    return false;
}

void BBMedicAssist::drop(Bot* bot, int i, bool changed)
{
    setChanged(i, changed);
    unInit(bot);
    setUrgency(i, 0.0f);
}

void BBMedicAssist::calculateUrgency(Bot* bot, bool fullEvaluation, float factor)
{
    const int i = slot(bot);
    BotMain* owner = botMain(bot);
    if (i < 0 || owner == nullptr)
        return;
    const int side = owner->getSide();
    if (!fullEvaluation) {
        Information* patient = resolveInformation(static_cast<unsigned>(choice(i)));
        if (patient && patient->getSide() == side) {
            setChanged(i, false);
            if (!initiated(bot))
                setUrgency(i, 0.0f);
        } else {
            // The loss is reported once: with the urgency at 0 after the first drop, later cheap
            // evaluations pass false.
            drop(bot, i, urgency(i) != 0.0f);
        }
        return;
    }
    Information* own = resolveInformation(owner->getCurrentEquipment());
    IAIEnvironment* world = IAIEnvironment::instance;
    auto* generator = dynamic_cast<BBPMedic*>(m_planGenerator.get());
    if (own == nullptr || world == nullptr || generator == nullptr) {
        drop(bot, i, true);
        return;
    }
    const sarn::Pos3 p = own->getPosition();
    const float depth = world->getWaterLevel(p.x, p.z) - world->getHeight(p.x, p.z);
    // A land unit in more than 0.75 of water gives up healing and its firing target; water at 10
    // over ground at 9.5 still passes, over ground at 9 it does not.
    if (!own->isOfType(ITNaval) && !own->isOfType(ITAir) && depth > 0.75f) {
        owner->setFiringTarget(c_noHandle);
        drop(bot, i, true);
        return;
    }
    const bool mobile = plugInOf<IPIMobile>(own, IPKMobile) != nullptr;
    auto* legs = objectPlugIn<AIObjectMobile>(own->getAIObject(), 2);
    const int vehicle = mobile ? (legs && legs->getTemplate() ? legs->getTemplate()->m_vehicleNumber : -1) : -2;

    Healer healers[c_types];
    if (auto* armament = plugInOf<IPIArmament>(own, IPKArmament)) {
        const std::vector<Weapon*>& weapons = armament->getWeapons();
        for (std::size_t w = 0; w < weapons.size() && w < 8; ++w) {
            const WeaponTemplate* t = weapons[w] ? weapons[w]->getWeaponTemplate() : nullptr;
            // The "above 1" rule of the ammunition, an unlimited -1 too, is kept as it stands.
            if (t == nullptr || !t->getHealing() || !(weapons[w]->getAmmo() > 1))
                continue;
            // The strict comparison keeps the earlier weapon on equal strength, and a strength of
            // 0 never registers, so weapon stays -1 for types nothing here can heal. With
            // strengths 5 and 8 against a type, the second weapon takes it, range included.
            for (int type = 0; type < c_types; ++type)
                if (t->getStrength(type) > healers[type].strength)
                    healers[type] = Healer{static_cast<int>(w), t->getStrength(type), t->m_maxRange * t->m_maxRange};
        }
    }

    m_candidates.clear();
    world->getFriendlyUnits(m_candidates, p, bot);
    const float soldierCall = 1.0f + radioStrength(menu::RMLocalMedic, i);
    const float vehicleCall = 1.0f + radioStrength(menu::RMLocalNeedRepairs, i);
    const bool ordered = owner->isOrderedBehaviour(m_behaviourId) && owner->isTakingOrders();
    const std::list<unsigned>* orders = owner->getOrderList(m_behaviourId);
    const float orderFactor = owner->getMemory() ? owner->getMemory()->m_factor : 1.0f;
    std::size_t found = 0;
    IAIPathfinding* paths = IAIPathfinding::instance;
    float total = 0.0f;
    float best = 0.0f;
    unsigned patient = 0;
    int weapon = -1;
    for (const unsigned h : m_candidates) {
        Information* y = resolveInformation(h);
        auto* physical = plugInOf<IPIPhysical>(y, IPKPhysical);
        if (physical == nullptr)
            continue;
        const int type = physical->getStrengthType();
        if (type < 0 || type >= c_types || healers[type].weapon < 0)
            continue;
        const float health = physical->getHealth();
        if (!(health > 0.0f && health < 0.95f))
            continue;
        const sarn::Pos3 at = y->getPosition();
        sarn::Vec3 normal;
        world->getNormal(at.x, at.z, normal);
        // The unit's row 1 axis must be within 45 degrees of the ground normal (cosine 0.7071),
        // which rules out one lying on its side or roof.
        if (!(sarn::dot(normal, y->getTransformation().getRow(1)) >= 0.7071f))
            continue;
        auto* unit = objectPlugIn<AIObjectUnit>(y->getAIObject(), 3);
        const AITemplateUnit* unitTemplate = unit ? unit->getTemplate() : nullptr;
        if (unitTemplate && unitTemplate->m_alwaysTargetSoldier)
            continue;
        const float d2 = (at - p).lengthSqr();
        // A patient in weapon range needs no path, so even an immobile healer can take it; a
        // farther one needs a mobile bot and a position the pathfinder accepts.
        bool reachable = d2 <= healers[type].range2;
        if (!reachable && mobile && paths) {
            const sarn::Pos2 a(at.x, at.z);
            if (unitTemplate && unitTemplate->m_useNoPathfindingToGetToObject) {
                const sarn::Vec3 f = y->getTransformation().getRow(2);
                const float k = physical->getRadius() + healers[type].range2 - 1.0f;
                sarn::Pos2 out;
                reachable = paths->traceValidPoint(vehicle, a, sarn::Pos2(a.x - k * f.x, a.y - k * f.z), out);
            } else {
                reachable = paths->isValidPosition(vehicle, a);
            }
        }
        if (!reachable)
            continue;
        float g = y->getTemp();
        // found ends the list search once there were as many matches as orders: with two ordered
        // handles, candidates after the second match skip it.
        if (ordered && orders && found < orders->size() &&
            std::find(orders->begin(), orders->end(), h) != orders->end()) {
            ++found;
            g *= orderFactor;
        }
        // A patient at the medic's own place counts half a unit away.
        const float score = g / (SCurve::calculate(health) * std::max(std::sqrt(d2), 0.5f));
        total += score;
        // Radio calls sway who is picked, not the urgency: that grows from the unweighted total of
        // all patients, so a medic call can move the choice without raising it.
        const float weighted = score * (y->isOfType(ITSoldier) ? soldierCall : vehicleCall);
        if (weighted > best) {
            best = weighted;
            patient = h;
            weapon = healers[type].weapon;
        }
    }
    // An order list that names nobody scales the total once as a whole instead of patient by
    // patient.
    if (ordered && orders && orders->empty())
        total *= orderFactor;
    setUrgency(i, DecleiningSlopeCurve::calculate(total) * 4.0f * factor);
    // Compared before choice(i) is overwritten, or the change would never show. When nobody
    // qualifies, patient 0 and weapon -1 are stored and handed on.
    setChanged(i, static_cast<int>(patient) != choice(i));
    choice(i) = static_cast<int>(patient);
    generator->init(patient, weapon, bot);
}

} // namespace kelv::vh::ai
