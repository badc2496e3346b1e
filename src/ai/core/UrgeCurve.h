#pragma once
// Reshapes a behaviour's urgency. The behaviour manager makes the three kinds
// by name for the AI scripts; a result that is not a number passes through.
namespace kelv::vh::ai {

class UrgeCurve {
public:
    virtual ~UrgeCurve() = default;
    virtual float calculate(float x) const = 0;
};

class UCConstant final : public UrgeCurve {
public:
    explicit UCConstant(float c) : m_c(c) {}
    float calculate(float) const override { return m_c; }

private:
    float m_c;
};

// a * x + b, or 0 below 0.
class UCLinear final : public UrgeCurve {
public:
    UCLinear(float a, float b) : m_a(a), m_b(b) {}
    float calculate(float x) const override;

private:
    float m_a;
    float m_b;
};

// p1 / (p3 * x + p2) + p4, or 0 below 0.
class UCXInverse final : public UrgeCurve {
public:
    UCXInverse(float p1, float p2, float p3, float p4) : m_p1(p1), m_p2(p2), m_p3(p3), m_p4(p4) {}
    float calculate(float x) const override;

private:
    float m_p1;
    float m_p2;
    float m_p3;
    float m_p4;
};

} // namespace kelv::vh::ai
