#pragma once
// The template of wheel tracks. Only the wheel-track database makes one, so
// the class has no registration name.
#include "effects/EffectIds.h"
#include "world/templ/SimpleObjectTemplate.h"

namespace kelv::sarn::world {

class WheelTrackTemplate : public SimpleObjectTemplate {
public:
    WheelTrackTemplate();

    u32 getClassID() const override { return CID_WheelTrackTemplate; }
    const IObjectTemplate* queryImplementation(u32 classId) const override;
    IObject* createObject() override;

protected:
    ~WheelTrackTemplate() override = default;
};

} // namespace kelv::sarn::world
