#include "base/MemoryPool.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <new>

#include "base/ClassManager.h"
#include "base/Debug.h"
#include "base/Malloc.h"

namespace kelv::sarn {

namespace {

constexpr std::uint32_t c_endOfList = 0xFFFFFFFFu;

std::atomic<std::uint64_t> s_totalBlockBytes{0};

unsigned roundUpTo4(std::uint64_t size)
{
    return static_cast<unsigned>((size + 3) & ~std::uint64_t(3));
}

} // namespace

// Free elements are chained by index (4 bytes fit every element, whatever the
// pointer size), stored in the element's first bytes.

MemoryPool::~MemoryPool()
{
    // Chained pools are freed one after the other, not recursively.
    MemoryPool* next = m_next;
    m_next = nullptr;
    while (next != nullptr) {
        MemoryPool* after = next->m_next;
        next->m_next = nullptr;
        next->release();
        next = after;
    }
    if (m_block != nullptr) {
        s_totalBlockBytes -= std::uint64_t(m_elementSize) * m_elementsPerBlock;
        ::operator delete(m_block);
    }
}

bool MemoryPool::init(int elementSize, int blockBytes, bool flag)
{
    if (m_elementSize != 0) {
        Debug(c_DTWarning) << "MemoryPool: init called twice";
        return false;
    }
    if (elementSize <= 0 || blockBytes < 0) {
        Debug(c_DTWarning) << "MemoryPool: invalid element size " << elementSize << " or block size " << blockBytes;
        return false;
    }
    m_elementSize = roundUpTo4(static_cast<std::uint64_t>(elementSize));
    m_elementsPerBlock = static_cast<unsigned>(blockBytes) / m_elementSize;
    if (m_elementsPerBlock == 0)
        m_elementsPerBlock = 1; // a block smaller than one element still holds one
    m_flag = flag;
    return true;
}

unsigned MemoryPool::getTotalBlockBytes()
{
    return static_cast<unsigned>(s_totalBlockBytes.load());
}

void* MemoryPool::alloc(unsigned size)
{
    if (m_elementSize == 0 || size > m_elementSize)
        return Malloc::malloc(size);

    MemoryPool* pool = this;
    for (;;) {
        if (pool->m_block == nullptr) {
            const std::size_t bytes = std::size_t(pool->m_elementSize) * pool->m_elementsPerBlock;
            pool->m_block = static_cast<unsigned char*>(::operator new(bytes, std::nothrow));
            if (pool->m_block == nullptr)
                return nullptr;
            s_totalBlockBytes += bytes;
            pool->m_freeHead = c_endOfList;
            pool->m_untouched = pool->m_elementsPerBlock;
        }
        if (pool->m_freeHead != c_endOfList) {
            unsigned char* element = pool->m_block + std::size_t(pool->m_freeHead) * pool->m_elementSize;
            std::memcpy(&pool->m_freeHead, element, sizeof(std::uint32_t));
            return element;
        }
        if (pool->m_untouched > 0) {
            const unsigned index = pool->m_elementsPerBlock - pool->m_untouched;
            --pool->m_untouched;
            return pool->m_block + std::size_t(index) * pool->m_elementSize;
        }
        if (pool->m_next == nullptr) {
            MemoryPool* next = new (std::nothrow) MemoryPool();
            if (next == nullptr)
                return nullptr;
            next->m_elementSize = pool->m_elementSize;
            next->m_elementsPerBlock = pool->m_elementsPerBlock;
            next->m_flag = pool->m_flag;
            pool->m_next = next;
        }
        pool = pool->m_next;
    }
}

void MemoryPool::free(void* p)
{
    if (p == nullptr)
        return;
    for (MemoryPool* pool = this; pool != nullptr; pool = pool->m_next) {
        if (!pool->inBlock(p))
            continue;
        const std::size_t offset = static_cast<std::size_t>(static_cast<unsigned char*>(p) - pool->m_block);
        if (offset % pool->m_elementSize != 0) {
            // Not an element start: linking it would corrupt the free list.
            Debug(c_DTError) << "MemoryPool: free of a pointer inside an element";
            return;
        }
        const std::uint32_t index = static_cast<std::uint32_t>(offset / pool->m_elementSize);
        std::memcpy(p, &pool->m_freeHead, sizeof(std::uint32_t));
        pool->m_freeHead = index;
        return;
    }
    Malloc::free(p);
}

bool MemoryPool::inBlock(const void* p) const
{
    if (m_block == nullptr)
        return false;
    // Compared as integers: ordering pointers of different objects is unspecified.
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    const auto begin = reinterpret_cast<std::uintptr_t>(m_block);
    return address >= begin && address - begin < std::uintptr_t(m_elementSize) * m_elementsPerBlock;
}

bool MemoryPool::owns(const void* p) const
{
    for (const MemoryPool* pool = this; pool != nullptr; pool = pool->m_next)
        if (pool->inBlock(p))
            return true;
    return false;
}

unsigned MemoryPool::getChainLength() const
{
    unsigned n = 0;
    for (const MemoryPool* pool = this; pool != nullptr; pool = pool->m_next)
        ++n;
    return n;
}

IMemoryPool* createMemoryPool(int elementSize, int blockBytes, bool flag, u32 classId)
{
    const u32 id = classId != 0 ? classId : classManager.getDefaultClass(IID_IMemoryPool);
    IBase* object = classManager.createInstance(id, IID_IMemoryPool, nullptr);
    if (object == nullptr)
        return nullptr;
    auto* pool = static_cast<IMemoryPool*>(object);
    if (elementSize > 0)
        elementSize = static_cast<int>(roundUpTo4(static_cast<std::uint64_t>(elementSize)) & 0x7FFFFFFF);
    if (!pool->init(elementSize, blockBytes, flag)) {
        pool->release();
        return nullptr;
    }
    return pool;
}

} // namespace kelv::sarn
