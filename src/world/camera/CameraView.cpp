// The view transformation of a camera in each of its view modes.
#include <cmath>

#include "world/IVHSoldier.h"
#include "world/IPhysicsNode.h"
#include "world/IObjectManager.h"
#include "world/IPlayerControlObject.h"
#include "world/camera/Camera.h"
#include "world/camera/CameraSupport.h"
#include "world/camera/CameraTemplate.h"

namespace kelv::sarn::world {

namespace {

constexpr float c_radiusFactor = 1.2f;
constexpr float c_flyBySpeedShare = 0.3f;
// A rate per second, used as an exponent in viewChase.
constexpr float c_damping = -2.0f;
constexpr float c_flyByDistance = 0.4f;
constexpr float c_flyByInterval = 60.0f;
constexpr float c_flyByTerrainClearance = 0.5f;
constexpr float c_traceMinDistance = 2.0f;
constexpr float c_tracePull = 0.2f;
constexpr float c_restPull = 0.1f;
constexpr float c_straightAhead = 0.9f;

// Adds or subtracts entry by entry, which is no matrix product. Subtracting the camera's frame
// from a view and later adding the same frame gives that view back without an inverse.
Mat4 elementwise(const Mat4& a, const Mat4& b, float sign)
{
    Mat4 out;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            out[r][c] = a[r][c] + sign * b[r][c];
    return out;
}

} // namespace

// Gathered once per call: S is the camera's absolute transformation, R that of its root, and dist
// is 1.2 times the root's bounding radius.
struct Camera::View {
    Mat4 S;
    IObject* root;
    Mat4 R;
    float dist;
    Vec3 P;       // position row of the view offset
    bool moving;  // the root has a physics node
    Vec3 speed;
};

bool Camera::getTransformation(float dt, Mat4& out)
{
    View v;
    v.S = getAbsoluteTransformation();
    v.root = getRootParent(this);
    v.R = v.root->getAbsoluteTransformation();
    v.dist = v.root->getBoundingRadius() * c_radiusFactor;
    v.P = m_viewOffset.getTranslation();
    physics::IPhysicsNode* node = physicsNodeOf(v.root);
    v.moving = node != nullptr;
    v.speed = node ? node->getPositionalSpeed() : Vec3(0.0f, 0.0f, 0.0f);

    if (dt == 0.0f) {
        // A zero step computes nothing new: the last offset is put on the camera's current frame,
        // and the clock and the trace stay untouched.
        out = elementwise(m_viewOffset, v.S, 1.0f);
    } else {
        timeStamp += dt;
        // The order matters at the end: chase and fly-by views without a valid trace match no
        // earlier branch and fall through to the trace view.
        if (m_viewMode == CVMInside)
            viewInside(v, dt, out);
        else if (m_traceValid && m_viewMode == CVMChase)
            viewChase(v, dt, -1.0f, out);
        else if (m_traceValid && m_viewMode == CVMFrontChase)
            viewChase(v, dt, 1.0f, out);
        else if (m_parent && m_traceValid && m_viewMode == CVMFlyBy)
            viewFlyBy(v, out);
        else if (m_viewMode == CVMExternTrace)
            viewExternTrace(out);
        else
            viewTraceMode(v, out);
        // Kept relative to the camera, so the eye's position row is its distance from the camera.
        // The next chase step starts from there, which also makes a switch from another view
        // gradual.
        m_viewOffset = elementwise(out, v.S, -1.0f);
        // Shared by all cameras; viewFlyBy compares it to notice that another mode was shown last.
        lastViewMode = m_viewMode;
    }
    // After the offset is taken, so the offset never holds this lift.
    if (m_viewMode == CVMFlyBy) {
        // Raising the eye changes its direction to the camera, so the view is built anew. This
        // runs for a zero step as well.
        Pos3 eye = out.getTranslation();
        const float h = terrainHeightAndNormal(eye.x, eye.z) + c_flyByTerrainClearance;
        if (h > eye.y) {
            eye.y = h;
            out = lookAt(eye, v.S.getTranslation(), c_worldUp);
        }
    }
    return true;
}

void Camera::viewInside(const View& v, float dt, Mat4& out)
{
    IObject* soldierObject = nullptr;
    IPlayerControlObject* vehicle = nullptr;
    // A soldier as parent is used directly. Otherwise vehicle stays set only when a soldier
    // occupies it, so the shake code below can use soldier without a null test.
    if (soldierOf(m_parent)) {
        soldierObject = m_parent;
    } else if (m_parent) {
        vehicle = vehicleOf(m_parent);
        IObject* seated = vehicle ? vehicle->getOccupingObject() : nullptr;
        if (soldierOf(seated))
            soldierObject = seated;
        else
            vehicle = nullptr;
    }
    vh::gameobjects::IVHSoldier* soldier = soldierOf(soldierObject);
    if (vehicle) {
        const int shake = vehicle->getVehicleCameraShake();
        // -1 means the vehicle asks for no shake of its own.
        if (shake != -1) {
            // The vehicle's shake plays for this step only.
            soldier->triggerCameraShake(shake, 0.0f, 0.0f);
            soldier->updateCameraShake(dt);
            soldier->triggerCameraShake(-1, 0.0f, 0.0f);
        } else if (soldierObject->m_flags & OFDisabled) {
            // An enabled soldier updates its shake itself.
            soldier->updateCameraShake(dt);
        }
    }
    Mat4 m = soldier ? soldier->getCameraShakeMatrix() : Mat4();
    if (m_useOutsideHudOffset)
        m.setTranslation(m.getTranslation() + m_cameraTemplate->m_outsideHudOffset);
    out.mult(m, v.S);
}

void Camera::viewChase(const View& v, float dt, float side, Mat4& out)
{
    const Pos3 at = v.S.getTranslation();
    // The exponential makes the damping independent of the step length: a step of 0.1 covers about
    // 18 percent of the way, and two of 0.05 cover the same share.
    const float k = 1.0f - std::exp(c_damping * dt);
    out = lookAt(chaseEye(v.R, v.dist, side, at, v.P, v.moving ? &v.speed : nullptr, k), at, c_worldUp);
}

void Camera::viewFlyBy(const View& v, Mat4& out)
{
    // Drops points left from an earlier fly-by. The emptied list then takes the new point at once,
    // so readFrame finds a frame.
    if (lastViewMode != CVMFlyBy)
        m_traceFrames.clear();
    Vec3 ahead = v.R.getRow(2) * v.dist;
    if (v.moving)
        ahead += v.speed * c_flyBySpeedShare;
    // The factor is 0.4 * 8 = 3.2. With dist 10 and a speed of 20 straight ahead, the point lies
    // (10 + 6) * 3.2 = 51.2 units in front.
    ahead *= c_flyByDistance * m_flyByScale;
    Pos3 p = v.S.getTranslation() + ahead;
    // Keeps the point at least 1 above the water; the terrain is dealt with in getTransformation.
    const float w = waterLevel(p.x, p.z) + c_eyeClearance;
    if (w > p.y)
        p.y = w;
    // The interval is 60 * 8 = 480 seconds. While a single frame is kept, readFrame returns its
    // position, so the eye stands still and turns to follow the camera.
    writeFrame(timeStamp, p, c_flyByInterval * m_flyByScale);
    viewTrace(timeStamp, out);
}

void Camera::viewTrace(float time, Mat4& out)
{
    const Pos3 q = readFrame(time);
    out = lookAt(q, getAbsolutePosition(), c_worldUp);
}

void Camera::viewTraceMode(const View& v, Mat4& out)
{
    if (vehicleOf(this) == nullptr)
        return; // the caller's matrix stays
    IObject* traced = objectManager ? objectManager->getObjectFromGrid(m_traceObjectId) : nullptr;
    const Pos3 at = v.S.getTranslation();
    // Carries the point along with the camera's own movement, so that only the pull below changes
    // the direction of view.
    m_tracePoint += at - m_lastEyePosition;
    const Mat4& frame = parentFrame();
    // An object within 2 units is treated like none, and the view returns to rest. The pull of 20
    // percent applies per call, not per second.
    if (traced && distance(at, traced->getAbsolutePosition()) > c_traceMinDistance) {
        m_tracePoint += (traced->getAbsolutePosition() - m_tracePoint) * c_tracePull;
    } else {
        Vec3 u = m_tracePoint - at;
        u.normalize();
        const Vec3 f = frame.getRow(2);
        const Pos3 rest = at + f * c_restDistance;
        // Within about 26 degrees of the forward axis the point snaps to rest. The absolute value
        // makes this hold straight behind too, where an easing point would pass through the eye.
        if (std::fabs(dot(u, f)) > c_straightAhead)
            m_tracePoint = rest;
        else
            m_tracePoint += (rest - m_tracePoint) * c_restPull;
    }
    out = lookAt(at, m_tracePoint, frame.getRow(1));
    // The next call measures the camera's movement from here.
    m_lastEyePosition = out.getTranslation();
}

void Camera::viewExternTrace(Mat4& out)
{
    if (vehicleOf(this) == nullptr)
        return; // the caller's matrix stays
    IObject* traced = objectManager ? objectManager->getObjectFromGrid(m_traceObjectId) : nullptr;
    const Mat4& e = m_externTrans;
    // The eye stays at the external position, whatever the vehicle does; without a traced object
    // the goal is 20 units along the matrix's forward row.
    const Pos3 target = traced ? traced->getAbsolutePosition() : e.getTranslation() + e.getRow(2) * c_restDistance;
    // Covers a tenth of the remaining way per call. setViewMode starts the point at the resting
    // goal, so a view with no traced object begins without a swing.
    m_tracePoint += (target - m_tracePoint) * c_restPull;
    out = lookAt(e.getTranslation(), m_tracePoint, e.getRow(1));
}

} // namespace kelv::sarn::world
