/*
 * Guards access to the input record by channel number. The writeInput overloads and zeroInputs all
 * end in the overload that takes the complaint text, which checks the record and the range before
 * store touches the array.
 */
#include "ai/interpreter/InputChannels.h"

#include <cmath>

#include "base/Debug.h"

namespace kelv::vh::ai {

namespace {

bool inRange(int channel) { return channel >= 0 && channel < static_cast<int>(sarn::io::PlayerInput::count); }

constexpr const char* c_complaint = "1 setInput out of range: ";

// Relies on the caller having checked the pointer and the range, since the channel is used
// directly as an index.
void store(sarn::io::PlayerInput* input, int channel, float value)
{
    const auto c = static_cast<sarn::io::PlayerInputMap>(channel);
    if (input->isInputMapped(c))
        input->values[channel] = std::isfinite(value) ? value : 0.0f;
}

} // namespace

void writeInput(sarn::io::PlayerInput* input, int channel, float value)
{
    // One flag shared by all callers of this overload, so a second bad channel is dropped
    // silently.
    static bool warned = false;
    writeInput(input, channel, value, warned, c_complaint);
}

void writeInput(sarn::io::PlayerInput* input, int channel, float value, bool& warned)
{
    writeInput(input, channel, value, warned, c_complaint);
}

void writeInput(sarn::io::PlayerInput* input, int channel, float value, bool& warned, const char* complaint)
{
    // A missing record is dropped without a warning and leaves the flag clear.
    if (input == nullptr)
        return;
    if (!inRange(channel)) {
        if (!warned) {
            warned = true;
            sarn::Debug(sarn::c_DTWarning) << complaint << channel << ". Max is: " << sarn::io::PlayerInput::count;
        }
        return;
    }
    store(input, channel, value);
}

void zeroInputs(sarn::io::PlayerInput* input, std::initializer_list<sarn::io::PlayerInputMap> channels)
{
    for (sarn::io::PlayerInputMap c : channels)
        writeInput(input, c, 0.0f);
}

float readInput(const sarn::io::PlayerInput* input, int channel)
{
    if (input == nullptr || !inRange(channel))
        return 0.0f;
    // An unmapped channel reads as 0 even if its slot holds another value.
    return input->isInputMapped(static_cast<sarn::io::PlayerInputMap>(channel)) ? input->values[channel] : 0.0f;
}

} // namespace kelv::vh::ai
