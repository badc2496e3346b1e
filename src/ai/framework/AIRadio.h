#pragma once
// The radio bots hear: per bot and per radio message a strength that a
// message heard from the bot's side raises (the nearer the sender, the more)
// and that fades with game time. Behaviours weigh their urgency by it. Only
// subscribed messages are heard. Message numbers outside 0 to 59 and bot ids
// past the rows are ignored by every operation.
#include <memory>
#include <vector>

#include "ai/core/AIEnums.h"
#include "ai/core/IBotRadio.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class GameFace;

class AIRadio final : public IBotRadio {
public:
    static constexpr int c_messages = 60;
    static constexpr double c_fadeInterval = 0.5; // seconds of game time between fadings

    // One row of strengths for each bot id below rows.
    explicit AIRadio(int rows);
    ~AIRadio();
    AIRadio(const AIRadio&) = delete;
    AIRadio& operator=(const AIRadio&) = delete;

    int getRowCount() const { return static_cast<int>(m_rows.size()); }

    // Fades every subscribed strength by the game time since the last
    // fading, at most every half second.
    void update();
    // Unsubscribes everything and clears every strength; the last update time stays.
    bool reset();
    void clearMessagesForBot(int botId);
    void setLastUpdateTime();
    void setLastUpdateTime(float t);
    double getLastUpdateTime() const { return m_lastUpdateTime; }

    // Decay 0.1 a second and gain 0.5; with t, the strength 1 fades in t
    // seconds. A time or gain that is not a positive number is refused with a
    // warning and changes nothing.
    void subscribeToMessage(menu::RadioMessage m);
    void subscribeToMessage(menu::RadioMessage m, float t);
    void subscribeToMessage(menu::RadioMessage m, float t, float gain);
    void unsubscribeToMessage(menu::RadioMessage m);
    bool isSubscribed(menu::RadioMessage m) const;

    float getMessageStrength(menu::RadioMessage m, int botId) const override;
    // One hearing: s + (1 - s) * factor * gain, subscribed or not.
    void receiveMessage(menu::RadioMessage m, float factor, int botId);
    void receiveBroadCast(menu::RadioMessage m, int botId);
    // Delivers a subscribed message to the living bots of the side but the
    // sender's: all of them for a broadcast, else those within range, by
    // range / distance.
    void sendMessage(menu::RadioMessage m, int side, int senderPlayerId, const sarn::Pos3& position, float range,
                     bool broadcast);

    static inline AIRadio* m_instance = nullptr;

private:
    struct Message {
        bool subscribed = false;
        float decay = 0.0f;
        float gain = 0.0f;
    };

    bool valid(int m, int botId) const;
    bool subscribe(menu::RadioMessage m, float decay, float gain);

    Message m_messages[c_messages];
    std::vector<std::unique_ptr<float[]>> m_rows;
    double m_lastUpdateTime = 0.0;
    std::unique_ptr<GameFace> m_gameFace;
};

} // namespace kelv::vh::ai
