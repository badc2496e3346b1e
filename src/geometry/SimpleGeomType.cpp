/*
 * Converts between a shape and its console word. Reading uses only the first word and stores some
 * shape for any input; writing returns a spelling that reading takes back to the same shape.
 */
#include "geometry/SimpleGeomType.h"

#include <strings.h>

namespace kelv::sarn {

void ConsoleCodec<geom::SimpleGeomType>::read(const std::string& text, geom::SimpleGeomType& slot)
{
    const std::string word = consoleFirstWord(text);
    if (strcasecmp(word.c_str(), "Box") == 0)
        slot = geom::SimpleGeomType::Box;
    else if (strcasecmp(word.c_str(), "Plane") == 0)
        slot = geom::SimpleGeomType::Plane;
    else
        slot = geom::SimpleGeomType::Sphere;
}

std::string ConsoleCodec<geom::SimpleGeomType>::write(const geom::SimpleGeomType& value)
{
    switch (value) {
    case geom::SimpleGeomType::Sphere:
        return "Sphere";
    case geom::SimpleGeomType::Box:
        return "Box";
    case geom::SimpleGeomType::Plane:
        return "Plane";
    }
    // Reached only by a value outside the enum, such as 3.
    return {};
}

} // namespace kelv::sarn
