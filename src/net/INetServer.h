/*
 * Declares the abstract interface for a server that exchanges packets with numbered connections,
 * with no behaviour of its own. Outgoing data is handed to bufferPacket as raw bytes or a bit
 * stream, and send is declared both for one connection and without an id. receive and update
 * report through reference parameters, while the remaining calls cover settings, passwords, bans
 * and per-connection figures.
 */
#pragma once
// The server side of the game's UDP transport, as the game server sees it.
#include <cstdint>
#include <string>
#include <vector>

#include "base/IBase.h"
#include "net/NetIds.h"
#include "net/PResult.h"

namespace kelv::sarn::io {

// A forward declaration is enough, since the interface only passes a pointer.
class BitStream;

// Averaged traffic of one connection.
struct ConnectionStatus {
    // All figures start at zero, so a status that was never filled reads as an idle connection.
    float bytesSentPerSecond = 0;
    float bytesReceivedPerSecond = 0;
    float packetsSentPerSecond = 0;
    float packetsReceivedPerSecond = 0;
    float outgoingLostPerSecond = 0;
    float incomingLostPerSecond = 0;
    std::uint32_t averagePing = 0;
};

class INetServer : public IBase {
public:
    virtual PResult init(const std::string& address, unsigned int port, bool threaded) = 0;
    virtual void shutDown() = 0;
    // A concrete class must override both overloads; overriding one alone leaves it abstract and
    // hides the other name.
    virtual PResult bufferPacket(int id, const unsigned char* bytes, unsigned int size, unsigned int flags) = 0;
    virtual PResult bufferPacket(int id, BitStream* stream, unsigned int flags) = 0;
    virtual PResult send() = 0;
    virtual PResult send(int id) = 0;
    // The buffer must hold 1472 bytes.
    virtual PResult receive(int& id, unsigned char* buffer, unsigned int& size) = 0;
    virtual PResult update(int& id) = 0;
    virtual void setConnectionTimeOut(std::uint32_t ms) = 0;
    virtual std::uint32_t getConnectionTimeOut() const = 0;
    virtual void setVersion(std::uint32_t version) = 0;
    virtual std::uint32_t getVersion() const = 0;
    virtual bool setPassword(const std::string& password) = 0;
    virtual bool setReconnectPassword(const std::string& password, int slots) = 0;
    virtual bool setReservedPassword(const std::string& password, int slots) = 0;
    virtual std::string getPassword() const = 0;
    virtual void setMaxNumberOfConnections(unsigned int n) = 0;
    // Unsigned, while getNumberOfConnections is signed; comparing the two directly converts the
    // count to unsigned.
    virtual unsigned int getMaxNumberOfConnections() const = 0;
    virtual bool addAddressToBanList(const std::string& address, const std::string& time) = 0;
    virtual bool removeAddressFromBanList(const std::string& address) = 0;
    virtual void clearBanList() = 0;
    virtual bool getBanList(std::vector<std::string>& lines, bool forDisplay) = 0;
    // Two separate answers: the return value is not the delivery result, which comes back in
    // delivered.
    virtual bool getPacketDeliveryStatus(int id, bool& delivered) = 0;
    virtual PResult closeConnection(int id, std::uint32_t reason, const std::string& text) = 0;
    virtual int getNumberOfConnections() const = 0;
    virtual std::uint32_t getTime() const = 0;
    virtual std::uint32_t getMaxPacketSize() const = 0;
    virtual float getPacketDropRatio() const = 0;
    virtual void setPacketDropRatio(float ratio) = 0;
    virtual void setStatsGatheringEnabled(int id, bool on) = 0;
    virtual bool getStatsGatheringEnabled(int id) const = 0;
    // The figures come back through status, so check the returned bool before relying on them;
    // getPing and getConnectionIp have the same shape.
    virtual bool getConnectionStatus(int id, ConnectionStatus& status) const = 0;
    virtual bool getPing(int id, int& ms) const = 0;
    virtual bool getConnectionIp(int id, std::string& text) const = 0;
    virtual std::uint32_t getChallengeIp(int id) const = 0;
    virtual std::string getServerAddress() const = 0;
};

} // namespace kelv::sarn::io
