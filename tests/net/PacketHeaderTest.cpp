/*
 * Pins datagram byte layouts by writing packets into plain buffers, comparing bytes at fixed
 * offsets and reading them back. The seven-byte header comes first, with fields packed across byte
 * borders; the control packets and the data length field follow. Sizes around the limits show
 * where reading refuses.
 */
#include "net/PacketHeader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace kelv::sarn::io;

TEST(PacketHeader, EncodesAndDecodesEveryField)
{
    struct Row {
        PacketHeader h;
        std::vector<unsigned char> bytes;
    };
    // In the second row sequence 5 fills the low six bits of byte 1. Acknowledgement 37 (binary
    // 100101) is split: its low two bits, 01, go on top, giving 0x45, and the rest, 9, joins type
    // 15 in byte 2 as 0xF9. The mask follows, low byte first.
    const std::vector<Row> rows = {
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {{3, 5, 37, 15, 0x80000001u}, {3, 0x45, 0xF9, 0x01, 0, 0, 0x80}},
        {{255, 63, 63, 10, 0xFFFFFFFFu}, {255, 0xFF, 0xAF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {{1, 1, 2, 7, 0x12345678u}, {1, 0x81, 0x70, 0x78, 0x56, 0x34, 0x12}},
    };
    for (const Row& r : rows) {
        unsigned char d[7];
        r.h.write(d);
        EXPECT_EQ(std::vector<unsigned char>(d, d + 7), r.bytes);
        PacketHeader back;
        ASSERT_TRUE(PacketHeader::read(r.bytes.data(), 7, back));
        EXPECT_EQ(back.connectionId, r.h.connectionId);
        EXPECT_EQ(back.sequence, r.h.sequence);
        EXPECT_EQ(back.ackSequence, r.h.ackSequence);
        EXPECT_EQ(back.type, r.h.type);
        EXPECT_EQ(back.ackMask, r.h.ackMask);
    }
    PacketHeader h;
    EXPECT_FALSE(PacketHeader::read(rows[0].bytes.data(), 6, h));
}

TEST(PacketHeader, StampingTheAcknowledgementKeepsSequenceAndType)
{
    unsigned char d[9] = {};
    PacketHeader::writeStart(d, 4, PTData, 22);
    // 37 is 4 * 9 + 1, so stamping puts 1 in the top of byte 1 and 9 in the low half of byte 2,
    // and must leave the sequence and type bits beside them alone.
    PacketHeader::stampAck(d, 37, 0xA5A5A5A5u);
    EXPECT_EQ(d[1] >> 6, 1);
    EXPECT_EQ(d[2] & 0x0F, 9);
    PacketHeader h;
    PacketHeader::read(d, 9, h);
    EXPECT_EQ(h.sequence, 22);
    EXPECT_EQ(h.type, PTData);
    EXPECT_EQ(h.ackSequence, 37);
    EXPECT_EQ(h.ackMask, 0xA5A5A5A5u);
}

TEST(PacketHeader, ControlDatagramsHaveTheirLayouts)
{
    unsigned char d[c_disconnectSize];

    ConnectRequestPacket request;
    request.version = 1612;
    request.password = std::string(64, 'p');
    std::memcpy(request.reconnectPassword, "ab\0\0", 4);
    request.write(d);
    EXPECT_EQ(PacketHeader::typeOf(d), PTConnectRequest);
    ConnectRequestPacket back;
    EXPECT_FALSE(ConnectRequestPacket::read(d, 83, back));
    EXPECT_FALSE(ConnectRequestPacket::read(d, 85, back));
    ASSERT_TRUE(ConnectRequestPacket::read(d, 84, back));
    EXPECT_EQ(back.protocol, 4098u);
    EXPECT_EQ(back.version, 1612u);
    EXPECT_EQ(back.password, std::string(64, 'p')); // a full field has no terminator
    EXPECT_EQ(std::memcmp(back.reconnectPassword, "ab\0\0", 4), 0);

    ConnectAcceptPacket accept{7, 0x01020304u};
    accept.write(d);
    EXPECT_EQ(d[8], 7);
    EXPECT_EQ(d[9], 0x04);
    EXPECT_EQ(d[12], 0x01); // the clock starts unaligned at offset 9

    ServerInfoPacket info;
    info.name = std::string(128, 'n');
    info.write(d);
    EXPECT_EQ(d[0], 1);
    EXPECT_EQ(PacketHeader::typeOf(d), PTServerInfo);
    ServerInfoPacket infoBack;
    ASSERT_TRUE(ServerInfoPacket::read(d, c_serverInfoSize, infoBack));
    EXPECT_EQ(infoBack.name.size(), 128u);
    info.name = "hello";
    info.write(d);
    // The name starts at offset 8, so "hello" ends at 13 and the field at 136. The buffer still
    // held 128 letters from the write before, so this shows the rest is cleared.
    EXPECT_EQ(std::vector<unsigned char>(d + 13, d + 136), std::vector<unsigned char>(123, 0));

    DisconnectPacket bye;
    bye.reason = 13;
    bye.text = std::string(600, 'x');
    bye.write(d);
    DisconnectPacket byeBack;
    ASSERT_TRUE(DisconnectPacket::read(d, c_disconnectSize, byeBack));
    EXPECT_EQ(byeBack.reason, 13u);
    EXPECT_EQ(byeBack.text.size(), 512u);
}

TEST(PacketHeader, DataLengthIsCheckedAgainstDatagramAndLimit)
{
    std::vector<unsigned char> d(1472, 0);
    struct Row {
        std::size_t size;
        std::uint16_t length;
        bool ok;
    };
    // Nine bytes come before the payload, so 12 bytes hold a length of 3 but not 4, and 1472 hold
    // 1463. At 1473 bytes even a length that fits is refused.
    const Row rows[] = {
        {9, 0, true},       {12, 3, true},     {12, 4, false}, {8, 0, false},
        {1472, 1463, true}, {1472, 1464, false}, {1473, 1463, false}, {100, 0xFFFF, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.size);
        std::vector<unsigned char> datagram(r.size, 0);
        // The 8-byte row has no room for the two length bytes, so writing them would run past the
        // vector.
        if (r.size >= 9)
            putU16(datagram.data() + 7, r.length);
        const unsigned char* payload = nullptr;
        std::size_t length = 0;
        EXPECT_EQ(readDataPayload(datagram.data(), datagram.size(), payload, length), r.ok);
        if (r.ok) {
            EXPECT_EQ(length, r.length);
            EXPECT_EQ(payload, datagram.data() + 9);
        }
    }
}
