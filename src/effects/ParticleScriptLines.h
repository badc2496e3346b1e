#pragma once
// Script lines that particle templates write only when a value differs from
// its default.
#include <ostream>

#include "base/OverTimeDistribution.h"
#include "base/RandomDistribution.h"

namespace kelv::sarn::world {

// Only the kind and a count: a distribution that differs from its default in
// b or its sign alone writes nothing.
void writeDistributionLine(std::ostream& out, const char* command, const RandomDistribution& d, float defaultA);
// A curve without keys writes nothing.
void writeCurveLine(std::ostream& out, const char* command, const OverTimeDistribution& curve);

} // namespace kelv::sarn::world
