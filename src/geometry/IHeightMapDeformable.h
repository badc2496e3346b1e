#pragma once
// The height map as a terrain loads it: a field replaced from its files.
#include <string>

#include "base/IBase.h"

namespace kelv::sarn::geom {

class IHeightMapDeformable : public IBase {
public:
    // Reads name + ".raw" (and "_d.raw" for an 8-bit field); false, with a
    // side of 0, when the file is missing or malformed.
    virtual bool load(const std::string& name) = 0;
};

} // namespace kelv::sarn::geom
