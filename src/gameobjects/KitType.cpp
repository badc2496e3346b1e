/*
 * Turns kit roles into script words and back. Writing uses the long names; reading takes three
 * spellings of each role, with upper and lower case kept apart.
 */
#include "gameobjects/KitType.h"

#include <istream>
#include <iterator>
#include <ostream>
#include <string>

namespace kelv::vh {

namespace {
// The position is the enum value, so a new role has to be added at its own number.
const char* const c_kitNames[] = {"KTScout", "KTAssault", "KTAT", "KTMedic", "KTEngineer", "KTRocketPack"};
constexpr int c_namedKits = static_cast<int>(std::size(c_kitNames));
} // namespace

std::ostream& operator<<(std::ostream& out, KitType kit)
{
    const int value = static_cast<int>(kit);
    if (value >= 0 && value < c_namedKits)
        out << c_kitNames[value];
    return out;
}

std::istream& operator>>(std::istream& in, KitType& kit)
{
    struct Form {
        KitType kit;
        const char* name;
        const char* shortName;
        const char* digit;
    };
    // The order in which the forms are tried.
    static const Form c_forms[] = {
        {KTMedic, "KTMedic", "Medic", "3"},     {KTEngineer, "KTEngineer", "Engineer", "4"},
        {KTScout, "KTScout", "Scout", "0"},     {KTAT, "KTAT", "AT", "2"},
        {KTAssault, "KTAssault", "Assault", "1"}, {KTRocketPack, "KTRocketPack", "RocketPack", "5"},
    };
    std::string word;
    in >> word;
    // Set before the search, so an unknown word or a failed read leaves KTNone. "AT" gives KTAT,
    // while "at" gives KTNone and does not mark the stream as failed.
    kit = KTNone;
    for (const Form& f : c_forms)
        if (word == f.name || word == f.shortName || word == f.digit) {
            kit = f.kit;
            break;
        }
    return in;
}

} // namespace kelv::vh
