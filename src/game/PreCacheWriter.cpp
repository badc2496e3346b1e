#include "game/PreCacheWriter.h"

#include "io/FileManager.h"
#include "io/InstallationPath.h"
#include "io/UnixFileSystem.h"
#include "net/NetworkManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh {

std::string precacheScript()
{
    std::string text = "Rem\nRem PreCache Objects\nRem\n\nObject.active __VH_NONE__\n";
    if (sarn::io::networkManager && sarn::world::objectTemplateManager)
        for (const auto& [id, unused] : sarn::io::networkManager->getPreCacheMap())
            // A template deleted since its object was registered has no name to write.
            if (sarn::world::IObjectTemplate* t =
                    sarn::world::objectTemplateManager->getTemplate(static_cast<sarn::u32>(id)))
                text += "Object.create " + t->getName() + "\nObject.delete\n";
    text += "Object.active __VH_NONE__\n";
    return text;
}

bool writePrecacheScript(const std::string& levelPath)
{
    const std::string path = levelPath + "PreCache.con";
    if (!sarn::io::fileManager || !sarn::io::isInstallationPath(path, "writePrecache"))
        return false;
    return sarn::io::UnixFileSystem::replaceFile(path, precacheScript());
}

} // namespace kelv::vh
