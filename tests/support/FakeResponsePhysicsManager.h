#pragma once
// The collision response manager: keeps the objects that collide and the
// passes it is asked for, and writes each pass on the test's log when it is
// given one.
#include <string>
#include <vector>

#include "world/IPhysicsNode.h"
#include "world/IObject.h"

namespace vhtest {

class FakeResponsePhysicsManager : public kelv::sarn::physics::IResponsePhysicsManager {
public:
    using IObject = kelv::sarn::world::IObject;

    explicit FakeResponsePhysicsManager(std::vector<std::string>* log = nullptr) : m_log(log) {}

    void addObject(IObject* object) override { colliding.push_back(object); }
    void removeObject(IObject* object) override { std::erase(colliding, object); }
    void reset() override
    {
        ++responseResets;
        if (m_log)
            m_log->push_back("response reset");
    }
    // Nothing collides.
    void update(float, IObject* object) override
    {
        collided.push_back(object);
        if (m_log)
            m_log->push_back(std::string("response ") + (object ? object->getName() : "all"));
    }
    void resetCachedCollisionObjects() override { ++cacheResets; }

    std::vector<IObject*> colliding;
    // The object of every pass, null for a pass of all.
    std::vector<IObject*> collided;
    int responseResets = 0;
    int cacheResets = 0;

private:
    std::vector<std::string>* m_log;
};

} // namespace vhtest
