/*
 * Turns a player's state into records, marks which fields differ between two frames, and carries
 * the marked ones over a bit stream. When sending, init fills the starting record, updateStateMask
 * steps the ring and compares the new record with the last, and getNetUpdate writes from the
 * newest one. When receiving, setNetUpdate reads into a record carried over from the previous one,
 * and apply copies the marked fields to the player. The stream holds no field tags besides the
 * mask, so reads must follow the writes in order, range and bit width.
 */
#include "game/PlayerReplication.h"

#include <algorithm>
#include <cmath>

#include "base/Debug.h"
#include "game/VHPlayer.h"
#include "net/BitStream.h"
#include "net/SnapshotRing.h"
#include "world/ICameraObject.h"

namespace kelv::vh {

namespace {

using sarn::io::BitStream;

// These limits serve both as the clamp of the writer and as the range given to the stream on both
// sides, so a changed limit alters the format for sender and receiver at once.
constexpr std::int32_t c_maxSpawnGroup = 127;
constexpr std::int32_t c_maxStat = 255;
constexpr std::int32_t c_maxPing = 1023;
constexpr std::int32_t c_maxSecondsToSpawn = 127;
constexpr std::int32_t c_maxViewMode = 18;
// BKit, bit 23, is the highest that fits; a field at bit 24 would be cut off when the mask is
// written.
constexpr unsigned c_maskBits = 24;
constexpr unsigned c_scoreBits = 16;
// The statistics before the score travel in mask bits 3 to 10.
constexpr std::size_t c_countedStats = 8;

unsigned bit(unsigned n) { return 1u << n; }

// A ranged field takes the nearest value its range holds.
void writeClamped(BitStream& stream, std::int32_t value, std::int32_t hi)
{
    // The clamp comes before the cast to unsigned, where a negative value would turn huge: a ping
    // of 1500 goes out as 1023, a value of -3 as 0.
    stream.writeUnsigned(static_cast<unsigned>(std::clamp<std::int32_t>(value, 0, hi)), 0, static_cast<unsigned>(hi));
}

std::int32_t readRanged(BitStream& stream, std::int32_t hi)
{
    return static_cast<std::int32_t>(stream.readUnsigned(0, static_cast<unsigned>(hi)));
}

// Whole seconds of a float that may be anything, within an int.
std::int32_t wholeSeconds(float seconds)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also gives 0.
    if (!(seconds > 0.0f))
        return 0;
    // 2147483520 is the largest float below 2^31; casting anything above it to a 32-bit int would
    // be undefined.
    return seconds >= 2147483520.0f ? 0x7FFFFFFF : static_cast<std::int32_t>(seconds);
}

// The low 8 bits of floor(seconds) taken as a 16-bit number.
std::uint8_t outsideSeconds(float seconds)
{
    // Rounding goes down, also below zero: 300.7 gives 300 and ends as 44, while -0.5 gives -1 and
    // ends as 255.
    const float f = std::floor(seconds);
    // NaN and the infinities have no integer value to cast, so they count as 0.
    if (!std::isfinite(f))
        return 0;
    const auto wide = static_cast<std::int64_t>(std::clamp(f, -2147483648.0f, 2147483520.0f));
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(wide) & 0xFFu);
}

} // namespace

// Takes the snapshot that init and updateStateMask store. The record's time is left as it was;
// setNetUpdate is what stamps it.
void PlayerReplication::fill(Record& r, VHPlayer& player)
{
    for (std::size_t i = 0; i < r.stats.size(); ++i)
        r.stats[i] = player.m_stats[i];
    for (std::size_t i = 0; i < r.medals.size(); ++i)
        r.medals[i] = player.m_medals[i];
    sarn::world::ICameraObject* camera = player.getCamera();
    // Without a camera both fields become 0, so losing a camera that was in another mode shows as
    // a change of view mode.
    r.viewMode = camera ? camera->getViewMode() : 0;
    r.outsideHudOffset = camera && camera->getUseOutsideHudOffset() ? 1 : 0;
    // A group outside 0 to 127 is recorded as 0, not as the nearest end: 200 becomes 0, not 127.
    r.spawnGroup = player.m_spawnGroup >= 0 && player.m_spawnGroup <= c_maxSpawnGroup ? player.m_spawnGroup : 0;
    r.secondsToSpawn = wholeSeconds(player.m_timeToSpawn);
    r.hasFlag = player.m_hasFlag;
    r.callForMedic = player.m_callForMedic;
    r.fireDown = player.m_fireDown;
    r.altFireDown = player.m_altFireDown;
    r.ping = static_cast<std::uint16_t>(static_cast<unsigned>(player.m_ping) & 0xFFFFu);
    r.outsideCombatArea = outsideSeconds(player.m_outsideCombatAreaTime);
    r.kit = static_cast<std::uint8_t>(static_cast<unsigned>(player.m_kit) & 0xFFu);
}

