#pragma once
// The kind of a sonar: a vehicle part that hears enemy sonars within its
// detection radius and lists the objects below it (above it in radar mode).
// It serves the player at the machine, so on a dedicated server it is inert.
#include "gameobjects/GameObjectIds.h"
#include "world/BundleTemplate.h"

namespace kelv::vh::gameobjects {

class SonarObjectTemplate : public sarn::world::BundleTemplate {
public:
    SonarObjectTemplate() = default;

    sarn::u32 getClassID() const override { return CID_SonarObjectTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(sarn::u32 classId) const override;

    // A radius that is not finite and positive is refused with a Warning.
    void setDetectionRadius(float radius);
    float getDetectionRadius() const { return m_detectionRadius; }

    // A sonar that listens is itself never heard.
    bool scanForEnemySonars = false;
    bool enableRadarMode = false;

protected:
    ~SonarObjectTemplate() override = default;
    sarn::world::IObject* constructObject() override;

private:
    float m_detectionRadius = 50.0f;
};

} // namespace kelv::vh::gameobjects
