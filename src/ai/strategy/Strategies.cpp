/*
 * Scores how well a strategy fits the current state of two sides. A strategy first checks which
 * strategy is running, then hands both value arrays to its prerequisite, which scores each
 * condition through compareCondition, multiplies by the weight and adds up the results. Area
 * conditions ignore the arrays and ask the strategic object manager instead. The maker returns
 * owning pointers, while strategies and prerequisites link to each other and to conditions by
 * plain pointers, so whoever holds the made objects must keep them alive as long as those links
 * are used.
 */
#include "ai/strategy/Strategies.h"

#include <cmath>

#include "ai/strategy/AIStrategicObjectManager.h"

namespace kelv::vh::ai {

namespace {

bool inside(int value, int count) { return value >= 0 && value < count; }

float sign(float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); }

float crisp(bool holds) { return holds ? 1.0f : -1.0f; }

} // namespace

// ---- conditions -------------------------------------------------------------------------

ConditionBase::ConditionBase(std::string name, float targetValue, Compare compare, ConditionSide side,
                             CompareType compareType, Conditional conditional)
    : m_target(targetValue), m_compare(compare), m_compareType(compareType), m_side(side),
      m_conditional(conditional), m_name(std::move(name))
{
}

// The bounds check lets a condition built with an out-of-range conditional read 0 instead of
// memory past the array.
float ConditionBase::valueOf(const float* values, Conditional conditional)
{
    return inside(conditional, NumberOfConditionals) ? values[conditional] : 0.0f;
}

// Turns two values into a signed score, where the sign says whether the comparison holds and, for
// the fuzzy types, the size says by how much.
float ConditionBase::internalCompare(float a, float b) const
{
    switch (m_compareType) {
    case Crisp:
        return internalCompareCrisp(a, b);
    case Fuzzy:
        return internalCompareFuzzy(a, b);
    case FuzzySqr: {
        const float f = internalCompareFuzzy(a, b);
        // Squaring alone would lose the sign and turn a miss into a success; with the sign put
        // back, -3 becomes -9 and 3 becomes 9.
        return sign(f) * f * f;
    }
    default:
        return 0.0f;
    }
}

float ConditionBase::internalCompareCrisp(float a, float b) const
{
    // The plain and the Difference comparisons share one formula, a - b against the target. With a
    // = 7, b = 5 and target 2, Equal, EqualGreater and EqualSmaller all give 1; with target 3 only
    // EqualSmaller does.
    const float d = a - b;
    const float t = m_target;
    switch (m_compare) {
    case Equal:
    case Difference:
        return crisp(d == t);
    case EqualGreater:
    case DifferenceGreater:
        return crisp(d >= t);
    case EqualSmaller:
    case DifferenceSmaller:
        return crisp(d <= t);
    case Quotient:
        // A zero divisor is never divided by. The quotient counts as larger than any target,
        // whatever the sign of a, so only QuotientGreater holds.
        return b == 0.0f ? -1.0f : crisp(a / b == t);
    case QuotientGreater:
        return b == 0.0f ? 1.0f : crisp(a / b >= t);
    case QuotientSmaller:
        return b == 0.0f ? -1.0f : crisp(a / b <= t);
    default:
        return 0.0f;
    }
}

float ConditionBase::internalCompareFuzzy(float a, float b) const
{
    const float d = a - b;
    const float t = m_target;
    switch (m_compare) {
    case Equal:
    case Difference:
        // The best possible score here is 0, at an exact match, and it falls with distance: a
        // difference of 5 against target 2 gives -3. Under a positive weight, a Required condition
        // of this kind therefore passes only on an exact match.
        return -std::fabs(d - t);
    case EqualGreater:
    case DifferenceGreater:
        return d - t;
    case EqualSmaller:
    case DifferenceSmaller:
        return t - d;
    case Quotient:
        // The fixed scores of 1000 either way stand in for an unbounded quotient and keep
        // infinities and NaN from a zero divisor out of the weighted sum.
        return b == 0.0f ? -1000.0f : -std::fabs(a / b - t);
    case QuotientGreater:
        return b == 0.0f ? 1000.0f : a / b - t;
    case QuotientSmaller:
        return b == 0.0f ? -1000.0f : t - a / b;
    default:
        return 0.0f;
    }
}

SCConstant::SCConstant(std::string name, CompareType type, Compare compare, ConditionSide side,
                       Conditional conditional, float constant, float targetValue)
    : ConditionBase(std::move(name), targetValue, compare, side, type, conditional), m_constant(constant)
{
}

float SCConstant::compare(const float* friendly, const float* enemy, int) const
{
    // Any side other than Friendly, Both included, reads the enemy values. With constant 10,
    // target 0 and EqualGreater, the condition holds once the chosen value reaches 10.
    return internalCompare(valueOf(m_side == Friendly ? friendly : enemy, m_conditional), m_constant);
}

