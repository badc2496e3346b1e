#pragma once
// What the framework makes of the knowledge model in this game: AI players
// and the world interface.
#include <memory>

#include "ai/core/IAIEnvironment.h"
#include "ai/knowledge/IKnowledgeFactory.h"

namespace kelv::vh::ai {

class KnowledgeFactory final : public IKnowledgeFactory {
public:
    IAIPlayer* makeAIPlayer(sarn::world::IPlayer* player) override;
    // The factory keeps the world interface it made last, in place of the
    // one before.
    IAIEnvironment* makeEnvironment() override;

private:
    std::unique_ptr<IAIEnvironment> m_environment;
};

} // namespace kelv::vh::ai
