#pragma once
// A kit's role, as scripts name it ("KTMedic", "Medic" or "3"). The kit
// template keeps it; the game's rules place kits by it.
#include <iosfwd>

namespace kelv::vh {

enum KitType : int {
    KTScout = 0,
    KTAssault = 1,
    KTAT = 2,
    KTMedic = 3,
    KTEngineer = 4,
    KTRocketPack = 5,
    KTNone = 6 // no known kit; it has no name
};

// Writes nothing for a value outside 0 to 5.
std::ostream& operator<<(std::ostream& out, KitType kit);
// The name, the name without "KT" or the digit; anything else is KTNone.
std::istream& operator>>(std::istream& in, KitType& kit);

} // namespace kelv::vh
