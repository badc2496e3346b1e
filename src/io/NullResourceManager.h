#pragma once
// The resource manager the server runs: it keeps the memory limit it is
// given and otherwise does nothing.
#include "base/ClassFactory.h"
#include "base/Component.h"
#include "io/IResourceManager.h"

namespace kelv::sarn::io {

class NullResourceManager : public kelv::sarn::SimpleComponent<IResourceManager, IID_IResourceManager> {
public:
    static IBase* create(u32 iid, IBase* outer) { return kelv::sarn::ClassFactory<NullResourceManager>::create(iid, outer); }

    void addPriority(IResource*, float) override {}
    void update(float) override {}
    void registerResource(IResource*, ResourceType) override {}
    void unregisterResource(IResource*) override {}
    void unloadAll() override {}
    void setMemoryLimit(unsigned int limit) override { m_memoryLimit = limit; }
    unsigned int getMemoryLimit() override { return m_memoryLimit; }
    void tempPrintPriorityList() override {}
    void setInstantLoading(bool) override {}
    bool getInstantLoading() override { return false; }

private:
    unsigned int m_memoryLimit = 50000;
};

} // namespace kelv::sarn::io
