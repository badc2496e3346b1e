/*
 * Combines two sets of change masks word by word under one of four operations, and makes the
 * shared pool for them.
 */
#include "net/NetworkableStateMask.h"

namespace kelv::sarn::io {

IMemoryPool* NetworkableStateMask::mMemoryPool = nullptr;

void NetworkableStateMask::doOperation(const NetworkableStateMask& other, StateMaskOp op)
{
    for (int i = 0; i < c_maskCount; ++i) {
        switch (op) {
        case SMOSet: masks[i] = other.masks[i]; break;
        case SMOOr: masks[i] |= other.masks[i]; break;
        case SMOClear: masks[i] &= ~other.masks[i]; break;
        case SMOAnd: masks[i] &= other.masks[i]; break;
        default: return;
        }
    }
}

void NetworkableStateMask::initMemory()
{
    // A later call keeps the existing pool; 53248 bytes are 1024 elements of 52.
    if (!mMemoryPool)
        mMemoryPool = createMemoryPool(52, 53248, false, 0);
}

} // namespace kelv::sarn::io
