#pragma once
// The AI's ring of the last eight code checkpoints passed: a label, or a
// source path below the AI's folder with a line. Only written; a debugger
// reads it after a crash to see where the AI step was.
namespace kelv::vh::ai {

inline constexpr int c_checkpointCount = 8;

extern const char* codeCheckpointsStr[c_checkpointCount];
extern int codeCheckpointsInt[c_checkpointCount];
// The entry written last; 0 at start, so the first checkpoint lands in entry 1.
extern int currentCheckpoint;

void checkpointPassed(const char* label);
void checkpointPassed(const char* file, int line);

} // namespace kelv::vh::ai
