#pragma once
// How much of an object a ground-plane polygon hides from an observer: 1 when
// the lines to both outer corners of its box cross the polygon, 0.25 for
// one, 0 for none.
#include "base/math/Vector.h"

namespace kelv::sarn {
class PlanePolygon;
}

namespace kelv::vh::ai {

class Information;

float hasCoverObjects(Information* object, const sarn::Pos3& observer, sarn::PlanePolygon* polygon,
                      sarn::Pos3& other);

} // namespace kelv::vh::ai
