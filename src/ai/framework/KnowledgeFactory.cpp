/*
 * Makes AI players, which pass to the caller, and the environment, which stays the factory's own.
 */
#include "ai/framework/KnowledgeFactory.h"

#include "ai/framework/VHEnvironment.h"
#include "ai/knowledge/AIPlayer.h"

namespace kelv::vh::ai {

IAIPlayer* KnowledgeFactory::makeAIPlayer(sarn::world::IPlayer* player) { return new AIPlayer(player); }

IAIEnvironment* KnowledgeFactory::makeEnvironment()
{
    // The old environment ends before the new one is built, so the two never overlap; pointers
    // from earlier calls are dead from here on.
    m_environment.reset();
    m_environment = std::make_unique<VHEnvironment>();
    return m_environment.get();
}

} // namespace kelv::vh::ai
