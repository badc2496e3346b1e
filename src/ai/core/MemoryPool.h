#pragma once
// The fixed-size block pool of the AI's small objects that come and go every
// step (plan statements, records, search nodes): a pool serves exactly one
// request size from blocks it never gives back, constant time either way,
// and any other size goes to the heap. Freed slots are reused first in, first
// out; under the address sanitizer a free slot cannot be touched, so that a
// use after free shows as on the heap. Not locked: the AI runs on the main
// thread.
#include <cstddef>

namespace kelv::vh::ai {

class MemoryPool {
public:
    static constexpr unsigned c_noLimit = ~0u;

    // elementsPerBlock below 2 counts as 2.
    MemoryPool(unsigned elementSize, unsigned elementsPerBlock, unsigned blockLimit = c_noLimit);
    // Frees every block; elements still in use become invalid.
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // Null when the pool is at its block limit with no free slot.
    void* allocate(std::size_t size);
    void deallocate(void* p, std::size_t size);

    unsigned getElementSize() const { return m_elementSize; }
    unsigned getElementsPerBlock() const { return m_elementsPerBlock; }
    unsigned getBlockLimit() const { return m_blockLimit; }
    unsigned getBlockCount() const { return m_blockCount; }

private:
    struct Slot {
        Slot* next;
    };
    // A slot's link is kept in front of the element, aligned for any type.
    static constexpr std::size_t c_link = alignof(std::max_align_t);

    std::size_t slotBytes() const;
    unsigned char* elementOf(Slot* slot) const { return reinterpret_cast<unsigned char*>(slot) + c_link; }

    unsigned m_elementSize;
    unsigned m_elementsPerBlock;
    unsigned m_blockLimit;
    unsigned m_blockCount = 0;
    void* m_firstBlock = nullptr; // blocks chained through their first word, newest first
    Slot* m_freeHead = nullptr;
    Slot* m_freeTail = nullptr;
};

// A class's own pool: a class that derives from Pooled<Itself, N> takes
// its objects from a pool of N per block and gives them back when they are
// deleted; a class derived from it again goes to the heap, since its size
// differs. The pool lives as long as the process, so an object deleted at
// exit still has it. A null new means memory is exhausted.
template <class T, unsigned PerBlock>
class Pooled {
public:
    static MemoryPool& s_pool()
    {
        static MemoryPool* pool = new MemoryPool(sizeof(T), PerBlock);
        return *pool;
    }
    static void* operator new(std::size_t size) noexcept { return s_pool().allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { s_pool().deallocate(p, size); }
};

} // namespace kelv::vh::ai
