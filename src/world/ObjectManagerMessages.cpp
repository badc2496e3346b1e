// The object manager's delayed messages: the queue on its own clock,
// delivery at the end of the step, and the deferred purge of the messages
// of objects that are going away.
#include <algorithm>
#include <cmath>

#include "base/Debug.h"
#include "world/ObjectManager.h"

namespace kelv::sarn::world {

void ObjectManager::postMessage(IObject* object, TemplateMessage message, float delay)
{
    auto* receiver = object ? static_cast<IPlayerObject*>(object->queryInterface(IID_IPlayerObject)) : nullptr;
    if (receiver == nullptr) {
        Debug(c_DTError) << "trying to postMessage to NULL object";
        return;
    }
    if (receiver->isObjectDestroyed())
        return;
    // A NaN time would never fall due and would hold back the whole queue.
    if (std::isnan(delay)) {
        Debug(c_DTWarning) << "postMessage: the delay is not a number";
        return;
    }
    const float time = m_messageClock + delay;
    const auto later = std::find_if(m_messages.begin(), m_messages.end(), [time](const Message& m) {
        return m.time > time;
    });
    m_messages.insert(later, Message{time, receiver, message});
}

bool ObjectManager::checkForMessage(IObject* object, TemplateMessage)
{
    return std::any_of(m_messages.begin(), m_messages.end(), [object](const Message& m) {
        return m.receiver == object;
    });
}

void ObjectManager::removeAllMessagesTo(IObject* object)
{
    if (m_messages.empty()) {
        m_purgeReceivers.clear();
        return;
    }
    if (std::find(m_purgeReceivers.begin(), m_purgeReceivers.end(), object) == m_purgeReceivers.end())
        m_purgeReceivers.push_back(object);
}

void ObjectManager::removeAllMessagesToRec(IObject* object)
{
    if (m_messages.empty()) {
        m_purgeReceivers.clear();
        return;
    }
    // An explicit stack: long sibling chains must not deepen the call stack.
    std::vector<IObject*> pending{object};
    while (!pending.empty()) {
        IObject* o = pending.back();
        pending.pop_back();
        if (IObject* child = o->getChild())
            pending.push_back(child);
        if (o->m_nextSibling)
            pending.push_back(o->m_nextSibling);
        removeAllMessagesTo(o);
    }
}

void ObjectManager::destroyMessages()
{
    if (m_purgeReceivers.empty())
        return;
    if (!m_messages.empty())
        m_messages.remove_if([this](const Message& m) {
            return std::find(m_purgeReceivers.begin(), m_purgeReceivers.end(), m.receiver) != m_purgeReceivers.end();
        });
    m_purgeReceivers.clear();
}

void ObjectManager::checkMessages(float step)
{
    if (std::isfinite(step))
        m_messageClock += step;
    for (;;) {
        // Objects destroyed since the step's purge (in a cascade, or by a
        // handler just now) lose their messages before anything is delivered.
        destroyMessages();
        if (m_messages.empty() || m_messages.front().time > m_messageClock)
            return;
        const Message due = m_messages.front();
        m_messages.pop_front();
        due.receiver->handleMessage(due.message, nullptr);
    }
}

} // namespace kelv::sarn::world
