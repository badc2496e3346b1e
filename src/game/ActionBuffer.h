#pragma once
// A player's queue of input actions, one per simulation tick, oldest first,
// with the last action the simulation took.
#include <cstdint>
#include <list>

#include "multiplayer/PlayerAction.h"

namespace kelv::vh {

using ActionBufferEntry = PlayerAction;

class ActionBuffer {
public:
    ActionBuffer();
    ~ActionBuffer();
    ActionBuffer(const ActionBuffer&) = delete;
    ActionBuffer& operator=(const ActionBuffer&) = delete;

    // Appends the action under the next index and counts the index on.
    ActionBufferEntry* add(const PlayerAction& action);
    // Appends the action with its own index, which becomes the next index.
    bool pushBack(const PlayerAction& action);
    // Drops front entries up to the one of that index (all when it is not
    // queued), unless the index lies before the front entry.
    void removeOlderThanIndex(int index);
    // Empty; next and last index become index, the last action the neutral one.
    void clear(int index);
    int size() const;

    // Takes the front entry as the last action; false when empty.
    bool takeFront();
    // Takes front entries until at most count remain.
    void trimTo(int count);

    bool empty() const { return m_entries.empty(); }
    const PlayerAction& front() const { return m_entries.front(); }
    int getNextIndex() const { return m_nextIndex; }
    int getLastIndex() const { return m_lastIndex; }
    const PlayerAction& getLastAction() const { return m_lastAction; }

    // What set makes of an input without values: every axis at its middle,
    // no buttons.
    static PlayerAction neutralAction(int index);
    // The action of a tick's input, under that index: how a local player's
    // or a bot's input enters the buffer.
    static PlayerAction inputAction(const sarn::io::PlayerInput& input, int index);

private:
    std::list<ActionBufferEntry> m_entries;
    std::int32_t m_nextIndex = 0;
    std::int32_t m_lastIndex = 0;
    PlayerAction m_lastAction;
};

} // namespace kelv::vh
