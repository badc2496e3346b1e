#pragma once
// Whether client connections of local players tune the replication core's
// interpolation and extrapolation times from their measured packet timing.

namespace kelv::vh {

inline bool useAutoPingAdjust = true;

} // namespace kelv::vh
