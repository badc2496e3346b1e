/*
 * Answers curve lookups from tables built ahead of time. The two fixed curves share one scheme:
 * out-of-range input is settled first, then x is scaled to a sample index and the fraction blends
 * two neighbours. CustomCurve owns a heap table per object, which init has to rebuild whenever the
 * function, range or step changes. Its checks measure that table against the function or against
 * given limits.
 */
#include "ai/core/ResponseCurves.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace kelv::vh::ai {

namespace {

struct Table {
    float values[101];
};

const Table& jTable()
{
    static const Table table = [] {
        Table t{};
        for (int i = 0; i <= 100; ++i)
            t.values[i] = static_cast<float>(std::pow(i / 100.0, 6.0));
        return t;
    }();
    return table;
}

const Table& slopeTable()
{
    static const Table table = [] {
        Table t{};
        for (int i = 0; i < 19; ++i)
            t.values[i] = static_cast<float>(i * 0.5556 / 19.0);
        // This formula divides by i and is negative below i = 10, so the first 19 samples follow a
        // straight line instead. At 19 it gives about 0.551, near where that line ends, and at 100
        // it gives (21 - 2) / 19 = 1.
        for (int i = 19; i <= 100; ++i)
            t.values[i] = static_cast<float>((21.0 - 200.0 / i) / 19.0);
        return t;
    }();
    return table;
}

float blend(const float* t, int i, float f) { return (1.0f - f) * t[i] + f * t[i + 1]; }

} // namespace

void JCurve::init() { (void)jTable(); }

float JCurve::calculate(float x)
{
    if (x > 1.0f)
        return 1.0f + x / 100.0f;
    // Written as a negation so that NaN, for which the comparison is false, also ends here and
    // does not reach the cast to int.
    if (!(x >= 0.0f))
        return 0.0f;
    const float scaled = 100.0f * x;
    const int i = static_cast<int>(scaled);
    const float f = scaled - static_cast<float>(i);
    // x = 1 gives i = 100 and f = 0: the last sample alone.
    return i >= 100 ? jTable().values[100] : blend(jTable().values, i, f);
}

void DecleiningSlopeCurve::init() { (void)slopeTable(); }

float DecleiningSlopeCurve::calculate(float x)
{
    if (x > 1.0f)
        return 1.0f;
    if (!(x >= 0.0f))
        return 0.0f;
    const float scaled = 100.0f * x;
    const int i = static_cast<int>(scaled);
    const float f = scaled - static_cast<float>(i);
    // The blend reads sample i + 1, so i stops at 99; x = 1 would otherwise read past the 101
    // entries.
    return blend(slopeTable().values, std::min(i, 99), f);
}

// ---- custom curve ---------------------------------------------------------------------

CustomCurve::CustomCurve(Function function, float minimum, float maximum, float step)
    : m_function(function), m_minimum(minimum), m_maximum(maximum), m_step(step)
{
    init();
}

CustomCurve::CustomCurve(const CustomCurve& other)
    : CustomCurve(other.m_function, other.m_minimum, other.m_maximum, other.m_step)
{
}

CustomCurve& CustomCurve::operator=(const CustomCurve& other)
{
    if (this != &other) {
        m_function = other.m_function;
        m_minimum = other.m_minimum;
        m_maximum = other.m_maximum;
        m_step = other.m_step;
        init();
    }
    return *this;
}

CustomCurve::~CustomCurve() { delete[] m_values; }

void CustomCurve::init()
{
    delete[] m_values;
    m_values = nullptr;
    // The step is only a request, as the range is divided into a whole number of equal steps. From
    // 0 to 10 with step 3 the quotient 3.33 becomes 3 steps of 3.33 each.
    const float steps = (m_maximum - m_minimum) / m_step;
    // A range or step that gives no whole count leaves one step over the range.
    m_count = std::isfinite(steps) && steps >= 1.0f
                  ? static_cast<int>(std::min(steps, static_cast<float>(1 << 24)))
                  : 1;
    m_values = new float[static_cast<std::size_t>(m_count) + 1];
    const float d = (m_maximum - m_minimum) / static_cast<float>(m_count);
    for (int i = 0; i <= m_count; ++i)
        m_values[i] = m_function(m_minimum + static_cast<float>(static_cast<float>(i) * d));
    m_values[0] = m_function(m_minimum);
    m_values[m_count] = m_function(m_maximum);
}

