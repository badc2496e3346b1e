#include "base/ConsoleCommandList.h"

#include "base/Debug.h"

namespace kelv::sarn::cmd {

CommandList::CommandList(std::initializer_list<CommandRow> rows)
{
    append(rows);
}

void CommandList::append(std::initializer_list<CommandRow> rows)
{
    ConsoleGroup group;
    for (const CommandRow& row : rows) {
        if (row.isGroup()) {
            group = ConsoleGroup(row.group(), row.access());
            continue;
        }
        // A row written into a second list would be owned twice.
        cmd::detail::CommandDescriptorBase* command = row.command();
        if (!command->claim()) {
            Debug(c_DTWarning) << "Console command \"" << command->getFunctionName()
                               << "\" is already in a command list";
            continue;
        }
        command->joinGroup(group);
        m_owned.emplace_back(command);
        m_list.push_back(command);
    }
}

CommandList::~CommandList()
{
    m_list.clear();
    while (!m_owned.empty())
        m_owned.pop_back();
}

} // namespace kelv::sarn::cmd
