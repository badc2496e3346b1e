/*
 * Creates whichever of the two pools, for networkables and for history rings, does not exist yet,
 * so calling it again changes nothing.
 */
#include "replication/NetworkableBase.h"

namespace kelv::sarn::world {

void NetworkableBase::initMemory()
{
    if (!mMemoryPool)
        mMemoryPool = createMemoryPool(static_cast<int>(g_memBlockSize), static_cast<int>(g_memBlockSize * 2048), false, 0);
    if (!mUpdateMemoryPool)
        mUpdateMemoryPool = createMemoryPool(static_cast<int>(c_historyBlockSize), static_cast<int>(c_historyBlockSize * 512), false, 0);
}

} // namespace kelv::sarn::world