float CustomCurve::calculate(float x, bool interpolate) const
{
    if (!(x >= m_minimum && x <= m_maximum))
        return std::numeric_limits<float>::quiet_NaN();
    const float s = (m_maximum - m_minimum) / static_cast<float>(m_count);
    // From 0 to 1 in 4 steps, x = 0.6 gives 0.6 / 0.25 = 2.4, so i = 2: without interpolation the
    // answer is the sample at 0.5, with it the value 0.4 of the way on to the sample at 0.75.
    const int i = s > 0.0f ? std::min(static_cast<int>((x - m_minimum) / s), m_count) : 0;
    if (!interpolate || i == m_count)
        return m_values[i];
    const float f = (x - m_minimum - static_cast<float>(i) * s) / s;
    return m_values[i] + f * (m_values[i + 1] - m_values[i]);
}

// The mean absolute error over points spread evenly from the minimum, the maximum left out. Points
// where the function is 0 add no error but still count in the mean. At density 1 the points fall
// on the table's own entries, so a higher one, such as 2, is needed to show the error in between.
float CustomCurve::testAccuracy(float density, bool interpolate) const
{
    const int points = static_cast<int>(static_cast<float>(m_count) * density);
    if (points <= 0)
        return 0.0f;
    double sum = 0.0;
    for (int k = 0; k < points; ++k) {
        const float x = m_minimum + (m_maximum - m_minimum) * static_cast<float>(k) / static_cast<float>(points);
        const float exact = m_function(x);
        if (exact != 0.0f)
            sum += std::fabs(calculate(x, interpolate) - exact);
    }
    return static_cast<float>(sum / points);
}

bool CustomCurve::testBounds(float density, float low, float high, std::ostream& out) const
{
    const float stride = (m_maximum - m_minimum) / (static_cast<float>(m_count) * density);
    bool inside = true;
    if (stride > 0.0f && std::isfinite(stride)) {
        for (int pass = 0; pass < 2; ++pass) {
            const bool interpolate = pass == 1;
            for (float x = m_minimum; x <= m_maximum; x += stride) {
                const float value = calculate(x, interpolate);
                if (value < low || value > high) {
                    inside = false;
                    out << (interpolate ? "Interpolated value[" : "Non-interpolated value[") << x << "] = " << value
                        << " is out of boundary (" << low << ", " << high << ")\n";
                }
            }
        }
    }
    if (inside)
        out << "All values are within bounds (" << low << ", " << high << ")\n";
    else
        out << "BOUNDS CHECK : Failed\n";
    return inside;
}

// The percentage is 1 minus the mean absolute error, so an error of 0.02 prints 98 and one above 1
// prints a negative number.
void CustomCurve::accuracyTest(float density, std::ostream& out) const
{
    out << "\nACCURACY TESTS:\n";
    out << "Curve is " << (1.0f - testAccuracy(density, false)) * 100.0f << "% accurate without interpolation\n";
    out << "Curve is " << (1.0f - testAccuracy(density, true)) * 100.0f << "% accurate with interpolation\n";
}

void CustomCurve::getStatistics(float density, float low, float high, int repetitions, std::ostream& out) const
{
    out << "\nCUSTOMCURVE STATISTICS\n----------------------\n";
    out << "Curve has " << m_count << " elements and uses a total of " << 4 * m_count + 24 << " bytes.\n\n";
    testBounds(density, low, high, out);
    accuracyTest(density, out);
    const auto start = std::chrono::steady_clock::now();
    // The volatile sink forces each result to be used, so the compiler cannot drop the loop being
    // timed.
    volatile float sink = 0.0f;
    for (int r = 0; r < repetitions; ++r)
        sink = sink + calculate(m_minimum + (m_maximum - m_minimum) * 0.5f, true);
    const auto spent = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    out << repetitions << " lookups took " << spent << " microseconds\n";
}

float CustomCurve::calculateEstimation(float x, bool& positive) const
{
    positive = x >= 0.0f;
    return std::fabs(x);
}

} // namespace kelv::vh::ai
