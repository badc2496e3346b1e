/*
 * Builds the connection events from game values and turns them into bits and back. A sender
 * constructs an event, or fills its fields, and calls serialize; a receiver calls deSerialize on
 * an event of the same type. The fields go out one after another without names or tags, so both
 * methods of a pair must keep the same order and the same widths. Received lengths are checked
 * against the fixed arrays before any text is stored, and a text that does not fit makes
 * deSerialize return false. The map reset event also acts when its arrival is confirmed.
 */
#include "multiplayer/ConnectionEvents.h"

#include <cstring>

#include "base/Debug.h"
#include "multiplayer/IGameNetworked.h"
#include "world/IGame.h"

namespace kelv::vh {

using sarn::c_DTWarning;
using sarn::Debug;

namespace {

// A text longer than its field is cut; the operator hears of it, but a long
// configured name never stops a client from joining.
void copyChecked(char* field, std::size_t capacity, const std::string& text, const char* what)
{
    // One byte of the field is kept for the closing zero: with a capacity of 16, a text of 15
    // characters passes silently and one of 16 is already reported.
    if (text.size() > capacity - 1)
        Debug(c_DTWarning) << what << " to long " << text;
    // Clearing the whole field first gives the copied text its closing zero and leaves no old
    // bytes behind it. With a capacity of 16, a text of 20 characters ends up as its first 15 and
    // a zero.
    std::memset(field, 0, capacity);
    std::memcpy(field, text.data(), text.size() < capacity - 1 ? text.size() : capacity - 1);
}

// Copies raw bytes, not a text: a zero among them does not end the copy, so a source that is not
// null must hold at least n bytes. A null source gives a zeroed field.
void copyBytes(char* field, const char* source, std::size_t n)
{
    if (source)
        std::memcpy(field, source, n);
    else
        std::memset(field, 0, n);
}

} // namespace

bool DebugEvent::serialize(BitStream* stream)
{
    // Each serialize here calls beginSerialize before its first field, and no deSerialize has a
    // counterpart to it. A reader must therefore already be past whatever it puts on the stream.
    beginSerialize(stream);
    stream->writeSigned(value, 32);
    return finish(stream);
}

bool DebugEvent::deSerialize(BitStream* stream)
{
    value = stream->readSigned(32);
    return finish(stream);
}

bool SimulationEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeBool(active);
    // The float travels as its 32 raw bits, so the reader gets exactly the same value without any
    // rounding.
    stream->writeBits(&worldTime, 32);
    return finish(stream);
}

bool SimulationEvent::deSerialize(BitStream* stream)
{
    active = stream->readBool();
    stream->readBits(&worldTime, 32);
    return finish(stream);
}

bool ConnectionTypeEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    // The width follows from the range, not from a bit count, so deSerialize must name the same 0
    // and 6; a new link class means changing both.
    stream->writeUnsigned(connectionType, 0, 6);
    return finish(stream);
}

bool ConnectionTypeEvent::deSerialize(BitStream* stream)
{
    connectionType = stream->readUnsigned(0, 6);
    return finish(stream);
}

MapEvent::MapEvent(bool f, const std::string& level, GamePlayModeValue mode, const std::string& mod)
    : flag(f), gamePlayMode(mode)
{
    copyText(levelName, sizeof levelName, level);
    copyText(modName, sizeof modName, mod);
}

bool MapEvent::serialize(BitStream* stream)
{
    // The lengths are capped at 63 and 31, one short of the arrays, so whatever is written here
    // passes the check in deSerialize, which needs room for a closing zero.
    const unsigned levelLength = static_cast<unsigned>(strnlen(levelName, sizeof levelName - 1));
    const unsigned modLength = static_cast<unsigned>(strnlen(modName, sizeof modName - 1));
    beginSerialize(stream);
    stream->writeBool(flag);
    stream->writeUnsigned(levelLength, 8);
    stream->writeUnsigned(modLength, 8);
    stream->writeUnsigned(gamePlayMode, 8);
    // Only the characters are sent, without a zero: a level name of 5 characters takes 40 bits,
    // and the reader ends it from the length.
    stream->writeBits(levelName, 8 * levelLength);
    stream->writeBits(modName, 8 * modLength);
    return finish(stream);
}

bool MapEvent::deSerialize(BitStream* stream)
{
    flag = stream->readBool();
    const unsigned levelLength = stream->readUnsigned(8);
    const unsigned modLength = stream->readUnsigned(8);
    gamePlayMode = stream->readUnsigned(8);
    // An 8-bit length can announce up to 255 characters. The comparison is strict because the zero
    // goes to the index of the length: 63 is the last that fits levelName, 64 would write past it.
    // Both lengths are checked before either name is touched, so a refused event keeps its old
    // names, though flag and gamePlayMode have already changed.
    const bool fits = levelLength < sizeof levelName && modLength < sizeof modName;
    if (fits) {
        stream->readBits(levelName, 8 * levelLength);
        levelName[levelLength] = '\0';
        stream->readBits(modName, 8 * modLength);
        modName[modLength] = '\0';
    }
    // finish stands first so that it also runs for an event whose names were refused.
    return finish(stream) && fits;
}

