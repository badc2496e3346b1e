/*
 * Cuts queued chat messages into timed fragments and joins received fragments into whole messages.
 * The two directions share no state: sending works on the front of the queue and its progress,
 * receiving on one message being assembled and the length its first fragment announced.
 */
#include "multiplayer/StringManager.h"

#include <algorithm>

#include "base/StringUtil.h"

namespace kelv::vh {

StringManager::StringManager(sarn::io::IClock& clock) : m_clock(clock) {}

bool StringManager::addStringMsg(const std::string& text, SayTarget target, int playerId, bool firstFlag,
                                 bool secondFlag)
{
    if (m_queue.size() >= (firstFlag ? c_serverQueueLimit : c_queueLimit))
        return false;
    Outgoing out;
    out.message.text = sarn::cutOnCharacter(text, ChatMessage::c_maxText);
    out.message.target = target;
    out.message.playerId = playerId;
    out.message.firstFlag = firstFlag;
    out.message.secondFlag = secondFlag;
    m_queue.push_back(std::move(out));
    return true;
}

std::optional<ChatFragmentEvent> StringManager::updateSendStream()
{
    if (m_queue.empty())
        return std::nullopt;
    const double now = m_clock.now();
    if (now - m_lastFragmentTime < c_fragmentInterval)
        return std::nullopt;
    // Moved only when a fragment really goes out, so polling too early does not push the next one
    // back.
    m_lastFragmentTime = now;
    Outgoing& oldest = m_queue.front();
    // A text of 40 characters leaves as 15, 15 and 10. An empty one still yields a single first
    // fragment of length 0 and then leaves the queue.
    const std::size_t n = std::min<std::size_t>(ChatFragmentEvent::c_maxFragment,
                                                oldest.message.text.size() - oldest.progress);
    std::optional<ChatFragmentEvent> fragment(std::in_place, oldest.message, static_cast<int>(oldest.progress),
                                              static_cast<int>(n), oldest.progress == 0);
    // Advanced only after the fragment is built, since that needs the old offset.
    oldest.progress += n;
    if (oldest.progress >= oldest.message.text.size())
        m_queue.pop_front();
    return fragment;
}

bool StringManager::processReceivedEvent(const ChatFragmentEvent& fragment, int playerId,
                                         std::optional<ChatMessage>& finished)
{
    finished.reset();
    // The length comes from the peer, so it is capped before it serves as a count into the
    // fragment's text.
    const std::size_t n = std::min<std::size_t>(fragment.fragmentLength, ChatFragmentEvent::c_maxFragment);
    if (m_receiving) {
        // The previous message was not finished.
        if (fragment.first || m_incoming.text.size() + n > c_maxReceived)
            return false;
        m_incoming.text.append(fragment.text, n);
    } else {
        if (!fragment.first)
            return false;
        m_receiving = true;
        m_incoming = ChatMessage();
        m_incoming.target = fragment.targetIsZero ? 0 : 1;
        m_incoming.text.assign(fragment.text, n);
        m_announcedLength = fragment.totalLength;
        m_incoming.playerId = fragment.noPlayer ? -1 : fragment.playerId;
        m_incoming.firstFlag = fragment.noPlayer;
        m_incoming.secondFlag = fragment.secondFlag;
    }
    // Also true right after a first fragment that holds the whole text, so a short message
    // finishes in one call.
    if (m_incoming.text.size() == m_announcedLength) {
        m_receiving = false;
        if (playerId != -1)
            m_incoming.playerId = playerId;
        finished = m_incoming;
    }
    return true;
}

} // namespace kelv::vh
