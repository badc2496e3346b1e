#pragma once
// The names that the AI writes back into scripts and file names, and the
// one float-to-integer conversion its scripts' numbers go through.
#include <string>

namespace kelv::vh::ai {

// One word that reads back as itself in a console script: not empty, and
// no blank, quote, ";" or control byte.
bool isScriptWord(const std::string& name);

// A name that files are named after: letters, digits, "_", "." and "-",
// without "..".
bool isPathMapName(const std::string& name);

// Truncated toward zero and kept within the int range; no number is 0.
int clampToInt(float value);
int clampToInt(double value);

} // namespace kelv::vh::ai