ChallengeEvent::ChallengeEvent(const char* given, const std::string& mod, int product, const char* extraBytes)
    : productId(product)
{
    // Exactly 10 bytes are taken, so a given challenge must be that long; the eleventh byte keeps
    // the zero of its initializer.
    copyBytes(challenge, given, 10);
    copyChecked(modName, sizeof modName, mod, "modName");
    copyBytes(extra, extraBytes, 8);
}

bool ChallengeEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeBits(challenge, 80);
    stream->writeSigned(productId, 32);
    writeText(stream, modName, sizeof modName);
    stream->writeBits(extra, 64);
    return finish(stream);
}

bool ChallengeEvent::deSerialize(BitStream* stream)
{
    stream->readBits(challenge, 80);
    // The 80 bits fill indexes 0 to 9, and none of them has to be a zero; index 10 is never sent
    // and is set here.
    challenge[10] = '\0';
    productId = stream->readSigned(32);
    const bool text = readText(stream, modName, sizeof modName);
    // With an unreadable mod name the extra bytes are not looked for; the event fails and keeps
    // the ones it had.
    if (text)
        stream->readBits(extra, 64);
    extra[8] = '\0';
    return finish(stream) && text;
}

// No argument sets flag, which stays false unless the caller changes it afterwards. A null stats
// leaves the text empty, and one longer than 32 characters is cut.
ChallengeResponseEvent::ChallengeResponseEvent(std::uint32_t r, std::uint32_t b, std::uint32_t c, int product,
                                               const char* stats)
    : response(r), valueB(b), valueC(c), productId(product)
{
    // A text: the caller's buffer may be shorter than the field.
    if (stats)
        std::memcpy(statsResponse, stats, strnlen(stats, 32));
}

bool ChallengeResponseEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeUnsigned(response, 32);
    stream->writeUnsigned(valueB, 32);
    stream->writeUnsigned(valueC, 32);
    stream->writeSigned(productId, 32);
    // The whole 32-byte block goes out however short the text is. The 33rd byte stays behind, and
    // the reader sets it again.
    stream->writeBits(statsResponse, 256);
    stream->writeBool(flag);
    return finish(stream);
}

bool ChallengeResponseEvent::deSerialize(BitStream* stream)
{
    response = stream->readUnsigned(32);
    valueB = stream->readUnsigned(32);
    valueC = stream->readUnsigned(32);
    productId = stream->readSigned(32);
    stream->readBits(statsResponse, 256);
    statsResponse[32] = '\0';
    flag = stream->readBool();
    return finish(stream);
}

// Two flags and then two floats stand side by side in the arguments, so swapping a pair still
// compiles. The order differs from that on the wire, where the friendly-fire value comes before
// the flags.
GameRulesEvent::GameRulesEvent(bool external, bool noseCam, float friendlyFire, float mode, std::uint32_t limit,
                               std::uint32_t time, bool crossHair)
    : soldierFriendlyFire(friendlyFire), externalViews(external), allowNoseCam(noseCam), modeValue(mode),
      timeLimit(limit), worldTime(time), crossHairCenterPoint(crossHair)
{
}

bool GameRulesEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeBits(&soldierFriendlyFire, 32);
    stream->writeBool(externalViews);
    stream->writeBool(allowNoseCam);
    stream->writeBits(&modeValue, 32);
    stream->writeUnsigned(timeLimit, 32);
    stream->writeUnsigned(worldTime, 32);
    stream->writeBool(crossHairCenterPoint);
    return finish(stream);
}

bool GameRulesEvent::deSerialize(BitStream* stream)
{
    stream->readBits(&soldierFriendlyFire, 32);
    externalViews = stream->readBool();
    allowNoseCam = stream->readBool();
    stream->readBits(&modeValue, 32);
    timeLimit = stream->readUnsigned(32);
    worldTime = stream->readUnsigned(32);
    crossHairCenterPoint = stream->readBool();
    return finish(stream);
}

WelcomeMsgEvent::WelcomeMsgEvent(int l, const std::string& lineText) : line(l)
{
    copyText(text, sizeof text, lineText);
    // The extra one counts the closing zero, which is sent too: "Hello" gives a length of 6 and 48
    // bits of text.
    length = static_cast<std::uint32_t>(strnlen(text, sizeof text)) + 1;
}

