#pragma once
// Prediction modes as the console reads and writes them.
#include <string>
#include <string_view>

#include "base/ConsoleCodec.h"
#include "net/PredictionMode.h"

namespace kelv::sarn::io {

// "PMLinear", "PMCubic", "PMUsePhysics"; any other value is "PMNone".
std::string predictionModeText(PredictionMode mode);
// The exact word (case matters); any other word is PMNone.
PredictionMode parsePredictionMode(const std::string& word);

} // namespace kelv::sarn::io

namespace kelv::sarn {

template <>
struct ConsoleCodec<io::PredictionMode> {
    static constexpr std::string_view texts[] = {"PredictionMode"};
    static void read(const std::string& text, io::PredictionMode& slot)
    {
        slot = io::parsePredictionMode(consoleFirstWord(text));
    }
    static std::string write(const io::PredictionMode& value) { return io::predictionModeText(value); }
};

} // namespace kelv::sarn
