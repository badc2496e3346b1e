// Reads the input as an object map's raw file; an accepted file writes the
// same bytes again and a power-of-two image that holds its grid.
#include <string>

#include "PathMapFuzz.h"
#include "ai/pathfinding/ObjectMap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzzing::silence();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    kelv::vh::ai::ObjectMap map("fuzz");
    if (!map.loadRawBytes(bytes, nullptr))
        return 0;
    if (map.rawFileBytes() != bytes)
        __builtin_trap();
    const std::size_t cells = std::size_t(map.getGridSizeX()) * std::size_t(map.getGridSizeZ());
    if (cells <= 4096 && map.pow2FileBytes().size() < cells)
        __builtin_trap();
    return 0;
}
