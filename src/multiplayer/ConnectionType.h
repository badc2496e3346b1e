#pragma once
// The link class a client announces, and per class the six values of the
// connection-type table: the second is the server's update rate to that
// client (packets a second), the fourth its packet size (bytes).
#include <array>

namespace kelv::vh {

enum ConnectionType : int {
    CTConnecting = 0,
    CTModem28Kbps = 1,
    CTModem56Kbps = 2,
    CTCable128Kbps = 3,
    CTCable256Kbps = 4,
    CTLanT1 = 5,
    CTNumTypes = 6
};

using ConnectionTypeRow = std::array<int, 6>;
constexpr std::size_t c_updateRateColumn = 1;
constexpr std::size_t c_packetSizeColumn = 3;

inline constexpr std::array<ConnectionTypeRow, CTNumTypes> g_connectionTypes = {{
    {10, 4, 160, 260, 200, 200},
    {10, 4, 160, 260, 200, 200},
    {30, 10, 160, 350, 200, 200},
    {30, 20, 320, 400, 200, 200},
    {30, 20, 320, 512, 200, 200},
    {30, 20, 320, 640, 200, 200},
}};

} // namespace kelv::vh
