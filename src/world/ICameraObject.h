#pragma once
// The camera of a vehicle or soldier; players find it by interface id and
// input id. Players, vehicles and the game ask it for the view, switch its
// view mode, shake it, set the field of view and impose temporary views. An
// object that answers the id without being a real camera is a
// NullCameraObject.
#include "base/IBase.h"
#include "base/math/BaseMatrix4.h"
#include "world/WorldIds.h"

namespace kelv::sarn::rend {
class IRenderView;
}

namespace kelv::sarn::world {

class IObject;

// The values not listed are no view mode; 0 is taken as CVMInside.
enum CameraViewMode : int {
    CVMInside = 3,
    CVMChase = 12,
    CVMFrontChase = 13,
    CVMFlyBy = 14,
    CVMTrace = 16,
    CVMExternTrace = 17,
};

class ICameraObject : public IBase {
public:
    // The view transformation; dt 0 gives the last view again, moved with the camera.
    virtual bool getTransformation(float, Mat4&) = 0;
    // False when the mode is refused.
    virtual bool setViewMode(int, IObject*, bool) = 0;
    virtual int getViewMode() = 0;
    virtual bool getUseOutsideHudOffset() = 0;
    virtual void setUseOutsideHudOffset(bool) = 0;
    virtual bool isActive() = 0;
    virtual void setIsActive(bool) = 0;
    virtual int getCameraId() = 0;
    virtual void prevViewMode() = 0;
    virtual void setTraceObjectId(u32) = 0;
    virtual u32 getTraceObjectId() = 0;
    virtual void setExternCameraTrans(const Mat4&) = 0;
    virtual const Mat4& getExternCameraTrans() = 0;
    virtual bool getToggleMouseLook() = 0;
    virtual void applyShakeAnimation(int) = 0;
    virtual void setVehicleFOV(rend::IRenderView*) = 0;
    virtual void setTemporaryTransformation(const Mat4&, float) = 0;

protected:
    ~ICameraObject() override = default;
};

} // namespace kelv::sarn::world
