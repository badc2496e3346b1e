#include "base/ConsoleCodec.h"

#include <cctype>
#include <cstdio>
#include <sstream>
#include <type_traits>

namespace kelv::sarn {

namespace {

// One stream per thread, reset for each reading: building a stream (and its
// locale) per argument costs more than the reading itself.
std::istringstream& textStream(const std::string& text)
{
    thread_local std::istringstream in;
    in.clear();
    in.str(text);
    return in;
}

// One value from the start of the text, as a default-formatted stream reads
// it; the slot changes only when a value was read. With whole, only blanks
// may follow the value: "12abc" is no number.
template <class T>
bool readValue(const std::string& text, T& value, bool whole = true)
{
    std::istringstream& in = textStream(text);
    T read{};
    if (!(in >> read))
        return false;
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // "2.5" gives an integer 2, as its reading always has; only digits
        // may follow the point.
        if (whole && in.peek() == '.') {
            in.get();
            while (std::isdigit(in.peek()))
                in.get();
        }
    }
    if (whole && !(in >> std::ws).eof())
        return false;
    value = read;
    return true;
}

std::string writeReal(double value)
{
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%g", value);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

} // namespace

std::string consoleFirstWord(const std::string& text)
{
    std::istringstream& in = textStream(text);
    std::string word;
    in >> word;
    return word;
}

bool ConsoleCodec<bool>::read(const std::string& text, bool& slot) { return readValue(text, slot); }
std::string ConsoleCodec<bool>::write(const bool& value) { return value ? "1" : "0"; }

bool ConsoleCodec<std::int32_t>::read(const std::string& text, std::int32_t& slot) { return readValue(text, slot); }
std::string ConsoleCodec<std::int32_t>::write(const std::int32_t& value) { return std::to_string(value); }

bool ConsoleCodec<std::uint32_t>::read(const std::string& text, std::uint32_t& slot) { return readValue(text, slot); }
std::string ConsoleCodec<std::uint32_t>::write(const std::uint32_t& value) { return std::to_string(value); }

bool ConsoleCodec<std::uint8_t>::read(const std::string& text, std::uint8_t& slot)
{
    // Read as a number: a character read would take "7" as 55.
    std::uint32_t value = 0;
    if (!readValue(text, value) || value > 255)
        return false;
    slot = static_cast<std::uint8_t>(value);
    return true;
}
std::string ConsoleCodec<std::uint8_t>::write(const std::uint8_t& value) { return std::to_string(value); }

bool ConsoleCodec<float>::read(const std::string& text, float& slot) { return readValue(text, slot); }
std::string ConsoleCodec<float>::write(const float& value) { return writeReal(value); }

bool ConsoleCodec<double>::read(const std::string& text, double& slot) { return readValue(text, slot); }
std::string ConsoleCodec<double>::write(const double& value) { return writeReal(value); }

template <class V>
bool ConsoleVectorCodec<V>::read(const std::string& text, V& slot)
{
    // Only a text whose first part reads gives a vector.
    decltype(V{}.x) first{};
    if (!readValue(text, first, false))
        return false;
    // The vector reader stores each part as it reads it and leaves the rest.
    std::istringstream& in = textStream(text);
    V value{};
    in >> value;
    slot = value;
    return true;
}

template <class V>
std::string ConsoleVectorCodec<V>::write(const V& value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

template struct ConsoleVectorCodec<Vec2>;
template struct ConsoleVectorCodec<Vec3>;
template struct ConsoleVectorCodec<Vec4>;
template struct ConsoleVectorCodec<BaseVector2<std::uint32_t>>;
template struct ConsoleVectorCodec<BaseVector3<std::uint32_t>>;

} // namespace kelv::sarn
