#pragma once
// Vertex and index blocks of the render side. The server keeps their data in
// plain memory and draws nothing.
#include <cstdint>
#include <memory>

#include "base/Component.h"
#include "tools/ToolIds.h"

namespace kelv::sarn::rend {

// Block format flag of a block whose storage grows on demand.
constexpr u32 c_dynamicBlock = 2;

// 0: 16-bit indexes; anything else: 32-bit.
enum IndexFormatFlags : u32 { IFF16Bit = 0, IFF32Bit = 1 };

// lock and update take a byte offset and size into the block; a range that
// leaves the block is refused.
class IIndexBlock : public IBase {
public:
    virtual bool lock(void** data, u32 offset, u32 size) = 0;
    virtual bool unlock() = 0;
    // A size of 0 copies the whole block.
    virtual bool update(const void* source, u32 offset, u32 size) = 0;
    virtual u32 getNumIndices() const = 0;
    virtual u32 getSizeBytes() const = 0;
    virtual u32 getIndexStride() const = 0;
    virtual u32 getBlockFormat() const = 0;
    virtual IndexFormatFlags getIndexFormat() const = 0;
    virtual bool create(u32 blockFormat, IndexFormatFlags indexFormat, u32 count) = 0;
};

class IMemIndexBlock : public IIndexBlock {
public:
    // Aligned to 16 bytes; null while a dynamic block has no storage.
    virtual void* getData() = 0;
};

class IVertexBlock : public IBase {
public:
    virtual bool lock(void** data, u32 offset, u32 size) = 0;
    virtual bool unlock(bool discard) = 0;
    virtual bool update(const void* source, u32 offset, u32 size) = 0;
    virtual u32 getVertexFormat() const = 0;
    virtual u32 getBlockFormat() const = 0;
    virtual u32 getVertexStride() const = 0;
    virtual u32 getSizeBytes() const = 0;
    virtual u32 getNumVertices() const = 0;
    virtual bool create(u32 blockFormat, u32 vertexFormat, u32 count) = 0;
};

class IMemVertexBlock : public IVertexBlock {
public:
    virtual void* getData() = 0;
};

// Bytes of one vertex of the format: the components its flags name.
u32 getStride(u32 vertexFormat);

class MemIndexBlock
    : public Component<Bases<IMemIndexBlock>,
                       Answers<Itf<IIndexBlock, IID_IIndexBlock>, Itf<IMemIndexBlock, IID_IMemIndexBlock>>> {
public:
    bool lock(void** data, u32 offset, u32 size) override;
    bool unlock() override { return true; }
    bool update(const void* source, u32 offset, u32 size) override;
    u32 getNumIndices() const override { return m_count; }
    u32 getSizeBytes() const override { return m_count * m_stride; }
    u32 getIndexStride() const override { return m_stride; }
    u32 getBlockFormat() const override { return m_blockFormat; }
    IndexFormatFlags getIndexFormat() const override { return m_indexFormat; }
    // False, keeping no storage, when the block's bytes do not fit 32 bits.
    bool create(u32 blockFormat, IndexFormatFlags indexFormat, u32 count) override;
    void* getData() override { return m_data; }

private:
    bool allocate();
    // A dynamic block makes room for a request of size bytes.
    bool grow(u32 size);
    bool holds(u32 offset, u32 size) const;

    std::unique_ptr<unsigned char[]> m_storage;
    unsigned char* m_data = nullptr;
    u32 m_count = 0;
    u32 m_stride = 0;
    u32 m_blockFormat = 0;
    IndexFormatFlags m_indexFormat = IFF16Bit;
};

class MemVertexBlock
    : public Component<Bases<IMemVertexBlock>,
                       Answers<Itf<IVertexBlock, IID_IVertexBlock>, Itf<IMemVertexBlock, IID_IMemVertexBlock>>> {
public:
    bool lock(void** data, u32 offset, u32 size) override;
    bool unlock(bool) override { return true; }
    bool update(const void* source, u32 offset, u32 size) override;
    u32 getVertexFormat() const override { return m_vertexFormat; }
    u32 getBlockFormat() const override { return m_blockFormat; }
    u32 getVertexStride() const override { return m_stride; }
    u32 getSizeBytes() const override { return m_size; }
    u32 getNumVertices() const override { return m_count; }
    // False, keeping no data, when the block's bytes do not fit 32 bits.
    bool create(u32 blockFormat, u32 vertexFormat, u32 count) override;
    void* getData() override { return m_data.get(); }

private:
    std::unique_ptr<unsigned char[]> m_data;
    u32 m_count = 0;
    u32 m_vertexFormat = 0;
    u32 m_blockFormat = 0;
    u32 m_size = 0;
    u32 m_stride = 0;
};

} // namespace kelv::sarn::rend
