#pragma once
// The template of a team's flag base: the flag template it puts up, the
// radius of captures and take-aways, the team, and where the flag stands at
// home relative to the base.
#include <string>

#include "gameobjects/GameObjectIds.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace kelv::vh::gameobjects {

using sarn::u32;

class FlagBaseTemplate : public sarn::world::SimpleObjectTemplate {
public:
    FlagBaseTemplate() = default;

    u32 getClassID() const override { return CID_FlagBaseTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override;
    sarn::world::IObject* createObject() override;

    // Offset from the base, and yaw, pitch and roll.
    void setFlagLocation(const sarn::Vec3& offset, const sarn::Vec3& rotation)
    {
        flagOffset = offset;
        flagRotation = rotation;
    }

    std::string flagTemplate;
    float radius = 0.0f;
    int team = 0;
    sarn::Vec3 flagOffset{0.0f, 0.0f, 0.0f};
    sarn::Vec3 flagRotation{0.0f, 0.0f, 0.0f};
    // "Unable to create FLAG!" is written once per template.
    bool reported = false;

protected:
    ~FlagBaseTemplate() override = default;
};

} // namespace kelv::vh::gameobjects
