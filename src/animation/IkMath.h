#pragma once
// The double-precision math of the two-bone IK solver: vectors, homogeneous
// points, quaternions (a * b rotates by a, then by b, as the row-vector
// matrices do) and 4 x 4 matrices in the engine's row-vector convention.
#include <ostream>

#include "base/math/BaseMatrix4.h"
#include "base/math/BaseVector3.h"

namespace kelv::anim::ikmath {

struct IkQuat;
struct IkPoint;
struct IkMatrix;

struct IkVector {
    double x = 0.0, y = 0.0, z = 0.0;

    IkVector() = default;
    IkVector(double ax, double ay, double az) : x(ax), y(ay), z(az) {}

    double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    double& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    IkVector operator+(const IkVector& b) const { return {x + b.x, y + b.y, z + b.z}; }
    IkVector operator-(const IkVector& b) const { return {x - b.x, y - b.y, z - b.z}; }
    IkVector operator*(double s) const { return {x * s, y * s, z * s}; }
    double operator*(const IkVector& b) const { return x * b.x + y * b.y + z * b.z; }
    IkVector operator^(const IkVector& b) const { return {y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x}; }
    double length() const;
    // Leaves vectors of nearly unit or nearly zero length alone.
    IkVector& normalize();
    double angle(const IkVector& b) const;
    bool isParallel(const IkVector& b, double tolerance) const;
    int dominantAxis() const;
    IkVector rotateBy(const IkQuat& q) const;

    explicit IkVector(const IkPoint& p);
    // Times the 3 x 3 part.
    IkVector operator*(const IkMatrix& m) const;
    // The matrix's translation row.
    IkVector& operator=(const IkMatrix& m);
    // The identity with this vector as translation row.
    explicit operator IkMatrix() const;

    static const IkVector zero, xAxis, yAxis, zAxis;
};

struct IkPoint {
    double x = 0.0, y = 0.0, z = 0.0, w = 1.0;

    IkPoint() = default;
    IkPoint(double ax, double ay, double az, double aw = 1.0) : x(ax), y(ay), z(az), w(aw) {}

    IkPoint& cartesianize();
    // The vector from b to this point.
    IkVector cartesianSub(const IkPoint& b) const;
    IkVector operator-(const IkPoint& b) const { return cartesianSub(b); }
    IkPoint cartesianAdd(const IkVector& v) const;
    IkPoint cartesianSub(const IkVector& v) const;

    static const IkPoint origin;
};

struct IkMatrix {
    double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    IkMatrix& setToIdentity();
    IkMatrix& transposeIt();
    IkMatrix operator*(const IkMatrix& b) const;
    IkMatrix operator*(double s) const;
    // Gaussian elimination with row pivoting; pivots of at most 1e-15 are
    // skipped, so a singular matrix gives an unusable result.
    IkMatrix& invertIt();
    double det3x3() const;
    double det4x4() const;
    bool isEquivalent(const IkMatrix& b, double tolerance) const;
    bool operator==(const IkMatrix& b) const;
    // The three axis rows of equal squared length and pairwise perpendicular.
    bool isOrthogonal() const;

    static const IkMatrix identity;
};

struct IkQuat {
    double x = 0.0, y = 0.0, z = 0.0, w = 1.0;

    IkQuat() = default;
    IkQuat(double ax, double ay, double az, double aw) : x(ax), y(ay), z(az), w(aw) {}
    // The rotation that turns a towards b.
    IkQuat(const IkVector& a, const IkVector& b);

    IkQuat& setAxisAngle(const IkVector& axis, double angle);
    IkQuat operator*(const IkQuat& b) const;
    void convertToMatrix(IkMatrix& out) const;
    // The rotation of the matrix's 3 x 3 part.
    IkQuat& operator=(const IkMatrix& m);
    // False, with angle 0, for (nearly) no rotation.
    bool getAxisAngle(IkVector& axis, double& angle) const;

    static const IkQuat identity;
};

std::ostream& operator<<(std::ostream& out, const IkMatrix& m);
std::ostream& operator<<(std::ostream& out, const IkPoint& p);

// World-space rotations of the start and middle joints that bring the end to
// the handle, to be applied after the joints' current transforms.
void solveIK(const IkPoint& start, const IkPoint& mid, const IkPoint& end, const IkPoint& handle, const IkVector& pole,
             double twist, IkQuat& startRotation, IkQuat& midRotation);

// solveIK from the engine's floats, the rotations given back as matrices.
void applyIK2BoneSolver(const sarn::Vec3& pole, const sarn::Vec3& start, const sarn::Vec3& mid, const sarn::Vec3& end,
                        const sarn::Vec3& target, sarn::Mat4& startRotation, sarn::Mat4& midRotation);

} // namespace kelv::anim::ikmath
