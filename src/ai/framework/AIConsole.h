#pragma once
// The AI console object behind the AI scripts' commands: it makes the AI
// main object (AI.init), the level-of-detail manager, and writes the settings
// as text. Deleting it deletes the AI main object with every bot.
#include <memory>
#include <string>

#include "ai/framework/AIServices.h"

namespace kelv::vh::ai {

class AILODManager;
class AIMain;

class AIConsole {
public:
    explicit AIConsole(const AIServices& services = AIServices::process());
    virtual ~AIConsole();
    AIConsole(const AIConsole&) = delete;
    AIConsole& operator=(const AIConsole&) = delete;

    // Makes and initialises the AI main object when there is none.
    void init(int n);
    // The AI main object of the moment, whoever made it; null when none.
    static AIMain* getActiveAIMain();
    AIMain* getAIMain() const { return m_main.get(); }

    // Once for the run: later calls change nothing.
    std::string createLODManager(float basicDistance, float speedFactor);
    // Ends the level-of-detail manager made here, for a test that needs the
    // process as it started.
    static void destroyLODManager();
    std::string showAISettings() const;

    static inline AIConsole* m_instance = nullptr;

private:
    const AIServices& m_services;
    std::unique_ptr<AIMain> m_main;
};

} // namespace kelv::vh::ai
