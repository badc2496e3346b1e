/*
 * Asks a game object for its game server face and returns that server's stage parts, or empty
 * parts if there is none.
 */
#include "game/GameStages.h"

#include "game/GameServer.h"

namespace kelv::vh {

GameStageParts gameStagePartsOf(sarn::IBase* gameObject)
{
    sarn::IBase* face = gameObject ? gameObject->queryInterface(IID_IGameServer) : nullptr;
    auto* server = dynamic_cast<GameServer*>(static_cast<IGameServer*>(face));
    return server ? server->getStageParts() : GameStageParts{};
}

} // namespace kelv::vh
