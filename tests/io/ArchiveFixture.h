/*
 * Serves archive bytes from a map, so tests can mount hand-made or damaged archives without real
 * files. A test puts bytes into files, an archive handler opens them by name, and readAll drains
 * the streams that come back. registerStreamClasses has to run before an archive is used, because
 * its streams are created through the class registry.
 */
#pragma once
// An in-memory file system holding archive files as bytes, and the helpers
// the archive tests share: every open hands out a fresh memory stream.
#include <map>
#include <string>

#include "base/ClassFactory.h"
#include "base/ClassManager.h"
#include "base/Component.h"
#include "base/SmartPtr.h"
#include "io/BufferedStream.h"
#include "io/IFileSystem.h"
#include "io/MemStream.h"

namespace vhtest {

template <class Base>
class MemoryFiles : public Base {
public:
    using u32 = kelv::sarn::u32;
    // Keys are matched exactly, including case and slashes, so the caller normalises a path before
    // adding it.
    std::map<std::string, std::string> files;
    // Counts successful opens; a refused open leaves it unchanged.
    int opens = 0;

    kelv::sarn::io::INonlinearStream* open(const std::string& name, kelv::sarn::io::FileMode mode,
                                           kelv::sarn::io::FileAccess, u32) override
    {
        auto it = files.find(name);
        if (mode != kelv::sarn::io::FMOpen || it == files.end())
            return nullptr;
        ++opens;
        auto* s = new kelv::sarn::io::MemStream;
        s->write(it->second.data(), static_cast<u32>(it->second.size()));
        // The write left the position at the end, so the stream is rewound for the reader. It
        // holds a copy: later writes to it do not reach files.
        s->seek(kelv::sarn::io::SOBegin, 0);
        return static_cast<kelv::sarn::io::IMemStream*>(s);
    }
    bool fileExists(const std::string& name) override { return files.count(name) != 0; }
    bool deleteFile(const std::string&) override { return false; }
    bool moveFile(const std::string&, const std::string&) override { return false; }
    bool copyFile(const std::string&, const std::string&, bool) override { return false; }
    bool readFile(const std::string&, void*, u32, u32&) override { return false; }
    bool writeFile(const std::string&, const void*, u32, bool) override { return false; }
    int findFiles(const std::string&, bool, kelv::sarn::io::FileInfoList& out) override
    {
        out.clear();
        return 0;
    }
    bool getFileInfo(const std::string&, kelv::sarn::io::FileInfo&) override { return false; }
    bool getFullFileName(std::string&) override { return false; }
    void update() override {}
};

using MemoryFileSystem = MemoryFiles<kelv::sarn::SimpleComponent<kelv::sarn::io::IFileSystem, kelv::sarn::io::IID_IFileSystem>>;

// The archives create their buffered and memory streams through the class
// registry, as in the server.
inline void registerStreamClasses()
{
    using namespace kelv::sarn;
    using namespace kelv::sarn::io;
    // The fixture calls this again for each test, so a class that is already registered is left
    // alone.
    if (!classManager.findClass(CID_BufferedStream))
        classManager.registerClass(
            {CID_BufferedStream, "kelv.sarn.io.Stream.Buffered", &ClassFactory<BufferedStream>::create});
    if (!classManager.findClass(CID_MemStream))
        classManager.registerClass({CID_MemStream, "kelv.sarn.io.Stream.Memory", &ClassFactory<MemStream>::create});
}

// Starts at the stream's current position, not at its beginning, and stops at the first read of 0
// bytes.
inline std::string readAll(kelv::sarn::io::IStream* s)
{
    std::string out;
    char buffer[4096];
    while (kelv::sarn::u32 n = s->read(buffer, sizeof(buffer)))
        out.append(buffer, n);
    return out;
}

} // namespace vhtest
