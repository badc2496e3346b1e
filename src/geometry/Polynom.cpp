/*
 * Adds, multiplies, differentiates and evaluates polynomials, and finds their real roots. The
 * operations work on the coefficient vector, lowest power first, whose top entries may be zero;
 * only findRoots skips those. Its cubic case uses the class's own sum and product to substitute a
 * shifted variable before applying the closed formula.
 */
#include "geometry/Polynom.h"

#include <cmath>
#include <complex>

namespace kelv::sarn {

namespace {

constexpr float c_third = 0.33333334f;

float realCubeRoot(float v)
{
    // pow gives NaN for a negative base with a fractional exponent, so the sign is taken out
    // first.
    return v >= 0.0f ? std::pow(v, c_third) : -std::pow(-v, c_third);
}

std::complex<float> cubeRoot(std::complex<float> v)
{
    // Negating in the left half plane makes the root of -8 come out as -2 instead of the complex
    // principal root.
    return v.real() >= 0.0f ? std::pow(v, c_third) : -std::pow(-v, c_third);
}

} // namespace

float Polynom::evaluate(float x) const
{
    float result = 0.0f;
    // Horner's scheme from the highest power: {1, 2, 3} at x = 2 runs 3, 8, 17.
    for (auto it = m_coefficients.rbegin(); it != m_coefficients.rend(); ++it)
        result = result * x + *it;
    return result;
}

Polynom& Polynom::operator+=(const Polynom& other)
{
    if (other.m_coefficients.size() > m_coefficients.size())
        m_coefficients.resize(other.m_coefficients.size(), 0.0f);
    for (std::size_t i = 0; i < other.m_coefficients.size(); ++i)
        m_coefficients[i] += other.m_coefficients[i];
    return *this;
}

Polynom& Polynom::operator*=(const Polynom& other)
{
    const std::size_t n = m_coefficients.size(), m = other.m_coefficients.size();
    if (n == 0 || m == 0) {
        m_coefficients.clear();
        return *this;
    }
    // A separate vector, so that a polynomial can be multiplied by itself.
    std::vector<float> product(n + m - 1, 0.0f);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < m; ++j)
            product[i + j] += m_coefficients[i] * other.m_coefficients[j];
    m_coefficients = std::move(product);
    return *this;
}

Polynom Polynom::operator*(float factor) const
{
    Polynom result(*this);
    for (float& c : result.m_coefficients)
        c *= factor;
    return result;
}

Polynom Polynom::differentiate() const
{
    if (m_coefficients.size() < 2)
        return Polynom({0.0f});
    std::vector<float> derivative(m_coefficients.size() - 1);
    for (std::size_t i = 1; i < m_coefficients.size(); ++i)
        derivative[i - 1] = static_cast<float>(i) * m_coefficients[i];
    return Polynom(std::move(derivative));
}

void Polynom::findRoots(std::vector<float>& roots) const
{
    if (m_coefficients.empty())
        return;
    std::size_t degree = m_coefficients.size() - 1;
    // Keeps a zero leading coefficient out of the divisions below: {1, 2, 0} is solved as 1 + 2x.
    while (degree > 0 && m_coefficients[degree] == 0.0f)
        --degree;
    const std::vector<float>& c = m_coefficients;
    switch (degree) {
    case 1:
        roots.push_back(-c[0] / c[1]);
        return;
    case 2: {
        const float d = c[1] * c[1] - 4.0f * c[2] * c[0];
        if (d < 0.0f)
            return;
        // Nearly zero counts as a double root, listed once.
        if (d < 0.00001f) {
            roots.push_back(-c[1] / (2.0f * c[2]));
            return;
        }
        const float root = std::sqrt(d);
        roots.push_back((-c[1] - root) / (2.0f * c[2]));
        roots.push_back((root - c[1]) / (2.0f * c[2]));
        return;
    }
    case 3: {
        // x = t + s takes the square term out.
        const float s = -c[2] / (3.0f * c[3]);
        const Polynom shift({s, 1.0f});
        Polynom inT({c[0]});
        Polynom power({1.0f});
        // power holds shift to the power i, so inT becomes the same cubic written in t.
        for (std::size_t i = 1; i <= 3; ++i) {
            power *= shift;
            inT += power * c[i];
        }
        const std::vector<float>& t = inT.m_coefficients;
        const float a1 = t[1] / t[3], a0 = t[0] / t[3];
        const float p = a1 / 3.0f, q = a0 * 0.5f;
        const float d = q * q + p * p * p;
        // Three real roots, with a repeated one listed repeatedly. For x^3 - x, p is -1/3 and q is
        // 0, so d is about -0.037; u and v are about 0.5 + 0.289i and 0.5 - 0.289i, and the roots
        // come out as 1, 0 and -1.
        if (d <= 0.0000000001f) {
            const std::complex<float> w = std::sqrt(std::complex<float>(d, 0.0f));
            const std::complex<float> u = cubeRoot(-q + w), v = cubeRoot(-q - w);
            const std::complex<float> sum = u + v, i3(0.0f, 1.7320508f);
            const std::complex<float> t2 = -sum * 0.5f - i3 * (u - v) * 0.5f;
            const std::complex<float> t3 = -sum * 0.5f + i3 * (u - v) * 0.5f;
            roots.push_back(s + sum.real());
            roots.push_back(s + t2.real());
            roots.push_back(s + t3.real());
        } else {
            // A positive d leaves one real root.
            const float root = std::sqrt(d);
            roots.push_back(s + realCubeRoot(-q + root) + realCubeRoot(-q - root));
        }
        return;
    }
    default:
        return;
    }
}

} // namespace kelv::sarn
