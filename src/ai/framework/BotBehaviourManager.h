#pragma once
// Turns the AI scripts' names into behaviours: the create function of each
// behaviour class name, the names of the behaviour ids both ways, and the
// named urge curves. One manager; the first made is the instance.
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/framework/AIServices.h"

namespace kelv::vh::ai {

class BotBehaviour;
class UrgeCurve;

// Makes one behaviour class from a plan generator name.
class BBCreateFunction {
public:
    virtual ~BBCreateFunction() = default;
    virtual BotBehaviour* operator()(int behaviourId, std::string& generatorName, int group,
                                     std::list<std::uint8_t> bitList, UrgeCurve* curve, float* weights) = 0;
};

class BotBehaviourManager {
public:
    static constexpr int c_createFunctions = 21;

    explicit BotBehaviourManager(const AIServices& services = AIServices::process());
    virtual ~BotBehaviourManager();
    BotBehaviourManager(const BotBehaviourManager&) = delete;
    BotBehaviourManager& operator=(const BotBehaviourManager&) = delete;

    // Forgets the behaviour names and destroys the curves; the create
    // functions stay.
    virtual bool reset();

    // Does nothing unless 0 <= id < the settings' behaviour count.
    void setBehaviourName(int id, std::string name);
    int getBehaviourId(const std::string& name) const;
    std::string getBehaviourName(int id) const;
    // Null with the reason in message when the behaviour name has no id,
    // the class is unknown or the class does not take the plan generator.
    BotBehaviour* create(std::string behaviourName, std::string className, std::string generatorName, int group,
                         int mask, std::string urgeCurveName, float* weights, std::string& message);

    std::string createUCConstant(std::string& name, float c);
    std::string createUCLinear(std::string& name, float a, float b);
    std::string createUCXInverse(std::string& name, float p1, float p2, float p3, float p4);
    UrgeCurve* getUrgeCurve(const std::string& name) const;

    // The class names in registration order.
    const std::vector<std::string>& getClassNames() const { return m_classOrder; }

    static inline BotBehaviourManager* m_instance = nullptr;

private:
    void addCurve(const std::string& name, UrgeCurve* curve);

    const AIServices& m_services;
    std::map<std::string, std::unique_ptr<BBCreateFunction>> m_createFunctions;
    std::vector<std::string> m_classOrder;
    std::map<std::string, int> m_ids;
    std::map<std::string, std::unique_ptr<UrgeCurve>> m_curves;
    // Replaced curves stay until reset: behaviours made with them go on using them.
    std::vector<std::unique_ptr<UrgeCurve>> m_replacedCurves;
    std::vector<std::string> m_names;
};

} // namespace kelv::vh::ai
