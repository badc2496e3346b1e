#pragma once
// A polynomial with real coefficients, entry i for x to the power i, that
// solves its own equation up to degree 3 in closed form.
#include <vector>

namespace kelv::sarn {

class Polynom {
public:
    Polynom() = default;
    explicit Polynom(std::vector<float> coefficients) : m_coefficients(std::move(coefficients)) {}

    float evaluate(float x) const;
    Polynom& operator+=(const Polynom& other);
    Polynom& operator*=(const Polynom& other);
    Polynom operator*(float factor) const;
    Polynom differentiate() const;
    // Appends the real roots, unsorted; nothing for degree 0 or above 3.
    void findRoots(std::vector<float>& roots) const;

    const std::vector<float>& getCoefficients() const { return m_coefficients; }

private:
    std::vector<float> m_coefficients;
};

} // namespace kelv::sarn
