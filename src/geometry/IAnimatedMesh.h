#pragma once
// The skinned mesh's own faces: the template names its skin, an instance
// takes the skeleton that poses it.
#include <string>

#include "base/IBase.h"
#include "base/math/BaseMatrix4.h"

namespace kelv::sarn::geom {

class ISkeletonView;

class IAnimatedMeshTemplate : public IBase {
public:
    virtual void setSkin(const std::string& name) = 0;
};

class IAnimatedMesh : public IBase {
public:
    // Null is ignored; a skeleton of another bone count than the bound one is refused.
    virtual void setSkeleton(ISkeletonView* skeleton) = 0;
    virtual void setTextureTransform(const Mat4& m) = 0;
};

} // namespace kelv::sarn::geom
