#include "game/InfoBuffer.h"

#include <algorithm>

namespace kelv::vh {

InfoBuffer::InfoBuffer(int size)
{
    setSize(size);
}

void InfoBuffer::insertString(const std::string& text, bool)
{
    m_lines.erase(m_lines.begin());
    m_lines.push_back(text);
}

const std::string& InfoBuffer::getString(unsigned index) const
{
    return m_lines[index % static_cast<unsigned>(m_size)];
}

void InfoBuffer::setSize(int size)
{
    // With no line there would be nothing to push out or to read.
    m_size = std::max(size, 1);
    m_lines.resize(static_cast<std::size_t>(m_size));
}

void InfoBuffer::clear()
{
    for (std::string& line : m_lines)
        line.clear();
}

} // namespace kelv::vh
