/*
 * Turns the ids in the network manager's precache map into a script text of template names, then
 * saves that text under the level's path. Building the text needs no file manager; saving it does.
 */
#include "game/PreCacheWriter.h"

#include "io/FileManager.h"
#include "io/InstallationPath.h"
#include "net/NetworkManager.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::vh {

std::string precacheScript()
{
    std::string text = "Rem\nRem PreCache Objects\nRem\n\nObject.active __VH_NONE__\n";
    // If either manager is absent, the text is just the head and the closing line.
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
    if (!sarn::io::fileManager)
        return false;
    return sarn::io::writeScriptFile(levelPath + "PreCache.con", "game.writePrecache", precacheScript());
}

} // namespace kelv::vh
