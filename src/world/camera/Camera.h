#pragma once
// A camera inside a vehicle or soldier, from which its player looks at the
// world. It turns like a gun mount, keeps a view mode that its template
// permits, computes the view of that mode (CameraView.cpp), records the eye
// points of the fly-by view and can be given a temporary view for a while.
#include <list>

#include "world/ICameraObject.h"
#include "world/RotationalBundle.h"

namespace kelv::sarn::world {

class CameraTemplate;

class Camera : public RotationalBundle, public ICameraObject {
public:
    struct Frame {
        Pos3 position;
        float time; // seconds of the camera clock
    };

    // A new camera counts as running a temporary view this long.
    static constexpr float c_initialTemporaryTime = 4294967296.0f;
    // How far ahead the trace views rest along the forward axis.
    static constexpr float c_restDistance = 20.0f;

    explicit Camera(CameraTemplate* t);
    ~Camera() override = default;

    u32 addRef() override { return RotationalBundle::addRef(); }
    u32 release() override { return RotationalBundle::release(); }
    IBase* queryInterface(u32 iid) override;
    void handleUpdate(float step, u32 argument) override;
    void handlePlayerInput(IPlayer* player, const io::PlayerInput& input, float step) override;
    void handleMessage(TemplateMessage message, IPlayer* player) override;

    bool getTransformation(float dt, Mat4& out) override;
    bool setViewMode(int mode, IObject* object, bool outsideHud) override;
    int getViewMode() override { return m_viewMode; }
    bool getUseOutsideHudOffset() override { return m_useOutsideHudOffset; }
    void setUseOutsideHudOffset(bool on) override { m_useOutsideHudOffset = on; }
    bool isActive() override { return m_active; }
    void setIsActive(bool on) override { m_active = on; }
    int getCameraId() override;
    void prevViewMode() override { setViewMode(m_previousViewMode, nullptr, false); }
    void setTraceObjectId(u32 id) override { m_traceObjectId = id; }
    u32 getTraceObjectId() override { return m_traceObjectId; }
    void setExternCameraTrans(const Mat4& m) override { m_externTrans = m; }
    const Mat4& getExternCameraTrans() override { return m_externTrans; }
    bool getToggleMouseLook() override;
    void applyShakeAnimation(int trigger) override;
    void setVehicleFOV(rend::IRenderView* view) override;
    void setTemporaryTransformation(const Mat4& m, float duration) override;

    // The id of the vehicle the camera belongs to (0 without one), found once.
    int getPcoId();
    void resetCameraView();
    void resetTempCamera();
    void setTraceValid(bool valid);
    Pos3 readFrame(float time);
    void writeFrame(float time, const Pos3& position, float interval);
    void viewTrace(float time, Mat4& out);

    float getTemporaryTime() const { return m_temporaryTime; }
    int getPreviousViewMode() const { return m_previousViewMode; }
    const std::list<Frame>& getTraceFrames() const { return m_traceFrames; }
    const Pos3& getTracePoint() const { return m_tracePoint; }

    // Shared by all cameras: the camera clock (the sum of every step above 0
    // given to any camera), the mode of the last view so computed (18: none)
    // and whether a vehicle's field of view is in force.
    static inline float timeStamp = 0.0f;
    static inline int lastViewMode = 18;
    static inline bool vehicleFovSet = false;

private:
    // The parent's absolute transformation, the camera's own without a parent.
    const Mat4& parentFrame() const;

    struct View; // the names one call of getTransformation works with

    void viewInside(const View& v, float dt, Mat4& out);
    void viewChase(const View& v, float dt, float side, Mat4& out);
    void viewFlyBy(const View& v, Mat4& out);
    void viewTraceMode(const View& v, Mat4& out);
    void viewExternTrace(Mat4& out);

    const CameraTemplate* m_cameraTemplate;
    int m_viewMode = CVMInside;
    float m_temporaryTime = c_initialTemporaryTime; // -1: none
    Mat4 m_savedExternTrans;
    float m_flyByScale = 8.0f;
    Mat4 m_viewOffset;
    bool m_traceValid = false;
    std::list<Frame> m_traceFrames;
    bool m_active = false;
    int m_pcoIdCache;
    Pos3 m_tracePoint{0.0f, 0.0f, 0.0f};
    Pos3 m_lastEyePosition{0.0f, 0.0f, 0.0f};
    Mat4 m_externTrans;
    int m_previousViewMode = CVMInside;
    u32 m_traceObjectId = 0;
    float m_savedFieldOfView = 1.0f;
    bool m_useOutsideHudOffset = false;
};

static_assert(sizeof(Camera) <= c_objectBlockSize);

// Switch the detail level of the object's vehicle body to its inside or
// outside representation, for a vehicle that no remote player or bot drives.
void lodObjectOn(ICompositeObject* object);
void lodObjectOff(IObject* object);

} // namespace kelv::sarn::world
