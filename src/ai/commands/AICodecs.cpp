/*
 * Turns command text into map positions, number lists and point lists. A position is scanned here
 * and cut to whole numbers, while both lists go through a string stream to the AI's own readers.
 */
#include "ai/commands/AICodecs.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace kelv::sarn {

namespace {

std::int32_t truncated(float value)
{
    // Casting NaN or infinity to an integer is undefined, so both give 0.
    if (!std::isfinite(value))
        return 0;
    constexpr double low = std::numeric_limits<std::int32_t>::min();
    constexpr double high = std::numeric_limits<std::int32_t>::max();
    // Clamping in double keeps both limits exact, where float would round 2147483647 up: 3e9 gives
    // 2147483647 and -2.7 gives -2.
    const double clamped = std::fmax(low, std::fmin(high, std::trunc(static_cast<double>(value))));
    return static_cast<std::int32_t>(clamped);
}

} // namespace

void ConsoleCodec<vh::ai::MapPos>::read(const std::string& text, vh::ai::MapPos& slot)
{
    const std::string word = consoleFirstWord(text);
    float part[3] = {0.0f, 0.0f, 0.0f};
    std::sscanf(word.c_str(), "%f/%f/%f", &part[0], &part[1], &part[2]);
    slot = vh::ai::MapPos(truncated(part[0]), truncated(part[1]), truncated(part[2]));
}

void ConsoleCodec<std::vector<unsigned>>::read(const std::string& text, std::vector<unsigned>& slot)
{
    std::istringstream in(text);
    vh::ai::operator>>(in, slot);
}

void ConsoleCodec<std::list<Vec2>>::read(const std::string& text, std::list<Vec2>& slot)
{
    std::istringstream in(text);
    vh::ai::operator>>(in, slot);
}

} // namespace kelv::sarn
