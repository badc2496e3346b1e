#pragma once
// What the AI's framework works with, handed to its constructors so that a
// test builds its own: the clock of its step budgets, the game it plays in,
// and the makers of bots, player wrappers and the strategic AI, which the
// later parts of the AI provide. A null maker stands for a part that is not
// there: nothing of it is made.
#include "ai/strategy/ISAI.h"

namespace kelv::sarn::io {
class IClock;
}

namespace kelv::vh::ai {

class IBAPEntryMaker;
class IBehaviourFactory;
class IBotFactory;
class IGameLink;
class IKnowledgeFactory;
class IPathMapMaker;

struct AIServices {
    sarn::io::IClock* clock = nullptr; // the monotonic clock when null
    IGameLink* game = nullptr;
    IBotFactory* bots = nullptr;
    IKnowledgeFactory* knowledge = nullptr;
    IBehaviourFactory* behaviours = nullptr;
    IPathMapMaker* pathMaps = nullptr;
    IBAPEntryMaker* entries = nullptr;
    SAICreator createSAI = nullptr;
    void (*initCurves)() = nullptr; // fills the strategic AI's response curves

    // The process-wide context: the system clock and the running game.
    static AIServices& process();
};

} // namespace kelv::vh::ai
