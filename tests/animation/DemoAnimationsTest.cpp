// The demo mod's animation files and the cache fuzz seeds come from the
// test writers: each committed file must equal what the writer makes now,
// and must load. VH_WRITE_SEEDS=1 writes them afresh.
#include <cmath>

#include "AnimationFixture.h"
#include "animation/AnimationManager.h"
#include "animation/BoneAnimation.h"
#include "support/AnimationFileWriter.h"
#include "support/CommittedFile.h"

namespace vhtest {
namespace {

struct DemoFile {
    std::string name, bytes;
};

// The demo's one-bone figure: standing still, walking (a bob over ten
// frames) and a wave that turns the bone a quarter and back.
std::vector<DemoFile> demoFiles()
{
    std::vector<std::array<float, 4>> still(2, {0, 0, 0, 1});
    std::vector<std::array<float, 3>> origin(2, {0, 0, 0});
    std::vector<std::array<float, 4>> upright(10, {0, 0, 0, 1});
    std::vector<std::array<float, 3>> bob;
    for (int f = 0; f < 10; ++f)
        bob.push_back({0, 0.05f * std::sin(static_cast<float>(f) * 0.6283185f), 0});
    const float s = std::sin(0.3926991f), c = std::cos(0.3926991f);
    std::vector<std::array<float, 4>> turn{{0, 0, 0, 1}, {0, 0, s, c}, {0, 0, 0, 1}};
    std::vector<std::array<float, 3>> place(3, {0, 0, 0});
    return {
        {"stand.baf", animationFile(2, 15, {keyTrack("demo_root", still, origin, 15)})},
        {"walk.baf", animationFile(10, 15, {keyTrack("demo_root", upright, bob, 15)})},
        {"wave.baf", animationFile(3, 15, {keyTrack("demo_root", turn, place, 15)})},
    };
}

TEST(DemoAnimations, CommittedFilesAreTheWritersAndLoad)
{
    for (const DemoFile& file : demoFiles()) {
        expectCommittedFile("content/mods/vh6620/archive-src/animations/demo/" + file.name, file.bytes);
        bool made = false;
        auto empty = byteStream("");
        kelv::anim::BoneAnimation animation(file.name, &made, empty.get());
        EXPECT_TRUE(animation.load({reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size()}))
            << file.name;
    }
}

// The cache reader's fuzz seeds.
TEST(DemoAnimations, CacheSeedsAreTheWritersAndRead)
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
