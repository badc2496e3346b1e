#pragma once
// An area placed in the world. It carries no sound on the server, so its
// frame does nothing; the editing command adds the camera's place as a
// corner of its template.
#include "gameobjects/AreaObjectTemplate.h"
#include "world/Bundle.h"

namespace kelv::vh::gameobjects {

class AreaObject : public sarn::world::Bundle {
public:
    explicit AreaObject(AreaObjectTemplate* t);
    ~AreaObject() override = default;

    void handleFrameUpdate(float) override {}

    // The camera's offset from the area, height dropped, as a new corner of
    // the template, with a "DirectionArrow" marker at it when that template exists.
    void addAbsolutePoint();
    void renderLines() {}

    static inline bool m_render = false;

private:
    AreaObjectTemplate* m_areaTemplate;
};

static_assert(sizeof(AreaObject) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
