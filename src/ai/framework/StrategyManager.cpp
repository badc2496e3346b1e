/*
 * Stores strategies, prerequisites and conditions in tables keyed by name, and has an
 * IStrategyMaker build the objects. A successful create call makes the new item active, and the
 * editing calls then act on that item. References between items are looked up by name at the time
 * of the call, so conditions must exist before a prerequisite takes them, and prerequisites before
 * a strategy does. Whatever depends on strategic areas is queued and settled by completeStrategies
 * and completeConditions once the areas exist.
 */
#include "ai/framework/StrategyManager.h"

#include <sstream>

#include "ai/strategy/AIStrategicObjectManager.h"

namespace kelv::vh::ai {

namespace {

// Names come in the map's sorted order, each followed by a line break; an empty table gives an
// empty string.
template <class Map>
std::string namesOf(const Map& table)
{
    std::string out;
    for (const auto& entry : table)
        out += entry.first + "\n";
    return out;
}

// Gives an unowned pointer, or null for an unknown name; the table keeps ownership.
template <class Map>
auto* find(const Map& table, const std::string& name)
{
    const auto it = table.find(name);
    return it == table.end() ? nullptr : it->second.get();
}

} // namespace

StrategyManager::StrategyManager(IStrategyMaker* maker) : m_maker(maker)
{
    // The first manager constructed registers itself; a later one leaves the instance alone and
    // needs setInstance to take over.
    if (m_instance == nullptr)
        m_instance = this;
}

StrategyManager::~StrategyManager()
{
    // In a destructor the virtual call runs this class's reset(), not an override of a derived
    // class.
    reset();
    if (m_instance == this)
        m_instance = nullptr;
}

StrategyManager* StrategyManager::getInstance()
{
    // This manager starts without a maker, so every create call fails until setMaker is called.
    if (m_instance == nullptr)
        m_instance = new StrategyManager; // kept to the end of the run
    return m_instance;
}

// ---- strategies -------------------------------------------------------------------

bool StrategyManager::createStrategy(const std::string& name)
{
    // A taken name or a missing maker leaves made null without asking the maker. Failure also
    // drops the active strategy, so that the editing commands which follow cannot change the
    // strategy that was active before.
    std::unique_ptr<Strategy> made = m_strategies.count(name) || !m_maker ? nullptr : m_maker->makeStrategy(name);
    if (!made) {
        m_activeStrategy = nullptr;
        m_activeStrategyName = "NULL";
        return false;
    }
    // The address is taken before the move below empties made; it stays valid because the map
    // takes over the same object.
    m_activeStrategy = made.get();
    m_activeStrategyName = name;
    m_strategies.emplace(name, std::move(made));
    return true;
}

Strategy* StrategyManager::setActiveStrategy(const std::string& name)
{
    // An unknown name leaves no strategy active, and later edits then do nothing.
    m_activeStrategy = getStrategy(name);
    m_activeStrategyName = m_activeStrategy ? name : "NULL";
    return m_activeStrategy;
}

Strategy* StrategyManager::getStrategy(const std::string& name) const { return find(m_strategies, name); }

std::string StrategyManager::listStrategies() const { return namesOf(m_strategies); }

void StrategyManager::setPrerequisite(const std::string& name)
{
    if (m_activeStrategy)
        m_activeStrategy->setPrerequisite(getPrerequisite(name));
}

bool StrategyManager::addRequiredPrecedingStrategy(const std::string& name)
{
    // The other strategy is looked up now, so it must already have been created; an unknown name
    // passes null on. Without an active strategy the result is false.
    return m_activeStrategy && m_activeStrategy->addRequiredPrecedingStrategy(getStrategy(name));
}

bool StrategyManager::addProhibitedPrecedingStrategy(const std::string& name)
{
    return m_activeStrategy && m_activeStrategy->addProhibitedPrecedingStrategy(getStrategy(name));
}

bool StrategyManager::addSpecificObjectModifier(const std::string& areaName, float modifier)
{
    // The strategy active now is stored with the modifier, so choosing another one later does not
    // redirect it. With none active, a null is queued, which completeStrategies skips.
    m_pendingModifiers.push_back({areaName, m_activeStrategy, modifier});
    return true;
}

void StrategyManager::completeStrategies()
{
    AIStrategicObjectManager* areas = AIStrategicObjectManager::getInstance();
    for (const ObjectStrategyModifierTuple& pending : m_pendingModifiers) {
        // The area is found by making it the active one, so this loop changes the area manager's
        // active item. An unknown area or a null strategy skips the entry. The queue stays filled
        // until reset().
        areas->setActive(pending.areaName);
        if (AIStrategicArea* area = areas->getActiveArea(); area && pending.strategy)
            pending.strategy->setSpecificStrategicObjectModifier(area->getId(), pending.modifier);
    }
}

// ---- prerequisites ------------------------------------------------------------------

bool StrategyManager::createPrerequisite(const std::string& name)
{
    // Unlike createStrategy, a failure here leaves the active prerequisite as it was.
    if (m_prerequisites.count(name) || !m_maker)
        return false;
    std::unique_ptr<StrategyPrerequisite> made = m_maker->makePrerequisite(name);
    if (!made)
        return false;
    m_activePrerequisite = made.get();
    m_activePrerequisiteName = name;
    m_prerequisites.emplace(name, std::move(made));
    return true;
}

StrategyPrerequisite* StrategyManager::setActivePrerequisite(const std::string& name)
{
    m_activePrerequisite = getPrerequisite(name);
    m_activePrerequisiteName = m_activePrerequisite ? name : std::string();
    return m_activePrerequisite;
}

StrategyPrerequisite* StrategyManager::getPrerequisite(const std::string& name) const
{
    return find(m_prerequisites, name);
}

std::string StrategyManager::listPrerequisites() const { return namesOf(m_prerequisites); }

void StrategyManager::addCondition(const std::string& name, float weight)
{
    // The condition is resolved by name at once; an unknown name hands null to the prerequisite.
    if (m_activePrerequisite)
        m_activePrerequisite->addCondition(getCondition(name), weight);
}

// ---- conditions ---------------------------------------------------------------------

bool StrategyManager::enterCondition(const std::string& name, std::unique_ptr<StrategyCondition> condition)
{
    // The create methods pass null for a taken name, a missing maker or a maker that made nothing;
    // each case ends with no active condition.
    if (!condition) {
        m_activeCondition = nullptr;
        return false;
    }
    // Points at the map entry itself, so name and condition are reached through one pointer. Map
    // entries do not move when others are added.
    m_activeCondition = &*m_conditions.emplace(name, std::move(condition)).first;
    return true;
}

bool StrategyManager::createConstantCondition(const std::string& name, CompareType type, Compare compare,
                                              ConditionSide side, Conditional quantity, float value)
{
    // The name is tested first, so the maker is not asked to build a condition that could not be
    // entered.
    const bool free = !m_conditions.count(name) && m_maker;
    return enterCondition(name, free ? m_maker->makeConstantCondition(name, type, compare, side, quantity, value, 0.0f)
                                     : nullptr);
}

bool StrategyManager::createHomogenousCondition(const std::string& name, CompareType type, Compare compare,
                                                Conditional quantity)
{
    const bool free = !m_conditions.count(name) && m_maker;
    return enterCondition(name, free ? m_maker->makeHomogeneousCondition(name, type, compare, quantity, 0.0f)
                                     : nullptr);
}

bool StrategyManager::createHeterogeneousCondition(const std::string& name, CompareType type, Compare compare,
                                                   ConditionSide side, Conditional first, Conditional second)
{
    const bool free = !m_conditions.count(name) && m_maker;
    return enterCondition(
        name, free ? m_maker->makeHeterogeneousCondition(name, type, compare, side, first, second, 0.0f) : nullptr);
}

bool StrategyManager::createAreaCondition(const std::string& name, const std::string& areaName, Status status)
{
    std::unique_ptr<SCArea> made =
        !m_conditions.count(name) && m_maker ? m_maker->makeAreaCondition(name, areaName, -1, status) : nullptr;
    // The raw pointer is kept because the move into enterCondition empties made; it is queued only
    // after the table has accepted the condition.
    SCArea* area = made.get();
    if (!enterCondition(name, std::move(made)))
        return false;
    m_pendingAreaConditions.push_back(area);
    return true;
}

StrategyCondition* StrategyManager::setActiveCondition(const std::string& name)
{
    const auto it = m_conditions.find(name);
    m_activeCondition = it == m_conditions.end() ? nullptr : &*it;
    return getActiveCondition();
}

StrategyCondition* StrategyManager::getCondition(const std::string& name) const { return find(m_conditions, name); }

std::string StrategyManager::listConditions() const { return namesOf(m_conditions); }

void StrategyManager::completeConditions()
{
    // Needs the strategic areas to exist. The queue is not emptied, so a second call updates the
    // same conditions again.
    for (SCArea* condition : m_pendingAreaConditions)
        condition->updateArea();
}

// ---- forced strategies and reset ----------------------------------------------------------

std::string StrategyManager::forceStrategy(const std::string& name, int side)
{
    if (side != 1 && side != 2)
        return "Side must be 1 or 2, current side: " + std::to_string(side);
    // An unknown name stores null, which lifts a strategy forced earlier. Sides 1 and 2 use slots
    // 0 and 1, so side 2 writes m_forced[1].
    Strategy* strategy = getStrategy(name);
    m_forced[side - 1] = strategy;
    return strategy ? "Strategy is activated : " + name : "No active strategy chosen : " + name;
}

Strategy* StrategyManager::getForcedStrategy(int side) const
{
    return side == 1 || side == 2 ? m_forced[side - 1] : nullptr;
}

// Drops the raw pointers together with the tables they point into. The maker and the registered
// instance are kept, so new items can be created right afterwards.
bool StrategyManager::reset()
{
    m_forced[0] = m_forced[1] = nullptr;
    m_debug = false;
    // The queued items would point at what is deleted here.
    m_pendingModifiers.clear();
    m_pendingAreaConditions.clear();
    m_activeStrategy = nullptr;
    m_strategies.clear();
    m_activeStrategyName = "No Strategiws";
    m_activePrerequisite = nullptr;
    m_prerequisites.clear();
    m_activePrerequisiteName = "No Prerequisites";
    m_activeCondition = nullptr;
    m_conditions.clear();
    return true;
}

} // namespace kelv::vh::ai
