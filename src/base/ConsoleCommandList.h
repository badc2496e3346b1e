#pragma once
// A module's table of console commands, built in row order and kept for the
// life of the process; its list is what the module's init registers. Each
// group row gives the commands after it their names and access (none before
// the first group row).
#include <initializer_list>
#include <list>
#include <memory>
#include <vector>

#include "base/ConsoleCommand.h"

namespace kelv::sarn::cmd {

class CommandList {
public:
    CommandList(std::initializer_list<CommandRow> rows);
    // Rows gathered by several functions, as a module's groups are.
    explicit CommandList(const std::vector<CommandRow>& rows);
    ~CommandList();
    CommandList(const CommandList&) = delete;
    CommandList& operator=(const CommandList&) = delete;

    std::list<ConsoleObject*>& list() { return m_list; }

private:
    void add(const CommandRow* begin, const CommandRow* end);

    std::list<ConsoleObject*> m_list;
    std::vector<std::unique_ptr<ConsoleObject>> m_owned;
};

} // namespace kelv::sarn::cmd
