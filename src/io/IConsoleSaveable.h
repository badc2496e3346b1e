#pragma once
// Objects, templates and managers that write themselves out as console script.
#include "base/IBase.h"
#include "io/IStream.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

class IConsoleSaveable : public IBase {
public:
    // Writes the commands that recreate the object; false when it wrote nothing.
    virtual bool makeScript(IStream* stream) = 0;
};

} // namespace kelv::sarn::io
