#pragma once
// Free functions of the script console: condition and arithmetic evaluation,
// and the helpers that publish numeric constants to every console.
#include <string>
#include <string_view>

#include "base/IBase.h"
#include "base/math/Vector.h"

namespace kelv::sarn::io {

// Script words compare without regard to the case of ASCII letters.
constexpr char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool startsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lowerAscii(text[i]) != lowerAscii(prefix[i]))
            return false;
    return true;
}

constexpr bool equalsNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && startsWithNoCase(a, b);
}

// Evaluates "left operator right" (operator and right may be empty); error is
// emptied first and holds the message when the expression is malformed.
bool console_expr(const std::string& left, const std::string& op, const std::string& right, std::string& error);

float console_mathExprF(float a, const std::string& op, float b);
// 32-bit arithmetic that wraps, INT_MIN / -1 included. A division by zero
// answers 0 and, when failed is given, sets it, so a caller can report it.
int console_mathExprI(int a, const std::string& op, int b, bool* failed = nullptr);
// Quotient and remainder that never trap: a divisor of 0 answers 0,
// INT_MIN / -1 wraps to INT_MIN and INT_MIN % -1 is 0.
int console_divI(int a, int b);
int console_modI(int a, int b);
Vec2 console_mathExprV2(const Vec2& a, const std::string& op, const Vec2& b);
Vec3 console_mathExprV3(const Vec3& a, const std::string& op, const Vec3& b);
Vec4 console_mathExprV4(const Vec4& a, const std::string& op, const Vec4& b);

void addConstantHelper(const std::string& name, u32 value);
void addConstantFloatHelper(const std::string& name, float value);

} // namespace kelv::sarn::io
