// The seeds of the animation cache's fuzz target come from the cache writer:
// each committed seed must equal what the writer makes now and read back.
// VH_WRITE_SEEDS=1 writes them afresh.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "animation/AnimationManager.h"
#include "support/CommittedFile.h"

namespace vhtest {
namespace {

TEST(AnimationCacheSeeds, TheCommittedSeedsAreTheWritersAndRead)
{
    const std::pair<const char*, std::vector<std::string>> seeds[] = {
        {"empty", {}},
        {"two_paths", {"animations/walk_3p.baf", "animations/walk_1p.baf"}},
    };
    for (const auto& [name, paths] : seeds) {
        const std::string bytes = kelv::anim::writeAnimationCache(paths);
        expectCommittedFile(std::string("fuzz/corpus/animation_cache/") + name, bytes);
        std::vector<std::string> read;
        EXPECT_TRUE(kelv::anim::parseAnimationCache(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                                                    read));
        EXPECT_EQ(read, paths);
    }
}

} // namespace
} // namespace vhtest
