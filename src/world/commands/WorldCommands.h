#pragma once
// The world module's command groups, in the order the module lists them, and
// the grid sizing functions behind the ObjectGrid group.
#include <string>
#include <utility>
#include <vector>

#include "base/ConsoleCommand.h"
#include "base/math/Vector.h"

namespace kelv::sarn::world {

// Object (18 rows), then ObjectTemplate (11 rows).
void appendObjectCommands(std::vector<cmd::CommandRow>& rows);
// Player (10 rows), then Physics (4 rows).
void appendPlayerCommands(std::vector<cmd::CommandRow>& rows);
// ObjectGrid (4 rows).
void appendObjectGridCommands(std::vector<cmd::CommandRow>& rows);

// The names of (class id, name) entries, each followed by a line feed.
std::string classNamesOnLines(const std::vector<std::pair<u32, std::string>>& classes);

// The box the saveable grid objects span; nothing grown gives min
// (100000, 100000, 100000) and max (-100000, -100000, -100000).
void getMinMaxObjectInGrid(Vec3& min, Vec3& max);
// The grid objects with a coordinate strictly outside the box, one a line.
std::string listObjectsInGridOutsideMinMax(const Vec3& min, const Vec3& max);
// The grid over the saveable objects and the track; the object manager
// refuses an area that is not square or not bounded, with a Warning.
void autoInitObjectGrid(int cells);

} // namespace kelv::sarn::world
