#pragma once
// The standard cache manager: cache files under "Cache/" of a file system,
// the global file manager unless another is set.
#include <string>

#include "base/Component.h"
#include "io/ICacheManager.h"

namespace kelv::sarn::io {

class CacheManager : public SimpleComponent<ICacheManager, IID_ICacheManager> {
public:
    CacheManager() = default;

    IStream* create(const std::string& name) override;
    IAsyncStream* open(const std::string& name) override;
    bool isCached(const std::string& name) override;
    void invalidate(const std::string& name) override;
    void invalidateAll() override;
    void setFileSystem(IFileSystem* fileSystem) override;

    static std::string cacheFileName(const std::string& name) { return "Cache/" + name + ".cache"; }

protected:
    ~CacheManager() override;

private:
    // The file system in use, taking the file manager when none is set.
    IFileSystem* fileSystem();

    IFileSystem* m_fileSystem = nullptr; // holds a reference
};

} // namespace kelv::sarn::io
