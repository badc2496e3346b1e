#pragma once
// The level-of-detail module's commands, the functions behind them, and the
// console's text form of a selector template: its name, "No lod selector
// template" for none; a word is read through the manager, which may make a
// template when the word is a type name.
#include <list>
#include <string>
#include <string_view>

#include "base/ConsoleCodec.h"
#include "base/ConsoleObject.h"
#include "effects/ILodObjectTemplate.h"
#include "effects/ILodSelectorTemplate.h"

namespace kelv::sarn {

template <>
struct ConsoleCodec<world::ILodSelectorTemplate*> {
    static constexpr std::string_view texts[] = {"ILodSelectorTemplate*"};
    static void read(const std::string& text, world::ILodSelectorTemplate*& slot);
    static std::string write(world::ILodSelectorTemplate* const& value);
};

} // namespace kelv::sarn

namespace kelv::sarn::world {

// The active template as one interface; null without a manager, an active
// template or that interface.
ILodSelectorTemplate* getLodSelectorTemplate();
IPathLodSelectorTemplate* getPathLodSelectorTemplate();
IDistLodSelectorTemplate* getDistLodSelectorTemplate();
ICompareLodSelectorTemplate* getCompareLodSelectorTemplate();
IDistCompareLodSelectorTemplate* getDistCompareLodSelectorTemplate();
IDistCompareLodSelectorTemplate2* getDistCompareLodSelectorTemplate2();
// The object template manager's active template as a level-of-detail template.
ILodObjectTemplate* getActiveLodObjectTemplate();

// Null, touching nothing, for a type word that names no selector kind.
ILodSelectorTemplate* lodSelectorTemplate_create(const std::string& type, const std::string& name);
// The active template's script; empty when there is none.
std::string lodSelectorTemplate_printScript();
// Every template, to a relative file below the mod's folder.
bool lodSelectorTemplate_saveAll(const std::string& file);

// Kept for the process: descriptors outlive the module.
std::list<ConsoleObject*>& lodModuleCommands();

} // namespace kelv::sarn::world
