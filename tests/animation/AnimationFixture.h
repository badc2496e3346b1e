/*
 * Gives animation tests a base class that opens the skeleton pools before each test and closes
 * them after it, builds skeletons from bytes in memory, and records debug output. The free
 * functions compare matrix rows and vectors within a tolerance.
 */
#pragma once
// The skeleton pools for the length of one test, and matrix comparisons.
#include <gtest/gtest.h>

#include "animation/Skeleton.h"
#include "support/ByteStream.h"
#include "support/DebugRecorder.h"
#include "support/SkeletonFileWriter.h"

namespace vhtest {

class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override { kelv::anim::Skeleton::initMemory(); }
    // Runs after the test body, so skeletons held as locals there are gone before the pools close.
    void TearDown() override { kelv::anim::Skeleton::closeMemory(); }

    // A skeleton read from the bytes; *ok tells whether it loaded.
    static kelv::anim::Skeleton loadSkeleton(const std::string& bytes, bool* ok = nullptr,
                                             const std::string& name = "test.ske")
    {
        bool loaded = false;
        auto stream = byteStream(bytes);
        kelv::anim::Skeleton skeleton(name, &loaded, stream.get());
        if (ok)
            *ok = loaded;
        return skeleton;
    }

    DebugRecorder m_debug;
};

// Compares the first three columns of as many rows as are given; three rows check the rotation
// alone, a fourth the translation.
inline void expectRows(const kelv::sarn::Mat4& m, std::initializer_list<std::array<float, 3>> rows, float tolerance = 1e-5f)
{
    int r = 0;
    for (const auto& row : rows) {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m[r][c], row[std::size_t(c)], tolerance) << "row " << r << " column " << c;
        ++r;
    }
}

inline void expectVec(const kelv::sarn::Vec3& v, float x, float y, float z, float tolerance = 1e-5f)
{
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

} // namespace vhtest
