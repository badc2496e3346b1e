/*
 * Registers itself as the radio instance while it lives and keeps each message sent, in order, for
 * a test to read.
 */
#pragma once
// The AI's radio as the game tells it: every message on record.
#include <vector>

#include "game/ai/IAIRadio.h"

namespace vhtest {

class FakeAIRadio : public kelv::vh::ai::IAIRadio {
public:
    // The destructor sets the instance to null and not to an earlier one, so two of these should
    // not overlap.
    FakeAIRadio() { instance = this; }
    ~FakeAIRadio() override { instance = nullptr; }
    FakeAIRadio(const FakeAIRadio&) = delete;
    FakeAIRadio& operator=(const FakeAIRadio&) = delete;

    struct Message {
        int message, side, sender;
        kelv::sarn::Pos3 position;
        float range;
        bool broadcast;
    };
    void sendMessage(int message, int side, int sender, const kelv::sarn::Pos3& position, float range,
                     bool broadcast) override
    {
        messages.push_back({message, side, sender, position, range, broadcast});
    }
    std::vector<Message> messages;
};

} // namespace vhtest
