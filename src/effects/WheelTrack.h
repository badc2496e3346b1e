#pragma once
// One skid mark in the world: an object that carries the mark's geometry
// and remembers where it began and whether the wheel has stopped sliding.
#include "base/math/BaseVector3.h"
#include "world/IGeometry.h"
#include "world/templ/SimpleObject.h"

namespace kelv::sarn::world {

class WheelTrackDB;
class WheelTrackTemplate;

class WheelTrack : public SimpleObject {
public:
    explicit WheelTrack(WheelTrackTemplate* t);
    ~WheelTrack() override;

    // The geometry's radius; 0 without one.
    float getBoundingRadius() override;
    void handleUpdate(float, u32) override {}

    // Takes a reference and releases the geometry held before.
    void setSkidMark(geom::IGeometry* geometry);
    geom::IGeometry* getSkidMark() const { return m_geometry; }

    const Vec3& getStartPosition() const { return m_startPosition; }
    void setStartPosition(const Vec3& position) { m_startPosition = position; }
    bool isClosed() const { return m_closed; }
    void setClosed() { m_closed = true; }

    // The database whose list holds the track; it is told when the track goes.
    void setOwner(WheelTrackDB* owner) { m_owner = owner; }

private:
    Vec3 m_startPosition{0.0f, 0.0f, 0.0f};
    bool m_closed = false;
    geom::IGeometry* m_geometry = nullptr;
    WheelTrackDB* m_owner = nullptr;
};

static_assert(sizeof(WheelTrack) <= c_objectBlockSize);

} // namespace kelv::sarn::world
