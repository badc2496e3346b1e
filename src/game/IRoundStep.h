#pragma once
// The round rules of one tick, as the session runs them.
namespace kelv::vh {

class IRoundStep {
public:
    virtual ~IRoundStep() = default;
    virtual void updateGameLogic(float dt) = 0;
};

} // namespace kelv::vh
