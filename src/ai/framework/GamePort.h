#pragma once
// The AI answers the faces the game declares for it (the AI main object, the
// bot manager, the settings, the level of detail) through small adapters kept
// here, so that the rest of the AI sees none of the game's headers. Each
// adapter is the game's instance of its face for as long as it lives.
#include <memory>

namespace kelv::vh::ai {

class AICollisionHandler;
class AILODManager;
class AIMain;
class AIRadio;
class AISettings;
class BotManager;

class GameFace {
public:
    virtual ~GameFace() = default;
};

std::unique_ptr<GameFace> makeAIMainFace(AIMain& main);
std::unique_ptr<GameFace> makeBotManagerFace(BotManager& bots);
std::unique_ptr<GameFace> makeSettingsFace(AISettings& settings);
std::unique_ptr<GameFace> makeLODFace(AILODManager& lod);
std::unique_ptr<GameFace> makeRadioFace(AIRadio& radio);
std::unique_ptr<GameFace> makeCollisionHandlerFace(AICollisionHandler& handler);

} // namespace kelv::vh::ai