SCHomogeneous::SCHomogeneous(std::string name, CompareType type, Compare compare, Conditional conditional,
                             float targetValue)
    : ConditionBase(std::move(name), targetValue, compare, Both, type, conditional)
{
}

float SCHomogeneous::compare(const float* friendly, const float* enemy, int) const
{
    // Friendly is always the first operand, so a positive difference means the friendly side has
    // more of the same quantity.
    return internalCompare(valueOf(friendly, m_conditional), valueOf(enemy, m_conditional));
}

SCHeterogeneous::SCHeterogeneous(std::string name, CompareType type, Compare compare, ConditionSide side,
                                 Conditional conditional, Conditional second, float targetValue)
    : ConditionBase(std::move(name), targetValue, compare, side, type, conditional), m_second(second)
{
}

float SCHeterogeneous::compare(const float* friendly, const float* enemy, int) const
{
    switch (m_side) {
    case Friendly:
        return internalCompare(valueOf(friendly, m_conditional), valueOf(friendly, m_second));
    case Enemy:
        return internalCompare(valueOf(enemy, m_conditional), valueOf(enemy, m_second));
    case Both:
        // Both crosses the sides: the friendly value of the first conditional against the enemy
        // value of the second.
        return internalCompare(valueOf(friendly, m_conditional), valueOf(enemy, m_second));
    default:
        return 0.0f;
    }
}

SCAreaCondition::SCAreaCondition(std::string name, std::string areaName, int areaId, Status status)
    : m_base(std::move(name), 0.0f, static_cast<Compare>(9), Friendly, Crisp, static_cast<Conditional>(48)),
      m_areaName(std::move(areaName)), m_areaId(areaId), m_status(status)
{
}

// Resolves the stored name to an id again, replacing the one given at construction. The manager's
// active area is shared state and stays changed after the call.
void SCAreaCondition::updateArea()
{
    AIStrategicObjectManager* areas = AIStrategicObjectManager::getInstance();
    areas->setActive(m_areaName);
    // Has to follow setActive, since it reads back the selection made there.
    const AIStrategicArea* area = areas->getActiveArea();
    m_areaId = area ? area->getId() : -1;
}

float SCAreaCondition::compare(const float*, const float*, int side) const
{
    // The cast gives null for a missing object and for one that is not an area; both then score
    // -1, just like an area with a different status.
    const AIStrategicArea* area = dynamic_cast<const AIStrategicArea*>(
        AIStrategicObjectManager::getInstance()->getStrategicObject(m_areaId));
    return area && (side == 1 || side == 2) && area->getStatus(side) == m_status ? 1.0f : -1.0f;
}

// StrategyCondition declares no compare, so the concrete kind is found by casting. Two casts are
// needed because SCAreaCondition does not derive from ConditionBase. A null condition fails both
// and scores 0.
float compareCondition(const StrategyCondition* condition, const float* friendly, const float* enemy, int side)
{
    if (const auto* plain = dynamic_cast<const ConditionBase*>(condition))
        return plain->compare(friendly, enemy, side);
    if (const auto* area = dynamic_cast<const SCAreaCondition*>(condition))
        return area->compare(friendly, enemy, side);
    return 0.0f;
}

// ---- prerequisites ----------------------------------------------------------------------

void BasicPrerequisite::addCondition(StrategyCondition* condition, float weight)
{
    // Keeps the pointer without owning it. Adding the same condition twice makes it count twice.
    if (condition)
        m_conditions.emplace_back(condition, weight);
}

// Conditions come back in the order they were added, so calling this until it returns null empties
// the prerequisite. The conditions themselves are not destroyed.
StrategyCondition* BasicPrerequisite::popFirstCondition()
{
    if (m_conditions.empty())
        return nullptr;
    StrategyCondition* first = m_conditions.front().first;
    m_conditions.pop_front();
    return first;
}

