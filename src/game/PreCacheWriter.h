#pragma once
// The object precache script: one object of every template that the
// replication manager has seen is created and deleted again, so that a
// level's templates are warm before play.
#include <string>

namespace kelv::vh {

// The script's text: a head, one "Object.create"/"Object.delete" pair per
// template id in ascending order, and the closing line.
std::string precacheScript();

// Writes "PreCache.con" at the level's path (which ends with "/") below the
// mod's folder, where the level's scripts find it first; true when the whole
// text was written.
bool writePrecacheScript(const std::string& levelPath);

} // namespace kelv::vh
