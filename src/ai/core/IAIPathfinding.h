#pragma once
// The pathfinding front end, query side and set-up side, as the AI main
// object uses it; the pathfinding front end completes both contracts.
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class IAIPathfinding {
public:
    // True for -1; otherwise whether the vehicle has a search type.
    virtual bool isVehicleUsed(int vehicle) const = 0;
    virtual unsigned getNAStarResources() const = 0;
    // Whether the point lies on the vehicle's map where its lowest level
    // lets it pass; true for -1.
    virtual bool isValidPosition(int vehicle, const sarn::Vec2& p) = 0;
    virtual void reset() = 0;

    static inline IAIPathfinding* instance = nullptr;

    virtual ~IAIPathfinding()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IAIPathfinding() { instance = this; }
};

class IAIPathfindingSetup {
public:
    // The pool of A* searches holds n from here on.
    virtual bool setNAStarResources(unsigned n) = 0;
    virtual void reset() = 0;

    static inline IAIPathfindingSetup* instance = nullptr;

    virtual ~IAIPathfindingSetup()
    {
        if (instance == this)
            instance = nullptr;
    }

protected:
    IAIPathfindingSetup() { instance = this; }
};

} // namespace kelv::vh::ai
