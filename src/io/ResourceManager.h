#pragma once
// The standard resource manager: one load in flight at most, lower-priority
// resources unloaded to make room within the memory limit.
#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "base/Component.h"
#include "io/Clock.h"
#include "io/IResourceManager.h"

namespace kelv::sarn::io {

class ResourceManager
    : public Component<Bases<IResourceManager, IResourceStats>,
                       Answers<Itf<IResourceManager, IID_IResourceManager>, Itf<IResourceStats, IID_IResourceStats>>> {
public:
    struct ResourceInfo {
        IResource* resource; // not reference-counted
        std::string name;
        float priority;
        u32 stamp; // the update count when it was last given a priority
        ResourceType type;
    };

    // The clock that measures an update's budget.
    explicit ResourceManager(IClock& clock = systemClock());

    void addPriority(IResource* resource, float priority) override;
    void update(float budget) override;
    void registerResource(IResource* resource, ResourceType type) override;
    void unregisterResource(IResource* resource) override;
    void unloadAll() override;
    // The limit in bytes is 32 bits wide: larger values stop at its top.
    void setMemoryLimit(unsigned int kib) override;
    unsigned int getMemoryLimit() override { return m_memoryLimit / 1024u; }
    void tempPrintPriorityList() override { sortByPriority(); }
    void setInstantLoading(bool instant) override { m_instantLoading = instant; }
    bool getInstantLoading() override { return m_instantLoading; }

    int getNumResources() override { return static_cast<int>(m_resources.size()); }
    int getResourcesSize() override { return clampToInt(m_totalSize); }
    int getNumLoadedResources() override { return m_numLoaded; }
    int getLoadedResourcesSize() override { return clampToInt(m_loadedSize); }

    ResourceInfo* getResourceInfo(IResource* resource);
    ResourceInfo* getResourceInfo(const std::string& name);
    const std::list<ResourceInfo>& getResources() const { return m_resources; }
    u32 getUpdateCount() const { return m_updateCount; }

    // Whether a is less than b in priority order; the lesser is served later.
    static bool isLess(const ResourceInfo& a, const ResourceInfo& b);

protected:
    ~ResourceManager() override;

private:
    using Iterator = std::list<ResourceInfo>::iterator;

    void sortByPriority();
    // Unloads from the lowest priority up until n bytes are freed; with a
    // protected record, stops and fails at the first record not below it.
    bool freeMemory(std::int64_t n, const ResourceInfo* protectedRecord);
    static int clampToInt(std::int64_t value);

    IClock& m_clock;
    std::list<ResourceInfo> m_resources;
    std::map<IResource*, ResourceInfo*> m_index;
    u32 m_updateCount = 0;
    int m_numLoaded = 0;
    std::int64_t m_totalSize = 0;
    std::int64_t m_loadedSize = 0;
    IResource* m_loading = nullptr;     // holds a reference
    IAsyncResult* m_pending = nullptr;  // holds a reference
    u32 m_memoryLimit = 51200000u;
    bool m_instantLoading = false;
};

} // namespace kelv::sarn::io
