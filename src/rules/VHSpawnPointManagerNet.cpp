// The manager's replicated state: a ring of snapshots of the first 32
// groups, sent as a mask of the changed groups and 21 bits for each.
#include <bit>
#include <cmath>

#include "base/Debug.h"
#include "net/BitStream.h"
#include "net/SnapshotRing.h"
#include "rules/VHSpawnPointManager.h"
#include "world/ITerrain.h"

namespace kelv::vh::rules {

namespace {

// Four team bits, one active bit and two coordinates of eight bits make the 21 of c_bitsPerGroup;
// writer and reader have to change together with it.
constexpr unsigned c_teamBits = 4;
constexpr unsigned c_coordinateBits = 8;
constexpr float c_coordinateTop = 255.0f;
// The four team bits of -1.
constexpr std::int32_t c_noTeamCode = 15;

// A coordinate as 0 to 255 of the terrain's size; no size places it at 0.
std::uint8_t quantise(float value, float size)
{
    // The negated comparisons also catch NaN, which fails every comparison and would otherwise
    // reach the cast.
    if (!(size > 0.0f) || !std::isfinite(size) || !(value >= 0.0f))
        return 0;
    if (value > size)
        return 255;
    // The cast drops the fraction: 512 on a terrain of 1024 gives 127.5 and travels as 127, which
    // the reader turns back into about 510.
    const float code = value / size * c_coordinateTop;
    return static_cast<std::uint8_t>(std::min(code, c_coordinateTop));
}

float terrainSizeX()
{
    return sarn::collision::terrainBase ? sarn::collision::terrainBase->getSizeX() : 0.0f;
}

float terrainSizeZ()
{
    return sarn::collision::terrainBase ? sarn::collision::terrainBase->getSizeZ() : 0.0f;
}

// A size that places a received code; none, or one not usable, gives 0.
float usableSize(float size)
{
    // With 0 as the size, each received code lands at coordinate 0 instead of becoming infinite or
    // NaN.
    return size > 0.0f && std::isfinite(size) ? size : 0.0f;
}

} // namespace

VHSpawnPointManager::Record VHSpawnPointManager::recordOf(VHSpawnGroup& group)
{
    const sarn::Vec3& position = group.getPos();
    Record r;
    r.team = group.m_team;
    r.active = group.getActive(false) ? 1 : 0;
    r.x = quantise(position.x, terrainSizeX());
    r.z = quantise(position.z, terrainSizeZ());
    return r;
}

void VHSpawnPointManager::fillSnapshot(Snapshot& snapshot)
{
    // Every frame: the groups are read in place rather than listed first.
    std::size_t i = 0;
    // Slots follow the ascending order of the map, not the group numbers: groups 3, 7 and 20 fill
    // slots 0, 1 and 2. Bit i of the masks means slot i.
    for (auto& [number, group] : m_groups) {
        if (i == c_replicatedGroups) {
            if (!m_warnedTooMany)
                sarn::Debug(sarn::c_DTWarning) << "SpawnPointManager: only the first " << c_replicatedGroups
                                               << " of " << m_groups.size() << " spawn groups reach the clients";
            m_warnedTooMany = true;
            break;
        }
        snapshot[i++] = recordOf(*group);
    }
}

bool VHSpawnPointManager::init(void*)
{
    m_ring = std::make_unique<std::array<Snapshot, c_historySize>>();
    m_current = 0;
    // The first slot is filled at once so that the first updateStateMask compares with real values
    // rather than default records.
    fillSnapshot((*m_ring)[0]);
    return true;
}

void VHSpawnPointManager::updateStateMask(unsigned int* mask)
{
    if (!m_ring || mask == nullptr)
        return;
    const unsigned previous = m_current;
    // The ring wraps from slot 15 to slot 0. The previous index is saved first, since the
    // comparison below needs both snapshots.
    m_current = (m_current + 1) % c_historySize;
    Snapshot& now = (*m_ring)[m_current];
    fillSnapshot(now);
    const Snapshot& before = (*m_ring)[previous];
    const std::size_t n = std::min<std::size_t>(m_groups.size(), c_replicatedGroups);
    for (std::size_t i = 0; i < n; ++i)
        if (!(now[i] == before[i]))
            *mask |= 1u << i;
}

bool VHSpawnPointManager::getNetUpdate(sarn::io::BitStream& stream, sarn::io::BaseLineData*, unsigned int mask, int,
                                       bool)
{
    if (!m_ring)
        return false;
    const unsigned start = stream.getBitPosition();
    const auto n = static_cast<unsigned>(std::min<std::size_t>(m_groups.size(), c_replicatedGroups));
    // A shift by 32 is undefined for a 32-bit value, hence the separate case. Below that, bits
    // past the last group are cut: with n of 5 the mask keeps its low five bits.
    const unsigned used = n == 32 ? mask : mask & ((1u << n) - 1u);
    // With five groups and two of them changed this is 5 + 2 * 21 = 47 bits.
    const unsigned needed = n + c_bitsPerGroup * static_cast<unsigned>(std::popcount(used));
    if (mask != 0 && needed > stream.getAvailableBits())
        return false;
    if (n != 0)
        stream.writeUnsigned(used, n);
    // The values come from the newest snapshot, not the live groups, so they are the ones
    // updateStateMask compared.
    const Snapshot& now = (*m_ring)[m_current];
    for (unsigned i = 0; i < n; ++i) {
        if ((used & (1u << i)) == 0)
            continue;
        stream.writeUnsigned(static_cast<unsigned>(now[i].team) & 0xFu, c_teamBits);
        stream.writeUnsigned(now[i].active, 1);
        stream.writeUnsigned(now[i].x, c_coordinateBits);
        stream.writeUnsigned(now[i].z, c_coordinateBits);
    }
    // The error is cleared before giving up, so it does not stay on the stream for whoever uses it
    // next.
    if (stream.hasError()) {
        stream.clearError();
        return false;
    }
    m_bitsWrittenThisFrame += stream.getBitPosition() - start;
    return true;
}

bool VHSpawnPointManager::setNetUpdate(sarn::io::BitStream& stream, float, bool reset, sarn::io::BaseLineData*, bool)
{
    if (!m_ring)
        m_ring = std::make_unique<std::array<Snapshot, c_historySize>>();
    const unsigned start = stream.getBitPosition();
    // The count is not sent. The reader has to hold the same groups as the writer, or the mask's
    // width and the slots no longer match.
    const auto n = static_cast<unsigned>(std::min<std::size_t>(m_groups.size(), c_replicatedGroups));
    // The first update has no earlier one to build on, so it resets the ring whatever the caller
    // passed.
    if (m_firstRead) {
        m_firstRead = false;
        reset = true;
    }
    const unsigned previous = sarn::io::advanceSnapshotRing(m_current, m_oldest, m_count, c_historySize, reset);
    // c_historySize is no valid slot and means there is no snapshot to carry over. Otherwise the
    // last one is copied, because only changed groups are read over it.
    if (previous != c_historySize)
        (*m_ring)[m_current] = (*m_ring)[previous];
    Snapshot& now = (*m_ring)[m_current];
    const unsigned mask = n != 0 ? stream.readUnsigned(n) : 0u;
    for (unsigned i = 0; i < n; ++i) {
        if ((mask & (1u << i)) == 0)
            continue;
        const auto team = static_cast<std::int32_t>(stream.readUnsigned(c_teamBits));
        // The writer masks the team to four bits, so -1 arrives as 15 and is turned back here.
        now[i].team = team == c_noTeamCode ? -1 : team;
        now[i].active = static_cast<std::uint8_t>(stream.readUnsigned(1));
        now[i].x = static_cast<std::uint8_t>(stream.readUnsigned(c_coordinateBits));
        now[i].z = static_cast<std::uint8_t>(stream.readUnsigned(c_coordinateBits));
    }
    const bool failed = stream.hasError();
    if (failed)
        stream.clearError();
    m_bitsReadThisFrame += stream.getBitPosition() - start;
    if (mask == 0)
        return !failed;
    const float sizeX = usableSize(terrainSizeX());
    const float sizeZ = usableSize(terrainSizeZ());
    unsigned i = 0;
    // This walk uses the same ascending order as fillSnapshot, so i names the same group in the
    // map and in the mask.
    for (auto& [number, group] : m_groups) {
        if (i == n)
            break;
        if ((mask & (1u << i)) != 0) {
            const Record& r = now[i];
            // A group that may not change team keeps its own; its active state and position are
            // still taken.
            if (group->m_enableToChangeTeam)
                group->m_team = r.team;
            group->m_active = r.active != 0;
            // Height does not travel, so y is always 0.
            group->setPos({r.x / c_coordinateTop * sizeX, 0.0f, r.z / c_coordinateTop * sizeZ});
        }
        ++i;
    }
    return !failed;
}

} // namespace kelv::vh::rules
