#pragma once
// How much thinking each bot deserves: full detail near a human player (or
// soon near, given how fast either moves), medium at a middle distance,
// light elsewhere. A few players and a few bots are refreshed per AI step,
// round robin, so the work per step stays small. Made only by the AI
// console; the first one made is the instance.
#include <map>
#include <memory>
#include <set>

#include "ai/framework/AIServices.h"
#include "base/math/Vector.h"

namespace kelv::sarn::world {
class IPlayer;
}

namespace kelv::vh::ai {

class Bot;
class GameFace;
class IAIPlayer;

// A human player's camera position and the reach of its detail sphere.
struct PlayerLODStats {
    PlayerLODStats() = default;
    // Takes the wrapper over; null stands at the origin, alive or not, with
    // a field of view of 1.
    explicit PlayerLODStats(IAIPlayer* player);
    PlayerLODStats(PlayerLODStats&&) noexcept;
    PlayerLODStats& operator=(PlayerLODStats&&) noexcept;
    ~PlayerLODStats();

    void update(float basicDistance, float speedAllowance);

    sarn::Pos3 position;
    std::unique_ptr<IAIPlayer> aiPlayer;
    float lodDistance = 0.0f;
};

class AILODManager {
public:
    // basicDistance in metres; speedAllowance seconds of movement added to a
    // player's reach and taken off a bot's distance.
    AILODManager(float basicDistance, float speedAllowance, const AIServices& services = AIServices::process());
    virtual ~AILODManager();
    AILODManager(const AILODManager&) = delete;
    AILODManager& operator=(const AILODManager&) = delete;

    // One player step, then the statistics go; enabled again.
    virtual bool reset();

    void updateAllPlayers();
    // At most three counted players a step.
    void updatePlayers();
    bool updatePlayer(sarn::world::IPlayer* player);
    // Erases the records of players not seen in the pass.
    void updatePlayerMap();
    // At most four counted bots a step.
    void updateBots();
    bool updateBot(Bot* bot);

    bool lodEnable(bool on);
    bool lodEnable() const { return m_enabled; }
    void removePlayer(sarn::world::IPlayer* player);
    void setBasicLODDistance(float d) { m_basicDistance = d; }
    float getBasicLODDistance() const { return m_basicDistance; }
    float getInitialBasicLODDistance() const { return m_initialBasicDistance; }
    float getSpeedAllowance() const { return m_speedAllowance; }

    const std::map<int, PlayerLODStats>& getPlayerStats() const { return m_players; }
    int getPlayerCursor() const { return m_playerCursor; }
    unsigned getBotCursor() const { return m_botCursor; }

    static inline AILODManager* m_instance = nullptr;

private:
    const AIServices& m_services;
    std::map<int, PlayerLODStats> m_players;
    std::set<int> m_seen;
    float m_basicDistance;
    float m_initialBasicDistance;
    float m_speedAllowance;
    bool m_enabled = true;
    int m_playerCursor = -1;
    unsigned m_botCursor = 0;
    std::unique_ptr<GameFace> m_gameFace;
};

} // namespace kelv::vh::ai