bool WelcomeMsgEvent::serialize(BitStream* stream)
{
    // The length is a public field and may have been changed. One beyond the array is sent as 0
    // with no text, which the reader accepts, instead of reading past the array.
    const unsigned n = length <= sizeof text ? length : 0;
    beginSerialize(stream);
    stream->writeUnsigned(n, 8);
    stream->writeBits(text, 8 * n);
    stream->writeSigned(line, 8);
    return finish(stream);
}

bool WelcomeMsgEvent::deSerialize(BitStream* stream)
{
    length = stream->readUnsigned(8);
    // Unlike in MapEvent the length includes the zero, so 64, the full array, is still allowed.
    const bool fits = length <= sizeof text;
    if (fits) {
        // A shorter text would otherwise be followed by the rest of the one read before it.
        std::memset(text, 0, sizeof text);
        stream->readBits(text, 8 * length);
        line = stream->readSigned(8);
    }
    return finish(stream) && fits;
}

// The context must point to a 32-bit signed integer, since the cast cannot check it. That number,
// not the value of the event, is handed to confirmReset. Without a game, without its network
// interface or with a null context, nothing happens.
void ResetMapEvent::eventReceivedByRemote(void* context)
{
    sarn::IBase* face = game ? game->queryInterface(IID_IGameNetworked) : nullptr;
    if (face && context)
        static_cast<IGameNetworked*>(face)->confirmReset(*static_cast<const std::int32_t*>(context));
}

bool CheckSumEvent::serialize(BitStream* stream)
{
    const unsigned first = firstLength < sizeof firstName ? firstLength : 0;
    const unsigned second = secondLength < sizeof secondName ? secondLength : 0;
    beginSerialize(stream);
    stream->writeUnsigned(first, 8);
    stream->writeBits(firstName, first);
    stream->writeUnsigned(second, 8);
    stream->writeBits(secondName, second);
    stream->writeUnsigned(checksum, 32);
    return finish(stream);
}

bool CheckSumEvent::deSerialize(BitStream* stream)
{
    firstLength = stream->readUnsigned(8);
    // Each step depends on the one before: the second length is read only after the first is
    // accepted, and the checksum only after both. A refusal leaves the later fields as they were.
    bool fits = firstLength < sizeof firstName;
    if (fits) {
        stream->readBits(firstName, firstLength);
        secondLength = stream->readUnsigned(8);
        fits = secondLength < sizeof secondName;
    }
    if (fits) {
        stream->readBits(secondName, secondLength);
        checksum = stream->readUnsigned(32);
    }
    return finish(stream) && fits;
}

ServerInfoEvent::ServerInfoEvent(const std::string& game_, const std::string& mod, const std::string& map)
{
    copyChecked(gameId, sizeof gameId, game_, "gameId");
    copyChecked(modId, sizeof modId, mod, "modId");
    copyChecked(mapId, sizeof mapId, map, "mapId");
}

bool ServerInfoEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    writeText(stream, gameId, sizeof gameId);
    writeText(stream, modId, sizeof modId);
    writeText(stream, mapId, sizeof mapId);
    return finish(stream);
}

bool ServerInfoEvent::deSerialize(BitStream* stream)
{
    // The chain stops at the first text that cannot be read: if modId fails, mapId is not tried
    // and keeps its old content. finish still runs.
    const bool ok = readText(stream, gameId, sizeof gameId) && readText(stream, modId, sizeof modId) &&
                    readText(stream, mapId, sizeof mapId);
    return finish(stream) && ok;
}

ServerInfoEvent2::ServerInfoEvent2(const std::string& name)
{
    copyChecked(serverName, sizeof serverName, name, "serverName");
}

bool ServerInfoEvent2::serialize(BitStream* stream)
{
    beginSerialize(stream);
    writeText(stream, serverName, sizeof serverName);
    return finish(stream);
}

bool ServerInfoEvent2::deSerialize(BitStream* stream)
{
    const bool ok = readText(stream, serverName, sizeof serverName);
    return finish(stream) && ok;
}

// The password and next level are stored for whatever status is given, but serialize sends them
// only for a restart.
GameStatusEvent::GameStatusEvent(GameStatus s, const std::string& pass, const std::string& level)
    : status(wireValue(s))
{
    // Four characters and a zero, zero padded.
    copyText(password, sizeof password, pass);
    copyText(nextLevel, sizeof nextLevel, level);
}

bool GameStatusEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeUnsigned(status, 8);
    // The reader makes the same test on the status it has just read, which is how both ends agree
    // on whether the password and level follow. The 40 bits are the five password bytes with their
    // zero.
    if (status == wireValue(GameStatus::Restart)) {
        stream->writeBits(password, 40);
        writeText(stream, nextLevel, sizeof nextLevel);
    }
    return finish(stream);
}

