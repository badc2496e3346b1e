#pragma once
// One IPv4 datagram socket with its current peer address.
#include <cstdint>
#include <string>
#include <vector>

namespace kelv::network {

class ISocket {
public:
    // An IPv4 socket address (family 2, port and address in network order,
    // eight zero bytes) followed by its length, 16.
    struct Address {
        unsigned char bytes[16] = {};
        std::uint8_t length = 16;

        void makeEmpty();
        std::uint16_t port() const { return static_cast<std::uint16_t>(bytes[2] << 8 | bytes[3]); }
        void setPort(std::uint16_t port);
        // The four address bytes in network order.
        const unsigned char* ip() const { return bytes + 4; }
        void setIp(const unsigned char ip[4]);
        void setIpv4(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d);
    };

    struct PacketInfo {
        std::uint32_t values[3] = {};
    };

    // One datagram of a batch read: the caller's buffer, then what was read
    // into it. A datagram longer than the buffer is cut and marked truncated.
    struct Received {
        unsigned char* data = nullptr;
        std::uint32_t capacity = 0;
        std::uint32_t size = 0;
        bool truncated = false;
        Address from;
    };

    // One datagram of a batch send: the bytes and where they go.
    struct Outgoing {
        const unsigned char* data = nullptr;
        std::uint32_t size = 0;
        Address to;
    };

    virtual ~ISocket() = default;
    virtual void close() = 0;
    virtual bool send(const unsigned char* bytes, int length) = 0;
    virtual int receiveFrom(unsigned char* buffer, int length) = 0;
    virtual int receive(unsigned char* buffer, int length) = 0;
    virtual bool setBroadcast(std::uint16_t port) = 0;
    virtual void setPeerAddress(const Address& address) = 0;
    virtual Address getPeerAddress() const = 0;
    virtual std::uint32_t getChallengeIp(const Address& address) const = 0;
    virtual bool stringToNameAndPort(const std::string& text, std::string& name, std::uint16_t& port) const = 0;
    // 0 resolved, 1 no such host, 2 a dotted text longer than 15 characters.
    virtual int nameToAddress(const std::string& text, Address& address, std::vector<Address>* list) const = 0;
    virtual bool addressToString(const Address& address, std::string& text) const = 0;
    virtual bool equalAddress(const Address& a, const Address& b) const = 0;
    virtual bool equalAddressAndPort(const Address& a, const Address& b) const = 0;
    virtual bool getPacketInfo(PacketInfo& info) const = 0;
    virtual bool getBlockingMode() const = 0;
    virtual bool setBlockingMode(bool blocking) = 0;

    // Reads up to count waiting datagrams without waiting; how many were read
    // (0 when none waits). The peer address is left as it is, so a batch can
    // be read while another thread sends.
    virtual int receiveBatch(Received* datagrams, int count) = 0;
    // Sends each datagram to its own address, in as few system calls as the
    // system allows; the peer address is left as it is. How many were taken.
    virtual int sendBatch(const Outgoing* datagrams, int count) = 0;
    // The address the socket is bound to (the port the system chose for 0).
    virtual bool getLocalAddress(Address& address) const = 0;
    // Whether a datagram sent to the address comes back to this socket.
    virtual bool isOwnAddress(const Address& address) const = 0;
    // The simulated loss: the share of outgoing datagrams left out, 0..1.
    virtual float getPacketDropRatio() const = 0;
    virtual void setPacketDropRatio(float ratio) = 0;
};

} // namespace kelv::network
