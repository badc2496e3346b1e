#pragma once
// The spatial index of one side's knowledge: the handles of the side's
// records, each filed under the map cells its footprint covers, answering
// which of them lie within a circle, a rectangle or a view frustum. The
// queries append to their list and never clear it.
#include <vector>

#include "base/math/Vector.h"

namespace kelv::sarn {
class Frustum;
}

namespace kelv::vh::ai {

class Information;

// A filter of the queries.
class IAIInformationGridPredicate {
public:
    virtual bool includeInformation(Information* record) const = 0;

protected:
    ~IAIInformationGridPredicate() = default;
};

class IAIInformationGrid {
public:
    virtual ~IAIInformationGrid() = default;
    // Adds the handle, or moves it when it is there already; nothing for a
    // handle whose record is gone.
    virtual void addInfo(unsigned handle) = 0;
    // The handle must be in the grid.
    virtual void removeInfo(unsigned handle) = 0;
    // Removes the handle when it is there and the predicate (if any) lets
    // it; false when the predicate keeps it.
    virtual bool safeRemoveInfo(unsigned handle, const IAIInformationGridPredicate* predicate) = 0;
    // Moves a handle that is in the grid to its record's position.
    virtual void updatePosition(unsigned handle) = 0;
    virtual void addAndUpdatePosition(unsigned handle) = 0;
    // Handles whose footprint circle meets the circle (x, z).
    virtual void getInformationWithinCircle(const sarn::Vec2& centre, float radius, std::vector<unsigned>& out,
                                            const IAIInformationGridPredicate* predicate) const = 0;
    // Handles whose sphere at the record's position touches the frustum.
    virtual void getInformationWithinFrustum(const sarn::Frustum& frustum, std::vector<unsigned>& out,
                                             const IAIInformationGridPredicate* predicate) const = 0;
    // Handles whose footprint meets the rectangle, borders included.
    virtual void getInformationWithinRectangle(const sarn::Vec2& minimum, const sarn::Vec2& maximum,
                                               std::vector<unsigned>& out,
                                               const IAIInformationGridPredicate* predicate) const = 0;
    // Every handle in ascending order; with a predicate given, handles
    // whose records are gone or that remove accepts leave the grid.
    virtual void getAllInformation(std::vector<unsigned>& out, const IAIInformationGridPredicate* include,
                                   const IAIInformationGridPredicate* remove) = 0;
};

} // namespace kelv::vh::ai
