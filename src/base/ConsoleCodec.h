#pragma once
// Text conversion of console command arguments and results, one codec per
// bound C++ type. A codec lists the type texts that may name its type; the
// command rows check their literal texts against that list when they compile.
//
// A module adds a codec for its own type (an enumeration, a reference, a
// distribution) by specialising ConsoleCodec before its command table:
//
//   template <> struct ConsoleCodec<KitType> {
//       static constexpr std::string_view texts[] = {"KitType", "vh::KitType"};
//       static bool read(const std::string& text, KitType& slot);
//       static std::string write(const KitType& value);
//   };
//
// `read` answers false when the text does not convert: the command then runs
// nothing and warns, so that no value of an earlier call stands in for it. A
// reader that gives a value of its own for any text (a fallback word, a list
// emptied and refilled) may answer void. Each call reads into a slot set
// afresh to the type's value-initialised state.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "base/math/Vector.h"

namespace kelv::sarn {

template <class T, class Enable = void>
struct ConsoleCodec; // no codec: the type cannot be bound to a command

template <class T>
concept HasConsoleCodec = requires { ConsoleCodec<T>::texts; };

// Reads the text into the slot as T's codec does; false when it does not convert.
template <class T>
bool consoleCodecRead(const std::string& text, T& slot)
{
    if constexpr (std::is_same_v<decltype(ConsoleCodec<T>::read(text, slot)), bool>) {
        return ConsoleCodec<T>::read(text, slot);
    } else {
        ConsoleCodec<T>::read(text, slot);
        return true;
    }
}

template <class T>
constexpr bool consoleCodecAccepts(std::string_view text)
{
    for (std::string_view accepted : ConsoleCodec<T>::texts)
        if (accepted == text)
            return true;
    return false;
}

// First blank-delimited word of an argument, "" when there is none; the
// reading rule of the one-word codecs.
std::string consoleFirstWord(const std::string& text);

// The numbers read the whole argument, blanks around it allowed: a text with
// anything else after the number ("7abc", "0x10", "1.5f") does not convert.
// An integer may have a point and digits after it, which are dropped ("2.5"
// is 2).

// A number equal to 0 or 1 ("01" too); "true" and "2" do not read.
template <>
struct ConsoleCodec<bool> {
    static constexpr std::string_view texts[] = {"bool"};
    static bool read(const std::string& text, bool& slot);
    static std::string write(const bool& value);
};

// Sign and digits; out of range fails.
template <>
struct ConsoleCodec<std::int32_t> {
    static constexpr std::string_view texts[] = {"int"};
    static bool read(const std::string& text, std::int32_t& slot);
    static std::string write(const std::int32_t& value);
};

// Digits; a leading minus wraps ("-1" is 4294967295).
template <>
struct ConsoleCodec<std::uint32_t> {
    static constexpr std::string_view texts[] = {"uint", "unsigned int", "U32", "sarn::uint"};
    static bool read(const std::string& text, std::uint32_t& slot);
    static std::string write(const std::uint32_t& value);
};

// 0 to 255; a larger number does not read.
template <>
struct ConsoleCodec<std::uint8_t> {
    static constexpr std::string_view texts[] = {"U8"};
    static bool read(const std::string& text, std::uint8_t& slot);
    static std::string write(const std::uint8_t& value);
};

// ".5", "-2e3"; written with 6 significant digits as %g does.
template <>
struct ConsoleCodec<float> {
    static constexpr std::string_view texts[] = {"float"};
    static bool read(const std::string& text, float& slot);
    static std::string write(const float& value);
};

template <>
struct ConsoleCodec<double> {
    static constexpr std::string_view texts[] = {"double"};
    static bool read(const std::string& text, double& slot);
    static std::string write(const double& value);
};

// Never converted by execute (its flag is 0): the whole argument, blanks included.
template <>
struct ConsoleCodec<std::string> {
    static constexpr std::string_view texts[] = {"std::string"};
    static void read(const std::string& text, std::string& slot) { slot = text; }
    static std::string write(const std::string& value) { return value; }
};

// Vectors: a number, then the next non-blank character as separator, then the
// next number...; a part that does not read is 0, and so are the parts after
// it: a value comes only from the call's own text. A text whose first part
// does not read does not convert. Written as the parts joined by "/".
template <class V>
struct ConsoleVectorCodec {
    static bool read(const std::string& text, V& slot);
    static std::string write(const V& value);
};

template <>
struct ConsoleCodec<Vec2> : ConsoleVectorCodec<Vec2> {
    static constexpr std::string_view texts[] = {"Vec2", "Math::Vec2", "sarn::Vec2", "kelv::sarn::Vec2",
                                                 "Pos2", "Math::Pos2", "sarn::Pos2", "kelv::sarn::Pos2"};
};

template <>
struct ConsoleCodec<Vec3> : ConsoleVectorCodec<Vec3> {
    static constexpr std::string_view texts[] = {"Vec3", "Math::Vec3", "sarn::Vec3", "kelv::sarn::Vec3",
                                                 "Pos3", "Math::Pos3", "sarn::Pos3", "kelv::sarn::Pos3"};
};

template <>
struct ConsoleCodec<Vec4> : ConsoleVectorCodec<Vec4> {
    static constexpr std::string_view texts[] = {"Vec4", "Math::Vec4", "sarn::Vec4", "kelv::sarn::Vec4"};
};

template <>
struct ConsoleCodec<BaseVector2<std::uint32_t>> : ConsoleVectorCodec<BaseVector2<std::uint32_t>> {
    static constexpr std::string_view texts[] = {"BaseVector2<uint>"};
};

template <>
struct ConsoleCodec<BaseVector3<std::uint32_t>> : ConsoleVectorCodec<BaseVector3<std::uint32_t>> {
    static constexpr std::string_view texts[] = {"BaseVector3<uint>"};
};

} // namespace kelv::sarn
