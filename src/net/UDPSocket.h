#pragma once
// ISocket over BSD sockets for IPv4, with a simulated loss ratio for outgoing
// datagrams.
#include <array>
#include <random>
#include <vector>

#include "net/ISocket.h"

namespace kelv::network {

class UDPSocket : public ISocket {
public:
    // The receive buffer a listening socket asks for.
    static constexpr int c_listenBufferSize = 4 << 20;

    UDPSocket();
    ~UDPSocket() override;

    void close() override;
    bool send(const unsigned char* bytes, int length) override;
    int receiveFrom(unsigned char* buffer, int length) override;
    int receive(unsigned char* buffer, int length) override;
    bool setBroadcast(std::uint16_t port) override;
    void setPeerAddress(const Address& address) override;
    Address getPeerAddress() const override { return m_peer; }
    std::uint32_t getChallengeIp(const Address& address) const override;
    bool stringToNameAndPort(const std::string& text, std::string& name, std::uint16_t& port) const override;
    int nameToAddress(const std::string& text, Address& address, std::vector<Address>* list) const override;
    bool addressToString(const Address& address, std::string& text) const override;
    bool equalAddress(const Address& a, const Address& b) const override;
    bool equalAddressAndPort(const Address& a, const Address& b) const override;
    bool getPacketInfo(PacketInfo& info) const override;
    bool getBlockingMode() const override { return m_blocking; }
    bool setBlockingMode(bool blocking) override;
    int receiveBatch(Received* datagrams, int count) override;
    int sendBatch(const Outgoing* datagrams, int count) override;
    bool getLocalAddress(Address& address) const override;
    bool isOwnAddress(const Address& address) const override;
    float getPacketDropRatio() const override;
    void setPacketDropRatio(float ratio) override;

    bool create(bool blocking);
    bool listen(const std::string& text, bool blocking);
    // Binds without sharing the port, so that a port another socket holds fails.
    bool bindExclusive(const std::string& text, bool blocking);
    bool connect(const Address& address, bool blocking);
    // Host part must be a dotted address or empty (any address).
    bool stringToAddress(const std::string& text, Address& address) const;
    bool getNonLocalInterfaceList(std::vector<Address>& addresses) const;

    int getDescriptor() const { return m_descriptor; }
    std::uint32_t getSentCount() const { return m_sent; }

private:
    bool open(const Address& bindTo, bool reuse, bool blocking);
    // Whether the simulated loss lets the next datagram go.
    bool passesLoss();
    // Notes where the socket is bound, and for the any-address every address
    // of the host's interfaces, so that isOwnAddress needs no system call.
    void noteLocalAddresses();

    int m_descriptor = -1;
    Address m_broadcastAddress;
    bool m_broadcast = false;
    Address m_peer;
    bool m_blocking = false;
    float m_deliveryPercentage = 100.0f;
    std::uint32_t m_sent = 0;
    std::minstd_rand m_random;
    Address m_local;
    std::vector<std::array<unsigned char, 4>> m_interfaces;
};

} // namespace kelv::network
