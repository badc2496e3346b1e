#pragma once
// The AI's settings as the game reads them: the limit of bots that the
// pre-game fills up to, and how far a bot sees.
#include "io/Services.h"

namespace kelv::vh::ai {

class IAISettings {
public:
    virtual ~IAISettings() = default;
    virtual int getMaxNBots() const = 0;
    virtual float getViewDistance() const = 0;
    // Null while the AI is not running; the process-wide context's entry.
    static inline constinit IAISettings*& instance = sarn::io::Services::s_process.aiSettings;
};

} // namespace kelv::vh::ai
