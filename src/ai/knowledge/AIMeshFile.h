#pragma once
// AI mesh files (".aim"): a little-endian 16-bit triangle count, then three
// corners of three 32-bit floats per triangle, 36 bytes a triangle, in file
// order. The cover part of an AI template reads the triangles of its
// object's standard mesh from one.
#include <string>
#include <vector>

#include "base/math/Vector.h"

namespace kelv::vh::ai {

// The corners of every triangle, three a triangle, from bytes; false, with
// why, for bytes shorter than the count asks for or a corner that is no
// finite number.
bool parseAIMesh(const std::string& bytes, std::vector<sarn::Vec3>& corners, std::string& why);
// The same from a file: false and nothing said when it does not open, false
// with one warning naming it when its bytes fail.
bool readAIMeshFile(const std::string& path, std::vector<sarn::Vec3>& corners);

} // namespace kelv::vh::ai
