/*
 * Keeps a camera's state between views: the selected mode, a timed temporary view, recorded eye
 * points, the drift of mouse look and the saved field of view. Player messages, input and updates
 * change that state, largely through setViewMode and the reset methods, and getTransformation
 * reads it when a view is computed. A mode change also switches the vehicle body's detail level
 * and tells the soldier whether the view is first person.
 */
#include "world/camera/Camera.h"

#include <iterator>

#include "base/Debug.h"
#include "world/ILodObject.h"
#include "world/ILodSelector.h"
#include "world/IVHSoldier.h"
#include "world/IRenderView.h"
#include "world/IPlayer.h"
#include "world/IPlayerControlObject.h"
#include "world/ObjectUtils.h"
#include "world/camera/CameraSupport.h"
#include "world/camera/CameraTemplate.h"

namespace kelv::sarn::world {

namespace {

// Sent by the player object as a player enters and leaves the vehicle.
constexpr int c_playerEntered = 2;
constexpr int c_playerLeft = 3;
// The update argument bit for which a camera does nothing.
constexpr u32 c_skipUpdate = 4;
// Marks that no temporary view runs. It is compared exactly, which works because the value is
// assigned and a countdown that falls to 0 or below is reset in the same update.
constexpr float c_noTemporaryView = -1.0f;
constexpr float c_mouseLookReturn = 0.75f;

bool isLocalHuman(IPlayer* player)
{
    return player && !player->getIsRemote() && !player->getIsAIPlayer();
}

// Walks down from the vehicle body's first child, from one LOD object to the next, until one has a
// distance-compare selector, and sets the value there. An empty driver's seat passes the test
// below; a remote or AI driver stops it.
void setLodCompareValue(IObject* object, float value)
{
    IPlayerControlObject* vehicle = vehicleOf(object);
    if (vehicle == nullptr)
        return;
    if (IPlayer* driver = vehicle->getOccupingPlayer())
        if (driver->getIsRemote() || driver->getIsAIPlayer())
            return;
    auto* body = static_cast<IObject*>(vehicle->queryInterface(IID_IObject));
    for (IObject* from = body ? body->getChild() : nullptr; from;) {
        IObject* lod = internalFindFirstChildOfCID(from, CID_LodObjectTemplate, CID_PlayerControlObjectTemplate);
        if (lod == nullptr)
            return;
        auto* lodObject = static_cast<ILodObject*>(lod->queryInterface(IID_ILodObject));
        if (lodObject == nullptr)
            return;
        ILodSelector* selector = lodObject->getLodSelector();
        if (selector && selector->getClassID() == CID_DistCompareLodSelector) {
            selector->setLodSelectorCompareValue(value);
            return;
        }
        from = lod->getChild();
    }
}

} // namespace

void lodObjectOn(ICompositeObject* object)
{
    setLodCompareValue(object, 1.0f);
}

void lodObjectOff(IObject* object)
{
    setLodCompareValue(object, 0.0f);
}

Camera::Camera(CameraTemplate* t) : RotationalBundle(t), m_cameraTemplate(t), m_pcoIdCache(t->m_pcoId)
{
    m_viewOffset.setTranslation(Vec3(0.0f, 0.0f, 0.0f));
    // The qualified call avoids relying on virtual dispatch during construction. m_viewMode
    // already holds CVMInside, so the call returns before it tells a soldier anything.
    Camera::setViewMode(CVMInside, nullptr, false);
    m_previousViewMode = CVMInside;
}

IBase* Camera::queryInterface(u32 iid)
{
    // IBase is answered through the IObject base, since ICameraObject leads to an IBase as well.
    // No reference is added here.
    if (iid == IID_IBase || iid == IID_IObject)
        return static_cast<IObject*>(this);
    if (iid == IID_ICameraObject)
        return static_cast<ICameraObject*>(this);
    if (iid == io::IID_IConsoleSaveable)
        return static_cast<io::IConsoleSaveable*>(this);
    return nullptr;
}

int Camera::getCameraId()
{
    return m_cameraTemplate ? m_cameraTemplate->m_cameraId : 0;
}

bool Camera::getToggleMouseLook()
{
    return m_cameraTemplate && m_cameraTemplate->m_toggleMouseLook;
}

int Camera::getPcoId()
{
    // -1 means not yet looked up. A missing vehicle is cached as 0, so the first call settles the
    // answer for the camera's lifetime.
    if (m_pcoIdCache != -1)
        return m_pcoIdCache;
    IPlayerControlObject* vehicle = vehicleOf(this);
    m_pcoIdCache = vehicle ? vehicle->getPcoId() : 0;
    return m_pcoIdCache;
}

const Mat4& Camera::parentFrame() const
{
    return m_parent ? m_parent->getAbsoluteTransformation() : getAbsoluteTransformation();
}

// Returns false with m_viewMode unchanged when the template refuses the mode or the external view
// has no position. Mode 0 stands for the inside view.
bool Camera::setViewMode(int mode, IObject*, bool outsideHud)
{
    if (mode == 0)
        mode = CVMInside;
    if (!m_cameraTemplate->allows(mode))
        return false;
    switch (mode) {
    case CVMInside:
        lodObjectOn(this);
        m_useOutsideHudOffset = outsideHud;
        break;
    case CVMTrace: {
        lodObjectOff(this);
        const Pos3 at = getAbsolutePosition();
        // The trace starts at rest, 20 units ahead. Storing the eye position with it lets
        // viewTraceMode shift the point by just the movement since now.
        m_tracePoint = at + parentFrame().getRow(2) * c_restDistance;
        m_lastEyePosition = at;
        break;
    }
    case CVMExternTrace: {
        lodObjectOff(this);
        const Pos3 from = m_externTrans.getTranslation();
        // A translation of exactly zero counts as no external view, so setExternCameraTrans has to
        // come before this mode is selected.
        if (from == Pos3(0.0f, 0.0f, 0.0f))
            return false;
        m_tracePoint = from + m_externTrans.getRow(2) * c_restDistance;
        break;
    }
    default: // the chase and fly-by views
        lodObjectOff(this);
        break;
    }
    // Both fields move together, which makes prevViewMode a toggle: from inside to chase the
    // previous mode is inside, and going back leaves chase as the previous one.
    m_previousViewMode = m_viewMode;
    m_viewMode = mode;
    if (m_previousViewMode == m_viewMode)
        return true;
    const bool firstPerson = m_viewMode == CVMInside;
    // The soldier may sit in the vehicle or carry the camera as its parent, so both places are
    // tried.
    if (IPlayerControlObject* vehicle = vehicleOf(this))
        if (auto* soldier = soldierOf(vehicle->getOccupingObject()))
            soldier->setFirstPerson(firstPerson);
    if (auto* soldier = soldierOf(m_parent))
        soldier->setFirstPerson(firstPerson);
    return true;
}

void Camera::handleMessage(TemplateMessage message, IPlayer* player)
{
    const int code = static_cast<int>(message);
    if (code == c_playerEntered) {
        // Only a local human makes the trace valid; without it getTransformation does not use the
        // chase and fly-by views.
        if (isLocalHuman(player))
            setTraceValid(true);
        // This also ends the very long temporary view a new camera starts with, during which
        // handlePlayerInput does not turn the camera.
        resetTempCamera();
    } else if (code == c_playerLeft) {
        setTraceValid(false);
        resetCameraView();
    }
    // The rotational bundle's own handling (which clears its inputs) is left out.
    Bundle::handleMessage(message, player);
}

void Camera::setTraceValid(bool valid)
{
    m_traceValid = valid;
    if (valid)
        m_traceFrames.clear();
}

void Camera::resetCameraView()
{
    // This comes first because it writes the saved matrix into m_externTrans, which is cleared
    // further down.
    if (m_temporaryTime != c_noTemporaryView)
        resetTempCamera();
    m_traceFrames.clear();
    // Set directly, so the camera is back inside even if the template refuses that mode in the
    // next call.
    m_viewMode = CVMInside;
    setViewMode(CVMInside, nullptr, false);
    m_previousViewMode = CVMInside;
    m_viewOffset = Mat4();
    m_lastEyePosition = Pos3(0.0f, 0.0f, 0.0f);
    m_externTrans = Mat4();
    // Must follow setViewMode, which switches the body to its inside representation; the empty
    // vehicle is left with the outside one.
    lodObjectOff(this);
}

void Camera::setTemporaryTransformation(const Mat4& m, float duration)
{
    // Saved only when no temporary view runs, so a second call during one does not replace the
    // matrix to return to.
    if (m_temporaryTime == c_noTemporaryView)
        m_savedExternTrans = m_externTrans;
    setExternCameraTrans(m);
    setViewMode(CVMExternTrace, nullptr, false);
    // A call can lengthen the remaining time but not shorten it: with 3 seconds left, a duration
    // of 2 changes nothing and 5 makes it 5.
    if (duration > m_temporaryTime)
        m_temporaryTime = duration;
}

// Goes to the inside view, whichever mode was in use before the temporary one.
void Camera::resetTempCamera()
{
    setExternCameraTrans(m_savedExternTrans);
    setViewMode(CVMInside, nullptr, false);
    m_temporaryTime = c_noTemporaryView;
}

void Camera::handleUpdate(float step, u32 argument)
{
    if (argument & c_skipUpdate)
        return;
    if (m_temporaryTime != c_noTemporaryView) {
        // The initial 4294967296 does not run down with ordinary steps: floats just below it are
        // 256 apart, so subtracting 0.03 rounds back to the same value.
        m_temporaryTime -= step;
        if (!(m_temporaryTime > 0.0f))
            resetTempCamera();
    }
    RotationalBundle::handleUpdate(step, argument);
}

void Camera::handlePlayerInput(IPlayer* player, const io::PlayerInput& input, float step)
{
    if (m_temporaryTime != c_noTemporaryView) {
        if (pressed(input, io::PIUse) || pressed(input, io::PIAction))
            resetTempCamera();
        return;
    }
    // Without toggled mouse look the input turns the camera at all times; with it, only while the
    // mouse look channel is pressed.
    if (!getToggleMouseLook() || pressed(input, io::PIMouseLook)) {
        RotationalBundle::handlePlayerInput(player, input, step);
        return;
    }
    // Mouse look released: the camera drifts back to its rest orientation.
    m_speed = Vec3(0.0f, 0.0f, 0.0f);
    m_input = Vec3(0.0f, 0.0f, 0.0f);
    const Vec3 before = m_angle;
    // The factor applies per call, whatever the step: 40 becomes 30, then 22.5. Once multiplying
    // no longer changes the angle, setState is not called.
    m_angle *= c_mouseLookReturn;
    if (!(m_angle == before))
        setState();
}

void Camera::writeFrame(float time, const Pos3& position, float interval)
{
    // The interval is measured from the oldest kept frame, not the newest. An empty list takes the
    // frame at once.
    if (m_traceFrames.empty() || !(m_traceFrames.front().time + interval > time))
        m_traceFrames.push_back({position, time});
}

Pos3 Camera::readFrame(float time)
{
    if (m_traceFrames.empty()) {
        Debug(c_DTError) << "trace buffer size 0.";
        return getAbsolutePosition();
    }
    // Drops frames until the front two enclose the time, which relies on ascending times. For
    // frames at 10, 20 and 30 and time 25, the first goes and s becomes 0.5.
    while (m_traceFrames.size() > 1 && std::next(m_traceFrames.begin())->time < time)
        m_traceFrames.pop_front();
    const Frame& f0 = m_traceFrames.front();
    if (m_traceFrames.size() == 1)
        return f0.position;
    const Frame& f1 = *std::next(m_traceFrames.begin());
    float s = (time - f0.time) / (f1.time - f0.time);
    // Only the lower end needs a clamp: the second frame is not earlier than the time, but the
    // first may be later than it.
    if (s < 0.0f)
        s = 0.0f;
    return f0.position * (1.0f - s) + f1.position * s;
}

void Camera::applyShakeAnimation(int trigger)
{
    if (IPlayerControlObject* vehicle = vehicleOf(this))
        if (auto* soldier = soldierOf(vehicle->getOccupingObject()))
            soldier->triggerCameraShake(trigger);
}

void Camera::setVehicleFOV(rend::IRenderView* view)
{
    if (view == nullptr)
        return;
    IPlayerControlObject* vehicle = m_parent ? vehicleOf(m_parent) : nullptr;
    // A vehicle value of 0 means it has none of its own. The player's value is saved before it is
    // replaced: with 1.0 in the view and 0.8 in the vehicle, 1.0 is kept and 0.8 set.
    if (vehicle && !(vehicleFovSet && view->getFieldOfView() == 0.0f)) {
        const float own = vehicle->getVehicleFov();
        if (own != 0.0f && own != view->getFieldOfView()) {
            m_savedFieldOfView = view->getFieldOfView();
            view->setFieldOfView(own);
            view->setPlayerDefinedFOVEnabled(true);
            vehicleFovSet = true;
        }
    }
    if (!vehicleFovSet)
        return;
    const float current = view->getFieldOfView();
    // Right after the switch the view equals the vehicle's value, so nothing is undone. Once the
    // camera has no vehicle, or one with another value, the saved one returns.
    const bool restore = current != m_savedFieldOfView && (vehicle == nullptr || vehicle->getVehicleFov() != current);
    if (restore) {
        view->setFieldOfView(m_savedFieldOfView);
        view->setPlayerDefinedFOVEnabled(false);
        vehicleFovSet = false;
    }
}

} // namespace kelv::sarn::world