// Writes into the current slot without stepping the ring, so the first updateStateMask compares
// with the player's state at this point and not with a record of zeros.
void PlayerReplication::init(VHPlayer& player)
{
    fill(m_records[static_cast<std::size_t>(m_current)], player);
}

// Bits already in the mask stay set, so changes the caller still holds from earlier frames
// survive. Nothing here clears them.
void PlayerReplication::updateStateMask(VHPlayer& player, unsigned int* mask)
{
    const Record& before = m_records[static_cast<std::size_t>(m_current)];
    // The index wraps from 15 to 0. The previous record stays intact for the comparison because
    // the new one goes into a different slot.
    m_current = (m_current + 1) % c_records;
    Record& now = m_records[static_cast<std::size_t>(m_current)];
    fill(now, player);
    unsigned changed = 0;
    // The player's own group is compared, so one out of range shows as changed every frame.
    if (player.m_spawnGroup != before.spawnGroup)
        changed |= bit(BSpawnGroup);
    if (now.hasFlag != before.hasFlag)
        changed |= bit(BHasFlag);
    // Statistic i has bit 3 + i, so the ninth, the score, lands on bit 11, which is BScore.
    // Reordering the statistics would shift their bits.
    for (std::size_t i = 0; i < now.stats.size(); ++i)
        if (now.stats[i] != before.stats[i])
            changed |= bit(BDeaths + static_cast<unsigned>(i));
    if (now.callForMedic != before.callForMedic)
        changed |= bit(BCallForMedic);
    if (now.fireDown != before.fireDown)
        changed |= bit(BFireDown);
    if (now.altFireDown != before.altFireDown)
        changed |= bit(BAltFireDown);
    // The ping is compared before it is clamped, so a step from 1100 to 1200 sets the bit although
    // both travel as 1023.
    if (now.ping != before.ping)
        changed |= bit(BPing);
    // Whole seconds are compared, so a countdown from 12.9 to 12.1 sets no bit and the step below
    // 12 does.
    if (now.secondsToSpawn != before.secondsToSpawn)
        changed |= bit(BSecondsToSpawn);
    // The outside-HUD offset travels with the view mode and is not compared.
    if (now.viewMode != before.viewMode)
        changed |= bit(BCamera);
    if (now.outsideCombatArea != before.outsideCombatArea)
        changed |= bit(BOutsideCombatArea);
    for (std::size_t i = 0; i < now.medals.size(); ++i)
        if (now.medals[i] != before.medals[i])
            changed |= bit(BMedal + static_cast<unsigned>(i));
    if (now.kit != before.kit)
        changed |= bit(BKit);
    *mask |= changed;
}

// Values come from the newest record, not from the frame that set a bit, so a field that changed
// several times is sent once with its latest value. Bits of a failed update are not counted.
bool PlayerReplication::getNetUpdate(BitStream& stream, unsigned int mask, bool connected)
{
    const unsigned start = stream.getBitPosition();
    const Record& r = current();
    auto has = [mask](unsigned b) { return (mask & bit(b)) != 0; };
    // The mask goes first because the reader needs it to know which fields follow.
    stream.writeUnsigned(mask & 0xFFFFFFu, c_maskBits);
    if (has(BSpawnGroup))
        writeClamped(stream, r.spawnGroup, c_maxSpawnGroup);
    if (has(BHasFlag))
        stream.writeBool(r.hasFlag != 0);
    for (std::size_t i = 0; i < c_countedStats; ++i)
        if (has(BDeaths + static_cast<unsigned>(i)))
            writeClamped(stream, r.stats[i], c_maxStat);
    // The score alone travels signed, so a negative one keeps its sign where the other statistics
    // would be clamped to 0.
    if (has(BScore))
        stream.writeSigned(r.stats[8], c_scoreBits);
    if (has(BCallForMedic))
        stream.writeBool(r.callForMedic != 0);
    if (has(BFireDown))
        stream.writeBool(r.fireDown != 0);
    if (has(BAltFireDown))
        stream.writeBool(r.altFireDown != 0);
    if (has(BPing))
        writeClamped(stream, r.ping, c_maxPing);
    if (has(BSecondsToSpawn))
        writeClamped(stream, r.secondsToSpawn, c_maxSecondsToSpawn);
    if (has(BCamera)) {
        writeClamped(stream, r.viewMode, c_maxViewMode);
        stream.writeBool(r.outsideHudOffset != 0);
    }
    if (has(BOutsideCombatArea))
        writeClamped(stream, r.outsideCombatArea, c_maxStat);
    for (std::size_t i = 0; i < r.medals.size(); ++i)
        if (has(BMedal + static_cast<unsigned>(i)))
            writeClamped(stream, r.medals[i], c_maxStat);
    if (has(BKit))
        writeClamped(stream, r.kit, c_maxStat);
    // The connection flag has no mask bit and is always written, so even an update with an empty
    // mask carries it.
    stream.writeBool(connected);
    if (stream.hasError()) {
        stream.clearError();
        return false;
    }
    m_bitsWrittenThisFrame += stream.getBitPosition() - start;
    return true;
}

