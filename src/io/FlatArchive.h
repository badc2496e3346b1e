#pragma once
// The .sar archive: a 156-byte header, the entries' data regions and a
// directory of names and records. The server only reads archives; every size,
// count and offset in one is checked against the file before it is used, and
// a damaged archive is refused with a "Warning" that names the file.
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <lzo/lzoconf.h>

#include "base/Component.h"
#include "base/LittleEndianReader.h"
#include "base/NoCaseStringCompare.h"
#include "base/SmartPtr.h"
#include "io/IArchive.h"
#include "io/IoIds.h"

namespace kelv::sarn::io {

using u64 = std::uint64_t;

enum FACompression : u32 {
    FACNone = 0, // entries stored as they are
    FACLZO = 1   // entries stored as LZO1X blocks
};

class IFlatArchive : public IArchive {
public:
    virtual bool setFileTime(const std::string& name, u64 time) = 0;
    virtual void setAlignment(u32 alignment) = 0;
    virtual void setCompression(FACompression compression) = 0;
    virtual u32 getCompressedSize(const std::string& name) = 0;
    virtual void closeFile() = 0;
};

class IFlatArchiveHandler : public IArchiveHandler {};

class FlatArchiveHandler;

class FlatArchive
    : public kelv::sarn::Component<kelv::sarn::Bases<IFlatArchive>,
                                   kelv::sarn::Answers<kelv::sarn::Itf<IFlatArchive, IID_IFileSystem>,
                                                       kelv::sarn::Itf<IFlatArchive, IID_IArchive>,
                                                       kelv::sarn::Itf<IFlatArchive, IID_IFlatArchive>>> {
public:
    static constexpr u32 c_headerSize = 156;
    static constexpr u32 c_identBytesOffset = 8;
    static constexpr u32 c_identBytesCount = 143;
    static constexpr u32 c_identWordOffset = 152;
    static constexpr u32 c_recordSize = 24;
    static constexpr u32 c_blockEntrySize = 12;
    static constexpr u32 c_blockSize = 32768;
    // The LZO row every archive uses: LZO1X-999 with the safe decompressor.
    static constexpr int c_lzoAlgorithm = 32;
    // The base game's archive kinds; archives this program writes use the first.
    static constexpr u32 c_baseArchiveId1 = 0x5A3C9E01u;
    static constexpr u32 c_baseArchiveId2 = 0x5A3C9E02u;

    struct File {
        u32 storedSize = 0;
        u32 uncompressedSize = 0;
        u32 offset = 0;
        u64 time = 0;
        u32 reserved = 0;
    };

    struct LZOBlockEntry {
        u32 compressedSize = 0;
        u32 uncompressedSize = 0;
        u32 offset = 0; // from the start of the compressed area
    };

    struct LZOAlgorithmInfo {
        lzo_compress_t compress;
        lzo_decompress_t decompress;
        u32 workMemorySize;
    };

    // The start-up decides which further archive kinds open (the expansions').
    using KindCheck = bool (*)(u32 identifier);
    static void setExpansionCheck(KindCheck check) { s_expansionCheck = check; }
    static bool isAcceptedKind(u32 identifier);
    // Identification word minus the sum of the 143 identification bytes.
    static u32 calcIdentifier(const unsigned char* header);
    // A little-endian u32 of the file.
    static u32 getLe32(const unsigned char* p) { return LittleEndianReader(p, 4).u32(); }

    explicit FlatArchive(FlatArchiveHandler* handler);
    FlatArchive(const FlatArchive&) = delete;
    FlatArchive& operator=(const FlatArchive&) = delete;

    INonlinearStream* open(const std::string& name, FileMode mode, FileAccess access, u32 flags) override;
    bool fileExists(const std::string& name) override;
    bool deleteFile(const std::string& name) override;
    bool moveFile(const std::string&, const std::string&) override { return false; }
    bool copyFile(const std::string&, const std::string&, bool) override { return false; }
    bool readFile(const std::string& name, void* buffer, u32 size, u32& bytesRead) override;
    bool writeFile(const std::string& name, const void* data, u32 size, bool truncate) override;
    int findFiles(const std::string& prefix, bool recursive, FileInfoList& out) override;
    bool getFileInfo(const std::string& name, FileInfo& info) override;
    bool getFullFileName(std::string& name) override
    {
        name = m_fileName;
        return true;
    }
    void update() override {}
    IArchiveHandler* getHandler() override;

    bool setFileTime(const std::string& name, u64 time) override;
    void setAlignment(u32 alignment) override;
    void setCompression(FACompression compression) override;
    u32 getCompressedSize(const std::string& name) override;
    void closeFile() override;

    bool open(const std::string& path, IFileSystem* fileSystem, bool create);
    bool openStream();
    bool loadFileList();
    bool saveFileList() { return true; }
    void saveTextFileList() {}
    u32 getEntriesOffset() const;
    File* getFile(const std::string& name);
    static std::string getFixPath(const std::string& name);
    void incStreamCount();
    void decStreamCount();

    const std::string& getMountPath() const { return m_mountPath; }
    const std::string& getFileName() const { return m_fileName; }
    FACompression getCompression() const { return m_compression; }
    // Without a reference; null while the archive file is closed.
    INonlinearStream* getStream() const { return m_stream.get(); }
    // Reads exactly size bytes at an absolute offset of the archive file.
    bool readAt(u32 offset, void* buffer, u32 size);
    // Logs a "Warning" naming this archive and the entry, unless the same
    // refusal was reported before (the server mounts its archives again when
    // the level loads, and content opens an entry many times).
    void refuseEntry(const std::string& name, const std::string& why) const;

    // Shared by every archive and LZO stream; only grows.
    static std::vector<unsigned char> m_workMemory;
    static const LZOAlgorithmInfo m_lzoAlgorithmInfo[37];
    static void growWorkMemory(u32 size);

protected:
    ~FlatArchive() override;

private:
    using Files = std::map<std::string, File, kelv::sarn::NoCaseStringCompare>;

    // Logs a "Warning" about this archive, once as refuseEntry does, and
    // answers false.
    bool refuse(const std::string& why) const;
    void report(const std::string& text) const;
    // A stored entry is exactly as long as its content.
    bool isSound(const std::string& name, const File& file) const;
    bool parseDirectory(const std::vector<unsigned char>& directory);
    u32 listedSize(const File& file) const { return m_compression != FACNone ? file.uncompressedSize : file.storedSize; }

    static KindCheck s_expansionCheck;

    kelv::sarn::SmartPtr<FlatArchiveHandler> m_handler;
    kelv::sarn::SmartPtr<IFileSystem> m_fileSystem;
    kelv::sarn::SmartPtr<INonlinearStream> m_stream;
    std::string m_fileName;
    std::string m_mountPath;
    Files m_files;
    std::list<File> m_freedFiles;
    u32 m_alignment = 0;
    bool m_createMode = false;
    FACompression m_compression = FACNone;
    int m_openStreams = 0;
    bool m_closePending = false;
    int m_lzoAlgorithm = c_lzoAlgorithm;
};

class FlatArchiveHandler
    : public kelv::sarn::Component<kelv::sarn::Bases<IFlatArchiveHandler>,
                                   kelv::sarn::Answers<kelv::sarn::Itf<IFlatArchiveHandler, IID_IArchiveHandler>,
                                                       kelv::sarn::Itf<IFlatArchiveHandler, IID_IFlatArchiveHandler>>> {
public:
    IArchive* open(const std::string& path, IFileSystem* fileSystem, bool create) override;
    std::string getExtensions() override;
    bool canWrite() override { return false; }

    // True the first time this handler's archives report the text.
    bool firstReport(const std::string& text) { return m_reported.insert(text).second; }

private:
    std::set<std::string> m_reported;
};

} // namespace kelv::sarn::io
