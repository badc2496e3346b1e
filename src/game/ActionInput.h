#pragma once
// A player action unpacked into the player input that one simulation tick
// hands to the controlled object.
#include "io/Input.h"
#include "multiplayer/PlayerAction.h"

namespace kelv::vh {

// Every channel value becomes 0 (the mask is kept); then the six axes, the
// 26 buttons and the communication button are written back, all marked.
void actionToInput(const PlayerAction& action, sarn::io::PlayerInput& input);

} // namespace kelv::vh
