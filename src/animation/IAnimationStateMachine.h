#pragma once
// The animation state machine as replication sees it: the number of its
// states bounds the state index each animation layer sends.
namespace kelv::anim {

class IAnimationStateMachine {
public:
    virtual ~IAnimationStateMachine() = default;
    virtual int getNumberOfStates() const = 0;
};

// The globally active state machine; null while none is loaded.
inline IAnimationStateMachine* activeAnimationStateMachine = nullptr;

} // namespace kelv::anim
