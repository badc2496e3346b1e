#pragma once
// The stream a mesh file is read through: reads ahead in blocks, so that the
// many small fields of headers and trees cost few calls on the file, skips
// render bodies without reading them, and counts the bytes left itself, so
// that checking every count against them costs nothing.
#include <cstdint>
#include <vector>

#include "base/Component.h"
#include "base/SmartPtr.h"
#include "io/IStream.h"

namespace kelv::sarn::geom {

class MeshFileStream : public Component<Bases<io::IStream>, Answers<Itf<io::IStream, io::IID_IStream>>> {
public:
    static constexpr std::uint32_t c_blockBytes = 65536;

    // Reads the inner stream from its position to its end.
    explicit MeshFileStream(io::IStream* inner);
    MeshFileStream(const MeshFileStream&) = delete;
    MeshFileStream& operator=(const MeshFileStream&) = delete;

    u32 read(void* buffer, u32 size) override;
    u32 write(const void*, u32) override { return 0; }
    bool skip(u32 count) override;
    u32 getAvailableBytes() override { return m_left + (m_fill - m_position); }
    IStream* clone() override { return nullptr; }
    bool canRead() override { return true; }
    bool canWrite() override { return false; }

protected:
    ~MeshFileStream() override = default;

private:
    // Hands the skips not yet made to the inner stream; false when it cannot.
    bool catchUp();

    SmartPtr<io::IStream> m_inner;
    std::vector<unsigned char> m_block;
    std::uint32_t m_fill = 0;
    std::uint32_t m_position = 0;
    std::uint32_t m_left = 0; // in the inner stream, past the block and the pending skip
    std::uint32_t m_pendingSkip = 0;
};

} // namespace kelv::sarn::geom
