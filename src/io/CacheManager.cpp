/*
 * Maps cache names to files and passes the work to a file system, keeping no list of its own:
 * whether an entry exists is asked of the file system each time. The methods obtain that file
 * system through one accessor, which falls back to the global file manager on first use. Without
 * either, they return null or false, or do nothing.
 */
#include "io/CacheManager.h"

#include "base/StringUtil.h"
#include "io/FileManager.h"

namespace kelv::sarn::io {

CacheManager::~CacheManager()
{
    if (m_fileSystem)
        m_fileSystem->release();
}

IFileSystem* CacheManager::fileSystem()
{
    // Looked up on use rather than at construction, so the global manager may be set up later than
    // this object.
    if (m_fileSystem == nullptr && fileManager != nullptr)
        setFileSystem(fileManager);
    return m_fileSystem;
}

void CacheManager::setFileSystem(IFileSystem* system)
{
    // The new reference is taken before the old one is dropped, so setting the same system again
    // cannot destroy it in between.
    if (system)
        system->addRef();
    if (m_fileSystem)
        m_fileSystem->release();
    m_fileSystem = system;
}

IStream* CacheManager::create(const std::string& name)
{
    IFileSystem* fs = fileSystem();
    if (name.empty() || fs == nullptr)
        return nullptr;
    return fs->open(cacheFileName(name), FMCreate, FAWrite, 0);
}

IAsyncStream* CacheManager::open(const std::string& name)
{
    IFileSystem* fs = fileSystem();
    if (name.empty() || fs == nullptr)
        return nullptr;
    INonlinearStream* stream = fs->open(cacheFileName(name), FMOpen, FARead, 1); // unbuffered
    if (stream == nullptr)
        return nullptr;
    auto* async = static_cast<IAsyncStream*>(stream->queryInterface(IID_IAsyncStream));
    // The caller gets null here and could not release the stream, so it is released now.
    if (async == nullptr)
        stream->release();
    return async;
}

bool CacheManager::isCached(const std::string& name)
{
    IFileSystem* fs = fileSystem();
    return fs && fs->fileExists(cacheFileName(name));
}

void CacheManager::invalidate(const std::string& name)
{
    if (IFileSystem* fs = fileSystem())
        fs->deleteFile(cacheFileName(name));
}

void CacheManager::invalidateAll()
{
    IFileSystem* fs = fileSystem();
    if (fs == nullptr)
        return;
    // A folder cannot be deleted as a file: remove the cache files one by one.
    FileInfoList files;
    fs->findFiles("Cache", false, files);
    for (const FileInfo& file : files) {
        // Reduced to the bare name, so the folder can be put in front whatever path the listing
        // gives.
        const std::string name = extractFileName(file.name);
        if (!file.isDirectory && equalsIgnoreCase(extractFileExt(name), "cache"))
            fs->deleteFile("Cache/" + name);
    }
    fs->deleteFile("Cache");
}

} // namespace kelv::sarn::io
