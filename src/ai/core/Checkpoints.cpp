/*
 * Moves the ring on by one, then overwrites that entry's text and line.
 */
#include "ai/core/Checkpoints.h"

namespace kelv::vh::ai {

const char* codeCheckpointsStr[c_checkpointCount] = {};
int codeCheckpointsInt[c_checkpointCount] = {};
int currentCheckpoint = 0;

void checkpointPassed(const char* file, int line)
{
    // The mask wraps 7 to 0, which works only for a power-of-two count.
    const int index = (currentCheckpoint + 1) & (c_checkpointCount - 1);
    currentCheckpoint = index;
    // Just the pointer is kept, so the text must outlive its entry.
    codeCheckpointsStr[index] = file;
    codeCheckpointsInt[index] = line;
}

void checkpointPassed(const char* label) { checkpointPassed(label, 0); }

} // namespace kelv::vh::ai
