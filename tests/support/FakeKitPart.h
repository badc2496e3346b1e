#pragma once
// A kit part in the state the test sets, passive to begin with.
#include "gameobjects/IActiveKitPart.h"

namespace vhtest {

class FakeKitPart : public kelv::vh::gameobjects::IActiveKitPart {
public:
    int getState() const override { return state; }
    bool getIsActivated() const override { return activated; }
    void setCurrentState(int s) override { state = s; }
    void handleDrop() override { ++drops; }
    int state = 1;
    bool activated = false;
    int drops = 0;
};

} // namespace vhtest
