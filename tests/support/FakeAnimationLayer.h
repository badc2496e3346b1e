#pragma once
// An animation layer that is in whatever state it was last set to.
#include "animation/IAnimationStateMachineInstance.h"

namespace vhtest {

class FakeAnimationLayer : public kelv::anim::IAnimationStateMachineInstance {
public:
    int getCurrentState() const override { return state; }
    void setCurrentState(int s) override { state = s; }
    int state = 0;
};

} // namespace vhtest
