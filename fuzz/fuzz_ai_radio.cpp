// Drives the AI radio with arbitrary message numbers, bot rows, times and
// gains, as clients' radio events and scripts reach it: no call may read or
// write outside its table, and no strength goes below zero or stops being a
// number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "ai/framework/AIRadio.h"
#include "support/FakeAIBot.h"
#include "support/FakeAIBotManager.h"
#include "support/FakeAITimer.h"

using namespace kelv::vh::ai;
using kelv::vh::menu::RadioMessage;

namespace {

// Reads past the end give zero instead of failing, so an operation that starts near the end of the
// input still gets all its arguments.
class Reader {
public:
    Reader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    bool more() const { return m_at < m_size; }
    std::uint8_t byte() { return more() ? m_data[m_at++] : 0; }
    template <class T>
    T value()
    {
        // The bytes are copied as they are, so a float can be any bit pattern, NaN and infinities
        // included. Missing bytes are zero: with the single byte 1 left, a 32-bit integer is 1 on
        // a little-endian machine.
        T v{};
        unsigned char bytes[sizeof(T)] = {};
        for (unsigned char& b : bytes)
            b = byte();
        std::memcpy(&v, bytes, sizeof(T));
        return v;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAITimer timer;
    vhtest::FakeAIBotManager bots;
    // Gives 0 to 11 rows, so a radio without rows is tried too. The bot numbers below are not
    // limited to this range.
    const int rows = in.byte() % 12;
    AIRadio radio(rows);
    std::vector<std::unique_ptr<vhtest::FakeBot>> made;
    std::vector<std::unique_ptr<vhtest::FakeInformation>> records;
    // The manager's list holds plain pointers and each bot's equipment is the handle of a record,
    // so made and records must keep both alive while the radio is in use.
    for (int i = 0; i < 6; ++i) {
        made.push_back(std::make_unique<vhtest::FakeBot>(static_cast<unsigned>(in.byte() % 16), nullptr));
        made.back()->side = in.byte() % 3;
        records.push_back(std::make_unique<vhtest::FakeInformation>(
            nullptr, kelv::sarn::Pos3(in.value<float>(), in.value<float>(), in.value<float>())));
        made.back()->equipment = records.back()->handle;
        bots.bots.push_back(made.back().get());
    }
    while (in.more()) {
        // The message and the bot are read before the operation is chosen, even if it uses
        // neither, so each operation takes at least 4 + 4 + 1 = 9 bytes.
        const auto m = static_cast<RadioMessage>(in.value<std::int32_t>());
        const int bot = in.value<std::int32_t>();
        switch (in.byte() % 9) {
        case 0:
            radio.subscribeToMessage(m);
            break;
        case 1:
            radio.subscribeToMessage(m, in.value<float>(), in.value<float>());
            break;
        case 2:
            radio.receiveMessage(m, in.value<float>(), bot);
            break;
        case 3:
            radio.receiveBroadCast(m, bot);
            break;
        case 4:
            radio.sendMessage(m, in.byte() % 3, bot, kelv::sarn::Pos3(in.value<float>(), 0.0f, 0.0f),
                              in.value<float>(), (in.byte() & 1) != 0);
            break;
        case 5:
            // The new time is unrelated to the last one, so update() also meets a clock that runs
            // backwards or is not a number.
            timer.gameTime = in.value<float>();
            radio.update();
            break;
        case 6:
            radio.unsubscribeToMessage(m);
            break;
        case 7:
            radio.clearMessagesForBot(bot);
            break;
        default:
            radio.getMessageStrength(m, bot);
            break;
        }
    }
    // Only valid messages and rows are checked here. The test is written as !(x >= 0) because any
    // comparison with NaN is false, so NaN traps as well as a negative strength; x < 0 would let
    // it through.
    for (int m = 0; m < AIRadio::c_messages; ++m)
        for (int r = 0; r < rows; ++r)
            if (!(radio.getMessageStrength(static_cast<RadioMessage>(m), r) >= 0.0f))
                __builtin_trap();
    return 0;
}
