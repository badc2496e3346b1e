#pragma once
// Console lines that take vehicle changes out of every bot's choice, in both
// of the demo's modifier sets: for tests of walking and fighting, where a bot
// that goes for the free buggy would measure something else.
namespace vhtest {

inline constexpr const char* c_noVehicleChange = "aiSettings.activeBehaviourModifiers bold\n"
                                                 "aiSettings.setBehaviourModifier Change 0\n"
                                                 "aiSettings.activeBehaviourModifiers steady\n"
                                                 "aiSettings.setBehaviourModifier Change 0\n";

} // namespace vhtest