bool GameStatusEvent::deSerialize(BitStream* stream)
{
    // The number is not compared with the known statuses; one that is unknown reads as an event
    // without password and level.
    status = stream->readUnsigned(8);
    bool ok = true;
    if (status == wireValue(GameStatus::Restart)) {
        stream->readBits(password, 40);
        // The fifth byte comes from the stream and could be anything, so the end of the text is
        // forced.
        password[4] = '\0';
        ok = readText(stream, nextLevel, sizeof nextLevel);
    } else {
        // An event object that is read again must not show the level of an earlier restart.
        nextLevel[0] = '\0';
    }
    return finish(stream) && ok;
}

bool TimerSyncEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeUnsigned(timeLimit, 32);
    stream->writeUnsigned(worldTime, 32);
    return finish(stream);
}

bool TimerSyncEvent::deSerialize(BitStream* stream)
{
    timeLimit = stream->readUnsigned(32);
    worldTime = stream->readUnsigned(32);
    return finish(stream);
}

bool DataBaseCompleteEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeUnsigned(spawnPointManagerId, 16);
    stream->writeUnsigned(scoreManagerId, 16);
    return finish(stream);
}

bool DataBaseCompleteEvent::deSerialize(BitStream* stream)
{
    // The cast loses nothing, as only 16 bits were read.
    spawnPointManagerId = static_cast<std::uint16_t>(stream->readUnsigned(16));
    scoreManagerId = static_cast<std::uint16_t>(stream->readUnsigned(16));
    return finish(stream);
}

bool SetLevelEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    // Both texts go out as whole 64-byte arrays without a length, so the fields of this event take
    // the same room each time: 1024 bits of text and 144 of numbers, 146 bytes together.
    stream->writeBits(levelPath, 512);
    stream->writeBits(startup, 512);
    stream->writeUnsigned(timeAllowedOutsideWorld, 8);
    stream->writeUnsigned(nameTagDistance, 8);
    stream->writeUnsigned(nameTagDistanceScope, 16);
    stream->writeUnsigned(configChecked, 8);
    stream->writeUnsigned(team1Tickets, 16);
    stream->writeUnsigned(team2Tickets, 16);
    stream->writeUnsigned(minPlayers, 8);
    stream->writeUnsigned(timeLimit, 32);
    stream->writeUnsigned(gamePlayMode, 32);
    return finish(stream);
}

bool SetLevelEvent::deSerialize(BitStream* stream)
{
    // No closing zero is forced on either array, and a sender may fill all 64 bytes. Read them
    // through getLevelPath and getStartup, which pass the size along.
    stream->readBits(levelPath, 512);
    stream->readBits(startup, 512);
    timeAllowedOutsideWorld = static_cast<std::uint8_t>(stream->readUnsigned(8));
    nameTagDistance = static_cast<std::uint8_t>(stream->readUnsigned(8));
    nameTagDistanceScope = static_cast<std::uint16_t>(stream->readUnsigned(16));
    configChecked = static_cast<std::uint8_t>(stream->readUnsigned(8));
    team1Tickets = static_cast<std::uint16_t>(stream->readUnsigned(16));
    team2Tickets = static_cast<std::uint16_t>(stream->readUnsigned(16));
    minPlayers = static_cast<std::uint8_t>(stream->readUnsigned(8));
    timeLimit = stream->readUnsigned(32);
    gamePlayMode = stream->readUnsigned(32);
    return finish(stream);
}

bool SessionIdEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    stream->writeBits(sessionId, 512);
    return finish(stream);
}

bool SessionIdEvent::deSerialize(BitStream* stream)
{
    // The 64 bytes are taken as they come, with no zero added; getSessionId passes the size for
    // that reason.
    stream->readBits(sessionId, 512);
    return finish(stream);
}

RemoteCommandEvent::RemoteCommandEvent(const std::string& password, const std::string& command)
{
    // A longer password is cut to 8 bytes, and a shorter one is followed by the zeros data starts
    // with. One of exactly 8 has no zero and runs straight into the command.
    std::memcpy(data, password.data(), password.size() < 8 ? password.size() : 8);
    copyText(data + 8, 64, command);
}

bool RemoteCommandEvent::serialize(BitStream* stream)
{
    beginSerialize(stream);
    // These 72 bits are nine bytes, the password and the first byte of the command. The next block
    // starts at data + 8 again, so that byte is sent twice and the event carries 73 bytes for an
    // array of 72.
    stream->writeBits(data, 72);
    stream->writeBits(data + 8, 512);
    return finish(stream);
}

bool RemoteCommandEvent::deSerialize(BitStream* stream)
{
    // Reads the overlap exactly as it was written: the ninth byte lands in data[8], and the second
    // block then overwrites it. Dropping it on one side only would shift the whole command by 8
    // bits.
    stream->readBits(data, 72);
    stream->readBits(data + 8, 512);
    return finish(stream);
}

} // namespace kelv::vh
