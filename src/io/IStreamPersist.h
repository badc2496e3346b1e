#pragma once
// Binary persistence of geometry and other objects that load and save themselves.
#include "base/IBase.h"
#include "io/IStream.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

class IStreamPersist : public kelv::sarn::IPersist {
public:
    virtual bool load(IStream* stream) = 0;
    virtual bool save(IStream* stream) = 0;
    virtual bool isDirty() = 0;
};

} // namespace kelv::sarn::io
