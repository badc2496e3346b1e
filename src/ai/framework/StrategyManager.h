/*
 * Owns the script-made objects through maps of unique_ptr and hands out raw pointers that hold
 * until reset() or destruction. The active items, the forced strategies and both pending queues
 * point into those maps, so removing a single entry would leave them dangling; reset() clears them
 * all together. The calls go in this order: set a maker, create and edit items, let the strategic
 * areas come into being, then run the two complete methods.
 */
#pragma once
// The store of the strategies that the AI scripts define for the sides'
// strategic AIs: named strategies, prerequisites and conditions, each kind
// with an active item that the editing commands act on, object modifiers
// and area conditions that are resolved once the strategic areas exist, a
// strategy forced per side, and a debug flag. The strategic AI makes the
// objects themselves; without it nothing can be created.
#include <list>
#include <map>
#include <memory>
#include <string>

#include "ai/strategy/Strategy.h"

namespace kelv::vh::ai {

class StrategyManager {
public:
    using Compare = StrategyConditionEnums::Compare;
    using CompareType = StrategyConditionEnums::CompareType;
    using ConditionSide = StrategyConditionEnums::ConditionSide;
    using Conditional = StrategyConditionEnums::Conditional;
    using Status = StatusMapEnums::Status;

    // A modifier waiting for its area; strategy is the one that was active when it was queued and
    // may be null.
    struct ObjectStrategyModifierTuple {
        std::string areaName;
        Strategy* strategy;
        float modifier;
    };

    // The maker is not owned and must outlive its use here. The first manager constructed becomes
    // the instance.
    explicit StrategyManager(IStrategyMaker* maker = nullptr);
    virtual ~StrategyManager();
    // A copy would be left with active and pending pointers into another manager's maps.
    StrategyManager(const StrategyManager&) = delete;
    StrategyManager& operator=(const StrategyManager&) = delete;

    // The one of the run, made at first use; never null.
    static StrategyManager* getInstance();
    // Swaps the pointer only; the previous manager is not deleted, and null makes the next
    // getInstance() create a new one.
    static void setInstance(StrategyManager* manager) { m_instance = manager; }
    void setMaker(IStrategyMaker* maker) { m_maker = maker; }
    IStrategyMaker* getMaker() const { return m_maker; }

    bool createStrategy(const std::string& name);
    Strategy* setActiveStrategy(const std::string& name);
    Strategy* getActiveStrategy() const { return m_activeStrategy; }
    // With no strategy active this may be empty or a placeholder text such as "NULL", so test
    // getActiveStrategy() to learn whether there is one.
    const std::string& getActiveStrategyName() const { return m_activeStrategyName; }
    Strategy* getStrategy(const std::string& name) const;
    std::string listStrategies() const;
    void setPrerequisite(const std::string& name);
    bool addRequiredPrecedingStrategy(const std::string& name);
    bool addProhibitedPrecedingStrategy(const std::string& name);
    // Returns true even when no strategy is active, as the entry is only queued.
    bool addSpecificObjectModifier(const std::string& areaName, float modifier);
    void completeStrategies();

    bool createPrerequisite(const std::string& name);
    // Returns null and clears the active name when the name is unknown.
    StrategyPrerequisite* setActivePrerequisite(const std::string& name);
    StrategyPrerequisite* getActivePrerequisite() const { return m_activePrerequisite; }
    const std::string& getActivePrerequisiteName() const { return m_activePrerequisiteName; }
    StrategyPrerequisite* getPrerequisite(const std::string& name) const;
    std::string listPrerequisites() const;
    void addCondition(const std::string& name, float weight);
    // A condition added without a weight counts with 1.
    void addCondition(const std::string& name) { addCondition(name, 1.0f); }

    bool createConstantCondition(const std::string& name, CompareType type, Compare compare, ConditionSide side,
                                 Conditional quantity, float value);
    bool createHomogenousCondition(const std::string& name, CompareType type, Compare compare, Conditional quantity);
    bool createHeterogeneousCondition(const std::string& name, CompareType type, Compare compare, ConditionSide side,
                                      Conditional first, Conditional second);
    bool createAreaCondition(const std::string& name, const std::string& areaName, Status status);
    // Pointer and name both come from the one map entry, so they cannot disagree.
    StrategyCondition* getActiveCondition() const { return m_activeCondition ? m_activeCondition->second.get() : nullptr; }
    std::string getActiveConditionName() const { return m_activeCondition ? m_activeCondition->first : std::string(); }
    StrategyCondition* setActiveCondition(const std::string& name);
    StrategyCondition* getCondition(const std::string& name) const;
    std::string listConditions() const;
    void completeConditions();

    // Returns a message for the console in every case; a side other than 1 or 2 changes nothing.
    std::string forceStrategy(const std::string& name, int side);
    // Null for a side other than 1 and 2.
    Strategy* getForcedStrategy(int side) const;

    void setEnableDebug(bool on) { m_debug = on; }
    bool getEnableDebug() const { return m_debug; }
    bool isDebugEnabled() const { return m_debug; }

    // Returns true here; pointers handed out earlier are invalid afterwards.
    virtual bool reset();

    static inline StrategyManager* m_instance = nullptr;

private:
    // Shared end of the condition create methods: enters the condition and makes it active, or
    // clears the active one when given null.
    bool enterCondition(const std::string& name, std::unique_ptr<StrategyCondition> condition);

    IStrategyMaker* m_maker;
    std::map<std::string, std::unique_ptr<Strategy>> m_strategies;
    Strategy* m_activeStrategy = nullptr;
    std::string m_activeStrategyName;
    // Filled by addSpecificObjectModifier, read by completeStrategies and emptied only by reset().
    std::list<ObjectStrategyModifierTuple> m_pendingModifiers;
    std::map<std::string, std::unique_ptr<StrategyPrerequisite>> m_prerequisites;
    StrategyPrerequisite* m_activePrerequisite = nullptr;
    std::string m_activePrerequisiteName;
    std::map<std::string, std::unique_ptr<StrategyCondition>> m_conditions;
    // An entry of m_conditions, or null; must be cleared before that map is.
    const std::pair<const std::string, std::unique_ptr<StrategyCondition>>* m_activeCondition = nullptr;
    // Unowned; the conditions belong to m_conditions.
    std::list<SCArea*> m_pendingAreaConditions;
    bool m_debug = false;
    // Indexed by side - 1; null means nothing is forced on that side.
    Strategy* m_forced[2] = {nullptr, nullptr};
};

} // namespace kelv::vh::ai
