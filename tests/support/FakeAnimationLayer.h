#pragma once
// An animation layer that is in whatever state it was last set to.
#include <utility>

#include "animation/IAnimationStateMachineInstance.h"

namespace vhtest {

class FakeAnimationLayer : public kelv::anim::IAnimationStateMachineInstance {
public:
    int getCurrentState() const override { return state; }
    bool setCurrentState(int s) override { return std::exchange(state, s) != s; }
    int state = 0;
};

} // namespace vhtest