float BasicPrerequisite::evaluate(const float* friendly, const float* enemy, bool includeAbortConditions,
                                  int side) const
{
    float sum = 0.0f;
    for (const auto& [condition, weight] : m_conditions) {
        // A skipped abort condition cannot veto the result either, even when its strength is
        // Required.
        if (!includeAbortConditions && condition->isAbortCondition())
            continue;
        // Strengths judge the weighted score, so a negative weight reverses a condition: a score
        // of -1 with weight -2 gives 2 and passes as Required.
        const float h = static_cast<float>(compareCondition(condition, friendly, enemy, side) * weight);
        switch (condition->getConditionStrength()) {
        case StrategyCondition::Required:
        case StrategyCondition::RequiredPositive:
            // A failure discards what was summed so far. Two Required crisp conditions with
            // weights 2 and 3 give 5 when both hold, but 0 rather than -1 when the second fails. A
            // score of exactly 0 passes.
            if (h < 0.0f)
                return 0.0f;
            sum += h;
            break;
        case StrategyCondition::RequiredNegative:
            if (h > 0.0f)
                return 0.0f;
            sum += h;
            break;
        case StrategyCondition::AdvisoryPositive:
            // Advisory conditions never veto: this one can only raise the sum, and
            // AdvisoryNegative can only lower it.
            sum += h >= 0.0f ? h : 0.0f;
            break;
        case StrategyCondition::AdvisoryNegative:
            sum += h <= 0.0f ? h : 0.0f;
            break;
        // Any other strength adds its score unfiltered, whichever sign it has.
        default:
            sum += h;
            break;
        }
    }
    return sum;
}

// ---- strategies -------------------------------------------------------------------------

BasicStrategy::BasicStrategy(std::string name)
    : m_treeModifiers(std::make_unique<TemperatureTreeModifiers>()), m_name(std::move(name))
{
    // The object modifier table has no initialiser of its own, so without this call it would be
    // read with indeterminate values.
    clearAllStrategicObjectsModifiers();
}

void BasicStrategy::setTreeModifier(TemperatureTreeNode node, float modifier)
{
    if (inside(node, TTNNumberOfNodes))
        m_treeModifiers->treeModifier[node] = modifier;
}

float BasicStrategy::getTreeModifier(TemperatureTreeNode node) const
{
    return inside(node, TTNNumberOfNodes) ? m_treeModifiers->treeModifier[node] : 1.0f;
}

void BasicStrategy::setTreeModifierCombatStrength(TemperatureTreeNode node, CombatStrengthType type, float modifier)
{
    // CSTNumberOfTypes is let through on purpose, because the loop below takes it to mean every
    // type. The getter has no such meaning for it and returns 1.
    if (!inside(node, TTNNumberOfNodes) || type < 0 || type > CSTNumberOfTypes)
        return;
    for (int t = 0; t < CSTNumberOfTypes; ++t)
        if (type == CSTNumberOfTypes || type == t)
            m_treeModifiers->combatStrengthModifier[node][t] = modifier;
}

float BasicStrategy::getTreeModifierCombatStrength(TemperatureTreeNode node, CombatStrengthType type) const
{
    return inside(node, TTNNumberOfNodes) && inside(type, CSTNumberOfTypes)
               ? m_treeModifiers->combatStrengthModifier[node][type]
               : 1.0f;
}

void BasicStrategy::setStrategicObjectsModifier(ObjectType type, float modifier)
{
    for (int s = 0; s < c_statuses; ++s)
        setStrategicObjectsModifier(type, modifier, static_cast<Status>(s));
}

void BasicStrategy::setStrategicObjectsModifier(ObjectType type, float modifier, Status status)
{
    // The status count equals the value of Unknown, so a modifier for Unknown is dropped, not
    // stored.
    if (inside(type, c_objectTypes) && inside(status, c_statuses))
        m_objectModifiers[status][type] = modifier;
}

float BasicStrategy::getStrategicObjectsModifier(ObjectType type, Status status) const
{
    return inside(type, c_objectTypes) && inside(status, c_statuses) ? m_objectModifiers[status][type] : 0.0f;
}

float BasicStrategy::getStrategicObjectsModifier(ObjectType type) const
{
    if (!inside(type, c_objectTypes))
        return 0.0f;
    // Names three status rows outright, so a change in the number of statuses has to be carried
    // over here and to the divisor. Modifiers 1, 1 and 4 average to 2.
    const float sum = m_objectModifiers[0][type] + m_objectModifiers[1][type] + m_objectModifiers[2][type];
    return static_cast<float>(sum / 3.0);
}

const float* BasicStrategy::getStrategicObjectsModifiers(Status status) const
{
    // Points into the strategy's own table: later changes show through it, and it is valid only
    // while the strategy lives.
    return inside(status, c_statuses) ? m_objectModifiers[status] : nullptr;
}

void BasicStrategy::clearAllStrategicObjectsModifiers()
{
    for (auto& row : m_objectModifiers)
        for (float& value : row)
            value = 1.0f;
}

bool BasicStrategy::addRequiredPrecedingStrategy(Strategy* strategy)
{
    return strategy && m_required.insert(strategy).second;
}

bool BasicStrategy::addProhibitedPrecedingStrategy(Strategy* strategy)
{
    return strategy && m_prohibited.insert(strategy).second;
}

