#pragma once
// Names of objects, templates and players end up in script lines: they are
// cleaned when set and quoted when written, and the lines go out in one write.
#include <string>

#include "io/IStream.h"

namespace kelv::sarn::world {

// Without control characters and double quotes.
std::string cleanName(const std::string& name);
// Quoted when it holds a blank.
std::string scriptName(const std::string& name);
// Hands script text to the stream in one write; true when it took all of it.
bool writeAll(io::IStream* out, const std::string& text);

} // namespace kelv::sarn::world
