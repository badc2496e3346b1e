#pragma once
// The sound part of a template: its sound script, the script files loaded
// for it and whether its sound follows the listener. The server plays no
// sound, so only the listener flag is ever kept and written back.
#include <list>
#include <string>

#include "io/IStream.h"

namespace kelv::vh {
class IPerformanceTemplate;
}

namespace kelv::sarn::world {

class SimpleSoundTemplate {
public:
    SimpleSoundTemplate() = default;
    ~SimpleSoundTemplate();
    SimpleSoundTemplate(const SimpleSoundTemplate&) = delete;
    SimpleSoundTemplate& operator=(const SimpleSoundTemplate&) = delete;

    void loadSoundScript(const std::string&) {}
    void reloadSoundScript() {}
    void releaseSoundScript() {}
    const std::list<vh::IPerformanceTemplate*>& getSoundScript() const { return m_soundScript; }
    void setAttachToListener(bool attach) { m_attachToListener = attach; }
    bool getAttachToListener() const { return m_attachToListener; }

    // The sound lines, paths relative to the template's working folder, in one write.
    bool makeScript(io::IStream* out, const std::string& templateName);

protected:
    std::list<vh::IPerformanceTemplate*> m_soundScript;
    bool m_attachToListener = false;
    std::list<std::string> m_soundScriptFiles;
};

} // namespace kelv::sarn::world
