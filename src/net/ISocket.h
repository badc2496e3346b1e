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
};

} // namespace kelv::network
