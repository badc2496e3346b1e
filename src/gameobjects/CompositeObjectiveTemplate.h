#pragma once
// The template of objectives made of others: the names of the spawners whose
// last spawned objectives are the children, in order. Scripts never make one
// by itself; it is not an objective template in its own right.
#include <string>
#include <vector>

#include "gameobjects/ObjectiveTemplate.h"

namespace kelv::vh::gameobjects {

class CompositeObjectiveTemplate : public ObjectiveTemplate {
public:
    u32 getClassID() const override { return CID_CompositeObjectiveTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override;

    // Names may repeat.
    void addObjectiveSpawnerToComposite(const std::string& name) { m_children.push_back(name); }
    const std::vector<std::string>& getChildren() const { return m_children; }

    // Children that lead back to their parent are reported once.
    mutable bool m_nestingReported = false;

protected:
    ~CompositeObjectiveTemplate() override = default;

private:
    std::vector<std::string> m_children;
};

} // namespace kelv::vh::gameobjects
