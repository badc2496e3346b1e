#include "ai/core/MemoryPool.h"

#include <new>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VH_POOL_POISONS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(VH_POOL_POISONS)
#define VH_POOL_POISONS 1
#endif
#ifdef VH_POOL_POISONS
#include <sanitizer/asan_interface.h>
#endif

namespace kelv::vh::ai {

MemoryPool::MemoryPool(unsigned elementSize, unsigned elementsPerBlock, unsigned blockLimit)
    : m_elementSize(elementSize), m_elementsPerBlock(elementsPerBlock < 2 ? 2 : elementsPerBlock),
      m_blockLimit(blockLimit)
{
}

namespace {

// A free element is poisoned for the address sanitizer, so that a use after
// free in the pool is reported as it would be on the heap; the slot's link
// in front of it stays readable for the free list.
void poison([[maybe_unused]] void* element, [[maybe_unused]] std::size_t bytes)
{
#ifdef VH_POOL_POISONS
    ASAN_POISON_MEMORY_REGION(element, bytes);
#endif
}

void unpoison([[maybe_unused]] void* element, [[maybe_unused]] std::size_t bytes)
{
#ifdef VH_POOL_POISONS
    ASAN_UNPOISON_MEMORY_REGION(element, bytes);
#endif
}

// Held for the rest of the run.
std::vector<void*>& keptBlocks()
{
    static auto* kept = new std::vector<void*>;
    return *kept;
}

} // namespace

MemoryPool::~MemoryPool()
{
    // Objects still alive when the pool goes at exit (the plans of the bots
    // the AI keeps for the run) keep the blocks: freeing them would lose
    // what those objects hold.
    std::size_t free = 0;
    for (const Slot* slot = m_freeHead; slot != nullptr; slot = slot->next)
        ++free;
    if (free != static_cast<std::size_t>(m_blockCount) * m_elementsPerBlock) {
        for (void* block = m_firstBlock; block != nullptr; block = *static_cast<void**>(block))
            keptBlocks().push_back(block);
        return;
    }
    while (m_firstBlock) {
        void* next = *static_cast<void**>(m_firstBlock);
        unpoison(m_firstBlock, c_link + slotBytes() * m_elementsPerBlock);
        ::operator delete(m_firstBlock);
        m_firstBlock = next;
    }
    m_freeHead = nullptr;
    m_freeTail = nullptr;
    m_blockCount = 0;
}

std::size_t MemoryPool::slotBytes() const
{
    const std::size_t element = (m_elementSize + c_link - 1) / c_link * c_link;
    return c_link + element;
}

void* MemoryPool::allocate(std::size_t size)
{
    if (size != m_elementSize)
        return ::operator new(size);
    if (m_freeHead) {
        Slot* slot = m_freeHead;
        m_freeHead = slot->next;
        if (m_freeHead == nullptr)
            m_freeTail = nullptr;
        unpoison(elementOf(slot), slotBytes() - c_link);
        return elementOf(slot);
    }
    if (m_blockCount == m_blockLimit)
        return nullptr;
    // One link word to the next block, then the slots.
    const std::size_t bytes = c_link + slotBytes() * m_elementsPerBlock;
    auto* block = static_cast<unsigned char*>(::operator new(bytes));
    *reinterpret_cast<void**>(block) = m_firstBlock;
    m_firstBlock = block;
    ++m_blockCount;
    auto slotAt = [&](unsigned i) { return reinterpret_cast<Slot*>(block + c_link + slotBytes() * i); };
    for (unsigned i = 1; i < m_elementsPerBlock; ++i) {
        slotAt(i)->next = i + 1 < m_elementsPerBlock ? slotAt(i + 1) : nullptr;
        poison(elementOf(slotAt(i)), slotBytes() - c_link);
    }
    m_freeHead = slotAt(1);
    m_freeTail = slotAt(m_elementsPerBlock - 1);
    return elementOf(slotAt(0));
}

void MemoryPool::deallocate(void* p, std::size_t size)
{
    if (p == nullptr)
        return;
    if (size != m_elementSize) {
        ::operator delete(p);
        return;
    }
    auto* slot = reinterpret_cast<Slot*>(static_cast<unsigned char*>(p) - c_link);
    poison(p, slotBytes() - c_link);
    slot->next = nullptr;
    if (m_freeTail)
        m_freeTail->next = slot;
    else
        m_freeHead = slot;
    m_freeTail = slot;
}

} // namespace kelv::vh::ai
