#pragma once
// Input snapshots: one value per numbered input plus masks of the inputs that
// have a source and of those that came from a device axis.
#include <cstdint>
#include <iosfwd>

#include "base/Debug.h"

namespace kelv::sarn::io {

class IControlMap;

enum PlayerInputMap : std::int32_t {
    PIYaw = 0, PIPitch, PIRoll, PIThrottle, PIMouseLookX, PIMouseLookY, PICameraX, PICameraY,
    PIFire, PIAction, PIUse, PIMouseLook, PIWalk, PIRun,
    PIMenuSelect1, PIMenuSelect2, PIMenuSelect3, PIMenuSelect4, PIMenuSelect5, PIMenuSelect6,
    PIMenuSelect7, PIMenuSelect8, PIMenuSelect9,
    PIAltFire, PIReload, PIDrop, PIToggleCameraMode, PIToggleCamera, PILie, PICrouch,
    PICameraMode1, PICameraMode2, PICameraMode3, PICameraMode4,
    PIRadio1, PIRadio2, PIRadio3, PIRadio4, PIRadio5, PIRadio6, PIRadio7, PIRadio8,
    PIScreenShot, PIToolTip, PISayAll, PISayTeam, PINextItem, PIPrevItem, PICommunication,
    PIShowScoreBoard, PIMap, PIZoomMap, PIShowMapVote, PIVoteYes, PIVoteNo,
    PINone = 55,
    PINumInput = 55
};

enum GameInputMap : std::int32_t {
    GIMenu = 0, GIToggleConsole, GIEscape, GIUp, GIDown, GILeft, GIRight,
    GIScript1, GIScript2, GIScript3, GIScript4, GIScript5,
    GIPageUp, GIPageDown, GIRightShift, GILeftShift, GILeftCtrl, GIRightCtrl, GILeftAlt, GIRightAlt,
    GIOk, GICancel, GIScreenShot,
    GIToolTip = 24, GITogglePause, GIMouseLookX, GIMouseLookY, GIInGameMenu, GISayAll, GISayTeam,
    GIMouseWheelUp, GIMouseWheelDown, GIQuit, GITab, GIShowScoreBoard, GIEnter, GIDelete, GIBack,
    GIScript6, GIScript7, GIScript8, GIScript9, GIScript10, GIScript11, GIScript12,
    GIShowMapVote,
    GINone = 47
};

template <class Map, unsigned N>
class Input {
    static_assert(N <= 64, "the masks hold one bit per input");

public:
    static constexpr unsigned count = N;

    bool isInputMapped(Map index) const
    {
        if (!inRange(index))
            return false;
        return (mappedMask >> static_cast<unsigned>(index)) & 1u;
    }

    void setInputIsMapped(Map index, bool mapped)
    {
        if (!inRange(index))
            return; // no bit to change
        const std::uint64_t bit = std::uint64_t(1) << static_cast<unsigned>(index);
        mappedMask = mapped ? (mappedMask | bit) : (mappedMask & ~bit);
    }

    void setInput(Map index, float value)
    {
        if (!inRange(index)) {
            Debug(c_DTError) << "1 setInput out of range: " << static_cast<std::int32_t>(index)
                             << ". Max is: " << N;
            return;
        }
        if (isInputMapped(index))
            values[index] = value;
    }

    void setInput(Map index, bool value)
    {
        if (!inRange(index)) {
            Debug(c_DTError) << "2 setInput out of range: " << static_cast<std::int32_t>(index)
                             << ". Max is: " << N;
            return;
        }
        if (isInputMapped(index))
            values[index] = value ? 1.0f : 0.0f;
    }

    float values[N] = {};
    std::uint64_t mappedMask = 0;
    std::uint64_t analogueMask = 0;

private:
    static bool inRange(Map index) { return static_cast<std::int32_t>(index) >= 0 && static_cast<unsigned>(index) < N; }
};

using PlayerInput = Input<PlayerInputMap, 55>;
using GameInput = Input<GameInputMap, 47>;

// Fill a snapshot from a control map. Without a map the snapshot stays as it
// was: getPlayerInput answers false, getGameInput true.
bool getPlayerInput(PlayerInput& input, IControlMap* map);
bool getGameInput(GameInput& input, IControlMap* map);

// Script constant of each input number ("c_PIYaw" ... "c_PINumInput",
// "c_GIMenu" ... "c_GINone"), in number order; game input 23 has none.
struct InputConstant {
    const char* name;
    std::int32_t value;
};
const InputConstant* playerInputConstants(unsigned& count);
const InputConstant* gameInputConstants(unsigned& count);

// Text form of player input numbers in template scripts: written as the
// script constant name, read from the name without "c_" (-1 for any other word).
std::ostream& operator<<(std::ostream& os, PlayerInputMap input);
std::istream& operator>>(std::istream& is, PlayerInputMap& input);

} // namespace kelv::sarn::io
