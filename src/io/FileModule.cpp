/*
 * Fills the list from which the class registry learns the id, the name and the create function of
 * each class in this module, so that other code can make an object by its id without naming the
 * type.
 */
#include "io/FileModule.h"

#include "base/ClassFactory.h"
#include "io/AsyncMultiStreamer.h"
#include "io/BufferedStream.h"
#include "io/FileChangeManager.h"
#include "io/FileManager.h"
#include "io/FlatArchive.h"
#include "io/MemStream.h"
#include "io/UnixFileSystem.h"
#include "io/ZipArchive.h"

namespace kelv::sarn::io {

void FileModule::getClassList(std::vector<ClassRegInfo>& list)
{
    list.push_back({CID_FileManager, "kelv.sarn.io.FileManager.Standard", &ClassFactory<FileManager>::create});
    list.push_back({CID_FileChangeManager, "kelv.sarn.io.FileChangeManager.Standard",
                    &ClassFactory<FileChangeManager>::create});
    list.push_back({CID_UnixFileSystem, "kelv.sarn.io.FileSystem.Unix", &ClassFactory<UnixFileSystem>::create});
    list.push_back({CID_ZipArchiveHandler, "kelv.sarn.io.ArchiveHandler.ZIP", &ClassFactory<ZipArchiveHandler>::create});
    list.push_back({CID_FlatArchiveHandler, "kelv.sarn.io.ArchiveHandler.Flat",
                    &ClassFactory<FlatArchiveHandler>::create});
    list.push_back({CID_MemStream, "kelv.sarn.io.Stream.Memory", &ClassFactory<MemStream>::create});
    // FlatArchive::open asks for its read buffer by this id; without the row that creation would
    // fail and an uncompressed entry could not be opened.
    list.push_back({CID_BufferedStream, "kelv.sarn.io.Stream.Buffered", &ClassFactory<BufferedStream>::create});
    list.push_back({CID_AsyncMultiStreamer, "kelv.sarn.io.AsyncMultiStreamer.Standard",
                    &ClassFactory<AsyncMultiStreamer>::create});
}

} // namespace kelv::sarn::io
