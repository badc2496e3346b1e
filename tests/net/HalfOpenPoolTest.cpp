#include "net/HalfOpenPool.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

using namespace kelv::sarn::io;
using kelv::network::ISocket;

namespace {

ISocket::Address peer(int n, std::uint16_t port = 5000)
{
    ISocket::Address a;
    a.setIpv4(127, static_cast<std::uint8_t>(1 + (n >> 16)), static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n));
    a.setPort(port);
    return a;
}

} // namespace

TEST(HalfOpenPool, FullPoolGivesWayOldestFirst)
{
    HalfOpenPool pool;
    // The clock starts near its wrap, so ages are taken modulo 2^32.
    const std::uint32_t start = 0xFFFFFF00u;
    for (int i = 0; i < HalfOpenPool::c_capacity; ++i)
        pool.add(peer(i), start + static_cast<std::uint32_t>(i) / 64);
    ASSERT_EQ(pool.size(), HalfOpenPool::c_capacity);
    pool.add(peer(70000), start + 2000);
    pool.add(peer(70001), start + 2001);
    EXPECT_EQ(pool.size(), HalfOpenPool::c_capacity);
    EXPECT_EQ(pool.find(peer(0)), nullptr);
    EXPECT_EQ(pool.find(peer(1)), nullptr);
    EXPECT_NE(pool.find(peer(2)), nullptr);
    ASSERT_NE(pool.find(peer(70001)), nullptr);
    EXPECT_EQ(pool.find(peer(70001))->since, start + 2001);
    // Every look-up still finds what it should after so many moves.
    for (int i = 2; i < HalfOpenPool::c_capacity; i += 997)
        ASSERT_NE(pool.find(peer(i)), nullptr) << i;
    EXPECT_EQ(pool.countFromAddress(peer(5, 1)), 1);
}

TEST(HalfOpenPool, EntriesAreKeptByAddressAndPortAndExpire)
{
    HalfOpenPool pool;
    HalfOpen* a = &pool.add(peer(1, 5000), 0);
    HalfOpen* b = &pool.add(peer(1, 5001), 0);
    pool.add(peer(2, 5000), 0);
    EXPECT_EQ(pool.find(peer(1, 5002)), nullptr);
    EXPECT_EQ(pool.find(peer(1, 5000)), a);
    EXPECT_EQ(pool.countFromAddress(peer(1, 7)), 2);

    // Waited 10 s, or silent past the time-out.
    pool.heard(*b, 6000);
    pool.expire(9999, 10000, 5000);
    EXPECT_EQ(pool.size(), 1);
    EXPECT_EQ(pool.find(peer(1, 5001)), b);
    EXPECT_EQ(pool.countFromAddress(peer(1, 7)), 1);
    pool.expire(10000, 10000, 5000);
    EXPECT_EQ(pool.size(), 0);
    EXPECT_EQ(pool.countFromAddress(peer(1, 7)), 0);

    // Entries removed in any order leave the rest findable and the slots reusable.
    std::vector<HalfOpen*> added;
    for (int i = 0; i < 300; ++i)
        added.push_back(&pool.add(peer(i % 100, static_cast<std::uint16_t>(6000 + i / 100)), 20000));
    for (int i = 0; i < 300; i += 2)
        pool.remove(*added[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(pool.find(peer(i % 100, static_cast<std::uint16_t>(6000 + i / 100))) != nullptr, i % 2 == 1) << i;
    EXPECT_EQ(pool.size(), 150);
}

TEST(HalfOpenPool, OffersFreeIdsNotOnOfferFromTheBack)
{
    HalfOpenPool pool;
    const std::deque<int> free = {3, 2, 1};
    HalfOpen& a = pool.add(peer(1), 0);
    HalfOpen& b = pool.add(peer(2), 0);
    HalfOpen& c = pool.add(peer(3), 0);
    HalfOpen& d = pool.add(peer(4), 0);
    EXPECT_EQ(pool.offer(a, free), 1);
    EXPECT_EQ(pool.offer(a, free), 1); // kept while free
    EXPECT_EQ(pool.offer(b, free), 2);
    EXPECT_EQ(pool.offer(c, free), 3);
    EXPECT_EQ(pool.offer(d, free), 1); // every one on offer: the back one again
    EXPECT_EQ(pool.offersOf(1), 2);

    // Taken by another: offered anew; a removed entry gives its offer back.
    EXPECT_EQ(pool.offer(a, {3, 2}), 2);
    EXPECT_EQ(pool.offersOf(1), 1);
    pool.remove(d);
    EXPECT_EQ(pool.offersOf(1), 0);
    EXPECT_EQ(pool.offer(b, {}), -1);
    EXPECT_EQ(b.offeredId, -1);
    EXPECT_EQ(pool.offersOf(2), 1);
}
