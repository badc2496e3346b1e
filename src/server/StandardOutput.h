#pragma once
// Console output for an operator without the status page: the text goes to
// standard output with control characters (other than line feeds) removed,
// so script text cannot drive the terminal.
#include <string>

namespace kelv::vh {

std::string stripControlCharacters(const std::string& text);
void writeToStandardOutput(const std::string& text);

} // namespace kelv::vh
