/*
 * Turns result codes into their enumerator names for printing and tells which codes count as a
 * disconnect reason; the stream operator prints through the same name switch.
 */
#include "net/PResult.h"

namespace kelv::sarn::io {

const char* resultName(PResult result)
{
    switch (result) {
    case PROk: return "PROk";
    case PRNewConnection: return "PRNewConnection";
    case PRServerIsFull: return "PRServerIsFull";
    case PRConnectFailed: return "PRConnectFailed";
    case PRInvalidParam: return "PRInvalidParam";
    case PRSocketFailed: return "PRSocketFailed";
    case PRAllocFailed: return "PRAllocFailed";
    case PRNoPacket: return "PRNoPacket";
    case PRFailed: return "PRFailed";
    case PRTimeOut: return "PRTimeOut";
    case PRIgnored: return "PRIgnored";
    case PRSystem: return "PRSystem";
    case PRDisconnect: return "PRDisconnect";
    case PRRecvBufferOverflow: return "PRRecvBufferOverflow";
    case PRSendBufferOverflow: return "PRSendBufferOverflow";
    case PRPacketTooBig: return "PRPacketTooBig";
    case PRInvalidPassword: return "PRInvalidPassword";
    case PRConnecting: return "PRConnecting";
    case PRInvalidReservedPassword: return "PRInvalidReservedPassword";
    // Enumerators without a case above, such as PRBanned (22), end up here as well.
    default: return "Unknown";
    }
}

bool isDisconnectReason(std::uint32_t code)
{
    // Takes a plain number because 21, 25 and 27 to 29 have no enumerator in PResult. A refusal
    // such as PRVersionTooOld (23) gives false.
    switch (code) {
    case PRTimeOut:
    case PRDisconnect:
    case 21:
    case 22:
    case 25:
    case 27:
    case 28:
    case 29: return true;
    default: return false;
    }
}

std::ostream& operator<<(std::ostream& out, PResult result) { return out << resultName(result); }

} // namespace kelv::sarn::io
