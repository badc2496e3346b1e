#pragma once
// The enumerations the module's commands read and write as words. Writers
// write the name of a named value and nothing for any other. Readers take one
// word; the prefixed ones accept the full name or the name without its
// prefix, exactly, and store the value past the last name for any other word.
#include <iosfwd>

#include "gameobjects/VHSoldierTemplate.h"

namespace kelv::vh::gameobjects {

enum AmmoType : int {
    ATNone,
    ATAmmoBar,
    ATIcon,
    ATIconAndStrengthBar,
    ATIconAndReloadBar,
    ATIconNoText,
    ATIconAndHeatBar,
    ATUnknown
};

enum AmmoBar : int {
    ABNone,
    ABAmmoBarOnly,
    ABAmmoBarHeatBar,
    ABAmmoBarReloadBar,
    ABHeatBarOnly,
    ABReloadBarOnly,
    ABIconOnly,
    ABUnknown
};

enum CrossHairType : int { CHTNone, CHTIcon, CHTCrossHair, CHTUnknown };

enum VehicleCategory : int { VCLand, VCSea, VCAir, VCUnknown };

enum VehicleType : int {
    VTHeavyTank,
    VTLightTank,
    VTArtillery,
    VTApc,
    VTScoutCar,
    VTFighter,
    VTDiveBomber,
    VTBomber,
    VTAAGun,
    VTStationaryMG,
    VTDestroyer,
    VTBattleship,
    VTCarrier,
    VTSubmarine,
    VTLcvp,
    VTDefGun, // read only; written as nothing
    VTLevelBomber,
    VTArmoredCar,
    VTTankHunter,
    VTATGun,
    VTUnknown
};

// 47 values by position; 15 is read as "TTDefGun" and written as nothing.
enum ToolTipType : int { TTDefGun = 15, TTUnknown = 47 };

enum CameraShakeTriggers : int {
    CstNoShake = -1,
    CstExplosion = 0,
    CstMachinegun = 1,
    CstHitShake = 2,
    CstDieShake = 3
};

std::ostream& operator<<(std::ostream& os, AmmoType v);
std::istream& operator>>(std::istream& is, AmmoType& v);
std::ostream& operator<<(std::ostream& os, AmmoBar v);
std::istream& operator>>(std::istream& is, AmmoBar& v);
std::ostream& operator<<(std::ostream& os, CrossHairType v);
std::istream& operator>>(std::istream& is, CrossHairType& v);
std::ostream& operator<<(std::ostream& os, VehicleCategory v);
std::istream& operator>>(std::istream& is, VehicleCategory& v);
std::ostream& operator<<(std::ostream& os, VehicleType v);
std::istream& operator>>(std::istream& is, VehicleType& v);
std::ostream& operator<<(std::ostream& os, ToolTipType v);
std::istream& operator>>(std::istream& is, ToolTipType& v);
// Names compared exactly, also without "Is" and as the digits 1 to 7; any
// other word leaves the value as it was.
std::ostream& operator<<(std::ostream& os, VHSoldierTemplate::AsmFlags v);
std::istream& operator>>(std::istream& is, VHSoldierTemplate::AsmFlags& v);
// Names compared without regard to case; any other word leaves the value.
std::ostream& operator<<(std::ostream& os, CameraShakeTriggers v);
std::istream& operator>>(std::istream& is, CameraShakeTriggers& v);

} // namespace kelv::vh::gameobjects
