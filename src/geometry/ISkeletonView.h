#pragma once
// What hit detection reads of an animated skeleton: its bones' parents and
// absolute matrices, the hit fields of each bone and the collision bones in
// the order they were declared. The skeleton of the animation library
// implements it, so geometry never includes animation.
#include <cstdint>
#include <vector>

#include "base/math/BaseMatrix4.h"

namespace kelv::sarn::geom {

class ISkeletonView {
public:
    virtual int getBoneCount() const = 0;
    // -1 for a root bone.
    virtual int getBoneParent(int bone) const = 0;
    // Rows: x axis, y axis, z axis, translation, in the skeleton's frame.
    virtual const Mat4& getBoneAbsolute(int bone) const = 0;
    // Compared with a squared distance; -1 until the bone is declared.
    virtual float getBoneHitRadius(int bone) const = 0;
    virtual float getBoneHitOffset(int bone) const = 0;
    virtual int getBoneHitMaterial(int bone) const = 0;
    // Bone positions; a bone declared twice is listed twice.
    virtual const std::vector<int>& getCollisionBones() const = 0;
    // Changes whenever the bones, their matrices or hit fields may have
    // changed, and no two views share one, so what a reader derived from the
    // bones holds while it stays. 0: the view keeps none and is read afresh.
    virtual std::uint64_t getPoseStamp() const = 0;
    virtual ~ISkeletonView() = default;
};

} // namespace kelv::sarn::geom
