// Reads the input as a zip archive.
#include "ArchiveFuzz.h"
#include "io/ZipArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kelv::sarn::io;
    return fuzzing::readArchiveInput<ZipArchiveHandler, ZipArchive>("t.zip", data, size);
}
