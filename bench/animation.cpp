// Posing a 40-bone skeleton from a 300-frame animation, beside sampling the
// same keys from plain float arrays; the skeleton collision mesh's capsule
// query, beside a brute-force nearest distance to every bone; and a step of
// shots past 64 soldiers' hit skeletons.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "SideBySide.h"
#include "animation/BoneAnimation.h"
#include "animation/BoneManager.h"
#include "animation/Skeleton.h"
#include "base/SmartPtr.h"
#include "geometry/GeomUtil.h"
#include "geometry/SkeletonCollisionMesh.h"
#include "geometry/SkeletonCollisionMeshTemplate.h"
#include "support/AnimationFileWriter.h"
#include "support/ByteStream.h"
#include "support/SkeletonFileWriter.h"

namespace {

using namespace kelv;

constexpr int c_bones = 40;
constexpr int c_frames = 300;

// One bone's keys, both vectors indexed by frame and c_frames long. Rotations are quaternions
// stored as x, y, z, w.
struct Keys {
    std::vector<std::array<float, 4>> rotations;
    std::vector<std::array<float, 3>> positions;
};

// Bone i hangs below bone (i - 1) / 2, a quarter unit along x and y.
std::vector<Keys> makeKeys()
{
    std::vector<Keys> keys(c_bones);
    for (int b = 0; b < c_bones; ++b) {
        for (int f = 0; f < c_frames; ++f) {
            // The swing peaks at 0.5 radians. The 0.3 a bone shifts the phase, so the bones do not
            // all turn alike in a frame.
            const float angle = 0.5f * std::sin(0.02f * float(f) + 0.3f * float(b));
            // The axis (0, 0.6, 0.8) has length 1, as 0.36 + 0.64 = 1, so each key is a unit
            // quaternion without normalizing. Changing one factor alone would break that.
            keys[std::size_t(b)].rotations.push_back({0, std::sin(angle / 2) * 0.6f, std::sin(angle / 2) * 0.8f,
                                                      std::cos(angle / 2)});
            keys[std::size_t(b)].positions.push_back({0.25f, 0.25f, 0.01f * std::sin(0.1f * float(f))});
        }
    }
    return keys;
}

// Skeleton bones, animation tracks and collision bones all take their names from here, so one
// index means the same bone in each.
std::string boneName(int b)
{
    return "benchbone" + std::to_string(b);
}

// Loads the skeleton from the bytes of a skeleton file composed here, through the stream handed to
// the constructor. Callers run it after Skeleton::initMemory and drop the result before
// closeMemory.
anim::Skeleton makeSkeleton()
{
    std::vector<vhtest::StoredSkeletonBone> bones;
    // The root has no parent and stores 0xFFFF instead. Parents come before their children: bone
    // 39 hangs from 19, then 9, 4, 1 and 0, so the longest chain has five links.
    for (int b = 0; b < c_bones; ++b)
        bones.push_back(vhtest::placedBone(boneName(b), b == 0 ? 0xFFFF : std::uint16_t((b - 1) / 2), 0.25f, 0.25f, 0));
    auto stream = vhtest::byteStream(vhtest::skeletonFile(2, bones));
    bool ok = false;
    anim::Skeleton skeleton("bench.ske", &ok, stream.get());
    return skeleton;
}

// Poses two equal skeletons at the same moments, one through BoneAnimation and one from the float
// arrays that its tracks were written from. Both sides finish with the same transform call, so the
// difference between them lies in sampling the keys and setting the bones.
void BM_PoseFortyBones(benchmark::State& state)
{
    // The block below ends before closeMemory, so the animation and both skeletons are destroyed
    // while the skeleton memory is still set up.
    anim::Skeleton::initMemory();
    {
        const std::vector<Keys> keys = makeKeys();
        std::vector<vhtest::StoredTrack> tracks;
        for (int b = 0; b < c_bones; ++b)
            tracks.push_back(vhtest::keyTrack(boneName(b), keys[std::size_t(b)].rotations,
                                              keys[std::size_t(b)].positions, 15));
        const std::string file = vhtest::animationFile(c_frames, 15, tracks);
        auto none = vhtest::byteStream("");
        anim::BoneAnimation animation("bench.baf", nullptr, none.get());
        // The pointer and size refer to the bytes of file, which is declared before animation and
        // so outlives it.
        animation.load({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
        animation.setLooping(true);
        anim::Skeleton ours = makeSkeleton();
        anim::Skeleton reference = makeSkeleton();
        // Position in the animation as a fraction from 0 up to 1, shared by both lambdas. Only the
        // second one advances it, at its end, so a first call followed by a second poses the same
        // moment.
        float time = 0.0f;
        vhbench::runSideBySide(
            state,
            [&] {
                animation.applyOnSkeleton(ours, time, 1.0f, -1);
                ours.transform(nullptr, -1);
                benchmark::DoNotOptimize(ours.m_bones[c_bones - 1].m_absolute);
            },
            [&] {
                // Turns the fraction into a frame position: time 0.0137 gives 4.11, so f0 is 4, f1
                // is 5 and t is 0.11.
                const float span = time * c_frames;
                // The remainder keeps the index in range should the product round up to 300.
                const int f0 = static_cast<int>(span) % c_frames;
                // Frame 299 blends into frame 0, to match the looping set on the animation.
                const int f1 = (f0 + 1) % c_frames;
                const float t = span - std::floor(span);
                for (int b = 0; b < c_bones; ++b) {
                    const Keys& k = keys[std::size_t(b)];
                    const auto& r0 = k.rotations[std::size_t(f0)];
                    const auto& r1 = k.rotations[std::size_t(f1)];
                    sarn::Quat q;
                    q.slerp(sarn::Quat(r0[0], r0[1], r0[2], r0[3]), sarn::Quat(r1[0], r1[1], r1[2], r1[3]), t);
                    const auto& p0 = k.positions[std::size_t(f0)];
                    const auto& p1 = k.positions[std::size_t(f1)];
                    // Positions are blended linearly per component; with these keys x and y stay
                    // at 0.25 and only z changes.
                    const sarn::Vec3 p(p0[0] + (p1[0] - p0[0]) * t, p0[1] + (p1[1] - p0[1]) * t,
                                       p0[2] + (p1[2] - p0[2]) * t);
                    reference.setRelativeBoneTransform(b, q, &p, 1.0f);
                }
                reference.transform(nullptr, -1);
                benchmark::DoNotOptimize(reference.m_bones[c_bones - 1].m_absolute);
                // A step is 4.11 frames, so successive poses fall at different fractions between
                // keys.
                time += 0.0137f;
                // Subtracting 1 keeps the overshoot: after 73 steps from 0 time is about 1.0001
                // and goes on from 0.0001.
                if (time >= 1.0f)
                    time -= 1.0f;
            });
    }
    anim::Skeleton::closeMemory();
}
BENCHMARK(BM_PoseFortyBones);

// Every bone but the root is a collision bone of radius 0.1; the segments
// pass beside the skeleton (arg 0, every bone is tested) or through the
// first listed bone (arg 1, the search stops there).
void BM_CapsuleQuery(benchmark::State& state)
{
    // Skeleton memory is set up first and closed last; the collision mesh's is opened and closed
    // inside it.
    anim::Skeleton::initMemory();
    sarn::geom::SkeletonCollisionMesh::initMemory();
    {
        anim::Skeleton skeleton = makeSkeleton();
        // Starts at 1 because a bone's capsule runs from its parent to itself and the root has no
        // parent. The 0.01 is the radius squared, 0.1 * 0.1.
        for (int b = 1; b < c_bones; ++b)
            skeleton.setSkeletonCollisionBone(anim::BoneManager::getInstance().getBoneNameIndex(boneName(b)), 0.01f,
                                              0.0f, b);
        auto meshTemplate = sarn::SmartPtr<sarn::geom::SkeletonCollisionMeshTemplate>::adopt(
            new sarn::geom::SkeletonCollisionMeshTemplate);
        auto mesh = sarn::SmartPtr<sarn::geom::SkeletonCollisionMesh>::adopt(
            new sarn::geom::SkeletonCollisionMesh(meshTemplate.get()));
        // The mesh is given the address of a local. The skeleton is declared before the mesh, so
        // it is destroyed after it.
        mesh->setSkeleton(&skeleton);
        const sarn::Mat4 placement;
        const sarn::Vec3 first = skeleton.m_bones[1].m_absolute.getTranslation();
        // With arg 1 the segment starts one unit before bone 1 in z and ends one unit behind it,
        // so the bone is at its middle. With arg 0 it runs from (-5, 0, 3) to (5, 0, 5), staying
        // at least 3 away in z from bones placed at z 0.
        const sarn::Vec3 from = state.range(0) ? first - sarn::Vec3(0, 0, 1) : sarn::Vec3(-5, 0, 3);
        const sarn::Vec3 direction(state.range(0) ? 0 : 10, 0, 2);
        vhbench::runSideBySide(
            state,
            [&] {
                sarn::Vec3 normal, position;
                float a = 0, depth = 0, hitDepth = 0;
                int material = 0;
                benchmark::DoNotOptimize(mesh->getDistanceToGeometry(false, placement, from, direction, normal,
                                                                     position, a, depth, hitDepth, &material));
            },
            [&] {
                // The nearest bone by true distance, every bone measured and
                // none skipped.
                float best = std::numeric_limits<float>::max();
                int nearest = -1;
                for (int b : skeleton.m_collisionBones) {
                    // The function returns a squared distance, hence the root. Its second segment
                    // is given by end points, so direction is added to from; direction carries the
                    // full length of the segment and is not a unit vector.
                    const float distance = std::sqrt(sarn::geom::checkCapsuleCollision(
                        skeleton.m_bones[b].m_parent->m_absolute.getTranslation(),
                        skeleton.m_bones[b].m_absolute.getTranslation(), from, from + direction));
                    // On a tie the bone listed first stays the nearest.
                    if (distance < best) {
                        best = distance;
                        nearest = b;
                    }
                }
                benchmark::DoNotOptimize(nearest);
            });
    }
    sarn::geom::SkeletonCollisionMesh::closeMemory();
    anim::Skeleton::closeMemory();
}
BENCHMARK(BM_CapsuleQuery)->Arg(0)->Arg(1);

// 64 soldiers 10 apart, each with five hit bones posed once; every step, four
// shots of 10 units cross each: one through its first hit bone, one a unit
// beside it, one two units above and one ending short of it.
void BM_ShotsPastSoldiers(benchmark::State& state)
{
    anim::Skeleton::initMemory();
    sarn::geom::SkeletonCollisionMesh::initMemory();
    {
        constexpr int c_soldiers = 64;
        auto meshTemplate = sarn::SmartPtr<sarn::geom::SkeletonCollisionMeshTemplate>::adopt(
            new sarn::geom::SkeletonCollisionMeshTemplate);
        // Held by pointer because each mesh keeps working with its skeleton's address, which must
        // not change when the vector grows. The meshes are declared later and so are destroyed
        // first.
        std::vector<std::unique_ptr<anim::Skeleton>> skeletons;
        std::vector<sarn::SmartPtr<sarn::geom::SkeletonCollisionMesh>> meshes;
        std::vector<sarn::Mat4> placements(c_soldiers);
        for (int i = 0; i < c_soldiers; ++i) {
            skeletons.push_back(std::make_unique<anim::Skeleton>(makeSkeleton()));
            for (int b = 1; b <= 5; ++b)
                skeletons.back()->setSkeletonCollisionBone(
                    anim::BoneManager::getInstance().getBoneNameIndex(boneName(b)), 0.04f, 0.0f, b);
            meshes.push_back(sarn::SmartPtr<sarn::geom::SkeletonCollisionMesh>::adopt(
                new sarn::geom::SkeletonCollisionMesh(meshTemplate.get())));
            meshes.back()->setSkeleton(skeletons.back().get());
            // An 8 by 8 grid in x and z: soldier 9 stands at (10, 0, 10).
            placements[std::size_t(i)].setTranslation(sarn::Vec3(float(i % 8) * 10.0f, 0, float(i / 8) * 10.0f));
        }
        // Taken in the first skeleton's own space, but valid for every soldier, since all
        // skeletons are built alike.
        const sarn::Vec3 aim = skeletons[0]->m_bones[1].m_absolute.getTranslation();
        // A shot covers 10 units in x. The first three start 5 before the aim point and end 5 past
        // it; the last starts 11 before it and ends 1 short.
        const sarn::Vec3 starts[] = {aim - sarn::Vec3(5, 0, 0), aim - sarn::Vec3(5, 0, -1), aim - sarn::Vec3(5, -2, 0),
                                     aim - sarn::Vec3(11, 0, 0)};
        const sarn::Vec3 direction(10, 0, 0);
        int hits = 0;
        for (auto _ : state) {
            for (int i = 0; i < c_soldiers; ++i)
                for (const sarn::Vec3& start : starts) {
                    sarn::Vec3 normal, position;
                    float a = 0, depth = 0, hitDepth = 0;
                    int material = 0;
                    const sarn::Mat4& at = placements[std::size_t(i)];
                    // The start is moved to the soldier's place, while direction is passed
                    // unchanged because the placements only translate. Each mesh is asked about
                    // its own four shots alone, which makes 64 * 4 = 256 queries a step.
                    hits += meshes[std::size_t(i)]->getDistanceToGeometry(false, at, at.transformPoint(start),
                                                                           direction, normal, position, a, depth,
                                                                           hitDepth, &material);
                }
            benchmark::ClobberMemory();
        }
        // Hits per step, as a check on the work done: if just the first shot at each soldier
        // lands, it reads 64. The lower bound of 1 avoids dividing by zero.
        state.counters["hits"] = double(hits) / double(std::max<std::int64_t>(1, state.iterations()));
    }
    sarn::geom::SkeletonCollisionMesh::closeMemory();
    anim::Skeleton::closeMemory();
}
BENCHMARK(BM_ShotsPastSoldiers)->Unit(benchmark::kMicrosecond);

} // namespace
