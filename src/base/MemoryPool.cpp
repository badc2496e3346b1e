/*
 * Serves fixed-size elements from large blocks, one block per pool, and chains further pools
 * behind the first as blocks fill up. The head pool keeps the bookkeeping for the whole chain:
 * m_chain by position, m_room as a bitmap of pools with free elements, and m_blocks sorted by
 * address. alloc picks a pool through the bitmap, free finds it again through the addresses, and
 * both update the bitmap. Requests an element cannot hold go to Malloc, and free sends them back
 * there. Apart from the atomic byte total nothing is synchronised, so callers must not use one
 * pool from two threads at once.
 */
#include "base/MemoryPool.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <iterator>
#include <cstring>
#include <new>

#include "base/ClassManager.h"
#include "base/Debug.h"
#include "base/Malloc.h"

namespace kelv::sarn {

namespace {

// Cannot clash with a real index: init takes an int block size and elements of at least 4 bytes,
// so a block holds fewer than 0x20000000 elements.
constexpr std::uint32_t c_endOfList = 0xFFFFFFFFu;

std::atomic<std::uint64_t> s_totalBlockBytes{0};

unsigned roundUpTo4(std::uint64_t size)
{
    // 10 gives 13 & ~3 = 12, and 12 stays 12. The 64-bit sum cannot overflow for an int size.
    return static_cast<unsigned>((size + 3) & ~std::uint64_t(3));
}

} // namespace

// Free elements are chained by index (4 bytes fit every element, whatever the
// pointer size), stored in the element's first bytes.

MemoryPool::~MemoryPool()
{
    // Chained pools are freed one after the other, not recursively.
    MemoryPool* next = m_next;
    // Each link is cut before its pool is released, so that pool's destructor finds no successor
    // to free.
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
    // A non-zero element size marks the pool as initialised. The block itself is not allocated
    // until the first alloc.
    if (m_elementSize != 0) {
        Debug(c_DTWarning) << "MemoryPool: init called twice";
        return false;
    }
    if (elementSize <= 0 || blockBytes < 0) {
        Debug(c_DTWarning) << "MemoryPool: invalid element size " << elementSize << " or block size " << blockBytes;
        return false;
    }
    // Sizes of 10 and 100 give 12-byte elements and 100 / 12 = 8 of them per block.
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

void MemoryPool::markRoom(std::size_t index, bool room)
{
    const std::size_t word = index / 64;
    if (word >= m_room.size())
        m_room.resize(word + 1, 0);
    const std::uint64_t bit = std::uint64_t(1) << (index % 64);
    m_room[word] = room ? m_room[word] | bit : m_room[word] & ~bit;
}

// Skips 64 full pools per zero word: if word 0 is 0 and word 1 is binary 100, the answer is 64 + 2
// = 66. With no room anywhere it answers the chain length, which is the index the next pool will
// get.
std::size_t MemoryPool::firstWithRoom() const
{
    for (std::size_t word = 0; word < m_room.size(); ++word)
        if (m_room[word] != 0)
            return word * 64 + static_cast<std::size_t>(std::countr_zero(m_room[word]));
    return m_chain.size();
}

// Blocks do not overlap, so only the last one starting at or below the address can hold it. The
// inBlock test then rejects addresses past that block's end.
MemoryPool* MemoryPool::poolHolding(const void* p) const
{
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    auto after = std::upper_bound(m_blocks.begin(), m_blocks.end(), address,
                                  [](std::uintptr_t a, const auto& block) { return a < block.first; });
    if (after == m_blocks.begin())
        return nullptr;
    MemoryPool* pool = std::prev(after)->second;
    return pool->inBlock(p) ? pool : nullptr;
}

bool MemoryPool::makeBlock(MemoryPool* pool)
{
    const std::size_t bytes = std::size_t(pool->m_elementSize) * pool->m_elementsPerBlock;
    pool->m_block = static_cast<unsigned char*>(::operator new(bytes, std::nothrow));
    if (pool->m_block == nullptr)
        return false;
    s_totalBlockBytes += bytes;
    // A new block needs no pass to link its elements: the free list starts empty and m_untouched
    // counts those never handed out.
    pool->m_freeHead = c_endOfList;
    pool->m_untouched = pool->m_elementsPerBlock;
    const std::pair<std::uintptr_t, MemoryPool*> entry(reinterpret_cast<std::uintptr_t>(pool->m_block), pool);
    // Keeps m_blocks sorted by start address, which the binary search in poolHolding relies on.
    m_blocks.insert(std::upper_bound(m_blocks.begin(), m_blocks.end(), entry,
                                     [](const auto& a, const auto& b) { return a.first < b.first; }),
                    entry);
    return true;
}

void* MemoryPool::alloc(unsigned size)
{
    // Compared with the rounded size, so a pool set up for 10 bytes also serves requests of 11 and
    // 12.
    if (m_elementSize == 0 || size > m_elementSize)
        return Malloc::malloc(size);
    // The head enters its own chain at index 0 on first use.
    if (m_chain.empty()) {
        m_chain.push_back(this);
        markRoom(0, true);
    }
    // The first pool of the chain with room, as a walk from the head would find it.
    std::size_t index = firstWithRoom();
    if (index == m_chain.size()) {
        MemoryPool* next = new (std::nothrow) MemoryPool();
        if (next == nullptr)
            return nullptr;
        next->m_elementSize = m_elementSize;
        next->m_elementsPerBlock = m_elementsPerBlock;
        next->m_flag = m_flag;
        // The position in m_chain, which free needs to set the right room bit.
        next->m_index = index;
        m_chain.back()->m_next = next;
        m_chain.push_back(next);
        markRoom(index, true);
    }
    MemoryPool* pool = m_chain[index];
    // If the block cannot be allocated, the pool keeps its room bit, so a later alloc tries again.
    if (pool->m_block == nullptr && !makeBlock(pool))
        return nullptr;
    unsigned char* element = nullptr;
    // Returned elements are reused before untouched ones. The element's first 4 bytes hold the
    // index of the next free one, which becomes the new head.
    if (pool->m_freeHead != c_endOfList) {
        element = pool->m_block + std::size_t(pool->m_freeHead) * pool->m_elementSize;
        std::memcpy(&pool->m_freeHead, element, sizeof(std::uint32_t));
    } else {
        // Untouched elements go out in address order: with 8 per block and 8 untouched the index
        // is 0, then 1.
        const unsigned at = pool->m_elementsPerBlock - pool->m_untouched;
        --pool->m_untouched;
        element = pool->m_block + std::size_t(at) * pool->m_elementSize;
    }
    // Both sources are empty, so the pool is hidden from firstWithRoom until an element comes
    // back.
    if (pool->m_freeHead == c_endOfList && pool->m_untouched == 0)
        markRoom(index, false);
    return element;
}

void MemoryPool::free(void* p)
{
    if (p == nullptr)
        return;
    if (MemoryPool* pool = poolHolding(p)) {
        const std::size_t offset = static_cast<std::size_t>(static_cast<unsigned char*>(p) - pool->m_block);
        if (offset % pool->m_elementSize != 0) {
            // Not an element start: linking it would corrupt the free list.
            Debug(c_DTError) << "MemoryPool: free of a pointer inside an element";
            return;
        }
        const std::uint32_t index = static_cast<std::uint32_t>(offset / pool->m_elementSize);
        // Overwrites the first 4 bytes of the caller's data with the old head, so the element's
        // contents must not be used after this.
        std::memcpy(p, &pool->m_freeHead, sizeof(std::uint32_t));
        pool->m_freeHead = index;
        markRoom(pool->m_index, true);
        return;
    }
    // Outside every block, so it is taken to be one of alloc's Malloc fallbacks.
    Malloc::free(p);
}

bool MemoryPool::inBlock(const void* p) const
{
    if (m_block == nullptr)
        return false;
    // Compared as integers: ordering pointers of different objects is unspecified.
    const auto address = reinterpret_cast<std::uintptr_t>(p);
    const auto begin = reinterpret_cast<std::uintptr_t>(m_block);
    // Subtracting first avoids computing begin + size, which could overflow at the top of the
    // address space.
    return address >= begin && address - begin < std::uintptr_t(m_elementSize) * m_elementsPerBlock;
}

bool MemoryPool::owns(const void* p) const
{
    // Walks the chain and recognises any address within a block, not just element starts. Memory
    // that came from Malloc is not owned.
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

// Class id 0 selects the registered default. The caller receives the reference from
// createInstance, and every failure gives null.
IMemoryPool* createMemoryPool(int elementSize, int blockBytes, bool flag, u32 classId)
{
    const u32 id = classId != 0 ? classId : classManager.getDefaultClass(IID_IMemoryPool);
    IBase* object = classManager.createInstance(id, IID_IMemoryPool, nullptr);
    if (object == nullptr)
        return nullptr;
    auto* pool = static_cast<IMemoryPool*>(object);
    // The mask keeps the result non-negative: 0x7FFFFFFF rounds up to 0x80000000 and becomes 0,
    // which MemoryPool::init refuses.
    if (elementSize > 0)
        elementSize = static_cast<int>(roundUpTo4(static_cast<std::uint64_t>(elementSize)) & 0x7FFFFFFF);
    if (!pool->init(elementSize, blockBytes, flag)) {
        pool->release();
        return nullptr;
    }
    return pool;
}

} // namespace kelv::sarn
