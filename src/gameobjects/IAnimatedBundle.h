#pragma once
// What the soldier and the weapon code drive of an animated bundle: its
// bones, its animation state and its geometry.
#include <string>

#include "base/IBase.h"
#include "base/math/BaseMatrix4.h"
#include "gameobjects/GameObjectIds.h"

namespace kelv::vh::gameobjects {

class IAnimatedBundle : public sarn::IBase {
public:
    // Bone positions run from 0 to the bone count minus 1; others are ignored.
    virtual void setRelativeBoneTransform(int bone, const sarn::Mat4& m) = 0;
    virtual void setPostAbsoluteBoneTransform(int bone, const sarn::Mat4& m) = 0;
    // A name the active state machine does not know changes nothing.
    virtual void setAnimationState(const std::string& name) = 0;
    virtual void setAnimationState(int state) = 0;
    // An empty name disables the bundle and keeps its geometry.
    virtual void setGeometry(const std::string& geometryTemplate) = 0;

protected:
    ~IAnimatedBundle() override = default;
};

} // namespace kelv::vh::gameobjects