void PlayerReplication::setNetUpdate(BitStream& stream, float time, bool reset, VHPlayer& player)
{
    const unsigned start = stream.getBitPosition();
    // The first update resets the ring whatever the caller asked for.
    if (m_firstUpdate) {
        m_firstUpdate = false;
        reset = true;
    }
    // Fields the update leaves out keep their last values.
    const int previous = sarn::io::advanceSnapshotRing(m_current, m_oldest, m_count, c_records, reset);
    // A result of 16 is past the last index and means there is no earlier record to carry over.
    if (previous != c_records)
        m_records[static_cast<std::size_t>(m_current)] = m_records[static_cast<std::size_t>(previous)];
    Record& r = m_records[static_cast<std::size_t>(m_current)];
    r.time = time;
    const unsigned mask = stream.readUnsigned(c_maskBits);
    auto has = [mask](unsigned b) { return (mask & bit(b)) != 0; };
    if (has(BSpawnGroup))
        r.spawnGroup = readRanged(stream, c_maxSpawnGroup);
    if (has(BHasFlag))
        r.hasFlag = stream.readBool();
    for (std::size_t i = 0; i < c_countedStats; ++i)
        if (has(BDeaths + static_cast<unsigned>(i)))
            r.stats[i] = readRanged(stream, c_maxStat);
    if (has(BScore))
        r.stats[8] = stream.readSigned(c_scoreBits);
    if (has(BCallForMedic))
        r.callForMedic = stream.readBool();
    if (has(BFireDown))
        r.fireDown = stream.readBool();
    if (has(BAltFireDown))
        r.altFireDown = stream.readBool();
    if (has(BPing))
        r.ping = static_cast<std::uint16_t>(readRanged(stream, c_maxPing));
    if (has(BSecondsToSpawn))
        r.secondsToSpawn = readRanged(stream, c_maxSecondsToSpawn);
    if (has(BCamera)) {
        r.viewMode = readRanged(stream, c_maxViewMode);
        r.outsideHudOffset = stream.readBool();
    }
    if (has(BOutsideCombatArea))
        r.outsideCombatArea = static_cast<std::uint8_t>(readRanged(stream, c_maxStat));
    for (std::size_t i = 0; i < r.medals.size(); ++i)
        if (has(BMedal + static_cast<unsigned>(i)))
            r.medals[i] = readRanged(stream, c_maxStat);
    if (has(BKit))
        r.kit = static_cast<std::uint8_t>(readRanged(stream, c_maxStat));
    // Goes straight to the player and into no record, and is read even when the mask is empty.
    player.m_isConnected = stream.readBool();
    if (stream.hasError()) {
        // A short or damaged update: what was read is applied.
        sarn::Debug(sarn::c_DTWarning) << "read error";
        stream.clearError();
    }
    m_bitsReadThisFrame += stream.getBitPosition() - start;
    if (mask != 0)
        apply(r, mask, player);
}

// Touches only the marked fields; the others in the record are older values carried over and would
// overwrite what the player holds now.
void PlayerReplication::apply(const Record& r, unsigned int mask, VHPlayer& player)
{
    auto has = [mask](unsigned b) { return (mask & bit(b)) != 0; };
    if (has(BSpawnGroup))
        player.m_spawnGroup = r.spawnGroup;
    if (has(BHasFlag))
        player.m_hasFlag = r.hasFlag != 0;
    // The call for medic is the player's own: a received one changes nothing.
    if (has(BFireDown))
        player.m_fireDown = r.fireDown != 0;
    if (has(BAltFireDown))
        player.m_altFireDown = r.altFireDown != 0;
    for (std::size_t i = 0; i < r.stats.size(); ++i)
        if (has(BDeaths + static_cast<unsigned>(i)))
            player.m_stats[i] = r.stats[i];
    if (has(BPing))
        player.m_ping = r.ping;
    // Fractions are lost on the way: 12.7 seconds at the sender become 12.0 here.
    if (has(BSecondsToSpawn))
        player.m_timeToSpawn = static_cast<float>(r.secondsToSpawn);
    // Without a camera the view mode is not applied, though the record keeps it.
    if (has(BCamera))
        if (sarn::world::ICameraObject* camera = player.getCamera())
            camera->setViewMode(r.viewMode, nullptr, r.outsideHudOffset != 0);
    if (has(BOutsideCombatArea))
        player.m_outsideCombatAreaTime = static_cast<float>(r.outsideCombatArea);
    for (std::size_t i = 0; i < r.medals.size(); ++i)
        if (has(BMedal + static_cast<unsigned>(i)))
            player.m_medals[i] = r.medals[i];
    if (has(BKit))
        player.m_kit = r.kit;
}

} // namespace kelv::vh
