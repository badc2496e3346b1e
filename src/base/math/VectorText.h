#pragma once
// Shared text form of the vector templates: components joined by "/".
#include <istream>
#include <ostream>
#include <type_traits>

namespace kelv::sarn::detail {

// Floating components are widened to double so the stream's float format
// applies unchanged; integer components are written as they are.
template <class T>
void writeComponent(std::ostream& os, T value)
{
    if constexpr (std::is_floating_point_v<T>)
        os << static_cast<double>(value);
    else
        os << value;
}

template <class T, std::size_t N>
std::ostream& writeComponents(std::ostream& os, T* const (&parts)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        if (i != 0)
            os << '/';
        writeComponent(os, *parts[i]);
    }
    return os;
}

// Reads each component through a temporary, so one that does not convert keeps
// its earlier value; after each component but the last one separator character
// of any kind is taken (blanks before it skipped).
template <class T, std::size_t N>
std::istream& readComponents(std::istream& is, T* const (&parts)[N])
{
    for (std::size_t i = 0; i < N; ++i) {
        T value{};
        if (!(is >> value))
            return is;
        *parts[i] = value;
        if (i + 1 < N) {
            char separator;
            if (!(is >> separator))
                return is;
        }
    }
    return is;
}

} // namespace kelv::sarn::detail
