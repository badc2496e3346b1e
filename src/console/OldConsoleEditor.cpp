// The main console's editor keys from game input, and its key macros.
#include <utility>

#include "console/OldConsole.h"

namespace kelv::sarn::io {

namespace {

bool pressed(const GameInput& input, GameInputMap index)
{
    return input.isInputMapped(index) && input.values[index] > 0.5f;
}

} // namespace

void OldConsole::updateGameInput(const GameInput& input)
{
    static const std::pair<GameInputMap, Key> keys[] = {
        {GIUp, KeyOlderCommand}, {GIDown, KeyNewerCommand}, {GIPageUp, KeyPageBack}, {GIPageDown, KeyPageForward}};
    // One key is handled per call, in table order: with Up and PageDown both down, Up wins.
    for (const auto& [index, key] : keys) {
        if (pressed(input, index)) {
            updateAsciiKey(static_cast<char>(key));
            return;
        }
    }
}

void OldConsole::updateKeyMacros(const GameInput& input)
{
    static const GameInputMap scriptKeys[c_keyMacros] = {GIScript1, GIScript2, GIScript3,  GIScript4,
                                                         GIScript5, GIScript6, GIScript7,  GIScript8,
                                                         GIScript9, GIScript10, GIScript11, GIScript12};
    // Macros are numbered from 1, so table index 0 belongs to macro 1. A pressed key without a
    // macro is passed over, and a later one may still run; after one script the search ends.
    for (int i = 0; i < c_keyMacros; ++i) {
        if (!pressed(input, scriptKeys[i]) || getKeyMacro(i + 1).empty())
            continue;
        // A copy: the script may bind this key anew.
        const std::string script = getKeyMacro(i + 1);
        const std::string none;
        std::string ignored;
        run(script, none, none, none, none, none, none, none, none, ignored);
        return;
    }
}

} // namespace kelv::sarn::io
