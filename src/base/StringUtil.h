#pragma once
// Text and path helpers. Paths may use "/" or "\" as delimiters; case
// folding is ASCII only (the C locale).
#include <string>

#include "base/IBase.h"

namespace kelv::sarn {

// Every "/" and "\" becomes the delimiter.
void fixPathDelimiters(std::string& path, char delimiter);
std::string getFixPathDelimiters(const std::string& path, char delimiter);
// As fixPathDelimiters, then one trailing delimiter; an empty path stays empty.
void fixPath(std::string& path, char delimiter);
std::string getFixPath(const std::string& path, char delimiter);

// The text before the last "/" or "\" followed by the delimiter; empty without one.
std::string extractFilePath(const std::string& path, char delimiter);
// The text after the last "/" or "\"; the whole path without one.
std::string extractFileName(const std::string& path);
// extractFileName cut before its last ".".
std::string extractFileNameWithoutExt(const std::string& path);
// The text after the last "." anywhere in the path; empty without one.
std::string extractFileExt(const std::string& path);

void setLowerCase(std::string& text);
void setUpperCase(std::string& text);
std::string getLowerCase(const std::string& text);
std::string getUpperCase(const std::string& text);

bool equalsIgnoreCase(const std::string& a, const std::string& b);
// True when n is 0 or the first n characters match without regard to case.
bool equalsIgnoreCase(const std::string& a, const std::string& b, int n);
int compareIgnoreCase(const std::string& a, const std::string& b);
int compareIgnoreCase(const std::string& a, const std::string& b, int n);

// Equal for names that differ only in ASCII letter case; "abc" gives 0x1444.
u32 calcStringHashValueNoCase(const std::string& text);

// At most limit bytes, never ending inside a multi-byte character.
std::string cutOnCharacter(const std::string& text, std::size_t limit);

} // namespace kelv::sarn
