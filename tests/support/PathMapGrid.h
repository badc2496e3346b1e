#pragma once
// The class-wide grid of the path maps as a test sets it: the sizes in bits
// and a scale of 1, put back as they were when the scope ends.
#include "ai/core/MapPos.h"

namespace vhtest {

class GridSizeScope {
public:
    GridSizeScope(int bitsX, int bitsZ)
        : m_x(kelv::vh::ai::MapPos::mSizeXInBits), m_y(kelv::vh::ai::MapPos::mSizeYInBits),
          m_z(kelv::vh::ai::MapPos::mSizeZInBits)
    {
        kelv::vh::ai::MapPos::setSizeInBits(bitsX, 32, bitsZ);
        kelv::vh::ai::MapPos::setScale(1, 1, 1);
    }
    ~GridSizeScope()
    {
        kelv::vh::ai::MapPos::setSizeInBits(m_x, m_y, m_z);
        kelv::vh::ai::MapPos::setScale(1, 1, 1);
    }
    GridSizeScope(const GridSizeScope&) = delete;
    GridSizeScope& operator=(const GridSizeScope&) = delete;

private:
    int m_x, m_y, m_z;
};

} // namespace vhtest
