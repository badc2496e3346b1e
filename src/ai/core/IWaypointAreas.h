#pragma once
// The strategic areas as a bot's movement orders meet them: a waypoint may
// name the area it lies in, which tells whether the bot is inside, whether
// its side holds the area, how far the area reaches and a random spot in it.
// The strategic AI answers.
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class IWaypointArea {
public:
    virtual ~IWaypointArea() = default;
    virtual bool isInside(const sarn::Pos3& position) const = 0;
    virtual bool isOwnedBy(int side) const = 0;
    virtual float getXExtent(int side) const = 0;
    // A random spot for the side within the spread of the area's extent.
    virtual sarn::Vec2 randomizePos(int side, float spread) const = 0;
};

class IWaypointAreas {
public:
    // Null for -1 or an identifier no area has.
    virtual const IWaypointArea* getStrategicArea(int id) const = 0;

    static inline IWaypointAreas* instance = nullptr;

    virtual ~IWaypointAreas()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IWaypointAreas() { instance = this; }
};

} // namespace kelv::vh::ai
