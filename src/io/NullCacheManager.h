/*
 * Answers each query with null or false and ignores the rest, so callers must take a null stream
 * as the normal outcome.
 */
#pragma once
// The cache manager the server runs: nothing is ever cached.
#include "base/ClassFactory.h"
#include "base/Component.h"
#include "io/ICacheManager.h"

namespace kelv::sarn::io {

class NullCacheManager : public kelv::sarn::SimpleComponent<ICacheManager, IID_ICacheManager> {
public:
    // The class factory's entry; its arguments tell it apart from the create below, which returns
    // a stream.
    static IBase* create(u32 iid, IBase* outer) { return kelv::sarn::ClassFactory<NullCacheManager>::create(iid, outer); }

    IStream* create(const std::string&) override { return nullptr; }
    IAsyncStream* open(const std::string&) override { return nullptr; }
    bool isCached(const std::string&) override { return false; }
    void invalidate(const std::string&) override {}
    void invalidateAll() override {}
    void setFileSystem(IFileSystem*) override {}
};

} // namespace kelv::sarn::io
