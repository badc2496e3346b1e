// Cost of the per-object math hot paths.
#include "base/math/Math.h"

#include <benchmark/benchmark.h>

using namespace kelv::sarn;

namespace {

// The last two angles and the translation are the same for each matrix; only the first angle
// differs between callers.
Mat4 sampleMatrix(float yawDeg)
{
    Mat4 m;
    setRotation(m, Vec3(yawDeg, 20, -10));
    m.setTranslation(Vec3(100, 5, -40));
    return m;
}

void BM_Mult(benchmark::State& state)
{
    const Mat4 a = sampleMatrix(30), b = sampleMatrix(-75);
    Mat4 out;
    for (auto _ : state) {
        out.mult(a, b);
        benchmark::DoNotOptimize(out);
        // Makes the compiler treat memory as read, so it cannot drop the store to out or move it
        // out of the loop.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Mult);

void BM_SetInverse(benchmark::State& state)
{
    const Mat4 a = sampleMatrix(30);
    Mat4 out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(out.setInverse(a));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetInverse);

void BM_GetRotation(benchmark::State& state)
{
    const Mat4 a = sampleMatrix(30);
    for (auto _ : state)
        benchmark::DoNotOptimize(getRotation(a));
}
BENCHMARK(BM_GetRotation);

void BM_SetRotation(benchmark::State& state)
{
    Mat4 m;
    const Vec3 angles(30, 20, -10);
    for (auto _ : state) {
        setRotation(m, angles);
        benchmark::DoNotOptimize(m);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SetRotation);

void BM_Normalize(benchmark::State& state)
{
    const Vec3 start(3, -4, 12);
    for (auto _ : state) {
        // normalize changes the vector in place, so each pass needs a new copy of the start, whose
        // length is 13. Otherwise the second pass would already be given a unit vector.
        Vec3 v = start;
        benchmark::DoNotOptimize(v.normalize());
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_Normalize);

void BM_Slerp(benchmark::State& state)
{
    Quat a, b, out;
    a.fromMat(sampleMatrix(0));
    b.fromMat(sampleMatrix(100));
    float t = 0.0f;
    for (auto _ : state) {
        out.slerp(a, b, t);
        benchmark::DoNotOptimize(out);
        // Sweeps t in steps of 0.01 and starts over at 0 once it has reached 1, so the time is an
        // average over the whole arc.
        t = t < 1.0f ? t + 0.01f : 0.0f;
    }
}
BENCHMARK(BM_Slerp);

void BM_FrustumInside(benchmark::State& state)
{
    Frustum f;
    f.setupFrustum(1.0472f, 1.333f, 0.5f, 1000);
    f.transform(sampleMatrix(45));
    const Vec3 centres[4] = {{150, 5, -40}, {-300, 0, 0}, {100, 5, 400}, {110, 50, -30}};
    unsigned i = 0;
    for (auto _ : state) {
        // The mask picks the four centres in turn, which works because their number is a power of
        // two; the order holds even when i wraps around.
        benchmark::DoNotOptimize(f.inside(centres[i & 3], 2.0f));
        ++i;
    }
}
BENCHMARK(BM_FrustumInside);

} // namespace
