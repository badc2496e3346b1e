#pragma once
// The rest of a stream as text.
#include <string>

#include "io/IStream.h"

namespace vhtest {

inline std::string restOf(kelv::sarn::io::IStream* stream)
{
    std::string out;
    char buffer[256];
    while (kelv::sarn::u32 n = stream->read(buffer, sizeof(buffer)))
        out.append(buffer, n);
    return out;
}

} // namespace vhtest
