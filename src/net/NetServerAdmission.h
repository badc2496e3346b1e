#pragma once
// Whether the transport lets a connect request in: one pure decision over the
// request, the server's rules and what the server holds at that moment, so
// that every rule can be checked by a table. The caller carries the verdict
// out (sends the accept or the refusal, takes the slots).
#include <cstdint>
#include <string>

#include "net/PResult.h"
#include "net/PacketHeader.h"

namespace kelv::sarn::io {

// The rules the game server configures.
struct AdmissionRules {
    std::uint32_t version = 0;
    std::string password;          // empty: any password passes
    std::string reservedPassword;  // empty: everybody counts as reserved good
    std::string reconnectPassword; // up to 4 characters; empty: any passes
    int reservedSlots = 0;         // configured; 0 or less: none
    unsigned int maxConnections = 64;
};

// What the server holds when the request comes.
struct AdmissionState {
    bool banned = false;       // the sender's address is on the address ban list
    bool known = false;        // a connection of the sender's address and port exists
    int waitingFromAddress = 0; // other requests of the address waiting for their accept acknowledgement
    int connections = 0;       // entries in the connection table (established connections)
    int reconnectSlots = 0;    // held
    int freeReservedSlots = 0;
    bool freeId = true;        // a connection id is left
};

// What a request says, measured against the rules once when it comes: a
// waiting request keeps only these, and its acknowledgement is admitted on
// them.
struct RequestFacts {
    bool passwordGood = true;     // the game password matches, or there is none
    bool reservedGood = true;     // the reserved-slot password matches, or there is none
    bool reconnectMatches = true; // the reconnect password matches, or there is none
    PResult version = PROk;       // PROk, or the refusal the versions give
};

RequestFacts requestFacts(const ConnectRequestPacket& request, const AdmissionRules& rules);
// The same read straight from a connect request's c_connectRequestSize bytes,
// without making the password text.
RequestFacts requestFacts(const unsigned char* datagram, const AdmissionRules& rules);

struct AdmissionVerdict {
    enum Kind { Admit, Refuse, Ignore };
    Kind kind = Ignore;
    PResult code = PROk;            // the refusal's code
    bool takesReservedSlot = false; // a new connection takes a reserved slot
    bool claimsReconnectSlot = false;

    bool operator==(const AdmissionVerdict&) const = default;
};

// Requests per source address that may wait for their accept acknowledgement.
constexpr int c_maxWaitingPerAddress = 2;

AdmissionVerdict decideAdmission(const RequestFacts& facts, const AdmissionRules& rules, const AdmissionState& state);
AdmissionVerdict decideAdmission(const ConnectRequestPacket& request, const AdmissionRules& rules,
                                 const AdmissionState& state);

} // namespace kelv::sarn::io
