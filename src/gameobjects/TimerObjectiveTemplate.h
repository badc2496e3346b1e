#pragma once
// The template of objectives met when a share of the server's attacker
// ticket setting has passed in playing time: the share in percent.
#include "gameobjects/ObjectiveTemplate.h"

namespace kelv::vh::gameobjects {

class TimerObjectiveTemplate : public ObjectiveTemplate, public ClassCompletionKeys<TimerObjectiveTemplate> {
public:
    TimerObjectiveTemplate();

    u32 getClassID() const override { return CID_TimerObjectiveTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override;
    sarn::world::IObject* createObject() override;
    const std::string& getObjectiveCompletetionString1(int team) const override
    {
        return m_objectiveCompletetionString1.get(team);
    }

    // Not finite or negative is refused.
    void setTimeLimit(float percent);
    float getTimeLimit() const { return m_timeLimit; }

protected:
    ~TimerObjectiveTemplate() override = default;

private:
    float m_timeLimit = 0.0f;
};

} // namespace kelv::vh::gameobjects
