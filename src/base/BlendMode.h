#pragma once
// Blend factors kept by effect templates and written back; the server blends
// nothing.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "base/ConsoleCodec.h"

namespace kelv::sarn::rend {

enum BlendMode : std::int32_t {
    BMZero = 1,
    BMOne = 2,
    BMSourceColor = 4,
    BMInvSourceColor = 8,
    BMSourceAlpha = 16,
    BMInvSourceAlpha = 32,
    BMDestColor = 64,
    BMInvDestColor = 128,
    BMDestAlpha = 256,
    BMInvDestAlpha = 512,
    BMSourceAlphaSaturate = 1024
};

// The name; a value that is not one of the eleven writes nothing.
void typeToStream(std::ostream& os, BlendMode mode);
// One word compared with the names without regard to case; false, and the
// target unchanged, when it matches none.
bool streamToType(std::istream& is, BlendMode& mode);

} // namespace kelv::sarn::rend

namespace kelv::sarn {

template <>
struct ConsoleCodec<rend::BlendMode> {
    static constexpr std::string_view texts[] = {"kelv::sarn::rend::BlendMode"};
    static bool read(const std::string& text, rend::BlendMode& slot);
    static std::string write(const rend::BlendMode& value);
};

} // namespace kelv::sarn
