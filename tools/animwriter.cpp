// Writes the demo mod's animation content from code: a small skeleton (root,
// spine, head and two arms of upper arm, forearm and hand) and two bone
// animations on it, an idle sway and a wave of the right arm; and the
// soldier's biped skeleton with its stand, aim and death animations.
// Usage: vh_animwriter <folder>   (the folder of the mod's "animations" archive)
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "WriteFile.h"
#include "support/AnimationFileWriter.h"
#include "support/SkeletonFileWriter.h"
#include "support/SoldierBiped.h"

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

std::string soldierSkeleton()
{
    return vhtest::skeletonFile(2, vhtest::soldierBiped());
}

// One track moving from one position to another, without rotation.
vhtest::StoredTrack moving(const std::string& name, std::array<float, 3> from, std::array<float, 3> to, int frames)
{
    std::vector<std::array<float, 4>> rotations(static_cast<std::size_t>(frames), {0, 0, 0, 1});
    std::vector<std::array<float, 3>> positions;
    for (int f = 0; f < frames; ++f) {
        const float t = frames > 1 ? static_cast<float>(f) / static_cast<float>(frames - 1) : 0.0f;
        positions.push_back({from[0] + (to[0] - from[0]) * t, from[1] + (to[1] - from[1]) * t,
                             from[2] + (to[2] - from[2]) * t});
    }
    return vhtest::keyTrack(name, rotations, positions, 13);
}

// The legs: the pelvis breathing a little up and down.
std::string soldierStand()
{
    constexpr int frames = 30;
    std::vector<std::array<float, 4>> rotations(frames, {0, 0, 0, 1});
    std::vector<std::array<float, 3>> positions;
    for (int f = 0; f < frames; ++f)
        positions.push_back({0, 0, -0.9f - 0.01f * std::sin(2 * c_pi * static_cast<float>(f) / frames)});
    return vhtest::animationFile(frames, 13, {vhtest::keyTrack("Bip01", rotations, positions, 13)});
}

// The arms: the right upper arm held forward, as if aiming.
std::string soldierAim()
{
    constexpr int frames = 10;
    return vhtest::animationFile(frames, 15,
                                 {turning("Bip01 R UpperArm", {0.2f, 0, -0.15f}, frames,
                                          [](float) { return c_pi / 2; })});
}

// A death: the pelvis sinks to the ground.
std::string soldierDie()
{
    constexpr int frames = 20;
    return vhtest::animationFile(frames, 13, {moving("Bip01", {0, 0, -0.9f}, {0, 0, -0.15f}, frames)});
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
                         vhtools::writeFile("vh_animwriter", folder / "demo" / "wave.baf", wave()) &&
                         vhtools::writeFile("vh_animwriter", folder / "skeletons" / "soldier.ske", soldierSkeleton()) &&
                         vhtools::writeFile("vh_animwriter", folder / "soldier" / "stand.baf", soldierStand()) &&
                         vhtools::writeFile("vh_animwriter", folder / "soldier" / "aim.baf", soldierAim()) &&
                         vhtools::writeFile("vh_animwriter", folder / "soldier" / "die.baf", soldierDie());
    return written ? 0 : 1;
}
