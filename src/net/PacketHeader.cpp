/*
 * Converts the transport's datagrams between structs and bytes at fixed offsets. Writers of whole
 * control datagrams zero the full size first, then let writeStart fill the header and add their
 * own fields, so unused bytes go out as zero. The ping writers fill in only what follows a header
 * written separately. Readers check the size, and some also the type, before touching a field, and
 * leave the output as it was on failure. Writers get no buffer size, so the caller must provide
 * enough room.
 */
#include "net/PacketHeader.h"

#include <cstring>

namespace kelv::sarn::io {

void PacketHeader::write(unsigned char* d) const
{
    d[0] = connectionId;
    // The 6-bit ackSequence is split: its low two bits top byte 1, its high four fill the low half
    // of byte 2. With sequence 5 and ackSequence 45 (binary 101101), byte 1 is 0x45 and byte 2
    // ends in 0xB.
    d[1] = static_cast<unsigned char>((sequence & 0x3F) | ((ackSequence & 0x03) << 6));
    d[2] = static_cast<unsigned char>(((type & 0x0F) << 4) | ((ackSequence >> 2) & 0x0F));
    putU32(d + 3, ackMask);
}

bool PacketHeader::read(const unsigned char* d, std::size_t n, PacketHeader& h)
{
    if (n < c_headerSize)
        return false;
    h.connectionId = d[0];
    h.sequence = d[1] & 0x3F;
    // Joins the two parts again: 0x45 and a low half of 0xB give 1 | (11 << 2) = 45.
    h.ackSequence = static_cast<std::uint8_t>((d[1] >> 6) | ((d[2] & 0x0F) << 2));
    h.type = d[2] >> 4;
    h.ackMask = getU32(d + 3);
    return true;
}

void PacketHeader::writeStart(unsigned char* d, std::uint8_t connectionId, std::uint8_t type, std::uint8_t sequence)
{
    d[0] = connectionId;
    d[1] = sequence & 0x3F;
    d[2] = static_cast<unsigned char>(type << 4);
    putU32(d + 3, 0);
}

void PacketHeader::stampAck(unsigned char* d, std::uint8_t ackSequence, std::uint32_t ackMask)
{
    // The masks keep the sequence and type bits already in place, so a finished datagram can be
    // stamped again with a newer acknowledgement.
    d[1] = static_cast<unsigned char>((d[1] & 0x3F) | ((ackSequence & 0x03) << 6));
    d[2] = static_cast<unsigned char>((d[2] & 0xF0) | ((ackSequence >> 2) & 0x0F));
    putU32(d + 3, ackMask);
}

void putText(unsigned char* field, std::size_t fieldSize, const std::string& text)
{
    const std::size_t n = text.size() < fieldSize ? text.size() : fieldSize;
    std::memcpy(field, text.data(), n);
    // Clears the rest of the field so that no older buffer bytes remain in it; nothing is left to
    // clear when the text fills it.
    std::memset(field + n, 0, fieldSize - n);
}

std::string getText(const unsigned char* field, std::size_t fieldSize)
{
    std::size_t n = 0;
    // The bound is tested first, since a full field has no zero byte to stop at.
    while (n < fieldSize && field[n] != 0)
        ++n;
    return std::string(reinterpret_cast<const char*>(field), n);
}

void ConnectRequestPacket::write(unsigned char* d) const
{
    std::memset(d, 0, c_connectRequestSize);
    PacketHeader::writeStart(d, 0, PTConnectRequest);
    putU32(d + 8, protocol);
    putU32(d + 12, version);
    putText(d + 16, 64, password);
    std::memcpy(d + 80, reconnectPassword, 4);
}

bool ConnectRequestPacket::read(const unsigned char* d, std::size_t n, ConnectRequestPacket& p)
{
    // Only the size is checked here; telling the type apart is left to the caller.
    if (n != c_connectRequestSize)
        return false;
    p.protocol = getU32(d + 8);
    p.version = getU32(d + 12);
    p.password = getText(d + 16, 64);
    std::memcpy(p.reconnectPassword, d + 80, 4);
    return true;
}

void ConnectAcceptPacket::write(unsigned char* d) const
{
    std::memset(d, 0, c_connectAcceptSize);
    PacketHeader::writeStart(d, 0, PTConnectAccept);
    d[8] = connectionId;
    putU32(d + 9, time);
}

bool ConnectAcceptPacket::read(const unsigned char* d, std::size_t n, ConnectAcceptPacket& p)
{
    // The size test comes first, so typeOf does not read byte 2 of a datagram too short to have
    // one.
    if (n != c_connectAcceptSize || PacketHeader::typeOf(d) != PTConnectAccept)
        return false;
    p.connectionId = d[8];
    p.time = getU32(d + 9);
    return true;
}

void ConnectDeniedPacket::write(unsigned char* d) const
{
    std::memset(d, 0, c_connectDeniedSize);
    PacketHeader::writeStart(d, 0, PTConnectDenied);
    putU32(d + 8, code);
}

bool ConnectDeniedPacket::read(const unsigned char* d, std::size_t n, ConnectDeniedPacket& p)
{
    if (n != c_connectDeniedSize || PacketHeader::typeOf(d) != PTConnectDenied)
        return false;
    p.code = getU32(d + 8);
    return true;
}

void DisconnectPacket::write(unsigned char* d) const
{
    std::memset(d, 0, c_disconnectSize);
    // Byte 0 names the connection being ended, where the accept and the denial carry 0.
    PacketHeader::writeStart(d, connectionId, PTDisconnect);
    putU32(d + 8, reason);
    putText(d + 12, 512, text);
}

bool DisconnectPacket::read(const unsigned char* d, std::size_t n, DisconnectPacket& p)
{
    if (n != c_disconnectSize || PacketHeader::typeOf(d) != PTDisconnect)
        return false;
    p.connectionId = d[0];
    p.reason = getU32(d + 8);
    p.text = getText(d + 12, 512);
    return true;
}

void PingPacket::writeRequest(unsigned char* d) const
{
    // Bytes 0 to 7 are left untouched.
    putU32(d + 8, time);
    d[12] = sequenceValid ? 1 : 0;
}

void PingPacket::writeResponse(unsigned char* d) const
{
    putU32(d + 8, time);
    putU32(d + 12, ownTime);
    d[16] = sequenceValid ? 1 : 0;
}

bool PingPacket::readRequest(const unsigned char* d, std::size_t n, PingPacket& p)
{
    if (n != c_pingRequestSize)
        return false;
    p.time = getU32(d + 8);
    // A request carries no second clock, so a reused struct must not keep an old one.
    p.ownTime = 0;
    p.sequenceValid = d[12] == 1;
    return true;
}

bool PingPacket::readResponse(const unsigned char* d, std::size_t n, PingPacket& p)
{
    if (n != c_pingResponseSize)
        return false;
    p.time = getU32(d + 8);
    p.ownTime = getU32(d + 12);
    p.sequenceValid = d[16] == 1;
    return true;
}

void ServerInfoPacket::write(unsigned char* d) const
{
    std::memset(d, 0, c_serverInfoSize);
    PacketHeader::writeStart(d, 1, PTServerInfo);
    putText(d + 8, 128, name);
}

bool ServerInfoPacket::read(const unsigned char* d, std::size_t n, ServerInfoPacket& p)
{
    if (n != c_serverInfoSize || PacketHeader::typeOf(d) != PTServerInfo)
        return false;
    p.name = getText(d + 8, 128);
    return true;
}

bool readDataPayload(const unsigned char* d, std::size_t n, const unsigned char*& payload, std::size_t& length)
{
    if (n < c_dataHeaderSize || n > c_maxDatagramSize)
        return false;
    const std::size_t len = getU16(d + 7);
    // n is at least 9 here, so the subtraction cannot wrap. A 20-byte datagram admits a length of
    // up to 11; a shorter length passes too, and the spare bytes are ignored.
    if (len > n - c_dataHeaderSize || len > c_maxPayloadSize)
        return false;
    // Points into the datagram, so the payload is valid only as long as that buffer.
    payload = d + c_dataHeaderSize;
    length = len;
    return true;
}

} // namespace kelv::sarn::io
