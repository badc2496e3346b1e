#pragma once
// The process-wide pool of information records: every holder keeps a handle
// and resolves it at the moment of use. The AI module makes a fresh pool at
// start-up and at every reset; AI objects that still hold the old pool keep
// it alive and free into it.
#include <memory>

#include "ai/knowledge/Information.h"
#include "base/SpHandlePool.h"

namespace kelv::vh::ai {

using InformationPool = sarn::SpHandlePool<Information, 65535>;

struct InformationManager {
    std::shared_ptr<InformationPool> pool;
};

// Null while the AI is killed.
inline InformationManager* informationManager = nullptr;

// The record of a handle in the current pool; null for no handle, a stale
// one, or no pool.
inline Information* resolveInformation(unsigned handle)
{
    if (informationManager == nullptr || informationManager->pool == nullptr)
        return nullptr;
    return informationManager->pool->get(handle);
}

} // namespace kelv::vh::ai
