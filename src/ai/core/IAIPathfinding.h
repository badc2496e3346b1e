/*
 * Splits pathfinding into two abstract faces, one for asking and one for configuring, each reached
 * through its own static instance pointer. A path query borrows a search id with requireAStar,
 * passes it to the local or strategic searches and hands it back with releaseAStar. The budgeted
 * searches can spread over several calls: the first has resume false, and while the answer is true
 * with outOfTime set, the caller calls again with the same id and resume true. The set-up face
 * declares search maps first and search types on top of them, since a search type refers to its
 * map by number.
 */
#pragma once
// The pathfinding front end: the query side that bots, plans, behaviours
// and the strategic AI read (validity, levels, boxes, strategic positions,
// searches, tracing), and the set-up side that the AI scripts drive (search
// maps, search types and vehicles, their files, smoothing, level costs, the
// A* pool). Vehicle ids are indexes of the vehicle list; -1 is no vehicle.
#include <list>
#include <string>
#include <utility>
#include <vector>

#include "ai/core/IPathBuffer.h"
#include "ai/core/MapPos.h"
#include "ai/core/WrappedArray.h"
#include "base/math/Vector.h"

namespace kelv::sarn::rend {
// A declaration is enough, as only draw names the type and takes it by pointer.
class IRenderView;
}

namespace kelv::vh::ai {

class IPathVehicle;

// Outputs come back through references and pointers beside a bool. Test the bool first: where
// nothing more is said, a false answer promises nothing about the outputs.
class IAIPathfinding {
public:
    using Restrictions = std::vector<std::pair<sarn::Pos2, float>>;

