#pragma once
// One of a bot's path buffers: the searches write strategic positions and
// then fine local positions into it; the bot follows the local ones nearest
// first. While a path exists its local path holds at least one position.
#include <deque>

#include "ai/core/IPathBuffer.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

// Which buffer a search uses: the two point paths, the object path (both
// object caches), the avoidance path.
enum PathCache : int { PCPoint = 0, PCPointAlt = 1, PCObject = 2, PCObjectAlt = 3, PCAvoid = 4 };

enum PathState : int { PSStrategic = 0, PSLocal = 1, PSDone = 2, PSNone = 3 };

enum PathFlags : unsigned { PFObstructed = 1, PFSavedStrategicPos = 2, PFResolveStart = 4 };

class BotPath final : public IPathBuffer {
public:
    // Strategic positions while the strategic search runs, local ones while
    // the local search runs; nothing otherwise.
    void push_back(const MapPos& position) override;
    // Searches the last segment again: the strategic position it ran to goes
    // back in front, a finished path becomes local again.
    void restoreLastState();
    // Both lists emptied, no path.
    void clear();

    // 0 none, 1 the first position is reached (strictly within the radius),
    // 2 it is passed on the way to the position steered to.
    int checkAgainst(const sarn::Vec3& centre, float radius) const;
    // Consumes the first position on a request, never the last one; a passed
    // (not reached) target of the current path stays.
    void step(bool current);

    int m_stepRequest = 0;
    unsigned m_targetIndex = 0;
    PathState m_state = PSNone;
    MapPos m_goal;
    MapPos m_encodedStart;
    MapPos m_encodedGoal;
    sarn::Pos2 m_goal2d;
    double m_searchTime = 0.0;
    MapPos m_savedStrategicPos;
    float m_goalRadius = 0.0f;
    float m_localRadius = 0.0f;
    MapPos m_localGoal;
    std::deque<MapPos> m_strategicPath;
    std::deque<MapPos> m_localPath;
    unsigned m_flags = 0;
};

} // namespace kelv::vh::ai
