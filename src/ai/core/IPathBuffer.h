#pragma once
// Where a finished search delivers its path, start first; the bot's path
// store implements it. Each record holds x and z of a node and, in y, the
// node's map level (local search) or area slot (strategic search).
#include "ai/core/MapPos.h"

namespace kelv::vh::ai {

class IPathBuffer {
public:
    virtual void push_back(const MapPos& position) = 0;
    virtual ~IPathBuffer() = default;
};

} // namespace kelv::vh::ai
