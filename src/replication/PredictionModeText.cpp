/*
 * Translates prediction modes to and from their names through one table indexed by the enum value,
 * so the table's order must follow the enum.
 */
#include "replication/PredictionModeText.h"

namespace kelv::sarn::io {

namespace {
constexpr const char* c_names[] = {"PMNone", "PMLinear", "PMCubic", "PMUsePhysics"};
}

std::string predictionModeText(PredictionMode mode)
{
    // The signed cast lets one range test turn away negative values too.
    const auto index = static_cast<std::int32_t>(mode);
    return index >= 0 && index < 4 ? c_names[index] : c_names[0];
}

PredictionMode parsePredictionMode(const std::string& word)
{
    for (std::int32_t i = 0; i < 4; ++i)
        if (word == c_names[i])
            return static_cast<PredictionMode>(i);
    return PMNone;
}

} // namespace kelv::sarn::io
