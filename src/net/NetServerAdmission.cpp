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

PResult versionCheck(const ConnectRequestPacket& request, std::uint32_t version)
{
    if (request.protocol != c_protocolNumber)
        return request.protocol < c_protocolNumber ? PRVersionTooOld : PRVersionTooNew;
    if (request.version < version)
        return PRVersionTooOld;
    return request.version > version ? PRVersionTooNew : PROk;
}

bool reconnectPasswordMatches(const ConnectRequestPacket& request, const std::string& password)
{
    if (password.empty())
        return true;
    unsigned char expected[4] = {0, 0, 0, 0};
    std::memcpy(expected, password.data(), password.size() < 4 ? password.size() : 4);
    return std::memcmp(expected, request.reconnectPassword, 4) == 0;
}

} // namespace

AdmissionVerdict decideAdmission(const ConnectRequestPacket& request, const AdmissionRules& rules,
                                 const AdmissionState& state)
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

    const bool passwordGood = rules.password.empty() || request.password == rules.password;
    const bool reservedGood = rules.reservedPassword.empty() || request.password == rules.reservedPassword;
    const bool reservedConfigured = rules.reservedSlots > 0;
    if (!reservedConfigured) {
        if (!passwordGood)
            return refuse(PRInvalidPassword);
    } else if (!passwordGood && (!reservedGood || rules.reservedPassword.empty())) {
        // An empty reserved-slot password never lifts the game password.
        return refuse(PRInvalidReservedPassword);
    }
    const PResult version = versionCheck(request, rules.version);
    if (version != PROk)
        return refuse(version);

    AdmissionVerdict admit;
    admit.kind = AdmissionVerdict::Admit;
    const int n = state.connections;
    const int m = static_cast<int>(rules.maxConnections);
    const int h = state.reconnectSlots;
    admit.takesReservedSlot = reservedConfigured && reservedGood;
    // The reserved slot counts as taken while the other slots are checked.
    const int f = state.freeReservedSlots - (admit.takesReservedSlot ? 1 : 0);
    if (reservedConfigured && !reservedGood && n + h + f >= m)
        return refuse(f > 0 ? PRInvalidReservedPassword : PRServerIsFull);
    if (h > 0) {
        if (reconnectPasswordMatches(request, rules.reconnectPassword))
            admit.claimsReconnectSlot = true;
        else if (h + n + f >= m)
            return refuse(PRServerIsFull);
    }
    if (n >= m)
        return refuse(PRServerIsFull);
    if (!state.freeId)
        return AdmissionVerdict();
    return admit;
}

} // namespace kelv::sarn::io
