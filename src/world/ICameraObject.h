#pragma once
// The camera of a vehicle or soldier; players find it by interface id and
// input id. Players, vehicles and the game ask it for the view, switch its
// view mode, shake it, set the field of view and impose temporary views. An
// object that answers the id without being a real camera keeps the defaults.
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
    virtual bool getTransformation(float, Mat4&) { return false; }
    // False when the mode is refused.
    virtual bool setViewMode(int, IObject*, bool) { return false; }
    virtual int getViewMode() { return CVMInside; }
    virtual bool getUseOutsideHudOffset() { return false; }
    virtual void setUseOutsideHudOffset(bool) {}
    virtual bool isActive() { return false; }
    virtual void setIsActive(bool) {}
    virtual int getCameraId() { return 0; }
    virtual void prevViewMode() {}
    virtual void setTraceObjectId(u32) {}
    virtual u32 getTraceObjectId() { return 0xFFFFFFFFu; }
    virtual void setExternCameraTrans(const Mat4&) {}
    virtual const Mat4& getExternCameraTrans() { return Mat4::getIdentity(); }
    virtual bool getToggleMouseLook() { return false; }
    virtual void applyShakeAnimation(int) {}
    virtual void setVehicleFOV(rend::IRenderView*) {}
    virtual void setTemporaryTransformation(const Mat4&, float) {}

protected:
    ~ICameraObject() override = default;
};

} // namespace kelv::sarn::world
