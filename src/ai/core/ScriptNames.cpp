/*
 * Checks names character by character and turns floating-point values into ints without overflow.
 */
#include "ai/core/ScriptNames.h"

#include <cmath>
#include <limits>

namespace kelv::vh::ai {

bool isScriptWord(const std::string& name)
{
    if (name.empty())
        return false;
    // The cast matters where char is signed: a byte from 0x80 up would be negative, compare below
    // ' ' and be refused.
    for (char ch : name)
        if (const auto c = static_cast<unsigned char>(ch); c <= ' ' || c == 0x7f || c == '"' || c == '\'' || c == ';')
            return false;
    return true;
}

bool isPathMapName(const std::string& name)
{
    if (name.empty() || name.find("..") != std::string::npos)
        return false;
    for (char ch : name)
        if (const auto c = static_cast<unsigned char>(ch); !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
              c == '-'))
            return false;
    return true;
}

int clampToInt(double value)
{
    // NaN has to go first: it passes neither limit test, and casting it to int is undefined.
    // Infinities end at the limits.
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int clampToInt(float value) { return clampToInt(static_cast<double>(value)); }

} // namespace kelv::vh::ai
