#pragma once
// How the entries and controls reach a bot's input record. A channel number
// outside 0 ... 54 is no channel: a write to it is dropped with a warning
// and a read gives 0. A channel the vehicle in use does not map is left
// alone, and a value that is not finite is stored as 0, so nothing a
// template or a statement holds can stop the server or poison the input.
#include <initializer_list>

#include "io/Input.h"

namespace kelv::vh::ai {

// One warning for the first bad channel met this way.
void writeInput(sarn::io::PlayerInput* input, int channel, float value);
// One warning while the flag (the naming template's) is clear.
void writeInput(sarn::io::PlayerInput* input, int channel, float value, bool& warned);
// The same warning under the caller's own opening words.
void writeInput(sarn::io::PlayerInput* input, int channel, float value, bool& warned, const char* complaint);
float readInput(const sarn::io::PlayerInput* input, int channel);
// Sets each channel to 0, in order.
void zeroInputs(sarn::io::PlayerInput* input, std::initializer_list<sarn::io::PlayerInputMap> channels);

} // namespace kelv::vh::ai
