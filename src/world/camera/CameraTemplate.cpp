/*
 * Creates cameras, decides which view modes they accept and writes the template's settings as
 * script commands. Camera::setViewMode asks allows before it changes anything, so a refused mode
 * leaves the camera as it was.
 */
#include "world/camera/CameraTemplate.h"

#include <sstream>

#include "base/math/VectorText.h"
#include "world/ICameraObject.h"
#include "world/ScriptNames.h"
#include "world/camera/Camera.h"

namespace kelv::sarn::world {

const IObjectTemplate* CameraTemplate::queryImplementation(u32 classId) const
{
    return classId == CID_CameraTemplate ? this : RotationalBundleTemplate::queryImplementation(classId);
}

IObject* CameraTemplate::constructObject()
{
    // The camera copies m_pcoId when built but reads the other settings through its template
    // pointer, so later changes to those reach existing cameras.
    return new Camera(this);
}

bool CameraTemplate::allows(int viewMode) const
{
    switch (viewMode) {
    case 0:
    case CVMInside:
        return m_insideAllowed;
    case CVMChase:
        return m_chaseAllowed;
    case CVMFrontChase:
        return m_frontChaseAllowed;
    case CVMFlyBy:
        return m_flyByAllowed;
    case CVMTrace:
        return m_traceAllowed;
    case CVMExternTrace:
        return m_externTraceAllowed;
    // Unknown mode numbers are refused.
    default:
        return false;
    }
}

bool CameraTemplate::makeScript(io::IStream* stream)
{
    // The base class writes its lines first; if that fails, nothing is added.
    if (!RotationalBundleTemplate::makeScript(stream))
        return false;
    std::ostringstream out;
    const auto line = [&out](bool when, const char* text) {
        if (when)
            out << "ObjectTemplate." << text << '\n';
    };
    line(m_hasTarget, "setHasTarget 1");
    line(m_toggleMouseLook, "toggleMouseLook 1");
    if (m_cameraId != 0)
        out << "ObjectTemplate.CameraId " << m_cameraId << '\n';
    line(!m_insideAllowed, "CVMInside 0");
    line(!m_chaseAllowed, "CVMChase 0");
    line(!m_frontChaseAllowed, "CVMFrontChase 0");
    line(m_flyByAllowed, "CVMFlyBy 1");
    line(m_traceAllowed, "CVMTrace 1");
    line(m_externTraceAllowed, "CVMExternTrace 1");
    // Components within 0.0001 of zero count as zero. One larger component is enough to write all
    // three.
    const auto off = [](float c) { return c < -0.0001f || c > 0.0001f; };
    const Vec3& v = m_outsideHudOffset;
    if (off(v.x) || off(v.y) || off(v.z))
        out << "ObjectTemplate.OutsideHudOffset " << v << '\n';
    // The text is gathered first and written in one go, so the result covers all the lines above.
    return writeAll(stream, out.str());
}

} // namespace kelv::sarn::world
