#pragma once
// Console lines that leave the bots of both sides only walking: they neither
// fire, nor take cover, nor change vehicle. For rounds that should turn only
// on the commanders' orders and the walk, not on the fights.
namespace vhtest {

inline constexpr const char* c_walkOnly = "aiSettings.createBehaviourModifiers walkOnly\n"
                                          "aiSettings.setBehaviourModifier Idle 0.2\n"
                                          "aiSettings.setBehaviourModifier MoveTo 1\n"
                                          "aiSettings.setBehaviourModifier Fire 0\n"
                                          "aiSettings.setBehaviourModifier TakeCover 0\n"
                                          "aiSettings.setBehaviourModifier Change 0\n"
                                          "aiSettings.setStandardPersonality walkOnly 1\n"
                                          "aiSettings.setStandardPersonality walkOnly 2\n";

} // namespace vhtest
