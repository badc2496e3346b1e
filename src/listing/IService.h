#pragma once
// A listing service, polled once per frame by the listing layer.
#include <string>

namespace kelv::matchmaking {

class IService {
public:
    virtual void update() = 0;
    virtual std::string getName() const = 0;
    // Nothing when already active.
    virtual void start() = 0;
    // Nothing when not active.
    virtual void stop() = 0;
    // Announces a change of state at once, where the service can.
    virtual void stateChange() = 0;
    virtual bool active() const = 0;
    virtual ~IService() = default;
};

} // namespace kelv::matchmaking
