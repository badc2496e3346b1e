#pragma once
// The geometry template commands of the geometry module and the functions
// behind them, and the console's text form of a geometry template: its name,
// "No geometry template" for none; a word is read through the manager.
#include <list>
#include <string>
#include <string_view>

#include "base/ConsoleCodec.h"
#include "base/ConsoleObject.h"
#include "world/IGeometry.h"

namespace kelv::sarn {

template <>
struct ConsoleCodec<geom::IGeometryTemplate*> {
    static constexpr std::string_view texts[] = {"IGeometryTemplate*"};
    static void read(const std::string& text, geom::IGeometryTemplate*& slot);
    static std::string write(geom::IGeometryTemplate* const& value);
};

} // namespace kelv::sarn

namespace kelv::sarn::geom {

// Null for an unknown type, which a running script file reports.
IGeometryTemplate* geometryTemplate_create(const std::string& type, const std::string& name);
// The active template's own lines; empty when it has none.
std::string geometryTemplate_printScript();
bool geometryTemplate_saveAll(const std::string& file, const std::string& folder);
IGeometryTemplate* getGeometryTemplate();
// The geometry of the object manager's active object.
IGeometry* getGeometry();

// Kept for the process: descriptors outlive the module.
std::list<ConsoleObject*>& geometryModuleCommands();

} // namespace kelv::sarn::geom
