// Reads the input as an animation cache file; whatever it accepts must write
// back to an image that reads as the same paths.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "animation/AnimationManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> paths;
    if (!kelv::anim::parseAnimationCache(data, size, paths))
        return paths.empty() ? 0 : (__builtin_trap(), 0);
    const std::string image = kelv::anim::writeAnimationCache(paths);
    std::vector<std::string> again;
    if (!kelv::anim::parseAnimationCache(reinterpret_cast<const std::uint8_t*>(image.data()), image.size(), again) ||
        again != paths)
        __builtin_trap();
    return 0;
}
