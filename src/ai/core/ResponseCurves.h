#pragma once
// The J-shaped and declining-slope response curves beside the S-curve
// (SCurve.h), and the custom curve that tabulates any function. Each fixed
// curve is one table of 101 samples at x = 0, 0.01, ..., 1 with linear steps
// between them, so a lookup is a truncation, two reads and a blend.
#include <ostream>

namespace kelv::vh::ai {

// (x)^6: flat until near 1.
class JCurve {
public:
    // The table is built once at first use; init only forces it.
    static void init();
    // 0 below 0 and for NaN; beyond 1 it answers 1 + x / 100, not 1.
    static float calculate(float x);
};

// Steep at first, then flattening towards 1. The class name is kept as the
// AI scripts and tools know it.
class DecleiningSlopeCurve {
public:
    static void init();
    // 0 below 0 and for NaN, 1 above 1; x = 1 itself answers the 99th sample.
    static float calculate(float x);
};

// A function tabulated between a minimum and a maximum at a fixed step.
class CustomCurve {
public:
    using Function = float (*)(float);

    CustomCurve(Function function, float minimum, float maximum, float step);
    CustomCurve(const CustomCurve& other);
    CustomCurve& operator=(const CustomCurve& other);
    ~CustomCurve();

    // Rebuilds the table from the function.
    void init();
    // NaN outside the range; the maximum answers the function's own value there.
    float calculate(float x, bool interpolate) const;
    // The number of steps; the table has one more entry.
    int getCount() const { return m_count; }

    // Checks of the table against its function, for tools and tests.
    float testAccuracy(float density, bool interpolate) const;
    bool testBounds(float density, float low, float high, std::ostream& out) const;
    void accuracyTest(float density, std::ostream& out) const;
    void getStatistics(float density, float low, float high, int repetitions, std::ostream& out) const;
    float calculateEstimation(float x, bool& positive) const;

private:
    Function m_function;
    float* m_values = nullptr;
    int m_count = 0;
    float m_minimum;
    float m_maximum;
    float m_step;
};

} // namespace kelv::vh::ai
