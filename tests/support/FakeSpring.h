#pragma once
// A spring holding a physics spring unless the test takes it away. The
// object that carries it answers its IBase.
#include "physics/ISpring.h"
#include "support/FakePhysicsSpring.h"

namespace vhtest {

class FakeSpring : public kelv::sarn::physics::ISpring {
public:
    kelv::sarn::physics::IPhysicsSpring* getPhysicsSpring() override { return hasNode ? &node : nullptr; }

    bool hasNode = true;
    FakePhysicsSpring node;
};

} // namespace vhtest
