/*
 * Lists what one side knows by walking the game's grid objects and keeping those with an AI object
 * and a record of that side that still resolves; the others are skipped.
 */
#include "ai/framework/StrategicWorldState.h"

#include "ai/core/IAIObject.h"
#include "ai/framework/IGameLink.h"
#include "ai/knowledge/InformationPool.h"

namespace kelv::vh::ai {

void StrategicWorldState::getObjects(int side, std::list<Information*>& out)
{
    out.clear();
    for (sarn::world::IObject* object : m_game.getGridObjects())
        if (IAIObject* ai = aiObjectOf(object))
            if (Information* information = resolveInformation(ai->getInformation(side)))
                out.push_back(information);
}

} // namespace kelv::vh::ai
