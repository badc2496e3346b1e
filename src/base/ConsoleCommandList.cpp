#include "base/ConsoleCommandList.h"

namespace kelv::sarn::cmd {

CommandList::CommandList(std::initializer_list<CommandRow> rows)
{
    for (const CommandRow& row : rows) {
        if (row.isGroup()) {
            SetConsoleClassDefaults(row.group(), row.access());
            continue;
        }
        m_owned.emplace_back(row.make());
        m_list.push_back(m_owned.back().get());
    }
}

CommandList::~CommandList()
{
    m_list.clear();
    while (!m_owned.empty())
        m_owned.pop_back();
}

} // namespace kelv::sarn::cmd
