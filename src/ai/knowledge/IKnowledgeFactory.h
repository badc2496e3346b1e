#pragma once
// What the framework makes of the knowledge model: player wrappers and the
// AI's adapter to the game world.
namespace kelv::sarn::world {
class IPlayer;
}

namespace kelv::vh::ai {

class IAIPlayer;
class IAIEnvironment;

class IKnowledgeFactory {
public:
    virtual ~IKnowledgeFactory() = default;
    // A new wrapper, of the player or of none; the caller owns it.
    virtual IAIPlayer* makeAIPlayer(sarn::world::IPlayer* player) = 0;
    // A new environment, which makes itself the instance.
    virtual IAIEnvironment* makeEnvironment() = 0;
};

} // namespace kelv::vh::ai
