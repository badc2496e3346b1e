#pragma once
// One animation layer of an object: the index of the state it is in.
namespace kelv::anim {

class IAnimationStateMachineInstance {
public:
    virtual ~IAnimationStateMachineInstance() = default;
    virtual int getCurrentState() const = 0;
    // Switches the layer to the state with that index; false when it was in it.
    virtual bool setCurrentState(int state) = 0;
};

} // namespace kelv::anim
