#pragma once
// A file system over an in-memory name table, for tests and fuzz targets that
// need files without a disk. Names compare without regard to case; either
// delimiter may be used. Only reading opens succeed.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/Component.h"
#include "base/NoCaseStringCompare.h"
#include "base/StringUtil.h"
#include "io/IFileSystem.h"
#include "io/MemStream.h"

namespace vhtest {

using MemFileTable = std::map<std::string, std::string, kelv::sarn::NoCaseStringCompare>;

template <class Base>
class MemFiles : public Base {
public:
    // Every successful open is logged by name into opened, when given.
    explicit MemFiles(MemFileTable files, std::vector<std::string>* opened = nullptr)
        : m_files(std::move(files)), m_opened(opened)
    {
    }

    kelv::sarn::io::INonlinearStream* open(const std::string& name, kelv::sarn::io::FileMode mode,
                                           kelv::sarn::io::FileAccess, kelv::sarn::u32) override
    {
        auto it = m_files.find(kelv::sarn::getFixPathDelimiters(name, '/'));
        if (mode != kelv::sarn::io::FMOpen || it == m_files.end())
            return nullptr;
        if (m_opened)
            m_opened->push_back(name);
        kelv::sarn::io::MemStream* s = makeStream(it->first);
        s->write(it->second.data(), static_cast<kelv::sarn::u32>(it->second.size()));
        s->seek(kelv::sarn::io::SOBegin, 0);
        return static_cast<kelv::sarn::io::IMemStream*>(s);
    }
    bool fileExists(const std::string& name) override
    {
        return m_files.count(kelv::sarn::getFixPathDelimiters(name, '/')) != 0;
    }
    bool deleteFile(const std::string&) override { return false; }
    bool moveFile(const std::string&, const std::string&) override { return false; }
    bool copyFile(const std::string&, const std::string&, bool) override { return false; }
    bool readFile(const std::string&, void*, kelv::sarn::u32, kelv::sarn::u32& bytesRead) override
    {
        bytesRead = 0;
        return false;
    }
    bool writeFile(const std::string&, const void*, kelv::sarn::u32, bool) override { return false; }
    int findFiles(const std::string&, bool, kelv::sarn::io::FileInfoList& out) override
    {
        out.clear();
        return 0;
    }
    bool getFileInfo(const std::string&, kelv::sarn::io::FileInfo&) override { return false; }
    bool getFullFileName(std::string&) override { return false; }
    void update() override {}

protected:
    // The empty stream a file's bytes are written into.
    virtual kelv::sarn::io::MemStream* makeStream(const std::string&) { return new kelv::sarn::io::MemStream; }

private:
    MemFileTable m_files;
    std::vector<std::string>* m_opened;
};

using MemDisk = MemFiles<kelv::sarn::SimpleComponent<kelv::sarn::io::IFileSystem, kelv::sarn::io::IID_IFileSystem>>;

} // namespace vhtest
