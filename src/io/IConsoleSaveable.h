#pragma once
// Objects, templates and managers that write themselves out as console script.
#include "base/IBase.h"
#include "io/IStream.h"

namespace kelv::sarn::io {

constexpr u32 IID_IConsoleSaveable = 923378943u;

class IConsoleSaveable : public IBase {
public:
    // Writes the commands that recreate the object; false when it wrote nothing.
    virtual bool makeScript(IStream* stream) = 0;
};

} // namespace kelv::sarn::io
