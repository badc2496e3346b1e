#pragma once
// Wire format of the transport: the 7-byte header every datagram starts with,
// and the fixed-size control datagrams. Multi-byte values are little-endian
// and unaligned.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/LittleEndianReader.h"

namespace kelv::sarn::io {

enum PacketType : std::uint8_t {
    PTConnectRequest = 1,
    PTConnectAccept = 2,
    PTConnectDenied = 3,
    PTConnectAcceptAck = 4,
    PTDisconnect = 5,
    PTPingRequest = 7,
    PTPingResponse = 8,
    PTServerInfoRequest = 9,
    PTServerInfo = 10,
    PTData = 15
};

constexpr std::size_t c_headerSize = 7;
constexpr std::size_t c_maxDatagramSize = 1472;
constexpr std::size_t c_dataHeaderSize = 9;
constexpr std::size_t c_maxPayloadSize = c_maxDatagramSize - c_dataHeaderSize; // 1463
constexpr std::size_t c_connectRequestSize = 84;
constexpr std::size_t c_connectAcceptSize = 13;
constexpr std::size_t c_connectDeniedSize = 16;
constexpr std::size_t c_connectAcceptAckSize = 8;
constexpr std::size_t c_disconnectSize = 524;
constexpr std::size_t c_pingRequestSize = 13;
constexpr std::size_t c_pingResponseSize = 17;
constexpr std::size_t c_serverInfoSize = 136;
constexpr std::uint32_t c_protocolNumber = 4098;

inline void putU16(unsigned char* d, std::uint16_t v)
{
    d[0] = static_cast<unsigned char>(v);
    d[1] = static_cast<unsigned char>(v >> 8);
}
inline void putU32(unsigned char* d, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        d[i] = static_cast<unsigned char>(v >> (8 * i));
}
inline std::uint16_t getU16(const unsigned char* d) { return LittleEndianReader(d, 2).u16(); }
inline std::uint32_t getU32(const unsigned char* d) { return LittleEndianReader(d, 4).u32(); }

struct PacketHeader {
    std::uint8_t connectionId = 0;
    std::uint8_t sequence = 0;    // 6 bits
    std::uint8_t ackSequence = 0; // 6 bits
    std::uint8_t type = 0;        // 4 bits
    std::uint32_t ackMask = 0;

    void write(unsigned char* d) const;
    // False for a datagram shorter than the header.
    static bool read(const unsigned char* d, std::size_t n, PacketHeader& h);

    static std::uint8_t typeOf(const unsigned char* d) { return d[2] >> 4; }
    static std::uint8_t sequenceOf(const unsigned char* d) { return d[1] & 0x3F; }
    // Byte 0 = id, byte 1 = sequence, byte 2 = type; acknowledgement left clear.
    static void writeStart(unsigned char* d, std::uint8_t connectionId, std::uint8_t type, std::uint8_t sequence = 0);
    // Fills the acknowledgement fields, keeping sequence and type.
    static void stampAck(unsigned char* d, std::uint8_t ackSequence, std::uint32_t ackMask);
};

// Copies a text into a fixed field: its bytes, then zeros; a text as long as
// the field or longer fills it without terminator.
void putText(unsigned char* field, std::size_t fieldSize, const std::string& text);
// The field's characters up to the first zero byte or the field's end.
std::string getText(const unsigned char* field, std::size_t fieldSize);

struct ConnectRequestPacket {
    std::uint32_t protocol = c_protocolNumber;
    std::uint32_t version = 0;
    std::string password;
    unsigned char reconnectPassword[4] = {0, 0, 0, 0};

    void write(unsigned char* d) const; // c_connectRequestSize bytes
    static bool read(const unsigned char* d, std::size_t n, ConnectRequestPacket& p);
};

struct ConnectAcceptPacket {
    std::uint8_t connectionId = 0;
    std::uint32_t time = 0;

    void write(unsigned char* d) const;
    static bool read(const unsigned char* d, std::size_t n, ConnectAcceptPacket& p);
};

struct ConnectDeniedPacket {
    std::uint32_t code = 0;

    void write(unsigned char* d) const;
    static bool read(const unsigned char* d, std::size_t n, ConnectDeniedPacket& p);
};

struct DisconnectPacket {
    std::uint8_t connectionId = 0;
    std::uint32_t reason = 0;
    std::string text;

    void write(unsigned char* d) const;
    static bool read(const unsigned char* d, std::size_t n, DisconnectPacket& p);
};

struct PingPacket {
    std::uint32_t time = 0;     // the sender's clock (a request) or the echoed one (an answer)
    std::uint32_t ownTime = 0;  // an answer only: the answering side's clock
    bool sequenceValid = false;

    // Writes the fields after the header of a request or an answer.
    void writeRequest(unsigned char* d) const;
    void writeResponse(unsigned char* d) const;
    static bool readRequest(const unsigned char* d, std::size_t n, PingPacket& p);
    static bool readResponse(const unsigned char* d, std::size_t n, PingPacket& p);
};

struct ServerInfoPacket {
    std::string name;

    void write(unsigned char* d) const;
    static bool read(const unsigned char* d, std::size_t n, ServerInfoPacket& p);
};

// A data datagram's payload, checked against the datagram's size and the
// payload limit; false when the length field does not fit.
bool readDataPayload(const unsigned char* d, std::size_t n, const unsigned char*& payload, std::size_t& length);

} // namespace kelv::sarn::io
