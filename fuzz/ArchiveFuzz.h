#pragma once
// The body shared by the archive fuzz targets: opens the input as an archive
// of one kind, lists it and reads every entry whole, from positions taken from
// the input, and through readFile. An archive is outside input: any crash,
// hang, sanitizer report or fatal diagnostic is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Debug.h"
#include "io/ArchiveFixture.h"

namespace fuzzing {

inline void fatal(const kelv::sarn::DebugRecord&) { std::abort(); }

template <class Handler, class Archive>
int readArchiveInput(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    using namespace kelv::sarn;
    using namespace kelv::sarn::io;
    struct Harness {
        SmartPtr<vhtest::MemoryFileSystem> disk = SmartPtr<vhtest::MemoryFileSystem>::adopt(new vhtest::MemoryFileSystem);
        SmartPtr<Handler> handler = SmartPtr<Handler>::adopt(new Handler);
        Harness()
        {
            Debug::setHookForAll(nullptr);
            Debug::setHook(c_DTError, &fatal);
            Debug::setHook(c_DTAssert, &fatal);
            vhtest::registerStreamClasses();
        }
    };
    static Harness harness;
    harness.disk->files[path] = std::string(reinterpret_cast<const char*>(data), size);
    SmartPtr<Archive> archive =
        SmartPtr<Archive>::adopt(static_cast<Archive*>(harness.handler->open(path, harness.disk.get(), false)));
    if (!archive)
        return 0;

    FileInfoList entries;
    archive->findFiles("", true, entries);
    std::size_t pick = 0;
    for (const FileInfo& entry : entries) {
        SmartPtr<INonlinearStream> stream = SmartPtr<INonlinearStream>::adopt(archive->open(entry.name, FMOpen, FARead, 0));
        if (stream) {
            vhtest::readAll(stream.get());
            // A few jumps, from input bytes, as a reader that trusts the
            // content would make them: inside the entry and beyond either end.
            for (int k = 0; k < 4 && size > 0; ++k, pick += 3) {
                const auto origin = static_cast<SeekOrigin>(data[pick % size] % 3);
                const auto offset = static_cast<i32>(static_cast<std::int16_t>(data[(pick + 1) % size] << 8 |
                                                                                data[(pick + 2) % size]));
                const std::uint32_t length = stream->getSize();
                const std::uint32_t inside = length ? static_cast<std::uint32_t>(offset) % length : 0;
                char buffer[512];
                if (stream->seek(origin, origin == SOBegin && k % 2 == 0 ? static_cast<i32>(inside) : offset))
                    stream->read(buffer, sizeof(buffer));
                if (stream->skip(static_cast<std::uint32_t>(offset)))
                    stream->read(buffer, sizeof(buffer));
            }
        }
        std::string buffer(entry.size < (1u << 16) ? entry.size : (1u << 16), '\0');
        u32 bytesRead = 0;
        archive->readFile(entry.name, buffer.data(), static_cast<u32>(buffer.size()), bytesRead);
    }
    return 0;
}

} // namespace fuzzing
