#pragma once
// Binary persistence of geometry and other objects that load and save themselves.
#include "base/IBase.h"
#include "io/IStream.h"

namespace kelv::sarn::io {

constexpr u32 IID_IStreamPersist = 1406039550u;

class IStreamPersist : public kelv::sarn::IPersist {
public:
    virtual bool load(IStream* stream) = 0;
    virtual bool save(IStream* stream) = 0;
    virtual bool isDirty() = 0;
};

} // namespace kelv::sarn::io
