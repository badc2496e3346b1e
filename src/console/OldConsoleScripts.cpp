// Script files: "run" gives a script a level of its own, "include" runs it in
// the caller's level. Both read the whole file through the file manager.
#include <algorithm>
#include <string>

#include "base/StringUtil.h"
#include "console/OldConsole.h"
#include "io/Crc32.h"
#include "io/File.h"
#include "io/FileManager.h"

namespace kelv::sarn::io {

namespace {

constexpr int c_scriptArgs = 8;

// The script name as it is opened: default extension, then the working path.
std::string scriptName(const std::string& fileName, bool isInclude, bool relative, const std::string& workingPath)
{
    std::string name = fileName;
    if (name.find('.') == std::string::npos)
        name += isInclude ? ".inc" : ".con";
    if (relative) {
        const bool rooted = !name.empty() && (name[0] == '/' || name[0] == '\\');
        if (!rooted)
            name = workingPath + name;
        else if (isInclude || name.find("Settings/") == std::string::npos)
            name.erase(0, 1);
    }
    kelv::sarn::fixPathDelimiters(name, '/');
    return name;
}

// False when fewer than size bytes arrive.
bool readAll(File& file, std::string& contents, u32 size)
{
    contents.resize(size);
    u32 done = 0;
    while (done < size) {
        const u32 n = file.read(contents.data() + done, size - done);
        if (n == 0)
            return false;
        done += n;
    }
    return true;
}

} // namespace

bool OldConsole::run(const std::string& fileName, const std::string& a1, const std::string& a2,
                     const std::string& a3, const std::string& a4, const std::string& a5, const std::string& a6,
                     const std::string& a7, const std::string& a8, std::string& result)
{
    const std::string args[c_scriptArgs] = {a1, a2, a3, a4, a5, a6, a7, a8};
    return runScript(fileName, args, false, result);
}

bool OldConsole::include(const std::string& fileName, const std::string& a1, const std::string& a2,
                         const std::string& a3, const std::string& a4, const std::string& a5, const std::string& a6,
                         const std::string& a7, const std::string& a8, std::string& result)
{
    const std::string args[c_scriptArgs] = {a1, a2, a3, a4, a5, a6, a7, a8};
    return runScript(fileName, args, true, result);
}

bool OldConsole::runScript(const std::string& fileName, const std::string* args, bool isInclude,
                           std::string& result)
{
    // A script that runs itself would otherwise recurse until the stack ends.
    if (m_scriptDepth >= c_maxScriptDepth) {
        result = "\"run/include\" max depth has been reached!";
        return false;
    }
    const std::string name = scriptName(fileName, isInclude, m_useRelativePaths, m_workingPath);

    File file;
    if (!file.open(name, FMOpen, FARead, 0)) {
        result = "Could not open file: " + name + "!";
        return false;
    }
    const bool callerFromArchive = m_scriptFromArchive;
    if (!isInclude)
        m_scriptFromArchive = FileManager::mOpenArchive;
    const u32 size = file.getSize();
    if (size == 0) {
        m_scriptFromArchive = callerFromArchive;
        return true;
    }
    std::string contents;
    if (!readAll(file, contents, size)) {
        m_scriptFromArchive = callerFromArchive;
        result = "Could not read file: " + name + "!";
        return false;
    }
    file.close();
    // The last line runs even without its own line end.
    contents += '\n';
    if (m_crc32Active) {
        // In pieces: the checksum takes a signed 32-bit length.
        constexpr size_t c_piece = size_t(1) << 30;
        for (size_t at = 0; at < contents.size(); at += c_piece)
            Crc32::crc32(&m_crc32, reinterpret_cast<const std::uint8_t*>(contents.data()) + at,
                         static_cast<std::int32_t>(std::min(c_piece, contents.size() - at)));
    }

    const int callerDepth = m_depth;
    if (!isInclude)
        incDepth();
    const std::string callerFile = m_currentFile;
    const int callerLine = m_currentLine;
    const std::string callerPath = m_workingPath;
    const std::string callerWorkingFile = m_workingFile;
    m_currentFile = name;
    m_currentLine = 0;
    if (m_useRelativePaths) {
        const size_t slash = name.rfind('/');
        m_workingPath = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    }
    m_workingFile = name;

    int lastGiven = 0;
    for (int i = 0; i < c_scriptArgs; ++i)
        if (!args[i].empty())
            lastGiven = i + 1;
    addVariable("v_noArg", std::to_string(lastGiven));
    for (int i = 0; i < c_scriptArgs; ++i)
        addVariable("v_arg" + std::to_string(i + 1), args[i]);
    addVariable("v_result", std::string());

    ++m_scriptDepth;
    executeLine(contents, ignoredString_, false, false, false, false, true);
    --m_scriptDepth;
    // What stopped this script lets its caller go on.
    m_stopScript = false;

    std::string scriptResult;
    if (exchangeVariable("v_result", scriptResult))
        result = scriptResult;

    m_workingPath = callerPath;
    m_workingFile = callerWorkingFile;
    m_currentFile = callerFile;
    m_currentLine = callerLine;
    // The archive's privileges end with its script.
    m_scriptFromArchive = callerFromArchive;
    if (!isInclude)
        while (m_depth > callerDepth)
            decDepth();
    return true;
}

} // namespace kelv::sarn::io
