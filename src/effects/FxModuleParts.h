#pragma once
// What each kind of effect adds to the effects module. The module calls these
// in its own order: the classes by class id, the command rows of the one
// "ObjectTemplate" group, then the "skidMark" and "Debug" groups, and each
// pooled object class's memory.
#include <vector>

#include "base/ConsoleCommand.h"
#include "base/IModule.h"

namespace kelv::sarn::world {

void appendEffectBundleClasses(std::vector<ClassRegInfo>& list);
void appendEmitterClasses(std::vector<ClassRegInfo>& list);
void appendLightClasses(std::vector<ClassRegInfo>& list);
void appendParticleClasses(std::vector<ClassRegInfo>& list);
void appendSpriteParticleClasses(std::vector<ClassRegInfo>& list);
void appendLensFlareClasses(std::vector<ClassRegInfo>& list);
void appendDecalManagerClasses(std::vector<ClassRegInfo>& list);

// Rows of the "ObjectTemplate" group, each bound to its template class.
void appendEmitterCommands(std::vector<cmd::CommandRow>& rows);
void appendParticleCommands(std::vector<cmd::CommandRow>& rows);
void appendSpriteParticleCommands(std::vector<cmd::CommandRow>& rows);
void appendEffectBundleCommands(std::vector<cmd::CommandRow>& rows);
void appendLightCommands(std::vector<cmd::CommandRow>& rows);
// Rows of the "skidMark" group and of the "Debug" group.
void appendSkidMarkCommands(std::vector<cmd::CommandRow>& rows);
void appendDebugCommands(std::vector<cmd::CommandRow>& rows);

void initParticleMemory();
void initEmitterMemory();
void initEffectBundleMemory();
void initSpriteParticleMemory();

} // namespace kelv::sarn::world
