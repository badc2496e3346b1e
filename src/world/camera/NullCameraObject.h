#pragma once
// A camera face that shows nothing: for an object that answers the camera's
// id without being a camera, and for a camera that keeps most of the
// answers of one at rest.
#include "world/ICameraObject.h"

namespace kelv::sarn::world {

class NullCameraObject : public ICameraObject {
public:
    bool getTransformation(float, Mat4&) override { return false; }
    bool setViewMode(int, IObject*, bool) override { return false; }
    int getViewMode() override { return CVMInside; }
    bool getUseOutsideHudOffset() override { return false; }
    void setUseOutsideHudOffset(bool) override {}
    bool isActive() override { return false; }
    void setIsActive(bool) override {}
    int getCameraId() override { return 0; }
    void prevViewMode() override {}
    void setTraceObjectId(u32) override {}
    u32 getTraceObjectId() override { return 0xFFFFFFFFu; }
    void setExternCameraTrans(const Mat4&) override {}
    const Mat4& getExternCameraTrans() override { return Mat4::getIdentity(); }
    bool getToggleMouseLook() override { return false; }
    void applyShakeAnimation(int) override {}
    void setVehicleFOV(rend::IRenderView*) override {}
    void setTemporaryTransformation(const Mat4&, float) override {}

protected:
    ~NullCameraObject() override = default;
};

} // namespace kelv::sarn::world
