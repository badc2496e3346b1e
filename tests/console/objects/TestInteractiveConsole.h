/*
 * Gives tests a console they can drive by keystrokes and read back as lines. Text goes in through
 * type, one key at a time, and screen copies out what the base class then shows. The overrides
 * between them hold no state: setters drop their argument and getters answer with constants.
 */
#pragma once
// An interactive console over a local console, with the operations it leaves
// open filled as a front end would, and shortcuts for typing and the screen.
#include <string>
#include <vector>

#include "console/objects/InteractiveConsole.h"
#include "console/objects/LocalConsole.h"

namespace vhtest {

class TestConsole : public kelv::sarn::console::InteractiveConsole {
public:
    // The default argument dereferences the global manager at each call, so that manager must
    // exist before a console is made without one.
    explicit TestConsole(kelv::sarn::console::Manager& objects = *kelv::sarn::console::manager)
        : InteractiveConsole(new kelv::sarn::console::LocalConsole(objects))
    {
    }

    bool include(const std::string&, const std::string&, const std::string&, const std::string&, const std::string&,
                 const std::string&, const std::string&, const std::string&, const std::string&,
                 std::string&) override
    {
        // Refuses each include and leaves the output string untouched.
        return false;
    }
    void setUseRelativePaths(bool) override {}
    bool getUseRelativePaths() const override { return false; }
    const std::string& getWorkingPath() const override { return m_none; }
    void setWorkingPath(const std::string&) override {}
    const std::string& getWorkingFile() const override { return m_none; }
    void setAccess(int) override {}
    // Full access holds whatever setAccess was given.
    int getAccess() const override { return kelv::sarn::fullAccess; }
    void setCurrentLine(std::string&) override {}
    void setCrc32(kelv::sarn::u32) override {}
    kelv::sarn::u32 getCrc32() override { return 0; }
    void clearCrc32() override {}
    void setCrc32Active(bool) override {}
    bool getCrc32Active() override { return false; }

    void type(const std::string& text)
    {
        for (char c : text)
            updateAsciiKey(c);
    }
    std::vector<std::string> screen(int count) const
    {
        std::vector<std::string> lines;
        getLines(count, lines);
        return lines;
    }

private:
    // Stays empty; the path and file getters return references to it, which a local string could
    // not outlive.
    std::string m_none;
};

} // namespace vhtest
