#pragma once
// The changed-state masks of one networkable descriptor: one word per
// property, combined per datagram by the ghost writer.
#include <cstdint>

#include "base/MemoryPool.h"

namespace kelv::sarn::io {

enum StateMaskOp : std::uint32_t { SMOSet = 0, SMOOr = 1, SMOClear = 2, SMOAnd = 3 };

class NetworkableStateMask {
public:
    static constexpr int c_maskCount = 12;

    NetworkableStateMask() = default;
    NetworkableStateMask(const NetworkableStateMask&) = default;
    NetworkableStateMask& operator=(const NetworkableStateMask&) = default;

    // Combines the 12 masks word by word; the count is never touched.
    void doOperation(const NetworkableStateMask& other, StateMaskOp op);

    // Makes the pool of state masks (52-byte elements, 1024 a block).
    static void initMemory();
    static IMemoryPool* mMemoryPool;

    std::uint32_t masks[c_maskCount] = {};
    std::uint32_t count = 0;
};

static_assert(sizeof(NetworkableStateMask) == 52, "thirteen words");

} // namespace kelv::sarn::io
