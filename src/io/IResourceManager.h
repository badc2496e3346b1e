#pragma once
// Keeps registered resources loaded within a memory budget, in the order of
// the priorities given to them before each update.
#include <cstdint>
#include <string>

#include "base/IBase.h"
#include "io/IStream.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

// Resources of type 1 are served before those of type 0.
using ResourceType = std::int32_t;

// What a resource offers the manager.
class IResource : public IBase {
public:
    // Starts loading; null when it cannot start now.
    virtual IAsyncResult* load() = 0;
    virtual void loadComplete(IAsyncResult* result) = 0;
    // True when the data was dropped.
    virtual bool unload() = 0;
    virtual std::string getName() = 0;
    // Bytes the resource takes when loaded.
    virtual int getSize() = 0;
    virtual bool canLoad() = 0;
    virtual bool isUnloaded() = 0;
};

class IResourceManager : public IBase {
public:
    virtual void addPriority(IResource* resource, float priority) = 0;
    // Budget in seconds of the exact clock.
    virtual void update(float budget) = 0;
    virtual void registerResource(IResource* resource, ResourceType type) = 0;
    virtual void unregisterResource(IResource* resource) = 0;
    virtual void unloadAll() = 0;
    // In KiB.
    virtual void setMemoryLimit(unsigned int limit) = 0;
    virtual unsigned int getMemoryLimit() = 0;
    virtual void tempPrintPriorityList() = 0;
    virtual void setInstantLoading(bool instant) = 0;
    virtual bool getInstantLoading() = 0;
};

class IResourceStats : public IBase {
public:
    virtual int getNumResources() = 0;
    virtual int getResourcesSize() = 0;
    virtual int getNumLoadedResources() = 0;
    virtual int getLoadedResourcesSize() = 0;
};

extern IResourceManager* resourceManager;

} // namespace kelv::sarn::io
