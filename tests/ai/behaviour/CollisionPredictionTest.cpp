// The collision prediction of the avoidance behaviour: its boundaries, and
// 1,000 random cases against a float32 reference (collision_reference.py).
#include <cmath>
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "ai/behaviour/CollisionPrediction.h"

namespace vhtest::ai {
namespace {

using kelv::sarn::Vec3;
using kelv::vh::ai::collisionPredicted;

TEST(CollisionPredictionTest, TheBoundariesOfAMeeting)
{
    const struct {
        Vec3 p, v;
        float lookAhead, radius;
        float result;
        float time; // -1: not written
    } cases[] = {
        {{0, 0, 1}, {0, 0, 0}, 5, 2, 1, 0},         // overlapping already, standing still
        {{0, 0, 10}, {0, 0, -0.19f}, 100, 1, 0, -1}, // too slow
        {{0, 0, 10}, {0, 0, -1e-4f}, 100, 1, 0, -1},
        {{0, 0, 10}, {0, 0, 1}, 100, 1, 0, -1},      // moving apart
        {{1, 0, 10}, {0, 0, -1}, 100, 1, 0, -1},     // closest approach exactly the radius
        {{0, 0, 10}, {0, 0, -1}, 9, 1, 1, 9},        // contact exactly at the look-ahead
        {{0, 0, 10}, {0, 0, -1}, 8.99f, 1, 0, 9},    // just after it: the time is written all the same
        {{0, 0, 10}, {0, 0, -2}, 5, 2, 1, 4},
    };
    for (const auto& k : cases) {
        Vec3 contact(7, 7, 7);
        float time = -1.0f;
        EXPECT_EQ(collisionPredicted(k.p, k.v, k.lookAhead, k.radius, contact, time), k.result) << k.p.z << k.v.z;
        EXPECT_FLOAT_EQ(time, k.time) << k.p.x << " " << k.v.z << " " << k.lookAhead;
        if (k.result == 1.0f && k.time > 0.0f) {
            EXPECT_FLOAT_EQ(contact.z, k.p.z + k.v.z * k.time);
        }
        if (k.time == 0.0f) {
            EXPECT_EQ(contact.x, 7.0f) << "overlapping writes no contact";
        }
    }
}

std::uint32_t bitsOf(float x)
{
    std::uint32_t b = 0;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

TEST(CollisionPredictionTest, AThousandRandomCasesMatchTheFloat32Reference)
{
    std::uint32_t state = 12345;
    auto value = [&](int scale = 1000) {
        state = state * 1664525u + 1013904223u;
        const int k = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(2 * scale + 1)) - scale;
        return static_cast<float>(k) / 100.0f;
    };
    std::uint64_t h = 14695981039346656037ull;
    int hits = 0;
    // Drawn one by one: the order of arguments in a call is not fixed.
    auto vector = [&] {
        Vec3 r;
        r.x = value();
        r.y = value();
        r.z = value();
        return r;
    };
    for (int n = 0; n < 1000; ++n) {
        const Vec3 p = vector();
        const Vec3 v = vector();
        const float lookAhead = std::fabs(value());
        const float radius = std::fabs(value(500));
        Vec3 contact(9, 9, 9);
        float time = -1.0f;
        const float result = collisionPredicted(p, v, lookAhead, radius, contact, time);
        hits += static_cast<int>(result);
        for (const float x : {result, time, contact.x, contact.y, contact.z})
            h = (h ^ bitsOf(x)) * 1099511628211ull;
    }
    // python3 tests/ai/behaviour/collision_reference.py
    EXPECT_EQ(hits, 44);
    EXPECT_EQ(h, 0x5ccc909ef40685adull);
}

} // namespace
} // namespace vhtest::ai
