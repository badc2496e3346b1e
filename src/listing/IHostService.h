#pragma once
// A listing service that answers queries about the hosted game. A service
// that writes its replies through a buffer uses the two arguments.
#include <cstdint>

#include "listing/IService.h"

namespace kelv::matchmaking {

class IHostService : public IService {
public:
    virtual void basicRequest(char* buffer, int size) = 0;
    virtual void infoRequest(char* buffer, int size) = 0;
    virtual void playersRequest(char* buffer, int size) = 0;
    virtual void rulesRequest(char* buffer, int size) = 0;
    // The port the service answers on while active, else 0.
    virtual std::uint16_t queryPort() const = 0;
};

} // namespace kelv::matchmaking
