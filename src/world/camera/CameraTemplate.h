#pragma once
// The template of the cameras inside vehicles and soldiers: which view modes
// its cameras accept, their ids, mouse look and the outside HUD offset.
#include "base/math/Vector.h"
#include "world/RotationalBundleTemplate.h"

namespace kelv::sarn::world {

class CameraTemplate : public RotationalBundleTemplate {
public:
    CameraTemplate() = default;

    u32 getClassID() const override { return CID_CameraTemplate; }
    const IObjectTemplate* queryImplementation(u32 classId) const override;
    bool makeScript(io::IStream* stream) override;

    void setHasTarget(bool on) { m_hasTarget = on; }
    bool getHasTarget() const { return m_hasTarget; }
    // Whether the view mode may be selected (0 counts as the inside view).
    bool allows(int viewMode) const;

    // Set directly by the template commands.
    int m_pcoId = -1; // -1: the camera finds its vehicle
    int m_cameraId = 0;
    bool m_insideAllowed = true;
    bool m_chaseAllowed = true;
    bool m_flyByAllowed = true;
    bool m_traceAllowed = false;
    bool m_externTraceAllowed = false;
    bool m_frontChaseAllowed = true;
    bool m_toggleMouseLook = false;
    Vec3 m_outsideHudOffset{0.0f, 0.0f, 0.0f};

protected:
    ~CameraTemplate() override = default;
    IObject* constructObject() override;

private:
    bool m_hasTarget = false;
};

} // namespace kelv::sarn::world
