// The name-tag maxima and the active combat area.
#include "game/Game.h"

namespace kelv::vh {

void Game::setMaxNameTagDistance(float distance, float scopeDistance)
{
    m_maxNameTagDistance = distance;
    m_maxNameTagDistanceScoop = scopeDistance;
}

void Game::setActiveCombatArea(float x, float z, float width, float depth)
{
    m_activeCombatArea = {x, z, width, depth};
    m_useActiveCombatArea = true;
}

} // namespace kelv::vh
