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
    CommandList() = default;
    CommandList(std::initializer_list<CommandRow> rows);
    ~CommandList();
    CommandList(const CommandList&) = delete;
    CommandList& operator=(const CommandList&) = delete;

    // Adds a further table after the rows already in the list; its rows take
    // no group until its own first group row.
    void append(std::initializer_list<CommandRow> rows);

    std::list<ConsoleObject*>& list() { return m_list; }

private:
    std::list<ConsoleObject*> m_list;
    std::vector<std::unique_ptr<ConsoleObject>> m_owned;
};

} // namespace kelv::sarn::cmd
