#pragma once
// A bundle with a skeleton of its own that an animation state drives
// (weapons, control points). The soldier poses the item it holds and the
// animated parts bound to its bones through this face.
#include <string>

#include "base/IBase.h"
#include "base/math/BaseMatrix4.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class IAnimatedBundle : public sarn::IBase {
public:
    // Bone positions from 0 to the bone count minus 1.
    virtual void setRelativeBoneTransform(int bone, const sarn::Mat4& m) = 0;
    virtual void setPostAbsoluteBoneTransform(int bone, const sarn::Mat4& m) = 0;
    virtual void setAnimationState(const std::string& name) = 0;
    virtual void setAnimationState(int state) = 0;
    virtual void setGeometry(const std::string& geometryTemplate) = 0;

protected:
    ~IAnimatedBundle() override = default;
};

} // namespace kelv::vh::gameobjects