void BasicStrategy::setSpecificStrategicObjectModifier(int objectNumber, float modifier)
{
    // Ids come from the object manager's numbering; a bound keeps a stray one from sizing the table.
    if (objectNumber < 0 || objectNumber > (1 << 20))
        return;
    const auto index = static_cast<std::size_t>(objectNumber);
    // Growing fills the skipped ids with 1, the same value the getter returns past the end.
    // Setting id 5 on an empty table makes six entries, the first five neutral.
    if (index >= m_specificModifiers.size())
        m_specificModifiers.resize(index + 1, 1);
    // Converting a float outside the int range is undefined behaviour. 2147483520 is the largest
    // float below 2^31, so the clamped value always fits; infinities and NaN become 0. The cast
    // then drops the fraction, so 2.7 is stored as 2.
    const float clamped = std::isfinite(modifier) ? std::fmax(-2147483520.0f, std::fmin(modifier, 2147483520.0f)) : 0.0f;
    m_specificModifiers[index] = static_cast<int>(clamped);
}

float BasicStrategy::getSpecificStrategicObjectModifier(int objectNumber) const
{
    if (objectNumber < 0 || static_cast<std::size_t>(objectNumber) >= m_specificModifiers.size())
        return 1.0f;
    return static_cast<float>(m_specificModifiers[static_cast<std::size_t>(objectNumber)]);
}

float BasicStrategy::calculatePrerequisite(const float* friendly, const float* enemy, const Strategy* current,
                                           int side) const
{
    // Null is never stored in either set, so with no current strategy a non-empty required set
    // gives 0, while the prohibited set blocks nothing.
    if (!m_required.empty() && !m_required.count(current))
        return 0.0f;
    if (!m_prohibited.empty() && m_prohibited.count(current))
        return 0.0f;
    // Only a BasicPrerequisite can be evaluated; another implementation of the interface is
    // treated like none at all.
    const auto* prerequisite = dynamic_cast<const BasicPrerequisite*>(m_prerequisite);
    if (!prerequisite)
        return 0.0f;
    return prerequisite->evaluate(friendly, enemy, current == this, side) * m_prerequisiteWeight;
}

float BasicStrategy::calculateAbortCondition(const float* friendly, const float* enemy, const Strategy* current,
                                             int side) const
{
    const auto* abort = dynamic_cast<const BasicPrerequisite*>(m_abortCondition);
    // The result falls as the abort conditions score higher: level 2 with a sum of 5 gives -3.
    // Without an abort condition it is the level itself. The prerequisite weight is not applied
    // here.
    return m_abortLevel - (abort ? abort->evaluate(friendly, enemy, current == this, side) : 0.0f);
}

// ---- maker ------------------------------------------------------------------------------

std::unique_ptr<Strategy> StrategyMaker::makeStrategy(const std::string& name)
{
    // The caller owns the result, as with the other make methods. Strategies that name this one as
    // required or prohibited compare its address, not its name.
    return std::make_unique<BasicStrategy>(name);
}

std::unique_ptr<StrategyPrerequisite> StrategyMaker::makePrerequisite(const std::string& name)
{
    return std::make_unique<BasicPrerequisite>(name);
}

std::unique_ptr<StrategyCondition> StrategyMaker::makeConstantCondition(const std::string& name, CompareType type,
                                                                        Compare compare, ConditionSide side,
                                                                        Conditional quantity, float value,
                                                                        float target)
{
    // The constructor takes the type and comparison ahead of the side, and value before target.
    // The last two are both floats, so swapping them would still compile.
    return std::make_unique<SCConstant>(name, type, compare, side, quantity, value, target);
}

std::unique_ptr<StrategyCondition> StrategyMaker::makeHomogeneousCondition(const std::string& name, CompareType type,
                                                                           Compare compare, Conditional quantity,
                                                                           float target)
{
    return std::make_unique<SCHomogeneous>(name, type, compare, quantity, target);
}

std::unique_ptr<StrategyCondition> StrategyMaker::makeHeterogeneousCondition(const std::string& name,
                                                                             CompareType type, Compare compare,
                                                                             ConditionSide side, Conditional first,
                                                                             Conditional second, float target)
{
    return std::make_unique<SCHeterogeneous>(name, type, compare, side, first, second, target);
}

std::unique_ptr<SCArea> StrategyMaker::makeAreaCondition(const std::string& name, const std::string& areaName,
                                                         int areaNumber, Status status)
{
    // The given number is used as the area id until updateArea looks the area up by name.
    return std::make_unique<SCAreaCondition>(name, areaName, areaNumber, status);
}

StrategyMaker& StrategyMaker::process()
{
    // Built on the first call and shared by all later ones; the language makes that first
    // construction thread-safe.
    static StrategyMaker maker;
    return maker;
}

} // namespace kelv::vh::ai
