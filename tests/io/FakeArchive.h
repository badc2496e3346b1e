/*
 * Supplies in-memory file sources built on flat tables from file name to text, and a handler that
 * opens such archives by path. Each opened stream starts with the label of its source, so a test
 * can tell which source served a name. The handler makes a new archive on each successful open and
 * passes its own trace on to it. The trace is not owned and may be null; otherwise it must outlive
 * the fakes that write to it.
 */
#pragma once
// Archive, archive handler and disk stand-ins for the virtual file system's
// tests. Each logs the opens it is asked for into a shared trace, so a test can
// see the exact order in which candidates are tried.
#include <map>
#include <string>
#include <vector>

#include "base/Component.h"
#include "base/NoCaseStringCompare.h"
#include "base/SmartPtr.h"
#include "base/StringUtil.h"
#include "io/FileManager.h"
#include "io/IArchive.h"
#include "io/MemStream.h"

namespace vhtest {

using namespace kelv::sarn;
using namespace kelv::sarn::io;

using Trace = std::vector<std::string>;
using Contents = std::map<std::string, std::string, NoCaseStringCompare>;

// Only the name asked for is converted, not the keys of a table, so the keys must already be
// written in the resulting form, with forward slashes.
inline std::string normalised(const std::string& name)
{
    std::string n = getFixPathDelimiters(name, '/');
    goUpInPath(n);
    return n;
}

inline INonlinearStream* memoryStreamOf(const std::string& text)
{
    // Writing leaves the position at the end, so without the seek a reader would get nothing. The
    // caller owns the stream returned.
    MemStream* s = new MemStream;
    s->write(text.data(), static_cast<u32>(text.size()));
    s->seek(SOBegin, 0);
    return static_cast<IMemStream*>(s);
}

// Lists the names under a folder of a flat name table, relative to the folder.
inline void listUnder(const Contents& files, const std::string& folder, bool recursive, FileInfoList& out)
{
    const std::string prefix = normalised(folder);
    for (const auto& [name, text] : files) {
        // This is a plain prefix test that ignores case, and no slash is added here. A prefix
        // "maps" would also match "maps2/a", while "maps/" would not; an empty prefix matches
        // every name.
        if (strncasecmp(name.c_str(), prefix.c_str(), prefix.size()) != 0)
            continue;
        // For "maps/sub/a" under "maps/" the rest is "sub/a". The slash in it marks a deeper
        // level, which a flat listing leaves out.
        const std::string rest = name.substr(prefix.size());
        if (!recursive && rest.find('/') != std::string::npos)
            continue;
        FileInfo info;
        info.name = rest;
        info.size = static_cast<u32>(text.size());
        out.push_back(info);
    }
}

// A file system over a name table; names compare without regard to case.
template <class Base>
class FakeFiles : public Base {
public:
    FakeFiles(std::string label, Contents files, Trace* trace)
        : m_label(std::move(label)), m_files(std::move(files)), m_trace(trace)
    {
    }
    INonlinearStream* open(const std::string& name, FileMode mode, FileAccess access, u32 flags) override
    {
        (void)access;
        (void)flags;
        // The name is logged as it was given and before the lookup, so failed attempts show up in
        // the trace too.
        if (m_trace)
            m_trace->push_back(m_label + " " + name);
        auto it = m_files.find(normalised(name));
        // Any mode other than plain opening succeeds, whether or not the name is known. The new
        // stream is not added to the table, so fileExists() doesn't change.
        if (mode != FMOpen)
            return memoryStreamOf(m_label + ":created");
        // With label "disk" and text "x" the stream holds "disk:x"; an unknown name gives null.
        return it == m_files.end() ? nullptr : memoryStreamOf(m_label + ":" + it->second);
    }
    bool fileExists(const std::string& name) override { return m_files.count(normalised(name)) != 0; }
    bool deleteFile(const std::string&) override { return false; }
    bool moveFile(const std::string&, const std::string&) override { return false; }
    bool copyFile(const std::string&, const std::string&, bool) override { return false; }
    bool readFile(const std::string&, void*, u32, u32& bytesRead) override
    {
        bytesRead = 0;
        return false;
    }
    bool writeFile(const std::string&, const void*, u32, bool) override { return false; }
    int findFiles(const std::string& directory, bool recursive, FileInfoList& out) override
    {
        if (m_trace)
            m_trace->push_back(m_label + " list " + directory);
        // listUnder only appends, so the caller's old entries have to be dropped here.
        out.clear();
        listUnder(m_files, directory, recursive, out);
        return static_cast<int>(out.size());
    }
    bool getFileInfo(const std::string& name, FileInfo& info) override
    {
        auto it = m_files.find(normalised(name));
        if (it == m_files.end())
            return false;
        // The name and time are fixed marks that don't depend on the file asked for, so a test can
        // tell whether a caller passes them on or replaces them. The size is that of the stored
        // text, without the label that open() puts in front.
        info.name = "inner";
        info.size = static_cast<u32>(it->second.size());
        info.writeTime = 42;
        return true;
    }
    bool getFullFileName(std::string&) override { return false; }
    void update() override {}

protected:
    std::string m_label;
    Contents m_files;
    Trace* m_trace;
};

// Answers to both the file system and the archive id, so it can be used where either interface is
// asked for.
class FakeArchive
    : public FakeFiles<Component<Bases<IArchive>, Answers<Itf<IArchive, IID_IFileSystem>, Itf<IArchive, IID_IArchive>>>> {
public:
    using FakeFiles::FakeFiles;
    IArchiveHandler* getHandler() override { return nullptr; }
};

class FakeDisk : public FakeFiles<SimpleComponent<IFileSystem, IID_IFileSystem>> {
public:
    using FakeFiles::FakeFiles;
    int updates = 0;
    // Counts the calls, so a test can check that updates are passed down to the disk.
    void update() override { ++updates; }
};

// Opens the archives it knows by path (any case); logs every path it is asked for.
class FakeHandler : public SimpleComponent<IArchiveHandler, IID_IArchiveHandler> {
public:
    FakeHandler(std::string extensions, Trace* trace) : m_extensions(std::move(extensions)), m_trace(trace) {}
    void add(const std::string& path, const std::string& label, Contents files)
    {
        // Adding a path again, in any case, replaces the earlier entry. The key is stored as given
        // and must use forward slashes, because open() converts the path it looks up.
        m_archives[path] = {label, std::move(files)};
    }
    IArchive* open(const std::string& path, IFileSystem*, bool) override
    {
        if (m_trace)
            m_trace->push_back("handler " + path);
        auto it = m_archives.find(getFixPathDelimiters(path, '/'));
        if (it == m_archives.end())
            return nullptr;
        // The archive gets its own copy of the contents, so it doesn't depend on the handler's
        // table. The caller owns it.
        return new FakeArchive(it->second.first, it->second.second, m_trace);
    }
    std::string getExtensions() override { return m_extensions; }
    bool canWrite() override { return false; }

private:
    std::string m_extensions;
    Trace* m_trace;
    std::map<std::string, std::pair<std::string, Contents>, NoCaseStringCompare> m_archives;
};

} // namespace vhtest
