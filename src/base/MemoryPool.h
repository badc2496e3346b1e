#pragma once
// Fixed-element memory pools. Elements come from blocks of the pool; when a
// block is full a further pool of the same layout is chained behind it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/BaseIds.h"
#include "base/Component.h"
#include "base/IBase.h"

namespace kelv::sarn {

class IAllocator : public IBase {
public:
    virtual void* alloc(unsigned size) = 0;
    virtual void free(void* p) = 0;
};

class IMemoryPool : public IAllocator {
public:
    // elementSize is rounded up to a multiple of 4; a block holds
    // blockBytes / elementSize elements (at least one).
    virtual bool init(int elementSize, int blockBytes, bool flag) = 0;
    virtual unsigned getElementSize() const = 0;
    virtual unsigned getElementsPerBlock() const = 0;
};

class MemoryPool : public Component<Bases<IMemoryPool>, Answers<Itf<IMemoryPool, IID_IMemoryPool>>> {
public:
    MemoryPool() = default;
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    bool init(int elementSize, int blockBytes, bool flag) override;
    // One element for a request up to the element size (the block is made on
    // first use; a full pool chains another); larger requests use the heap.
    void* alloc(unsigned size) override;
    // Back to the pool of the chain whose block holds p, else to the heap.
    void free(void* p) override;
    unsigned getElementSize() const override { return m_elementSize; }
    unsigned getElementsPerBlock() const override { return m_elementsPerBlock; }

    // Pools in the chain, this one included.
    unsigned getChainLength() const;
    bool owns(const void* p) const;
    // Bytes held in blocks by every pool of the process.
    static unsigned getTotalBlockBytes();

protected:
    ~MemoryPool() override;

private:
    bool inBlock(const void* p) const;
    // The head's tables, so that neither alloc nor free walks the chain: the
    // first pool with room by a bit per pool, and the pool of an address by
    // the blocks in address order.
    void markRoom(std::size_t index, bool room);
    std::size_t firstWithRoom() const;
    MemoryPool* poolHolding(const void* p) const;
    bool makeBlock(MemoryPool* pool);

    unsigned m_elementSize = 0;
    unsigned m_elementsPerBlock = 0;
    bool m_flag = false;
    unsigned char* m_block = nullptr;
    std::uint32_t m_freeHead = 0xFFFFFFFFu; // index of the first free element
    unsigned m_untouched = 0;     // elements never handed out, from the end of the block
    MemoryPool* m_next = nullptr; // the chained pool, owned
    std::size_t m_index = 0;      // place in the chain
    // Kept by the head only.
    std::vector<MemoryPool*> m_chain;
    std::vector<std::uint64_t> m_room;
    std::vector<std::pair<std::uintptr_t, MemoryPool*>> m_blocks;
};

// A pool of classId (0: the default class of IID_IMemoryPool) made through
// classManager and initialised; null when it cannot be made.
IMemoryPool* createMemoryPool(int elementSize, int blockBytes, bool flag, u32 classId);

} // namespace kelv::sarn
