#pragma once
// Load statistics of the file system: bytes read, files opened, lookups, and
// a callback after every successful read (the loading screen's progress).
#include <cstdint>
#include <string>

namespace kelv::sarn {

class LoadStat {
public:
    using LoadCallback = void (*)(void* context);

    void setLoadCallback(LoadCallback callback, void* context = nullptr);
    LoadCallback getLoadCallback() const { return m_callback; }

    // Kept only while a load callback is registered.
    void setCurrentFile(const std::string& name);
    const std::string& getCurrentFile() const { return m_currentFile; }

    // Called by the file streams: counts the bytes and runs the callback.
    void addBytesRead(std::uint64_t bytes);
    void addOpenedFile() { ++m_openedFiles; }
    void addLookup() { ++m_lookups; }

    std::uint64_t getBytesRead() const { return m_bytesRead; }
    std::uint32_t getOpenedFiles() const { return m_openedFiles; }
    std::uint32_t getLookups() const { return m_lookups; }

    void reset();

private:
    LoadCallback m_callback = nullptr;
    void* m_context = nullptr;
    std::string m_currentFile;
    std::uint64_t m_bytesRead = 0;
    std::uint32_t m_openedFiles = 0;
    std::uint32_t m_lookups = 0;
};

extern LoadStat loadStat;

} // namespace kelv::sarn
