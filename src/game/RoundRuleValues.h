#pragma once
// Values and steps the pickup, score, spawn and kill rules of the game server share.
#include "game/IRuleSession.h"
#include "multiplayer/GameEvent.h"
#include "multiplayer/IClientConnection.h"
#include "world/IObject.h"
#include "world/IObjectTemplate.h"

namespace kelv::vh::rulevalues {

// Score message kinds.
enum ScoreMsg : int {
    SMFlagCapture = 0,
    SMAttack = 1,
    SMDefence = 2,
    SMKill = 3,
    SMDeath = 4,
    SMDeathNoMsg = 5,
    SMTK = 6,
    SMSpawned = 7,
    SMObjective = 8,
    SMObjectiveTK = 9,
};

// The countdowns and entry times a spawn starts from.
constexpr float c_noTime = -9999.0f;
// The value a pending team kill adds when it was counted at once.
constexpr int c_countedTeamKill = 256;

// The class id of the object's template; 0 without one.
inline sarn::u32 templateClassOf(const sarn::world::IObject* object)
{
    return object && object->m_template ? object->m_template->getClassID() : 0;
}

// Queued on every connection in the game.
inline void sendToGame(IRuleSession& session, const StreamableEvent& event)
{
    session.sendGameEventToAll([&event](IGameEventQueue& events) { events.addEvent(event); }, true);
}

// Neither the end of a round nor the restart notice.
inline bool roundRunning(GameStatus status) { return status != GameStatus::EndGame && status != GameStatus::Restart; }

} // namespace kelv::vh::rulevalues