    virtual int getNSearchMaps() const = 0;
    virtual int getNSearchTypes() const = 0;
    // Ids run from 0 to one less than this: with 3 vehicles, 0, 1 and 2 are valid.
    virtual int getNVehicles() const = 0;
    // True for -1; otherwise whether the vehicle has a search type.
    virtual bool isVehicleUsed(int vehicle) const = 0;
    // A count above 0 does not mean that requireAStar will succeed, since the searches may all be
    // taken.
    virtual unsigned getNAStarResources() const = 0;
    virtual std::string getVehicleName(int vehicle) const = 0;
    // The lowest id of that exact name, -1 for none.
    virtual int getVehicleIndex(const std::string& name) const = 0;
    virtual std::string getVehicleLocalMapName(int vehicle) const = 0;
    virtual std::string getVehicleStrategicMapName(int vehicle) const = 0;
    virtual int getSmoothing(int vehicle) const = 0;
    virtual int getSmoothingLevel(int vehicle) const = 0;
    virtual bool areInSameBox(int vehicle, const sarn::Vec3& a, const sarn::Vec3& b) = 0;
    virtual bool areInSameBox(int vehicle, const MapPos& a, const MapPos& b) = 0;
    virtual bool getBox(int vehicle, const sarn::Pos2& p, sarn::Pos2& min, sarn::Pos2& max, sarn::Pos2& centre) = 0;
    virtual bool getBox(int vehicle, const sarn::Pos2& a, const sarn::Pos2& b, sarn::Pos2& min, sarn::Pos2& max,
                        sarn::Pos2& centre) = 0;
    virtual unsigned getVehicleMinLevel(int vehicle) const = 0;
    virtual unsigned getVehicleMaxLevel(int vehicle) const = 0;
    virtual bool trace(int vehicle, const sarn::Pos2& from, const sarn::Pos2& to, sarn::Pos2* reached) = 0;
    virtual bool trace(int vehicle, const sarn::Pos2& from, const sarn::Pos2& to, unsigned level,
                       sarn::Pos2* reached) = 0;
    // The level overload takes level after the output, while trace takes it before.
    virtual bool traceValidPoint(int vehicle, const sarn::Pos2& from, const sarn::Pos2& to, sarn::Pos2& found) = 0;
    virtual bool traceValidPoint(int vehicle, const sarn::Pos2& from, const sarn::Pos2& to, sarn::Pos2& found,
                                 unsigned level) = 0;
    // A free A* search's id; false, id unchanged, when none is free.
    virtual bool requireAStar(int& id) = 0;
    // Sets id to -1.
    virtual void releaseAStar(int& id) = 0;
    // Runs or continues a search within the budget (seconds); true without
    // outOfTime when the path was written, true with it to be called again
    // with resume, false when it failed.
    virtual bool localSearch(int id, int vehicle, MapPos& from, const MapPos& to, float tolerance,
                             const double& budget, IPathBuffer& path, bool& outOfTime, bool resume,
                             Restrictions* restrictions) = 0;
    // The start is const here; the budgeted localSearch takes it by mutable reference and so may
    // change the caller's copy. This search has no restrictions parameter either.
    virtual bool strategicSearch(int id, int vehicle, const MapPos& from, const MapPos& to, float tolerance,
                                 const double& budget, IPathBuffer& path, bool& outOfTime, bool resume) = 0;
    virtual bool isInSameStrategicArea(int vehicle, const MapPos& a, const MapPos& b) = 0;
    virtual bool isValidPosition(int vehicle, const MapPos& p) = 0;
    virtual bool isValidPosition(int vehicle, const MapPos& p, unsigned level) = 0;
    virtual bool isValidPosition(int vehicle, const sarn::Vec2& p) = 0;
    virtual bool isValidPosition(int vehicle, const sarn::Vec2& p, unsigned level) = 0;
    // The vehicle is unsigned here and in the next two methods, so a -1 for no vehicle would
    // arrive as 4294967295 with a 32-bit int. Rule out -1 before the call.
    virtual int areaInStrategicRegionCount(unsigned vehicle, const MapPos& p, bool* inRegion) = 0;
    virtual unsigned getAreaId(unsigned vehicle, unsigned area, const MapPos& p) = 0;
    // Returns the position itself and so has no separate sign of failure; the overload below
    // reports one through its bool.
    virtual MapPos getStrategicPosition(unsigned vehicle, const MapPos& p, unsigned area) = 0;
    virtual bool getStrategicPosition(int vehicle, const MapPos& p, MapPos& out) = 0;
    virtual bool getEncodedMapPos(int vehicle, const MapPos& p, MapPos& out) = 0;
    virtual bool checkStrategicPositionForAll(const MapPos& p) = 0;
    // Gives no result to test, so check the bool of getEncodedMapPos when the encoded position is
    // made.
    virtual void getStrategicPositionFromEncMapPos(int vehicle, const MapPos& encoded, MapPos& out) = 0;
    virtual bool getNearStrategicPosition(int vehicle, const MapPos& p, MapPos& out) = 0;
    // Pass an empty vector, as nothing here promises whether earlier entries are kept or dropped.
    virtual bool getStrategicPositionsWithInRadius(int vehicle, const MapPos& p, float radius,
                                                   std::vector<MapPos>& out) = 0;
    // Takes neither a vehicle nor a start, so the id is the sole link to a search. The path needs
    // room for maxPoints entries, because a bare pointer carries no length.
    virtual unsigned localFillSearch(int id, int maxPoints, MapPos* path, unsigned& count) = 0;
    virtual void getSearchBox(int vehicle, const MapPos& p, MapPos& first, MapPos& second) = 0;
    // The vehicle description of the vehicle's search type, owned here; null without one.
    virtual IPathVehicle* getVehicle(int vehicle) = 0;
    // The result is signed while the level parameters are unsigned, so test for a negative value
    // before passing it on to trace or isValidPosition.
    virtual int getLevel(int vehicle, const sarn::Pos3& p) = 0;
    // The position is passed mutable and may be changed; hand in a copy if the original is still
    // needed.
    virtual int getLevel(int vehicle, MapPos& p) = 0;
    // Complete searches.
    virtual bool localSearch(int id, int vehicle, const sarn::Vec3& from, const sarn::Vec3& to, float tolerance,
                             int maxPoints, MapPos* path, unsigned short& count) = 0;
    // The count is an unsigned short and cannot report more than 65535 points, however large
    // maxPoints is.
    virtual bool localSearch(int id, int vehicle, const MapPos& from, const MapPos& to, float tolerance,
                             int maxPoints, MapPos* path, unsigned short& count) = 0;
    virtual bool localSearch(int id, int vehicle, const MapPos& from, const MapPos& to, float tolerance,
                             int maxPoints, sarn::WrappedArray<MapPos>& path, unsigned short& count,
                             bool& done) = 0;
    // Mind the order: maxPoints follows the positions and tolerance comes last, whereas
    // localSearch takes tolerance before maxPoints.
    virtual bool strategicSearch(int id, int vehicle, const sarn::Vec3& from, const sarn::Vec3& to, int maxPoints,
                                 MapPos* path, unsigned short& count, float tolerance) = 0;
    virtual bool strategicSearch(int id, int vehicle, const MapPos& from, const MapPos& to, int maxPoints,
                                 MapPos* path, unsigned short& count, float tolerance) = 0;
    virtual bool reset() = 0;
    virtual unsigned getDebugLevel() const = 0;

    // Null until an implementation is constructed; if several are, the last one constructed holds
    // it.
    static inline IAIPathfinding* instance = nullptr;

