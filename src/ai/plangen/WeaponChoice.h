#pragma once
// Which of a bot's weapons to use on a target: index into the list, -1 when
// none fits. A weapon without ammunition or without a positive strength
// against the target's strength type is never chosen.
#include <vector>

namespace kelv::vh::ai {

class Weapon;

// Weapons in range (both ends open) beat every weapon out of range; the
// preferred index counts three times its value; ties go to the later weapon
// in range and to the earlier one out of range.
int choseWeapon(const std::vector<Weapon*>& weapons, int preferred, float distance, int strengthType,
                bool excludeIndirect, bool healing);

// The bits of allow that let a kind of weapon in.
enum WeaponChoiceAllow : unsigned { WCADirect = 1u, WCAIndirect = 2u, WCAHealing = 4u };
// Ranges are not looked at; the first of equal scores wins.
int choseWeaponDistanceIndependent(int preferred, int strengthType, const std::vector<Weapon*>& weapons,
                                   unsigned allow);

// The first thrown weapon whose minimum range the distance reaches.
int soldier_choseThrownWeapon(const std::vector<Weapon*>& weapons, int preferredWeapon, float distance,
                              int strengthType);

} // namespace kelv::vh::ai
