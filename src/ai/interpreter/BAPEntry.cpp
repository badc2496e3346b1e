#include "ai/interpreter/BAPEntry.h"

#include "ai/interpreter/InputChannels.h"
#include "ai/plan/PlanBot.h"

namespace kelv::vh::ai {

namespace {

sarn::io::PlayerInput* recordOf(Bot* bot)
{
    PlanBot* planFace = bot ? planBot(bot) : nullptr;
    return planFace ? planFace->getPlayerInput() : nullptr;
}

} // namespace

// Each setter keeps its own warning, so the words name which one met a
// channel outside the record.
void setEntryInput(Bot* bot, int channel, float value)
{
    static bool warned = false;
    writeInput(recordOf(bot), channel, value, warned, "1 setInput out of range: ");
}

void setEntryInput(Bot* bot, int channel, bool value)
{
    static bool warned = false;
    writeInput(recordOf(bot), channel, value ? 1.0f : 0.0f, warned, "2 setInput out of range: ");
}

float getEntryInput(Bot* bot, int channel) { return readInput(recordOf(bot), channel); }

} // namespace kelv::vh::ai
