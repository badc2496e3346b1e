// Opens the input as a zip archive, lists it and opens every file it lists.
// A zip is outside input: any crash, hang, sanitizer report or fatal
// diagnostic is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/Debug.h"
#include "io/ArchiveFixture.h"
#include "io/ZipArchive.h"

using namespace kelv::sarn;
using namespace kelv::sarn::io;

namespace {

void fatal(const DebugRecord&) { std::abort(); }

struct Harness {
    SmartPtr<vhtest::MemoryFileSystem> disk = SmartPtr<vhtest::MemoryFileSystem>::adopt(new vhtest::MemoryFileSystem);
    SmartPtr<ZipArchiveHandler> handler = SmartPtr<ZipArchiveHandler>::adopt(new ZipArchiveHandler);

    Harness()
    {
        Debug::setHookForAll(nullptr);
        Debug::setHook(c_DTError, &fatal);
        Debug::setHook(c_DTAssert, &fatal);
        vhtest::registerStreamClasses();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Harness harness;
    harness.disk->files["t.zip"] = std::string(reinterpret_cast<const char*>(data), size);
    SmartPtr<ZipArchive> archive =
        SmartPtr<ZipArchive>::adopt(static_cast<ZipArchive*>(harness.handler->open("t.zip", harness.disk.get(), false)));
    if (!archive)
        return 0;
    FileInfoList entries;
    archive->findFiles("", true, entries);
    for (const FileInfo& entry : entries) {
        SmartPtr<INonlinearStream> stream = SmartPtr<INonlinearStream>::adopt(archive->open(entry.name, FMOpen, FARead, 0));
        if (stream)
            vhtest::readAll(stream.get());
        std::string buffer(entry.size < (1u << 16) ? entry.size : (1u << 16), '\0');
        u32 bytesRead = 0;
        archive->readFile(entry.name, buffer.data(), static_cast<u32>(buffer.size()), bytesRead);
    }
    return 0;
}
