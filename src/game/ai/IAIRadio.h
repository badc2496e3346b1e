#pragma once
// The AI's radio as the game tells it of a player's radio message: the bots
// of the sender's team hear it, nearer ones louder.
#include "base/math/Vector.h"
#include "io/Services.h"

namespace kelv::vh::ai {

class IAIRadio {
public:
    virtual ~IAIRadio() = default;
    // A message number outside the radio's table is ignored.
    virtual void sendMessage(int message, int side, int senderPlayerId, const sarn::Pos3& position, float range,
                             bool broadcast) = 0;
    // Null while the AI has no radio; the process-wide context's entry.
    static inline constinit IAIRadio*& instance = sarn::io::Services::s_process.aiRadio;
};

} // namespace kelv::vh::ai
