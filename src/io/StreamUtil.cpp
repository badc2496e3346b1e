/*
 * Moves strings and bounding boxes through streams and works out seek targets. The string
 * overloads funnel into four templates, so narrow and wide text share one layout: a count of
 * characters passed as an int, then the characters with no terminator. The plain pair reports
 * nothing and trims a count to what the stream still holds; the safe pair returns false on a short
 * transfer or a count above its limit.
 */
#include "io/StreamUtil.h"

#include <limits>

#include "io/SafeStreamUtil.h"

namespace kelv::sarn::io {

// Works in 64 bits so that no sum wraps, and accepts targets from 0 through size inclusive.
// position is an input for SOCurrent and is written only on success: at 40 of 100, an offset of
// -50 gives -10, so the call fails and 40 stays.
bool calcSeek(SeekOrigin origin, i32 offset, u32 size, u32& position)
{
    std::int64_t target;
    switch (origin) {
    case SOBegin:
        target = offset;
        break;
    case SOCurrent:
        target = static_cast<std::int64_t>(position) + offset;
        break;
    case SOEnd:
        if (offset > 0)
            return false;
        target = static_cast<std::int64_t>(size) + offset;
        break;
    default:
        return false;
    }
    if (target < 0 || target > static_cast<std::int64_t>(size))
        return false;
    position = static_cast<u32>(target);
    return true;
}

bool seekAbsolute(INonlinearStream* stream, u32 position)
{
    // A signed offset reaches 2147483647 at most, so a larger position is approached from the end:
    // 3000000000 in a stream of 3000000100 becomes SOEnd with -100.
    constexpr u32 reach = static_cast<u32>(std::numeric_limits<i32>::max());
    if (position <= reach)
        return stream->seek(SOBegin, static_cast<i32>(position));
    const u32 size = stream->getSize();
    // Past 2 GiB the distance to the end is below 2 GiB.
    return position <= size && stream->seek(SOEnd, -static_cast<i32>(size - position));
}

namespace {

// Shared by the narrow and wide forms; Char is the unit the length counts.
template <class String>
void writeString(IStream* stream, const String& text)
{
    using Char = typename String::value_type;
    write(stream, static_cast<int>(text.size()));
    stream->write(text.data(), static_cast<u32>(text.size() * sizeof(Char)));
}

template <class String>
void readString(IStream* stream, String& text)
{
    using Char = typename String::value_type;
    // Starts at 0 so that a stream that delivers nothing yields an empty string.
    int length = 0;
    read(stream, length);
    if (length <= 0) {
        text.clear();
        return;
    }
    // Never more than the stream can still deliver.
    const u32 left = recordsAvailable(stream, sizeof(Char));
    // With 12 bytes left, a wide length of 10 is cut to 3 characters.
    text.assign(static_cast<u32>(length) <= left ? static_cast<u32>(length) : left, Char());
    stream->read(text.data(), static_cast<u32>(text.size() * sizeof(Char)));
}

template <class String>
bool safeWriteString(IStream* stream, const String& text)
{
    using Char = typename String::value_type;
    if (!safeWrite(stream, static_cast<int>(text.size())))
        return false;
    const u32 bytes = static_cast<u32>(text.size() * sizeof(Char));
    return stream->write(text.data(), bytes) == bytes;
}

template <class String>
bool safeReadString(IStream* stream, String& text, u32 maxLength)
{
    using Char = typename String::value_type;
    int length = 0;
    if (!safeRead(stream, length))
        return false;
    // A negative length becomes at least 2147483648 here, so the one comparison below also refuses
    // it for any limit under that.
    const u32 count = static_cast<u32>(length);
    if (count > maxLength)
        return false;
    if (count == 0) {
        text.clear();
        return true;
    }
    text.assign(count, Char());
    const u32 bytes = static_cast<u32>(count * sizeof(Char));
    // text already has its new length by now, so after false its contents are not to be used.
    return stream->read(text.data(), bytes) == bytes;
}

} // namespace

void write(IStream* stream, const std::string& text) { writeString(stream, text); }
void read(IStream* stream, std::string& text) { readString(stream, text); }
void write(IStream* stream, const std::wstring& text) { writeString(stream, text); }
void read(IStream* stream, std::wstring& text) { readString(stream, text); }
void write(IStream* stream, const std::ostringstream& text) { writeString(stream, text.str()); }

void write(IStream* stream, const kelv::sarn::LocalBoundingBox& box)
{
    const float corners[6] = {box.m_min.x, box.m_min.y, box.m_min.z, box.m_max.x, box.m_max.y, box.m_max.z};
    stream->write(corners, sizeof(corners));
}

void read(IStream* stream, kelv::sarn::LocalBoundingBox& box)
{
    // Bytes that do not arrive leave those coordinates as they were.
    float corners[6] = {box.m_min.x, box.m_min.y, box.m_min.z, box.m_max.x, box.m_max.y, box.m_max.z};
    stream->read(corners, sizeof(corners));
    box.m_min = kelv::sarn::Vec3(corners[0], corners[1], corners[2]);
    box.m_max = kelv::sarn::Vec3(corners[3], corners[4], corners[5]);
    box.calcRadius();
}

bool safeWrite(IStream* stream, const std::string& text) { return safeWriteString(stream, text); }
bool safeRead(IStream* stream, std::string& text) { return safeReadString(stream, text, c_maxSafeStringLength); }
bool safeWrite(IStream* stream, const std::wstring& text) { return safeWriteString(stream, text); }
bool safeRead(IStream* stream, std::wstring& text)
{
    return safeReadString(stream, text, c_maxSafeWideStringLength);
}
bool safeWrite(IStream* stream, const std::ostringstream& text) { return safeWriteString(stream, text.str()); }

} // namespace kelv::sarn::io
