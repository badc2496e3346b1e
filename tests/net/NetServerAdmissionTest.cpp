/*
 * Runs a table of join requests through decideAdmission and checks the verdict for each. A row
 * holds a label, a function that edits the request, the rules and the server state, and the
 * verdict expected from them. The loop builds those three inputs anew for each row, lets the row
 * edit them and compares four fields of the result, so rows share nothing and their order in the
 * table doesn't matter.
 */
#include "net/NetServerAdmission.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

using namespace kelv::sarn::io;

namespace {

AdmissionVerdict admit(bool reserved = false, bool reconnect = false)
{
    AdmissionVerdict v;
    v.kind = AdmissionVerdict::Admit;
    v.takesReservedSlot = reserved;
    v.claimsReconnectSlot = reconnect;
    return v;
}

// The slot flags keep their defaults, and the loop compares them too, so a refusal that also takes
// or claims a slot fails its case.
AdmissionVerdict refuse(PResult code)
{
    AdmissionVerdict v;
    v.kind = AdmissionVerdict::Refuse;
    v.code = code;
    return v;
}

// A default-constructed verdict stands for the request being left without an admission or a
// refusal code.
const AdmissionVerdict ignore;

struct Case {
    const char* name;
    std::function<void(ConnectRequestPacket&, AdmissionRules&, AdmissionState&)> set;
    AdmissionVerdict verdict;
};

// text may hold at most four characters. Clearing first pads a shorter one with zero bytes, so
// "ab" is stored as 'a', 'b', 0, 0.
void reconnectWith(ConnectRequestPacket& r, const char* text)
{
    std::memset(r.reconnectPassword, 0, 4);
    std::memcpy(r.reconnectPassword, text, std::strlen(text));
}

} // namespace

