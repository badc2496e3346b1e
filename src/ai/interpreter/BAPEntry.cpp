#include "ai/interpreter/BAPEntry.h"

#include <cmath>

#include "ai/plan/PlanBot.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

namespace {

// The channel's slot in the bot's record, or null when there is none to
// write; the complaint names which setter met a channel outside the record.
sarn::io::PlayerInput* recordFor(Bot* bot, int channel, const char* complaint, bool& warned)
{
    PlanBot* planFace = bot ? planBot(bot) : nullptr;
    sarn::io::PlayerInput* input = planFace ? planFace->getPlayerInput() : nullptr;
    if (input == nullptr)
        return nullptr;
    if (channel < 0 || channel >= static_cast<int>(sarn::io::PlayerInput::count)) {
        if (!warned) {
            warned = true;
            sarn::Debug(sarn::c_DTWarning) << complaint << channel << ". Max is: " << sarn::io::PlayerInput::count;
        }
        return nullptr;
    }
    return input->isInputMapped(static_cast<sarn::io::PlayerInputMap>(channel)) ? input : nullptr;
}

} // namespace

void setEntryInput(Bot* bot, int channel, float value)
{
    static bool warned = false;
    if (sarn::io::PlayerInput* input = recordFor(bot, channel, "1 setInput out of range: ", warned))
        input->values[channel] = std::isfinite(value) ? value : 0.0f;
}

void setEntryInput(Bot* bot, int channel, bool value)
{
    static bool warned = false;
    if (sarn::io::PlayerInput* input = recordFor(bot, channel, "2 setInput out of range: ", warned))
        input->values[channel] = value ? 1.0f : 0.0f;
}

float getEntryInput(Bot* bot, int channel)
{
    PlanBot* planFace = bot ? planBot(bot) : nullptr;
    const sarn::io::PlayerInput* input = planFace ? planFace->getPlayerInput() : nullptr;
    if (input == nullptr || !input->isInputMapped(static_cast<sarn::io::PlayerInputMap>(channel)))
        return 0.0f;
    return input->values[channel];
}

} // namespace kelv::vh::ai
