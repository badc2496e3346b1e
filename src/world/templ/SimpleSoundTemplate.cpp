/*
 * Gathers the sound lines of a template in one text, the listener flag ahead of the script files,
 * and hands it to the stream whole.
 */
#include "world/templ/SimpleSoundTemplate.h"

#include "world/ScriptNames.h"
#include "world/templ/IObjectTemplateManager.h"

namespace kelv::sarn::world {

SimpleSoundTemplate::~SimpleSoundTemplate()
{
    releaseSoundScript();
    m_soundScript.clear();
    m_soundScriptFiles.clear();
}

bool SimpleSoundTemplate::makeScript(io::IStream* out, const std::string& templateName)
{
    std::string folder;
    if (objectTemplateManager) {
        folder = objectTemplateManager->getWorkingFolderAndFile(templateName);
        // The cut keeps the slash, so "a/b/Gun" leaves "a/b/". Without a slash or a manager the
        // folder is empty, which matches each path and strips nothing.
        const std::size_t slash = folder.rfind('/');
        folder.resize(slash == std::string::npos ? 0 : slash + 1);
    }
    std::string text;
    if (m_attachToListener)
        text += "ObjectTemplate.setAttachToListener 1\n";
    // A path outside the working folder is written whole.
    for (const std::string& file : m_soundScriptFiles)
        text += "ObjectTemplate.loadSoundScript " +
                (file.compare(0, folder.size(), folder) == 0 ? file.substr(folder.size()) : file) + "\n";
    return writeAll(out, text);
}

} // namespace kelv::sarn::world
