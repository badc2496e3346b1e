/*
 * Joins the arguments into one text, splits it again at white space and stores keyword and value
 * pairs for has and get.
 */
#include "server/CommandLine.h"

#include <sstream>

namespace kelv::vh {

std::string CommandLine::join(int count, const char* const* arguments)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ' ';
        text += arguments[i];
    }
    return text;
}

void CommandLine::parse(const std::string& text)
{
    std::istringstream words(text);
    std::vector<std::string> list;
    for (std::string w; words >> w;)
        list.push_back(w);
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].size() < 2 || list[i][0] != '+')
            continue;
        std::string keyword = list[i].substr(1);
        std::string value;
        // Taking the value moves i past it: "+game abc +x" stores "abc" for game and goes on at
        // "+x".
        if (i + 1 < list.size() && list[i + 1][0] != '+')
            value = list[++i];
        // Must come before the assignment below, which inserts the keyword and would hide that it
        // is new.
        if (m_values.find(keyword) == m_values.end())
            m_order.push_back(keyword);
        m_values[keyword] = value;
    }
}

bool CommandLine::has(const std::string& keyword) const
{
    return m_values.find(keyword) != m_values.end();
}

const std::string& CommandLine::get(const std::string& keyword) const
{
    static const std::string empty;
    auto it = m_values.find(keyword);
    return it == m_values.end() ? empty : it->second;
}

} // namespace kelv::vh
