/*
 * Sends a player's state through a bit stream and checks what arrives. updateStateMask marks the
 * fields that differ from the last recorded state, getNetUpdate writes the fields of a given mask,
 * and setNetUpdate reads them into a second player. The tests record the state before they write
 * it, and switch the stream to reading before the receiver uses it. An update is a 24-bit mask,
 * the marked fields and one bit for the connected flag.
 */
#include <string>

#include "game/GameFixture.h"
#include "net/BitStream.h"

namespace vhtest::game {
namespace {

using Bit = PlayerReplication::Bit;

class PlayerReplicationTest : public GameTest {
protected:
    // The update for the mask, as the receiver reads it back.
    unsigned written(VHPlayer& p, unsigned mask)
    {
        // The ring test leaves the stream in read mode on each turn, so clearing it must also make
        // it writable again.
        stream.clear();
        EXPECT_TRUE(p.getNetUpdate(stream, nullptr, mask, 0, false));
        return stream.getBitSize();
    }
    // Each call also records the state it compared, so a second call without a change gives 0.
    unsigned changes(VHPlayer& p)
    {
        unsigned mask = 0;
        p.updateStateMask(&mask);
        return mask;
    }
    VHPlayer sender;
    VHPlayer receiver;
    io::BitStream stream{256};
};

TEST_F(PlayerReplicationTest, OnlyChangedFieldsAreMarked)
{
    EXPECT_EQ(changes(sender), 0u);
    sender.m_stats[VHPlayer::StatKills] = 3;
    // This call takes in the 3, so that the step to 4 is the only difference left and gives bit 4
    // alone.
    changes(sender);
    sender.m_stats[VHPlayer::StatKills] = 4;
    EXPECT_EQ(changes(sender), 0x10u);
    EXPECT_EQ(written(sender, 0x10u), 24u + 9u + 1u);
    // The cases build on one sender and must stay in this order: 4.2 counts as unchanged only
    // because 4.9 was recorded just before.
    const struct {
        void (*change)(VHPlayer&);
        unsigned bits;
    } cases[] = {
        {[](VHPlayer& p) { p.m_timeToSpawn = 4.9f; }, 1u << Bit::BSecondsToSpawn},
        {[](VHPlayer& p) { p.m_timeToSpawn = 4.2f; }, 0u}, // still 4 whole seconds
        {[](VHPlayer& p) { p.m_ping = 80; }, 1u << Bit::BPing},
        {[](VHPlayer& p) { p.m_medals[2] = 1; }, 1u << (Bit::BMedal + 2)},
        {[](VHPlayer& p) { p.m_kit = 3; }, 1u << Bit::BKit},
        {[](VHPlayer& p) { p.m_stats[VHPlayer::StatScore] = -5; }, 1u << Bit::BScore},
        {[](VHPlayer& p) { p.m_outsideCombatAreaTime = 2.5f; }, 1u << Bit::BOutsideCombatArea},
        {[](VHPlayer& p) { p.m_hasFlag = true; }, 1u << Bit::BHasFlag},
    };
    for (const auto& c : cases) {
        c.change(sender);
        EXPECT_EQ(changes(sender), c.bits) << c.bits;
    }
    // A group out of range travels as 0 and shows as changed every frame.
    sender.m_spawnGroup = 200;
    EXPECT_EQ(changes(sender), 1u << Bit::BSpawnGroup);
    // An ordinary field would give 0 on this second call.
    EXPECT_EQ(changes(sender), 1u << Bit::BSpawnGroup);
    EXPECT_EQ(sender.getReplication().current().spawnGroup, 0);
}

TEST_F(PlayerReplicationTest, AFullUpdateIs195BitsAndReadsBack)
{
    sender.m_stats = {1, 2, 3, 4, 5, 6, 7, 8, -5};
    sender.m_medals = {1, 2, 3};
    sender.m_ping = 99;
    sender.m_kit = 2;
    sender.m_spawnGroup = 4;
    sender.m_timeToSpawn = 4.9f;
    sender.m_fireDown = true;
    sender.setIsConnected(true);
    changes(sender);
    // Less the 24 bits of mask and the connected flag, 170 bits remain for the fields.
    EXPECT_EQ(written(sender, 0xFFFFFFFFu), 195u);
    stream.setMode(io::BSRead);
    receiver.setNetUpdate(stream, 1.5f, false, nullptr, false);
    EXPECT_EQ(receiver.m_stats, sender.m_stats);
    EXPECT_EQ(receiver.m_medals, sender.m_medals);
    EXPECT_EQ(receiver.m_ping, 99);
    EXPECT_EQ(receiver.m_kit, 2);
    EXPECT_EQ(receiver.m_spawnGroup, 4);
    // Only whole seconds travel, so 4.9 arrives as 4.
    EXPECT_EQ(receiver.m_timeToSpawn, 4.0f);
    EXPECT_TRUE(receiver.m_fireDown);
    EXPECT_TRUE(receiver.getIsConnected());
    EXPECT_EQ(receiver.getReplication().current().time, 1.5f);
    EXPECT_FALSE(debug.contains(c_DTWarning, "read error"));
}

TEST_F(PlayerReplicationTest, RangedValuesAreClampedIntoTheirRange)
{
    sender.m_stats[VHPlayer::StatKills] = 300;
    sender.m_stats[VHPlayer::StatDeaths] = -4;
    sender.m_ping = 5000;
    changes(sender);
    // 0x10018 has bits 3, 4 and 16 set, for deaths, kills and ping. Their 9, 9 and 11 bits with
    // mask and flag make 54.
    EXPECT_EQ(written(sender, 0x10018u), 24u + 9u + 9u + 11u + 1u);
    stream.setMode(io::BSRead);
    receiver.setNetUpdate(stream, 0.0f, false, nullptr, false);
    EXPECT_EQ(receiver.m_stats[VHPlayer::StatKills], 255);
    EXPECT_EQ(receiver.m_stats[VHPlayer::StatDeaths], 0);
    EXPECT_EQ(receiver.m_ping, 1023);
}

TEST_F(PlayerReplicationTest, TheReceiverRingKeepsSixteenAndShortUpdatesAreReported)
{
    // The seventeenth update overwrites the first, in slot 0, so the count stays at 16 and slot 1
    // becomes the oldest.
    for (int i = 0; i < 17; ++i) {
        sender.m_stats[VHPlayer::StatKills] = i;
        changes(sender);
        // The fixed mask sends the kills even on the first turn, when 0 is no change.
        written(sender, 0x10u);
        stream.setMode(io::BSRead);
        receiver.setNetUpdate(stream, static_cast<float>(i), false, nullptr, false);
    }
    EXPECT_EQ(receiver.getReplication().getCount(), 16);
    EXPECT_EQ(receiver.getReplication().getOldest(), 1);
    EXPECT_EQ(receiver.m_stats[VHPlayer::StatKills], 16);
    // Mask 0 applies nothing but the connected flag.
    io::BitStream empty(8);
    empty.writeUnsigned(0, 24);
    empty.writeBool(true);
    empty.setMode(io::BSRead);
    receiver.setNetUpdate(empty, 20.0f, false, nullptr, false);
    EXPECT_TRUE(receiver.getIsConnected());
    EXPECT_EQ(receiver.m_stats[VHPlayer::StatKills], 16);
    // A reset restarts the ring; a truncated update is reported, not fatal.
    io::BitStream shortOne(8);
    // The mask announces the kills, but the stream ends right after it. The true passed below asks
    // for the reset, and the ring then holds this one entry although the read failed.
    shortOne.writeUnsigned(0x10u, 24);
    shortOne.setMode(io::BSRead);
    receiver.setNetUpdate(shortOne, 21.0f, true, nullptr, false);
    EXPECT_EQ(receiver.getReplication().getCount(), 1);
    EXPECT_TRUE(debug.contains(c_DTWarning, "read error"));
}

} // namespace
} // namespace vhtest::game
