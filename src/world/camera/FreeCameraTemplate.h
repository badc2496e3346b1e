#pragma once
// The template of the players' free cameras: a bundle template whose objects
// are free cameras. The flight speeds are shared by all free cameras.
#include "world/BundleTemplate.h"
#include "world/WorldIds.h"

namespace kelv::sarn::world {

class FreeCameraTemplate : public BundleTemplate {
public:
    FreeCameraTemplate() = default;

    u32 getClassID() const override { return CID_FreeCameraTemplate; }
    const IObjectTemplate* queryImplementation(u32 classId) const override;

    // Flight speed factor, and the factors while walk or run is pressed.
    static inline float m_freeCameraBaseSpeed = 1.0f;
    static inline float m_freeCameraSlowSpeed = 0.1f;
    static inline float m_freeCameraFastSpeed = 10.0f;

protected:
    ~FreeCameraTemplate() override = default;
    IObject* constructObject() override;
};

} // namespace kelv::sarn::world
