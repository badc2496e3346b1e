/*
 * Keeps a table of strengths, one row per bot and one column per radio message, which rise when a
 * message is heard and sink linearly with game time. Sending picks the bots that can hear and
 * passes each one to the receiving methods, which write the table; the getter only reads it. The
 * subscription entries are shared by all bots and supply the gain for hearing and the decay for
 * fading. Fading is measured from a stored update time, so that time has to be set to the game
 * clock when the clock jumps.
 */
#include "ai/framework/AIRadio.h"

#include <cmath>

#include "ai/core/Bot.h"
#include "ai/core/IAITimer.h"
#include "ai/core/IBotManager.h"
#include "ai/framework/GamePort.h"
#include "ai/knowledge/InformationPool.h"
#include "base/Debug.h"

namespace kelv::vh::ai {

namespace {

// A sender standing on the bot counts as this near.
constexpr float c_nearest = 0.01f;

bool positiveNumber(float value) { return std::isfinite(value) && value > 0.0f; }

float gameTime() { return IAITimer::instance ? IAITimer::instance->getGameTime() : 0.0f; }

} // namespace

AIRadio::AIRadio(int rows)
{
    // A row count of zero or less leaves no rows, so valid turns every bot id away. The arrays
    // made below start with all strengths at 0.
    m_rows.resize(rows > 0 ? static_cast<std::size_t>(rows) : 0u);
    for (auto& row : m_rows)
        row = std::make_unique<float[]>(c_messages);
    m_instance = this;
    instance = this;
    // Made last, when the rows exist, because it is handed a reference to this radio.
    m_gameFace = makeRadioFace(*this);
}

AIRadio::~AIRadio()
{
    m_gameFace.reset();
    // Cleared only if it still points here, so that destroying an older radio does not unregister
    // a newer one.
    if (m_instance == this)
        m_instance = nullptr;
    if (instance == this)
        instance = nullptr;
}

bool AIRadio::valid(int m, int botId) const
{
    return m >= 0 && m < c_messages && botId >= 0 && botId < getRowCount();
}

void AIRadio::update()
{
    const double now = gameTime();
    if (!std::isfinite(now))
        return;
    const float elapsed = static_cast<float>(now - m_lastUpdateTime);
    // Written as a negation so that a NaN is turned away too. A clock that has gone back gives a
    // negative value and fades nothing. The stored time does not move on this return, so short
    // steps add up until half a second is reached.
    if (!(elapsed >= static_cast<float>(c_fadeInterval)))
        return;
    for (int m = 0; m < c_messages; ++m) {
        if (!m_messages[m].subscribed)
            continue;
        for (auto& row : m_rows) {
            float& s = row[static_cast<std::size_t>(m)];
            // With the default decay of 0.1, half a second takes off 0.05, so 0.5 becomes 0.45.
            // The test below stops at 0 and also clears a NaN.
            s -= elapsed * m_messages[m].decay;
            if (!(s > 0.0f))
                s = 0.0f;
        }
    }
    m_lastUpdateTime = now;
}

bool AIRadio::reset()
{
    for (Message& message : m_messages)
        message.subscribed = false;
    for (auto& row : m_rows)
        for (int m = 0; m < c_messages; ++m)
            row[static_cast<std::size_t>(m)] = 0.0f;
    return true;
}

void AIRadio::clearMessagesForBot(int botId)
{
    // Message 0 is always in range, so this checks the bot id alone.
    if (!valid(0, botId))
        return;
    for (int m = 0; m < c_messages; ++m)
        m_rows[static_cast<std::size_t>(botId)][static_cast<std::size_t>(m)] = 0.0f;
}

void AIRadio::setLastUpdateTime() { m_lastUpdateTime = gameTime(); }

void AIRadio::setLastUpdateTime(float t) { m_lastUpdateTime = t; }

bool AIRadio::subscribe(menu::RadioMessage m, float decay, float gain)
{
    if (m < 0 || m >= c_messages)
        return false;
    // Subscribing again replaces decay and gain but keeps the strengths already heard.
    m_messages[m] = Message{true, decay, gain};
    return true;
}

void AIRadio::subscribeToMessage(menu::RadioMessage m) { subscribe(m, 0.1f, 0.5f); }

void AIRadio::subscribeToMessage(menu::RadioMessage m, float t) { subscribeToMessage(m, t, 0.5f); }

void AIRadio::subscribeToMessage(menu::RadioMessage m, float t, float gain)
{
    if (!positiveNumber(t) || !positiveNumber(gain)) {
        sarn::Debug(sarn::c_DTWarning) << "AIRadio.subscribeToMessage: time " << t << " and gain " << gain
                                       << " must be positive numbers";
        return;
    }
    // A full strength of 1 has to fade in t seconds, so t = 10 gives a decay of 0.1 a second.
    subscribe(m, 1.0f / t, gain);
}

void AIRadio::unsubscribeToMessage(menu::RadioMessage m)
{
    if (m < 0 || m >= c_messages)
        return;
    m_messages[m].subscribed = false;
    // Cleared here because update passes over messages without a subscription, and an old strength
    // would otherwise never fade.
    for (auto& row : m_rows)
        row[static_cast<std::size_t>(m)] = 0.0f;
}

bool AIRadio::isSubscribed(menu::RadioMessage m) const
{
    return m >= 0 && m < c_messages && m_messages[m].subscribed;
}

float AIRadio::getMessageStrength(menu::RadioMessage m, int botId) const
{
    return valid(m, botId) ? m_rows[static_cast<std::size_t>(botId)][static_cast<std::size_t>(m)] : 0.0f;
}

void AIRadio::receiveMessage(menu::RadioMessage m, float factor, int botId)
{
    if (!valid(m, botId))
        return;
    float& s = m_rows[static_cast<std::size_t>(botId)][static_cast<std::size_t>(m)];
    // Closes part of the gap to 1: from 0.5 with factor 1 and gain 0.5 the strength becomes 0.75.
    // A near sender has a factor above 1 and can push it past 1, as factor 4 does from 0, giving
    // 2.
    s += (1.0f - s) * factor * m_messages[m].gain;
    // A strength past 1 heard again from near by would swing below nothing.
    if (!(s >= 0.0f))
        s = 0.0f;
}

void AIRadio::receiveBroadCast(menu::RadioMessage m, int botId) { receiveMessage(m, 1.0f, botId); }

void AIRadio::sendMessage(menu::RadioMessage m, int side, int senderPlayerId, const sarn::Pos3& position, float range,
                          bool broadcast)
{
    core::IBotManager* bots = core::IBotManager::instance;
    if (!isSubscribed(m) || bots == nullptr)
        return;
    for (unsigned i = 0; i < bots->getBotCount(); ++i) {
        Bot* bot = bots->getBot(i);
        if (bot == nullptr || bot->getSide() != side || bot->isDead() || bot->getPlayerId() == senderPlayerId)
            continue;
        const unsigned id = bot->getBotId();
        if (id >= static_cast<unsigned>(getRowCount()))
            continue;
        const int botId = static_cast<int>(id);
        // A broadcast reaches the bot whatever its position, so it needs no equipment and skips
        // the distance test.
        if (broadcast) {
            receiveBroadCast(m, botId);
            continue;
        }
        Information* information = resolveInformation(bot->getCurrentEquipment());
        if (information == nullptr)
            continue;
        float d = (information->getPosition() - position).length();
        // Keeps the division below away from zero when sender and bot stand on the same spot.
        if (d < c_nearest)
            d = c_nearest;
        // Within range the factor is at least 1: at a range of 100, a bot 100 away gets 1 and one
        // 25 away gets 4.
        if (range >= d)
            receiveMessage(m, static_cast<float>(static_cast<double>(range) / d), botId);
    }
}

} // namespace kelv::vh::ai