    virtual ~IAIPathfinding()
    {
        // The test protects a successor: if A is made, then B, destroying A leaves the pointer at
        // B.
        if (instance == this)
            instance = nullptr;
    }

protected:
    // The pointer is set before the derived class is built, so nothing may call through it until
    // construction has finished.
    IAIPathfinding() { instance = this; }
};

// Several getters and reset have the same signatures as in IAIPathfinding, so a class deriving
// from both answers both with a single override.
class IAIPathfindingSetup {
public:
    virtual int getNVehicles() const = 0;
    virtual bool setNSearchMaps(unsigned n) = 0;
    virtual bool setNSearchTypes(unsigned n) = 0;
    // The pool of A* searches holds n from here on.
    virtual bool setNAStarResources(unsigned n) = 0;
    // The slope is in degrees here but in radians in setSearchMapMaxSlope: 45 here corresponds to
    // about 0.785 there.
    virtual bool addSearchMap(const std::string& name, bool water, float waterDepth, float maxSlopeDegrees,
                              float brush, float clipHeight1, float clipHeight2, bool obstacles, unsigned minLevel,
                              unsigned maxLevel) = 0;
    // The vehicle is given by name and the map by number. Having a search type is what makes
    // isVehicleUsed true for a vehicle.
    virtual bool addSearchType(const std::string& vehicleName, unsigned searchMap, unsigned level) = 0;
    virtual bool isVehicleUsed(int vehicle) const = 0;
    virtual void clearMaps() = 0;
    virtual void setSearchMapMaxSlope(unsigned map, float radians) = 0;
    virtual float getSearchMapMaxSlope(unsigned map) const = 0;
    virtual void setWaterDepth(unsigned map, float depth) = 0;
    virtual float getWaterDepth(unsigned map) const = 0;
    // A value apart from the water depth: addSearchMap has no parameter for it, so this is the
    // call that sets it.
    virtual void setWaterCutOffDepth(unsigned map, float depth) = 0;
    virtual float getWaterCutOffDepth(unsigned map) const = 0;
    virtual void setBrush(unsigned map, float radius) = 0;
    virtual float getBrush(unsigned map) const = 0;
    // Setters take the vehicle unsigned and getters take it signed, so -1 must not be passed here.
    virtual void setSmoothing(unsigned vehicle, unsigned value) = 0;
    virtual int getSmoothing(int vehicle) const = 0;
    virtual void setSmoothingLevel(unsigned vehicle, unsigned level) = 0;
    virtual int getSmoothingLevel(int vehicle) const = 0;
    virtual void setLocalLevelCost(unsigned vehicle, const std::vector<unsigned>& costs) = 0;
    virtual void setMapSpawnPoints(unsigned map, const std::list<sarn::Vec2>& points) = 0;
    virtual bool loadMaps() = 0;
    virtual bool loadSearchMaps() = 0;
    virtual bool loadSearchTypes() = 0;
    // The create calls answer with text, not with a bool as the load calls do, so their result
    // cannot be tested the same way.
    virtual std::string createMaps(unsigned vehicle) = 0;
    virtual std::string createSearchMaps(unsigned vehicle) = 0;
    virtual std::string createSearchTypes(unsigned vehicle) = 0;
    virtual std::string createAllMaps() = 0;
    virtual std::string createAllSearchMaps() = 0;
    virtual std::string createAllSearchTypes() = 0;
    // Empty when every search type is consistent.
    virtual std::string validateMaps() = 0;
    virtual void setPotentialObstacleMaxSpeed(float speed) = 0;
    virtual float getPotentialObstacleMaxSpeed() const = 0;
    virtual void setPotentialObstacleMaxAge(float seconds) = 0;
    virtual float getPotentialObstacleMaxAge() const = 0;
    virtual bool reset() = 0;
    virtual void setAIMeshRendering(bool on) = 0;
    virtual bool getAIMeshRendering() const = 0;
    virtual void draw(sarn::rend::IRenderView* view) = 0;
    virtual void setLandscapeRendering(bool on) = 0;
    virtual bool getLandscapeRendering() const = 0;
    virtual void setFloodingRendering(bool on) = 0;
    virtual bool getFloodingRendering() const = 0;
    virtual void setObjectsRendering(bool on) = 0;
    virtual bool getObjectsRendering() const = 0;
    virtual void setTriRemovalRendering(bool on) = 0;
    virtual bool getTriRemovalRendering() const = 0;
    virtual void setObjectLocalRendering(bool on) = 0;
    virtual bool getObjectLocalRendering() const = 0;
    // Not offered by this build: it answers the text of its refusal.
    virtual std::string compileAIMeshes() = 0;
    // The query face has only the getter; changes go through this one.
    virtual void setDebugLevel(unsigned level) = 0;
    virtual unsigned getDebugLevel() const = 0;

    // Separate from the query face's pointer even when one object implements both, as each base
    // constructor sets its own.
    static inline IAIPathfindingSetup* instance = nullptr;

    virtual ~IAIPathfindingSetup()
    {
        // As on the query face, an older object's end leaves a newer one registered.
        if (instance == this)
            instance = nullptr;
    }

protected:
    IAIPathfindingSetup() { instance = this; }
};

} // namespace kelv::vh::ai
