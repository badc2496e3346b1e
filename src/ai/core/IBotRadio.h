#pragma once
// The radio as behaviours read it: a bot's present strength of a message,
// 0 up to below 1. The AI framework's radio completes it.
#include "ai/core/AIEnums.h"

namespace kelv::vh::ai {

class IBotRadio {
public:
    virtual ~IBotRadio() = default;
    // 0 for a message or bot id the radio does not hold.
    virtual float getMessageStrength(menu::RadioMessage message, int botId) const = 0;

    // Null while there is no radio.
    static inline IBotRadio* instance = nullptr;
};

// 0 without a radio.
inline float radioStrength(menu::RadioMessage message, int botId)
{
    return IBotRadio::instance ? IBotRadio::instance->getMessageStrength(message, botId) : 0.0f;
}

} // namespace kelv::vh::ai