// Each case starts from a server at version 1612 with room (max 64, 10
// connections) and a request that passes; the case changes what it names.
TEST(NetServerAdmission, DecidesEveryRuleInOrder)
{
    using R = ConnectRequestPacket;
    using Rules = AdmissionRules;
    using S = AdmissionState;
    // Rows that break two rules at once pin which is checked first: a banned peer with version 1
    // gets PRBanned, and protocol 4099 with version 1 gives too new, not too old.
    const std::vector<Case> cases = {
        {"open server", [](R&, Rules&, S&) {}, admit()},
        {"banned, before anything else", [](R& r, Rules&, S& s) { s.banned = true; r.version = 1; s.known = true; },
         refuse(PRBanned)},
        {"two others of the address wait", [](R&, Rules&, S& s) { s.waitingFromAddress = 2; }, ignore},
        {"one other of the address waits", [](R&, Rules&, S& s) { s.waitingFromAddress = 1; }, admit()},
        {"wrong game password", [](R& r, Rules& p, S&) { p.password = "secret"; r.password = "Secret"; },
         refuse(PRInvalidPassword)},
        {"right game password", [](R& r, Rules& p, S&) { p.password = "secret"; r.password = "secret"; }, admit()},
        {"any password on an open server", [](R& r, Rules&, S&) { r.password = "whatever"; }, admit()},
        {"reserved slots, neither password", [](R& r, Rules& p, S& s) {
             // With reserved slots free, a password matching neither gets the reserved code
             // instead of PRInvalidPassword.
             p.password = "game"; p.reservedPassword = "vip"; p.reservedSlots = 2; s.freeReservedSlots = 2;
             r.password = "x";
         }, refuse(PRInvalidReservedPassword)},
        {"reserved password lifts the game password", [](R& r, Rules& p, S& s) {
             p.password = "game"; p.reservedPassword = "vip"; p.reservedSlots = 2; s.freeReservedSlots = 2;
             r.password = "vip";
         }, admit(true)},
        {"empty reserved password keeps the game password", [](R& r, Rules& p, S& s) {
             p.password = "game"; p.reservedSlots = 2; s.freeReservedSlots = 2; r.password = "x";
         }, refuse(PRInvalidReservedPassword)},
        {"empty reserved password: everybody takes a reserved slot", [](R&, Rules& p, S& s) {
             p.reservedSlots = 2; s.freeReservedSlots = 2;
         }, admit(true)},
        {"older protocol", [](R& r, Rules&, S&) { r.protocol = 4097; }, refuse(PRVersionTooOld)},
        {"newer protocol, whatever the version", [](R& r, Rules&, S&) { r.protocol = 4099; r.version = 1; },
         refuse(PRVersionTooNew)},
        {"older version", [](R& r, Rules&, S&) { r.version = 1611; }, refuse(PRVersionTooOld)},
        {"newer version", [](R& r, Rules&, S&) { r.version = 1613; }, refuse(PRVersionTooNew)},
        {"password before version", [](R& r, Rules& p, S&) { p.password = "a"; r.version = 1; },
         refuse(PRInvalidPassword)},
        {"a connected peer's own address and port: left as it is", [](R&, Rules&, S& s) { s.known = true; },
         ignore},
        {"full", [](R&, Rules&, S& s) { s.connections = 64; }, refuse(PRServerIsFull)},
        {"last slots kept for reserved holders", [](R& r, Rules& p, S& s) {
             // One slot of 64 is still empty, but two reserved slots are free, so a request
             // without the reserved password can't have it.
             p.reservedPassword = "vip"; p.reservedSlots = 2; s.freeReservedSlots = 2; s.connections = 63;
             r.password = "";
         }, refuse(PRInvalidReservedPassword)},
        {"reserved holder gets the 64th slot", [](R& r, Rules& p, S& s) {
             p.reservedPassword = "vip"; p.reservedSlots = 2; s.freeReservedSlots = 2; s.connections = 63;
             r.password = "vip";
         }, admit(true)},
        {"no reserved slot free and no room", [](R&, Rules& p, S& s) {
             p.reservedPassword = "vip"; p.reservedSlots = 2; s.freeReservedSlots = 0; s.connections = 64;
         }, refuse(PRServerIsFull)},
        {"held reconnect slots fill the server", [](R& r, Rules& p, S& s) {
             // 62 connections plus 2 held slots make 64, and "zz" doesn't match "ab", so nothing
             // is left for this request.
             p.reconnectPassword = "ab"; s.reconnectSlots = 2; s.connections = 62; reconnectWith(r, "zz");
         }, refuse(PRServerIsFull)},
        {"reconnect password claims a held slot", [](R& r, Rules& p, S& s) {
             p.reconnectPassword = "ab"; s.reconnectSlots = 2; s.connections = 62; reconnectWith(r, "ab");
         }, admit(false, true)},
        {"reconnect password compares all four bytes", [](R& r, Rules& p, S& s) {
             // 'a', 'b', 'c', 0 differs from 'a', 'b', 0, 0 in the third byte, so no held slot is
             // claimed; 10 connections plus 1 held still leave room to admit.
             p.reconnectPassword = "ab"; s.reconnectSlots = 1; reconnectWith(r, "abc");
         }, admit()},
        {"empty reconnect password claims a held slot", [](R&, Rules&, S& s) { s.reconnectSlots = 1; },
         admit(false, true)},
        {"reserved holder's slot counts against reconnect room", [](R& r, Rules& p, S& s) {
             // 62 connections plus 1 held slot make 63, so the reserved holder gets the last one
             // without claiming the held slot.
             p.reservedPassword = "vip"; p.reservedSlots = 1; s.freeReservedSlots = 1;
             p.reconnectPassword = "ab"; s.reconnectSlots = 1; s.connections = 62; r.password = "vip";
             reconnectWith(r, "zz");
         }, admit(true)},
        {"no connection id left", [](R&, Rules&, S& s) { s.freeId = false; }, ignore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConnectRequestPacket request;
        request.version = 1612;
        AdmissionRules rules;
        rules.version = 1612;
        AdmissionState state;
        state.connections = 10;
        // Runs after the baseline is set, so a case can override it, as "full" turns 10
        // connections into 64.
        c.set(request, rules, state);
        const AdmissionVerdict v = decideAdmission(request, rules, state);
        EXPECT_EQ(v.kind, c.verdict.kind);
        // Compared for admitted and ignored requests as well, where the code has to stay at its
        // default.
        EXPECT_EQ(v.code, c.verdict.code);
        EXPECT_EQ(v.takesReservedSlot, c.verdict.takesReservedSlot);
        EXPECT_EQ(v.claimsReconnectSlot, c.verdict.claimsReconnectSlot);
    }
}
