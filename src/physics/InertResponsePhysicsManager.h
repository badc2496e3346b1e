#pragma once
// The collision pass's stand-in: it lists the roots it is given and
// resolves nothing, until the collision response manager comes.
#include <vector>

#include "base/Component.h"
#include "world/IPhysicsNode.h"

namespace kelv::sarn::physics {

class InertResponsePhysicsManager
    : public Component<Bases<IBase, IResponsePhysicsManager>, Answers<Itf<IBase, IID_IResponsePhysicsManager>>> {
public:
    void addObject(world::IObject* object) override { m_objects.push_back(object); }
    void removeObject(world::IObject* object) override;
    void reset() override {}
    void update(float, world::IObject*) override {}
    void resetCachedCollisionObjects() override {}

    std::size_t getObjectCount() const { return m_objects.size(); }

protected:
    ~InertResponsePhysicsManager() override = default;

private:
    std::vector<world::IObject*> m_objects;
};

} // namespace kelv::sarn::physics
