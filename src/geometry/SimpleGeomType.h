#pragma once
// The shape of a simple geometry and its console text: any word but "Box"
// or "Plane" (case ignored) reads as a sphere.
#include <cstdint>
#include <string>

#include "base/ConsoleCodec.h"

namespace kelv::sarn::geom {

enum class SimpleGeomType : std::uint32_t { Sphere = 0, Box = 1, Plane = 2 };

} // namespace kelv::sarn::geom

namespace kelv::sarn {

template <>
struct ConsoleCodec<geom::SimpleGeomType> {
    static constexpr std::string_view texts[] = {"SimpleGeomType"};
    static void read(const std::string& text, geom::SimpleGeomType& slot);
    // Empty for a code that is no shape.
    static std::string write(const geom::SimpleGeomType& value);
};

} // namespace kelv::sarn
