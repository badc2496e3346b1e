/*
 * Shared helpers for reading animation content: they bring a file or stream into memory under a
 * size limit, decode and normalise bone names, and choose the severity of content errors. Readers
 * load the bytes first and then take names from them through a bounded reader.
 */
#include "animation/AnimationFile.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>

#include "io/File.h"
#include "world/BundleTemplate.h"

namespace kelv::anim {

FileBytes readFileBytes(const std::string& name, sarn::io::IStream* stream, std::uint64_t maxBytes,
                        std::vector<std::uint8_t>& out)
{
    out.clear();
    sarn::io::File file;
    if (stream == nullptr) {
        if (!file.open(name, sarn::io::FMOpen, sarn::io::FARead, 0))
            return FileBytes::Missing;
        // A file over the limit is refused, whereas a stream passed in is only cut off at
        // maxBytes.
        if (file.exceedsPositionRange() || file.getSize() > maxBytes)
            return FileBytes::TooLarge;
        stream = file.getStream();
    }
    const std::uint64_t size = std::min<std::uint64_t>(stream->getAvailableBytes(), maxBytes);
    out.resize(static_cast<std::size_t>(size));
    std::size_t done = 0;
    // A stream may hand out less than it promised; what it gives is what there is.
    while (done < out.size()) {
        const auto got = stream->read(out.data() + done, static_cast<sarn::u32>(out.size() - done));
        if (got == 0)
            break;
        done += got;
    }
    // A short read still counts as Read; only the bytes received are kept.
    out.resize(done);
    return FileBytes::Read;
}

bool readStoredName(sarn::LittleEndianReader& reader, std::string& text)
{
    const std::uint16_t length = reader.u16();
    if (!reader.ok() || length < 1 || length > c_maxBoneNameLength || reader.remaining() < length)
        return false;
    char bytes[c_maxBoneNameLength];
    reader.bytes(bytes, length);
    const void* zero = std::memchr(bytes, 0, length);
    if (zero == nullptr)
        return false;
    // Five stored bytes "ab", zero, "cd" give "ab", and the reader has moved past all five.
    text.assign(bytes, static_cast<std::size_t>(static_cast<const char*>(zero) - bytes));
    return true;
}

std::string cleanBoneName(const std::string& text)
{
    std::string out = text;
    while (out.size() > 1 && out.back() == ' ')
        out.pop_back();
    // The unsigned char cast matters: std::tower is undefined for negative char values.
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

sarn::DebugType contentErrorType()
{
    return sarn::world::BundleTemplate::levelLoading() ? sarn::c_DTError : sarn::c_DTWarning;
}

float toFloat(std::uint32_t bits)
{
    return std::bit_cast<float>(bits);
}

} // namespace kelv::anim
