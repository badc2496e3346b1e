/*
 * Keeps actions in a list that grows at the back and is consumed at the front. add numbers an
 * action itself, while pushBack keeps the number the action came with. takeFront moves the front
 * entry into the last action and last index; trimTo goes through it, so trimmed entries count as
 * taken, whereas removeOlderThanIndex drops entries without recording them.
 */
#include "game/ActionBuffer.h"

namespace kelv::vh {

namespace {

// An axis without a value: 0 in the range -16 to 16 of twelve bits.
constexpr std::uint16_t c_middleAxis = 2047;

} // namespace

PlayerAction ActionBuffer::neutralAction(int index)
{
    PlayerAction action;
    for (std::uint16_t& axis : action.axes)
        axis = c_middleAxis;
    action.index = index;
    return action;
}

PlayerAction ActionBuffer::inputAction(const sarn::io::PlayerInput& input, int index)
{
    PlayerAction action;
    action.set(input);
    action.index = index;
    return action;
}

ActionBuffer::ActionBuffer()
{
    clear(0);
    // clear(0) has just left a neutral action of index 0; this replaces it with index -1, while
    // both counters stay 0.
    m_lastAction = neutralAction(-1);
}

ActionBuffer::~ActionBuffer()
{
    clear(0);
}

ActionBufferEntry* ActionBuffer::add(const PlayerAction& action)
{
    PlayerAction entry = action;
    entry.index = m_nextIndex++;
    m_entries.push_back(entry);
    return &m_entries.back();
}

bool ActionBuffer::pushBack(const PlayerAction& action)
{
    m_entries.push_back(action);
    m_nextIndex = action.index;
    return true;
}

void ActionBuffer::removeOlderThanIndex(int index)
{
    if (!m_entries.empty() && index < m_entries.front().index)
        return;
    // With 5, 6, 7 queued, index 6 leaves 6 and 7, and index 9 empties the queue.
    while (!m_entries.empty() && m_entries.front().index != index)
        m_entries.pop_front();
}

void ActionBuffer::clear(int index)
{
    m_entries.clear();
    m_nextIndex = index;
    m_lastIndex = index;
    m_lastAction = neutralAction(index);
}

int ActionBuffer::size() const
{
    int n = 0;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        ++n;
    return n;
}

bool ActionBuffer::takeFront()
{
    if (m_entries.empty())
        return false;
    m_lastAction = m_entries.front();
    m_lastIndex = m_lastAction.index;
    m_entries.pop_front();
    return true;
}

void ActionBuffer::trimTo(int count)
{
    while (static_cast<int>(m_entries.size()) > count)
        takeFront();
}

} // namespace kelv::vh
