#include "base/ConsoleCommandList.h"

#include "base/Debug.h"

namespace kelv::sarn::cmd {

CommandList::CommandList(std::initializer_list<CommandRow> rows) { add(rows.begin(), rows.end()); }

CommandList::CommandList(const std::vector<CommandRow>& rows) { add(rows.data(), rows.data() + rows.size()); }

void CommandList::add(const CommandRow* begin, const CommandRow* end)
{
    ConsoleGroup group;
    for (const CommandRow* it = begin; it != end; ++it) {
        const CommandRow& row = *it;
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
