#pragma once
// Zip files read as archives: the central directory is read once, and each
// file opened is inflated whole into a memory stream. Only stored and deflated
// files are read; every size and offset is checked against the zip file, and
// a damaged zip or entry is refused with a "Warning" that names the file.
#include <string>
#include <vector>

#include "base/Component.h"
#include "base/LittleEndianReader.h"
#include "base/SmartPtr.h"
#include "io/IArchive.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

using u64 = std::uint64_t;

class ZipArchiveHandler;

class ZipArchive
    : public kelv::sarn::Component<kelv::sarn::Bases<IArchive>,
                                   kelv::sarn::Answers<kelv::sarn::Itf<IArchive, IID_IFileSystem>,
                                                       kelv::sarn::Itf<IArchive, IID_IArchive>>> {
public:
    static constexpr u32 c_maxNameLength = 1024;
    static constexpr u32 c_inputChunk = 4192;

    // The 42 bytes of a central record that follow its signature.
    struct Entry {
        std::string name; // backslashes turned into slashes
        unsigned char record[42] = {};

        u32 method() const { return u16At(6); }
        u32 compressedSize() const { return u32At(16); }
        u32 uncompressedSize() const { return u32At(20); }
        u32 localHeaderOffset() const { return u32At(38); }

    private:
        u32 u16At(std::size_t at) const { return LittleEndianReader(record).seek(at).u16(); }
        u32 u32At(std::size_t at) const { return LittleEndianReader(record).seek(at).u32(); }
    };

    explicit ZipArchive(ZipArchiveHandler* handler);
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    INonlinearStream* open(const std::string& name, FileMode mode, FileAccess access, u32 flags) override;
    bool fileExists(const std::string& name) override { return findEntry(name) != nullptr; }
    bool deleteFile(const std::string&) override { return false; }
    bool moveFile(const std::string&, const std::string&) override { return false; }
    bool copyFile(const std::string&, const std::string&, bool) override { return false; }
    bool readFile(const std::string& name, void* buffer, u32 size, u32& bytesRead) override;
    bool writeFile(const std::string&, const void*, u32, bool) override { return false; }
    int findFiles(const std::string& prefix, bool recursive, FileInfoList& out) override;
    bool getFileInfo(const std::string& name, FileInfo& info) override;
    bool getFullFileName(std::string&) override { return false; }
    void update() override {}
    IArchiveHandler* getHandler() override;

    bool open(const std::string& path, IFileSystem* fileSystem, bool create);
    bool readDirectory();
    const Entry* findEntry(const std::string& name) const;
    const std::vector<Entry>& getEntries() const { return m_entries; }

protected:
    ~ZipArchive() override;

private:
    // Logs a "Warning" about this zip and answers false.
    bool refuse(const std::string& why) const;
    bool seekTo(u32 position);
    // The data fits the file, a stored entry is exactly its own size, and a
    // deflated one claims no more than deflate can expand its data to.
    bool checkSizes(const Entry& entry) const;
    bool inflateEntry(const Entry& entry, unsigned char* out);

    kelv::sarn::SmartPtr<ZipArchiveHandler> m_handler;
    kelv::sarn::SmartPtr<IFileSystem> m_fileSystem;
    kelv::sarn::SmartPtr<INonlinearStream> m_stream;
    std::string m_path;
    std::vector<Entry> m_entries;
};

class ZipArchiveHandler
    : public kelv::sarn::Component<kelv::sarn::Bases<IArchiveHandler>,
                                   kelv::sarn::Answers<kelv::sarn::Itf<IArchiveHandler, IID_IArchiveHandler>>> {
public:
    IArchive* open(const std::string& path, IFileSystem* fileSystem, bool create) override;
    std::string getExtensions() override;
    bool canWrite() override { return false; }
};

} // namespace kelv::sarn::io
