#pragma once
// A vehicle's spring part as replication sees it: an object whose physics
// node, when it has one, is a spring.
#include "base/IBase.h"

namespace kelv::sarn::physics {

class IPhysicsSpring;

constexpr u32 CID_SpringNetworkable = 39004;
// Our own id for this view of the spring part.
constexpr u32 IID_ISpring = 50461;

class ISpring : public IBase {
public:
    // Null while the part has no physics node.
    virtual IPhysicsSpring* getPhysicsSpring() = 0;

protected:
    ~ISpring() override = default;
};

} // namespace kelv::sarn::physics
