// The fileManager, fileChangeManager, resourceManager and BitStream groups.
#include <string>

#include "io/FileChangeManager.h"
#include "io/FileManager.h"
#include "io/IResourceManager.h"
#include "io/InstallationPath.h"
#include "iocommands/IoCommands.h"
#include "net/BitStream.h"

namespace kelv::sarn::io {

namespace {

IFileManager* theFileManager() { return fileManager; }
IFileChangeManager* theFileChangeManager() { return fileChangeManager; }
IResourceManager* theResourceManager() { return resourceManager; }

const cmd::Target<IFileManager> files{"fileManager", &theFileManager};
const cmd::Target<IFileChangeManager> changes{"fileChangeManager", &theFileChangeManager};
const cmd::Target<IResourceManager> resources{"resourceManager", &theResourceManager};

bool deleteFile(IFileManager& fm, const std::string& name)
{
    return isInstallationPath(name, "deleteFile") && fm.deleteFile(name);
}

bool moveFile(IFileManager& fm, const std::string& from, const std::string& to)
{
    return isInstallationPath(from, "moveFile") && isInstallationPath(to, "moveFile") && fm.moveFile(from, to);
}

// Always exclusive: an existing target is never replaced.
bool copyFile(IFileManager& fm, const std::string& from, const std::string& to)
{
    return isInstallationPath(from, "copyFile") && isInstallationPath(to, "copyFile") &&
           fm.copyFile(from, to, true);
}

bool addMergeDirectory(IFileManager& fm, const std::string& path, const std::string& directory)
{
    return fm.addMergeDirectory(path, directory, "");
}

} // namespace

void appendFileCommands(std::vector<cmd::CommandRow>& rows)
{
    using namespace cmd;
    using S = const std::string&;
    rows.insert(rows.end(), {
        group("FileManager", fullAccess),
        method<"bool", "std::string">("fileExists", Dynamic, files,
                                      [](IFileManager& fm, S name) { return fm.fileExists(name); }),
        method<"bool", "std::string">("deleteFile", Dynamic, files, &deleteFile),
        method<"bool", "std::string", "std::string">("moveFile", Dynamic, files, &moveFile),
        method<"bool", "std::string", "std::string">("copyFile", Dynamic, files, &copyFile),
        method<"bool", "std::string", "std::string">("addMergeDirectory", Dynamic, files, &addMergeDirectory),
        method<"bool", "std::string">("removeMergeDirectory", Dynamic, files, &IFileManager::removeMergeDirectory),
        method<"bool", "std::string", "std::string">("addPathOverload", Dynamic, files,
                                                     &IFileManager::addPathOverload),
        method<"bool", "std::string", "std::string">("removePathOverload", Dynamic, files,
                                                     &IFileManager::removePathOverload),
        group("FileChangeManager", fullAccess),
        property<"float">("delayTime", Dynamic, changes,
                          accessors(&IFileChangeManager::getDelayTime, &IFileChangeManager::setDelayTime)),
        property<"bool">("enable", Dynamic, changes,
                         accessors(&IFileChangeManager::getEnable, &IFileChangeManager::setEnable)),
        group("ResourceManager", fullAccess),
        property<"uint">("memoryLimit", Dynamic, resources,
                         accessors(&IResourceManager::getMemoryLimit, &IResourceManager::setMemoryLimit)),
        method<"void">("tempPrintPriorityList", Dynamic, resources, &IResourceManager::tempPrintPriorityList),
        group("BitStream", fullAccess),
        property<"bool">("relativeCompressionEnabled", Static, always, field(&BitStream::m_relativeCompressionEnabled)),
    });
}

} // namespace kelv::sarn::io
