#pragma once
// The active animation state machine, with as many states as the test gives.
#include "animation/IAnimationStateMachine.h"

namespace vhtest {

class FakeStateMachine : public kelv::anim::IAnimationStateMachine {
public:
    // Installs itself as the active one while it lives.
    explicit FakeStateMachine(int states) : count(states) { kelv::anim::activeAnimationStateMachine = this; }
    ~FakeStateMachine() override { kelv::anim::activeAnimationStateMachine = nullptr; }
    int getNumberOfStates() const override { return count; }
    int count;
};

} // namespace vhtest
