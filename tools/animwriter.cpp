// Writes the demo mod's animation content from code: a small skeleton (root,
// spine, head and two arms of upper arm, forearm and hand) and two bone
// animations on it, an idle sway and a wave of the right arm.
// Usage: vh_animwriter <folder>   (the folder of the mod's "animations" archive)
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "WriteFile.h"
#include "support/AnimationFileWriter.h"
#include "support/SkeletonFileWriter.h"

namespace {

using vhtest::placedBone;

constexpr float c_pi = 3.14159265f;

std::string skeleton()
{
    return vhtest::skeletonFile(
        2, {placedBone("root", 0xFFFF, 0, 0, 0), placedBone("spine", 0, 0, 1.0f, 0), placedBone("head", 1, 0, 0.6f, 0),
            placedBone("l_upperarm", 1, -0.2f, 0.5f, 0), placedBone("l_forearm", 3, -0.3f, 0, 0),
            placedBone("l_hand", 4, -0.3f, 0, 0), placedBone("r_upperarm", 1, 0.2f, 0.5f, 0),
            placedBone("r_forearm", 6, 0.3f, 0, 0), placedBone("r_hand", 7, 0.3f, 0, 0)});
}

// A rotation of angle (radians) about z, as x, y, z, w.
std::array<float, 4> aboutZ(float angle)
{
    return {0, 0, std::sin(angle / 2), std::cos(angle / 2)};
}

// One track turning about z by angle(frame) while standing at its bind position.
vhtest::StoredTrack turning(const std::string& name, std::array<float, 3> position, int frames,
                            float (*angle)(float phase))
{
    std::vector<std::array<float, 4>> rotations;
    std::vector<std::array<float, 3>> positions;
    for (int f = 0; f < frames; ++f) {
        rotations.push_back(aboutZ(angle(static_cast<float>(f) / static_cast<float>(frames))));
        positions.push_back(position);
    }
    return vhtest::keyTrack(name, rotations, positions, 15);
}

std::string idle()
{
    constexpr int frames = 30;
    return vhtest::animationFile(frames, 15,
                                 {turning("spine", {0, 1.0f, 0}, frames,
                                          [](float phase) { return 0.05f * std::sin(2 * c_pi * phase); }),
                                  turning("head", {0, 0.6f, 0}, frames,
                                          [](float phase) { return -0.05f * std::sin(2 * c_pi * phase); })});
}

std::string wave()
{
    constexpr int frames = 20;
    return vhtest::animationFile(frames, 15,
                                 {turning("r_upperarm", {0.2f, 0.5f, 0}, frames, [](float) { return c_pi / 2; }),
                                  turning("r_forearm", {0.3f, 0, 0}, frames,
                                          [](float phase) { return 0.4f * std::sin(2 * c_pi * phase); })});
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vh_animwriter <folder>\n");
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    const bool written = vhtools::writeFile("vh_animwriter", folder / "skeletons" / "demo.ske", skeleton()) &&
                         vhtools::writeFile("vh_animwriter", folder / "demo" / "idle.baf", idle()) &&
                         vhtools::writeFile("vh_animwriter", folder / "demo" / "wave.baf", wave());
    return written ? 0 : 1;
}
