#pragma once
// A kit part a soldier holds: the phase it is in and whether it has been
// activated.
namespace kelv::vh::gameobjects {

enum ActiveKitPartState : int {
    AKPSActive = 0,
    AKPSPassive = 1,
};

class IActiveKitPart {
public:
    virtual ~IActiveKitPart() = default;
    // 0 active, 1 passive; other values are the part's own phases.
    virtual int getState() const = 0;
    // Set when it enters the active state.
    virtual bool getIsActivated() const = 0;
    virtual void setCurrentState(int state) = 0;
    // The soldier that held it has dropped it with its kit.
    virtual void handleDrop() = 0;
};

} // namespace kelv::vh::gameobjects
