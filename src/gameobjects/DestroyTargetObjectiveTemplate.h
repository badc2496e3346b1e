#pragma once
// The template of objectives met when a target is destroyed: the name of the
// spawner whose last spawned object is the target.
#include "gameobjects/ObjectiveTemplate.h"

namespace kelv::vh::gameobjects {

class DestroyTargetObjectiveTemplate : public ObjectiveTemplate, public ClassCompletionKeys<DestroyTargetObjectiveTemplate> {
public:
    DestroyTargetObjectiveTemplate();

    u32 getClassID() const override { return CID_DestroyTargetObjectiveTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override;
    sarn::world::IObject* createObject() override;
    const std::string& getObjectiveCompletetionString1(int team) const override
    {
        return m_objectiveCompletetionString1.get(team);
    }

    void setTargetName(const std::string& name) { m_targetName = name; }
    const std::string& getTargetName() const { return m_targetName; }

protected:
    ~DestroyTargetObjectiveTemplate() override = default;

private:
    std::string m_targetName;
};

} // namespace kelv::vh::gameobjects
