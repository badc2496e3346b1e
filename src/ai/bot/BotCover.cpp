/*
 * Decides cover in the ground plane only, so heights play no part. From the object's bounding box
 * it picks the two corners that stand out furthest to either side as the observer sees them, then
 * tests the line to each against the polygon.
 */
#include "ai/bot/BotCover.h"

#include <cmath>

#include "ai/core/PlanePolygon.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPlugIns.h"
#include "base/math/BoundingBox.h"

namespace kelv::vh::ai {

float hasCoverObjects(Information* object, const sarn::Pos3& observer, sarn::PlanePolygon* polygon, sarn::Pos3&)
{
    auto* physical = object ? dynamic_cast<IPIPhysical*>(object->getPlugIn(IPKPhysical)) : nullptr;
    sarn::BoundingBox* box = physical ? physical->getBoundingBox() : nullptr;
    if (box == nullptr || polygon == nullptr)
        return 0.0f;
    const sarn::Pos3 p = object->getPosition();
    // The horizontal normal of the direction to the object.
    sarn::Vec2 n(p.z - observer.z, -(p.x - observer.x));
    const float length = std::sqrt(n.x * n.x + n.y * n.y);
    // An object directly above or below the observer has no direction. The zero normal makes every
    // cosine 0, and both picks stay at the first corner.
    n = length > 1e-6f ? sarn::Vec2(n.x / length, n.y / length) : sarn::Vec2(0.0f, 0.0f);
    const sarn::Vec3 low = box->getMin();
    const sarn::Vec3 high = box->getMax();
    const sarn::Vec2 corners[4] = {{high.x - observer.x, high.z - observer.z},
                                   {high.x - observer.x, low.z - observer.z},
                                   {low.x - observer.x, low.z - observer.z},
                                   {low.x - observer.x, high.z - observer.z}};
    // Dividing by the corner's distance compares angles, so a far corner does not win just by
    // being far.
    auto cosine = [&](const sarn::Vec2& c) {
        const float l = std::sqrt(c.x * c.x + c.y * c.y);
        return l > 0.0f ? (n.x * c.x + n.y * c.y) / l : 0.0f;
    };
    sarn::Vec2 largest = corners[0];
    sarn::Vec2 smallest = corners[0];
    float top = cosine(corners[0]);
    float bottom = top;
    for (int i = 1; i < 4; ++i) {
        const float c = cosine(corners[i]);
        if (c > top) {
            top = c;
            largest = corners[i];
        } else if (c < bottom) {
            bottom = c;
            smallest = corners[i];
        }
    }
    // The corners are offsets from the observer, so the observer's position is passed along with
    // them.
    const sarn::Pos2 from(observer.x, observer.z);
    const int crossed = (polygon->intersects(largest, from) ? 1 : 0) + (polygon->intersects(smallest, from) ? 1 : 0);
    return crossed == 2 ? 1.0f : crossed == 1 ? 0.25f : 0.0f;
}

} // namespace kelv::vh::ai
