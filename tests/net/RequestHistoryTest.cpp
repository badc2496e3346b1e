#include "net/RequestHistory.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace kelv::sarn::io;
using kelv::network::ISocket;

// The time since a source was turned away reads to within a tick wherever
// the tick count stands, even as the transport clock wraps; a time older
// than the count's round reads as a recent one, never as a longer wait.
TEST(RequestHistory, TimeSinceTurnedAwayReadsToWithinATick)
{
    RequestHistory history;
    ISocket::Address peer;
    peer.setIpv4(127, 0, 0, 2);
    peer.setPort(4000);
    const RequestHistory::Place place = history.placeOf(peer);
    for (const std::uint32_t at : {0u, 4090u, 1000000u, 0xFFFFFF00u}) {
        for (const std::uint32_t after : {0u, 5u, 99u, 250u, 4000u}) {
            SCOPED_TRACE(testing::Message() << at << " + " << after);
            history.set(place, RequestHistory::TurnedAwayOnce, at);
            const RequestHistory::Record seen = history.recall(place);
            EXPECT_EQ(seen.seen, RequestHistory::TurnedAwayOnce);
            const std::uint32_t read = RequestHistory::msSince(seen, at + after);
            EXPECT_LT(read, after + RequestHistory::c_tickMs);
            EXPECT_GT(read + RequestHistory::c_tickMs, after);
        }
    }
    history.set(place, RequestHistory::TurnedAwayOnce, 0);
    EXPECT_LT(RequestHistory::msSince(history.recall(place), 256 * RequestHistory::c_tickMs + 10),
              RequestHistory::c_tickMs);
}
