#pragma once
// 4 x 4 matrix stored by rows: right, up, forward, position. Points are row
// vectors, p' = p * M, so "a then b" is a * b.
#include "base/math/BaseVector3.h"
#include "base/math/BaseVector4.h"

#include <cmath>

namespace kelv::sarn {

template <class T>
class BaseMatrix4 {
public:
    // The identity, so that no matrix is ever read uninitialised.
    constexpr BaseMatrix4()
        : m_rows{{T(1), T(0), T(0), T(0)}, {T(0), T(1), T(0), T(0)}, {T(0), T(0), T(1), T(0)}, {T(0), T(0), T(0), T(1)}}
    {
    }
    constexpr BaseMatrix4(const BaseVector4<T>& r0, const BaseVector4<T>& r1, const BaseVector4<T>& r2,
                          const BaseVector4<T>& r3)
        : m_rows{r0, r1, r2, r3}
    {
    }

    BaseVector4<T>& operator[](int row) { return m_rows[row]; }
    const BaseVector4<T>& operator[](int row) const { return m_rows[row]; }

    BaseMatrix4& identity()
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                m_rows[r][c] = r == c ? T(1) : T(0);
        return *this;
    }

    // Shared identity, built on first use.
    static const BaseMatrix4& getIdentity()
    {
        static const BaseMatrix4 s_identity;
        return s_identity;
    }

    // Three basis rows with a fourth component 0; the position row becomes (0, 0, 0, 1).
    BaseMatrix4& set(const BaseVector3<T>& r0, const BaseVector3<T>& r1, const BaseVector3<T>& r2)
    {
        m_rows[0].set(r0.x, r0.y, r0.z, T(0));
        m_rows[1].set(r1.x, r1.y, r1.z, T(0));
        m_rows[2].set(r2.x, r2.y, r2.z, T(0));
        m_rows[3].set(T(0), T(0), T(0), T(1));
        return *this;
    }

    BaseMatrix4& set(const BaseVector4<T>& r0, const BaseVector4<T>& r1, const BaseVector4<T>& r2,
                     const BaseVector4<T>& r3)
    {
        m_rows[0] = r0;
        m_rows[1] = r1;
        m_rows[2] = r2;
        m_rows[3] = r3;
        return *this;
    }

    // The first three components of a row; setRow leaves the fourth alone.
    BaseVector3<T> getRow(int row) const
    {
        return BaseVector3<T>(m_rows[row].x, m_rows[row].y, m_rows[row].z);
    }
    void setRow(int row, const BaseVector3<T>& v)
    {
        m_rows[row].x = v.x;
        m_rows[row].y = v.y;
        m_rows[row].z = v.z;
    }

    BaseVector3<T> getTranslation() const { return getRow(3); }
    void setTranslation(const BaseVector3<T>& v) { setRow(3, v); }

    // p * M with p = (x, y, z, 1).
    BaseVector3<T> transformPoint(const BaseVector3<T>& p) const
    {
        return rotateVector(p) + getRow(3);
    }

    // v * R with R the upper 3 x 3 block: directions ignore the position row.
    BaseVector3<T> rotateVector(const BaseVector3<T>& v) const
    {
        return BaseVector3<T>(v.x * m_rows[0].x + v.y * m_rows[1].x + v.z * m_rows[2].x,
                              v.x * m_rows[0].y + v.y * m_rows[1].y + v.z * m_rows[2].y,
                              v.x * m_rows[0].z + v.y * m_rows[1].z + v.z * m_rows[2].z);
    }

    // this = a * b for affine matrices; the last column is forced to (0, 0, 0, 1).
    // Either argument may be this matrix.
    BaseMatrix4& mult(const BaseMatrix4& a, const BaseMatrix4& b)
    {
        BaseVector4<T> rows[4];
        for (int r = 0; r < 4; ++r) {
            const BaseVector3<T> v = b.rotateVector(a.getRow(r));
            rows[r].set(v.x, v.y, v.z, T(0));
        }
        rows[3].x += b.m_rows[3].x;
        rows[3].y += b.m_rows[3].y;
        rows[3].z += b.m_rows[3].z;
        rows[3].w = T(1);
        return set(rows[0], rows[1], rows[2], rows[3]);
    }

    // General affine inverse (rotation, scale and shear). A singular block has
    // no inverse: the matrix becomes the identity and false is returned rather
    // than filling it with infinities. m may be this matrix.
    bool setInverse(const BaseMatrix4& m)
    {
        const BaseVector4<T>* r = m.m_rows;
        const T c00 = r[1].y * r[2].z - r[1].z * r[2].y;
        const T c01 = r[1].z * r[2].x - r[1].x * r[2].z;
        const T c02 = r[1].x * r[2].y - r[1].y * r[2].x;
        const T det = r[0].x * c00 + r[0].y * c01 + r[0].z * c02;
        const T invDet = det != T(0) ? T(1) / det : T(0);
        if (det == T(0) || !std::isfinite(invDet)) {
            identity();
            return false;
        }
        BaseVector4<T> out[4];
        out[0].set(c00 * invDet, (r[0].z * r[2].y - r[0].y * r[2].z) * invDet,
                   (r[0].y * r[1].z - r[0].z * r[1].y) * invDet, T(0));
        out[1].set(c01 * invDet, (r[0].x * r[2].z - r[0].z * r[2].x) * invDet,
                   (r[0].z * r[1].x - r[0].x * r[1].z) * invDet, T(0));
        out[2].set(c02 * invDet, (r[0].y * r[2].x - r[0].x * r[2].y) * invDet,
                   (r[0].x * r[1].y - r[0].y * r[1].x) * invDet, T(0));
        const BaseVector3<T> t(r[3].x, r[3].y, r[3].z);
        out[3].set(-(t.x * out[0].x + t.y * out[1].x + t.z * out[2].x),
                   -(t.x * out[0].y + t.y * out[1].y + t.z * out[2].y),
                   -(t.x * out[0].z + t.y * out[1].z + t.z * out[2].z), T(1));
        set(out[0], out[1], out[2], out[3]);
        return true;
    }

    friend BaseMatrix4 operator*(const BaseMatrix4& a, const BaseMatrix4& b)
    {
        BaseMatrix4 out;
        out.mult(a, b);
        return out;
    }

private:
    BaseVector4<T> m_rows[4];
};

using Mat4 = BaseMatrix4<float>;

static_assert(sizeof(Mat4) == 64, "Mat4 is sixteen floats");

namespace world {
// The identity transformation that world code compares and copies from;
// constant-initialised, so it is valid during static initialisation too.
inline constexpr Mat4 idMat{};
} // namespace world

} // namespace kelv::sarn
