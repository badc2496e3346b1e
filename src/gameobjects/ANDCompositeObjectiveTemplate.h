/*
 * Joins the composite template with completion keys chosen by team: the constructor fills the pair
 * of keys, and getObjectiveCompletetionString1() picks from it.
 */
#pragma once
// The template of objectives met when every child is accomplished.
#include "gameobjects/CompositeObjectiveTemplate.h"

namespace kelv::vh::gameobjects {

class ANDCompositeObjectiveTemplate : public CompositeObjectiveTemplate, public ClassCompletionKeys<ANDCompositeObjectiveTemplate> {
public:
    ANDCompositeObjectiveTemplate();

    u32 getClassID() const override { return CID_ANDCompositeObjectiveTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override;
    sarn::world::IObject* createObject() override;
    const std::string& getObjectiveCompletetionString1(int team) const override
    {
        return m_objectiveCompletetionString1.get(team);
    }

protected:
    // Protected, so outside code cannot delete a template through this type or create one as a
    // local variable.
    ~ANDCompositeObjectiveTemplate() override = default;
};

} // namespace kelv::vh::gameobjects
