#pragma once
// The codec of a type with its own stream reader and writer: one word read
// by the type's reader, so an unknown word gives the reader's fallback value.
#include <sstream>
#include <string>

#include "base/ConsoleCodec.h"

namespace kelv::sarn {

template <class E>
struct ConsoleStreamCodec {
    static void read(const std::string& text, E& slot)
    {
        std::istringstream in(text);
        in >> slot;
    }
    static std::string write(const E& value)
    {
        std::ostringstream out;
        out << value;
        return out.str();
    }
};

} // namespace kelv::sarn
