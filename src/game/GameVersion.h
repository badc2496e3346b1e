#pragma once
// The game's version: the network version of the transport, the ids the
// patch check is handed, and the texts made from the version.
#include <cstdint>

namespace kelv::vh {

constexpr std::uint32_t VHGameVersionNumber = 1612;
constexpr std::uint32_t VHGameDistributionID = 690;
constexpr std::uint32_t VHGameProductID = 10075;

} // namespace kelv::vh
