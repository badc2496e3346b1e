/*
 * Admission runs in two steps. The requestFacts forms measure a request's passwords and versions
 * against the rules, and decideAdmission weighs those facts against what the server holds, so a
 * waiting request can be decided again later from its facts alone. The checks run in a fixed order
 * and the first that fails gives the verdict. Nothing here changes any state: slot flags in the
 * verdict are left for the caller to act on.
 */
#include "net/NetServerAdmission.h"

#include <cstring>

namespace kelv::sarn::io {

namespace {

AdmissionVerdict refuse(PResult code)
{
    AdmissionVerdict v;
    v.kind = AdmissionVerdict::Refuse;
    v.code = code;
    return v;
}

// The protocol number is compared first, and a mismatch there decides alone. With equal protocols
// and rules at version 5, a client at 4 is too old and one at 6 too new.
PResult versionCheck(std::uint32_t protocol, std::uint32_t clientVersion, std::uint32_t version)
{
    if (protocol != c_protocolNumber)
        return protocol < c_protocolNumber ? PRVersionTooOld : PRVersionTooNew;
    if (clientVersion < version)
        return PRVersionTooOld;
    return clientVersion > version ? PRVersionTooNew : PROk;
}

bool reconnectPasswordMatches(const unsigned char field[4], const std::string& password)
{
    if (password.empty())
        return true;
    // The zero fill pads a short password and the copy cuts a long one: "ab" expects a, b, 0, 0,
    // and "abcdef" expects a, b, c, d.
    unsigned char expected[4] = {0, 0, 0, 0};
    std::memcpy(expected, password.data(), password.size() < 4 ? password.size() : 4);
    return std::memcmp(expected, field, 4) == 0;
}

// The password field (characters up to the first zero byte) equals the text.
bool passwordFieldIs(const unsigned char* field, const std::string& text)
{
    constexpr std::size_t c_field = 64;
    if (text.size() > c_field || text.find('\0') != std::string::npos)
        return false;
    // The zero after the text keeps "ab" from matching a field that holds "abc". A text of 64
    // characters fills the field and has no zero to look for.
    return std::memcmp(field, text.data(), text.size()) == 0 && (text.size() == c_field || field[text.size()] == 0);
}

} // namespace

RequestFacts requestFacts(const ConnectRequestPacket& request, const AdmissionRules& rules)
{
    RequestFacts facts;
    facts.passwordGood = rules.password.empty() || request.password == rules.password;
    facts.reservedGood = rules.reservedPassword.empty() || request.password == rules.reservedPassword;
    facts.reconnectMatches = reconnectPasswordMatches(request.reconnectPassword, rules.reconnectPassword);
    facts.version = versionCheck(request.protocol, request.version, rules.version);
    return facts;
}

RequestFacts requestFacts(const unsigned char* d, const AdmissionRules& rules)
{
    RequestFacts facts;
    // The password field takes bytes 16 to 79, so the reconnect password starts at 80. The size is
    // not checked here; the caller must pass a whole request.
    const unsigned char* password = d + 16;
    facts.passwordGood = rules.password.empty() || passwordFieldIs(password, rules.password);
    facts.reservedGood = rules.reservedPassword.empty() || passwordFieldIs(password, rules.reservedPassword);
    facts.reconnectMatches = reconnectPasswordMatches(d + 80, rules.reconnectPassword);
    facts.version = versionCheck(getU32(d + 8), getU32(d + 12), rules.version);
    return facts;
}

AdmissionVerdict decideAdmission(const ConnectRequestPacket& request, const AdmissionRules& rules,
                                 const AdmissionState& state)
{
    return decideAdmission(requestFacts(request, rules), rules, state);
}

AdmissionVerdict decideAdmission(const RequestFacts& facts, const AdmissionRules& rules, const AdmissionState& state)
{
    if (state.banned)
        return refuse(PRBanned);
    // Anyone can forge a connected client's address and port: a request
    // carrying them leaves that connection as it is.
    if (state.known)
        return AdmissionVerdict();
    // Not even a refusal: a source that keeps opening connections gets nothing.
    if (state.waitingFromAddress >= c_maxWaitingPerAddress)
        return AdmissionVerdict();

    const bool passwordGood = facts.passwordGood;
    const bool reservedGood = facts.reservedGood;
    const bool reservedConfigured = rules.reservedSlots > 0;
    if (!reservedConfigured) {
        if (!passwordGood)
            return refuse(PRInvalidPassword);
    } else if (!passwordGood && (!reservedGood || rules.reservedPassword.empty())) {
        // An empty reserved-slot password never lifts the game password.
        return refuse(PRInvalidReservedPassword);
    }
    if (facts.version != PROk)
        return refuse(facts.version);

    AdmissionVerdict admit;
    admit.kind = AdmissionVerdict::Admit;
    const int n = state.connections;
    const int m = static_cast<int>(rules.maxConnections);
    const int h = state.reconnectSlots;
    // With an empty reserved password reservedGood holds for everybody, so each admitted client is
    // marked as taking a reserved slot.
    admit.takesReservedSlot = reservedConfigured && reservedGood;
    // The reserved slot counts as taken while the other slots are checked.
    const int f = state.freeReservedSlots - (admit.takesReservedSlot ? 1 : 0);
    // With m = 16, n = 12, h = 1 and f = 3 the sum is 16, so the last places are reserved and the
    // code asks for the reserved password. With n = 15 and f = 0 the server is simply full.
    if (reservedConfigured && !reservedGood && n + h + f >= m)
        return refuse(f > 0 ? PRInvalidReservedPassword : PRServerIsFull);
    if (h > 0) {
        if (facts.reconnectMatches)
            admit.claimsReconnectSlot = true;
        else if (h + n + f >= m)
            return refuse(PRServerIsFull);
    }
    // No password gets past this limit.
    if (n >= m)
        return refuse(PRServerIsFull);
    if (!state.freeId)
        return AdmissionVerdict();
    return admit;
}

} // namespace kelv::sarn::io
