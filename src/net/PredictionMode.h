#pragma once
// How a receiving peer fills the time between two updates of a replicated
// object.
#include <cstdint>

namespace kelv::sarn::io {

enum PredictionMode : std::int32_t {
    PMNone = 0,
    PMLinear = 1,
    PMCubic = 2,
    PMUsePhysics = 3
};

} // namespace kelv::sarn::io
