#pragma once
// A behaviour: made for one behaviour id and group number, it gives a bot its
// urgency. The AI settings own the behaviours and destroy them through this
// interface; a behaviour keeps its plan generator for its lifetime.
#include <cstdint>

namespace kelv::vh::ai {

class Bot;

class BotBehaviour {
public:
    virtual ~BotBehaviour() = default;
    virtual std::uint8_t getId() const = 0;
    virtual std::uint8_t getGroup() const = 0;
    virtual float getUrgency(Bot* bot) = 0;
};

} // namespace kelv::vh::ai
