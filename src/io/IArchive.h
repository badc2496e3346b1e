#pragma once
// Archive files mounted into the virtual file system, and the handlers that
// open them by extension.
#include <string>

#include "io/IFileSystem.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

class IArchiveHandler;

// Names handed to an archive are relative to the file system root; every
// archive normalises them and compares them without regard to case.
// findFiles clears the list and fills it with names relative to the folder.
class IArchive : public IFileSystem {
public:
    // Without a reference.
    virtual IArchiveHandler* getHandler() = 0;
};

// Why an archive cannot serve an entry of this name: an absolute name, or a
// ".." segment that would leave the archive's folder; null for a sound name.
inline const char* entryNameFault(const std::string& name)
{
    if (!name.empty() && (name[0] == '/' || name[0] == '\\'))
        return "has an absolute name";
    if (name.size() >= 2 && name[1] == ':')
        return "has an absolute name";
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type end = name.find_first_of("/\\", start);
        if (name.compare(start, end == std::string::npos ? std::string::npos : end - start, "..") == 0)
            return "leaves its folder";
        if (end == std::string::npos)
            return nullptr;
        start = end + 1;
    }
}

class IArchiveHandler : public IBase {
public:
    // A new archive with one reference for the caller, or null.
    virtual IArchive* open(const std::string& path, IFileSystem* fileSystem, bool create) = 0;
    // Extensions this handler opens, such as "SAR", separated by blanks.
    virtual std::string getExtensions() = 0;
    virtual bool canWrite() = 0;
};

} // namespace kelv::sarn::io
