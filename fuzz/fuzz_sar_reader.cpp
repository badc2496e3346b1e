// Reads the input as a .sar archive.
#include "ArchiveFuzz.h"
#include "io/FlatArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kelv::sarn::io;
    return fuzzing::readArchiveInput<FlatArchiveHandler, FlatArchive>("mods/m/Archives/objects.sar", data, size);
}
