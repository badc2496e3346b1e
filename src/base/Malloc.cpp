/*
 * Forwards to the C heap, requesting one byte for size 0 because std::malloc(0) may return null.
 */
#include "base/Malloc.h"

#include <cstdlib>

namespace kelv::sarn {

void* Malloc::malloc(std::size_t size)
{
    return std::malloc(size == 0 ? 1 : size);
}

void Malloc::free(void* p)
{
    std::free(p);
}

} // namespace kelv::sarn
