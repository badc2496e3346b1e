#pragma once
// What the skeleton, animation and skin readers share: the file's bytes in
// memory (bounded, so a huge or lying file costs nothing), the stored bone
// names, and how bad a wrong version is.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Debug.h"
#include "base/LittleEndianReader.h"
#include "io/IStream.h"

namespace kelv::anim {

// Longest stored bone name, its zero byte included.
constexpr std::uint16_t c_maxBoneNameLength = 256;

enum class FileBytes {
    Read,
    Missing, // the file does not open: the load fails without a word
    TooLarge // larger than any sound file of its kind
};

// From the stream when one is given (at most maxBytes of it), else the whole
// file through the file manager.
FileBytes readFileBytes(const std::string& name, sarn::io::IStream* stream, std::uint64_t maxBytes,
                        std::vector<std::uint8_t>& out);

// A stored name: a 16-bit length of 1 to 256 and that many bytes with a zero
// byte among them. Gives the text up to the zero byte; false on a fault.
bool readStoredName(sarn::LittleEndianReader& reader, std::string& text);

// Without trailing blanks (the first character always stays) and lower-case.
std::string cleanBoneName(const std::string& text);

// Content errors (a wrong version among them) stop the level while it
// loads; later they are a warning and only that file is refused.
sarn::DebugType contentErrorType();

// A float from its stored bits.
float toFloat(std::uint32_t bits);

} // namespace kelv::anim
