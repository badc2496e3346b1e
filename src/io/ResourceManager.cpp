/*
 * Keeps the registered resources in a ranked list. Each update finishes the load in flight,
 * recounts sizes, sorts, unloads down to the limit, then loads from the front until a load stays
 * pending, room runs out or the budget is spent. m_resources owns the records and m_index points
 * into them, so the two change together. Resources are not referenced by their records and must be
 * unregistered before they are destroyed.
 */
#include "io/ResourceManager.h"

#include <climits>

namespace kelv::sarn::io {

ResourceManager::ResourceManager(IClock& clock) : m_clock(clock) {}

ResourceManager::~ResourceManager()
{
    if (m_loading)
        m_loading->release();
    if (m_pending)
        m_pending->release();
}

int ResourceManager::clampToInt(std::int64_t value)
{
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

void ResourceManager::setMemoryLimit(unsigned int kib)
{
    // One KiB more, 4194304 * 1024, would be 2^32 and wrap the 32-bit limit to 0.
    constexpr unsigned int c_maxKib = 4194303u; // (2^32 - 1) / 1024
    m_memoryLimit = (kib > c_maxKib ? c_maxKib : kib) * 1024u;
}

void ResourceManager::registerResource(IResource* resource, ResourceType type)
{
    if (resource == nullptr)
        return;
    m_resources.push_back({resource, resource->getName(), 0.0f, 0, type});
    // A std::list keeps its elements in place through sorting and other erasures, so this pointer
    // holds until the record itself is erased.
    m_index[resource] = &m_resources.back();
    // Runs a whole update inside this call; if an earlier load is still in flight, that update
    // returns without loading.
    if (m_instantLoading)
        update(1024.0f);
}

void ResourceManager::unregisterResource(IResource* resource)
{
    m_index.erase(resource);
    for (Iterator it = m_resources.begin(); it != m_resources.end(); ++it) {
        if (it->resource == resource) {
            m_resources.erase(it);
            return;
        }
    }
}

void ResourceManager::addPriority(IResource* resource, float priority)
{
    ResourceInfo* info = getResourceInfo(resource);
    if (info == nullptr)
        return;
    // The highest priority given since the last completed update wins: 0.3, 0.8, 0.5 leaves 0.8.
    if (priority > info->priority)
        info->priority = priority;
    info->stamp = m_updateCount;
}

void ResourceManager::unloadAll()
{
    for (auto& [resource, info] : m_index) {
        (void)info;
        resource->unload();
    }
}

ResourceManager::ResourceInfo* ResourceManager::getResourceInfo(IResource* resource)
{
    const auto it = m_index.find(resource);
    return it == m_index.end() ? nullptr : it->second;
}

ResourceManager::ResourceInfo* ResourceManager::getResourceInfo(const std::string& name)
{
    for (ResourceInfo& info : m_resources) {
        if (info.name == name)
            return &info;
    }
    return nullptr;
}

bool ResourceManager::isLess(const ResourceInfo& a, const ResourceInfo& b)
{
    // Type is compared before stamp and priority: a type 1 record sorts ahead of a type 0 one, so
    // it is loaded earlier and unloaded later.
    if (a.type == 0 && b.type == 1)
        return true;
    if (a.type == 1 && b.type == 0)
        return false;
    if (b.priority == 0.0f) {
        if (a.priority != 0.0f)
            return true;
        return a.stamp < b.stamp;
    }
    if (a.priority == 0.0f)
        return false;
    if (a.stamp != b.stamp)
        return a.stamp < b.stamp;
    return a.priority < b.priority;
}

void ResourceManager::sortByPriority()
{
    // Records that are not less come first.
    m_resources.sort([](const ResourceInfo& a, const ResourceInfo& b) { return isLess(b, a); });
}

bool ResourceManager::freeMemory(std::int64_t n, const ResourceInfo* protectedRecord)
{
    for (auto it = m_resources.rbegin(); it != m_resources.rend(); ++it) {
        // Relies on update having sorted the list: no record further forward is below the
        // protected one either.
        if (protectedRecord && !isLess(*it, *protectedRecord))
            return false;
        IResource* resource = it->resource;
        if (!resource->isUnloaded()) {
            const int size = resource->getSize();
            if (resource->unload()) {
                n -= size;
                m_loadedSize -= size;
                --m_numLoaded;
            }
        }
        if (n <= 0)
            return true;
    }
    return false;
}

void ResourceManager::update(float budget)
{
    const double start = m_clock.now();
    if (m_loading) {
        // Returning here also keeps the priorities and the update count, so requests gather until
        // the load ends.
        if (m_pending && !m_pending->isCompleted())
            return;
        m_loading->loadComplete(m_pending);
        m_loading->release();
        m_loading = nullptr;
        if (m_pending)
            m_pending->release();
        m_pending = nullptr;
    }

    m_totalSize = 0;
    m_loadedSize = 0;
    m_numLoaded = 0;
    for (const ResourceInfo& info : m_resources) {
        const int size = info.resource->getSize();
        m_totalSize += size;
        if (!info.resource->isUnloaded()) {
            m_loadedSize += size;
            ++m_numLoaded;
        }
    }

    sortByPriority();
    const std::int64_t limit = m_memoryLimit;
    if (m_loadedSize > limit)
        freeMemory(m_loadedSize - limit, nullptr);

    for (ResourceInfo& info : m_resources) {
        IResource* resource = info.resource;
        if (!resource->isUnloaded())
            continue;
        const int size = resource->getSize();
        // With a limit of 100, 90 loaded and a size of 30, 20 must be freed; zero or less means it
        // fits.
        const std::int64_t over = m_loadedSize + size - limit;
        if (over > 0 && !freeMemory(over, &info))
            break;
        if (!resource->canLoad())
            continue;
        IAsyncResult* result = resource->load();
        if (m_pending)
            m_pending->release();
        // A result that completed at once stays referenced here until the next load replaces it or
        // the destructor releases it.
        m_pending = result;
        if (result == nullptr)
            break;
        if (!result->isCompleted()) {
            // The record holds no reference, so this one keeps the resource alive until
            // loadComplete, even if it is unregistered meanwhile.
            resource->addRef();
            m_loading = resource;
            break;
        }
        resource->loadComplete(result);
        ++m_numLoaded;
        m_loadedSize += size;
        // Tested after a load, so even a budget of 0 lets one finish.
        if (m_clock.now() - start >= budget)
            break;
    }

    for (ResourceInfo& info : m_resources)
        info.priority = 0.0f;
    ++m_updateCount;
}

} // namespace kelv::sarn::io
