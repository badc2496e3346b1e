#pragma once
// Stores derived data as files "Cache/" + name + ".cache".
#include <string>

#include "base/IBase.h"
#include "io/IFileSystem.h"
#include "io/IStream.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

class ICacheManager : public IBase {
public:
    // A new, emptied cache file for writing; null for an empty name.
    virtual IStream* create(const std::string& name) = 0;
    // The cache file for reading; null for an empty name or a missing file.
    virtual IAsyncStream* open(const std::string& name) = 0;
    virtual bool isCached(const std::string& name) = 0;
    virtual void invalidate(const std::string& name) = 0;
    virtual void invalidateAll() = 0;
    virtual void setFileSystem(IFileSystem* fileSystem) = 0;
};

extern ICacheManager* cacheManager;

} // namespace kelv::sarn::io
