#pragma once
// The strategic AI's notices of objectives, by template name: an area tied
// to that name learns when its objective becomes active and when it stops
// being so; any other name is ignored.
#include <string>

namespace kelv::vh::gameobjects {

class IAIStrategicObjectives {
public:
    virtual ~IAIStrategicObjectives() = default;
    virtual void objectiveActivated(const std::string& name) = 0;
    virtual void objectiveDeactivated(const std::string& name) = 0;
};

// Null until the AI has made its strategic-object manager.
inline IAIStrategicObjectives* aiStrategicObjectManager = nullptr;

} // namespace kelv::vh::gameobjects
