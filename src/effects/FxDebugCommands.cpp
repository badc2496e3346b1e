#include "base/ConsoleCommandList.h"
#include "effects/Emitter.h"
#include "effects/FxModuleParts.h"

namespace kelv::sarn::world {

namespace {

// The switch is stored as "no particles"; the command speaks of its inverse.
bool particlesEnabled()
{
    return !Emitter::mDebugNoParticles;
}

void enableParticles(bool on)
{
    Emitter::mDebugNoParticles = !on;
}

} // namespace

void appendDebugCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    rows.push_back(
        property<"bool">("enableParticles", Static, always, accessors(&particlesEnabled, &enableParticles)));
}

} // namespace kelv::sarn::world
