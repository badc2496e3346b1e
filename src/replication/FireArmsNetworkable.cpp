/*
 * Keeps a firearm's ammunition the same on two peers. The sender's updateStateMask samples the
 * magazines into the next ring record and marks the fields that differ from the record before; the
 * base class then writes those fields and ends in finishWrite. On the receiving peer, apply runs
 * once the whole update has been read without error and edits the magazine list in place.
 */
#include "replication/FireArmsNetworkable.h"

#include <algorithm>

#include "gameobjects/IFireArms.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

using vh::gameobjects::IFireArms;

namespace {

// A template count of -1 (or anything below) has the range 0 to 0.
std::uint32_t top(int count) { return count < 0 ? 0u : static_cast<std::uint32_t>(count) + 1u; }

FireArmsUpdate stateOf(IFireArms* f)
{
    // The front magazine is the loaded one: a list of 12, 30, 30 gives rounds 12 and count 3, an
    // empty list gives rounds 0.
    const std::vector<int>& mags = f->getMagazines();
    FireArmsUpdate e;
    e.rounds = mags.empty() ? 0 : mags.front();
    e.magazineCount = f->getNumOfMag() == -1 ? -1 : static_cast<std::int32_t>(std::min<std::size_t>(mags.size(), 0x7FFFFFFF));
    return e;
}

// Whether the firearm must reload or has a loaded magazine.
void markLoad(IFireArms* f, int rounds)
{
    if (rounds < 1)
        f->setReloadRequest(true);
    else
        f->setMagazineLoaded(true);
}

} // namespace

FieldTable<FireArmsNetworkable> FireArmsNetworkable::fields()
{
    // Both travel one up, so that -1 (none) is 0, over the counts of this
    // peer's template.
    using R = Fields<FireArmsNetworkable>;
    // Each row's upper limit is asked of the firearm at coding time, so both peers need equal
    // templates to agree on the range. A magazine size of 30 gives a top of 31, and 12 rounds
    // travel as 13.
    static constexpr Field<FireArmsNetworkable> rows[] = {
        R::span(BRounds, &FireArmsUpdate::rounds,
                [](const FireArmsNetworkable& n) { return std::optional(top(n.source()->getMagSize())); }, 1),
        R::span(BMagazineCount, &FireArmsUpdate::magazineCount,
                [](const FireArmsNetworkable& n) { return std::optional(top(n.source()->getNumOfMag())); }, 1),
    };
    static_assert(distinctMembers<FireArmsNetworkable>(rows));
    return rows;
}

IFireArms* FireArmsNetworkable::fireArms() const
{
    return static_cast<IFireArms*>(owner()->queryInterface(vh::gameobjects::IID_IFireArms));
}

IFireArms* FireArmsNetworkable::source() const
{
    IFireArms* f = fireArms();
    IFireArms* holder = f->mags();
    return holder ? holder : f;
}

bool FireArmsNetworkable::init(void* ownerObject)
{
    // The owner must be bound first, because fireArms() queries it.
    if (!bindWithHistory(ownerObject) || !fireArms())
        return false;
    m_history[0] = stateOf(fireArms());
    return true;
}

void FireArmsNetworkable::updateStateMask(unsigned int* mask)
{
    if (!m_history || (owner()->m_flags & OFDisabled))
        return;
    const FireArmsUpdate* prev = nullptr;
    FireArmsUpdate& cur = nextRecord(prev);
    cur = stateOf(source());
    markChanges(cur, *prev, mask);
}

bool FireArmsNetworkable::finishWrite(io::BitStream& stream)
{
    IFireArms* s = source();
    const std::vector<int>& mags = s->getMagazines();
    markLoad(s, mags.empty() ? 0 : mags.front());
    return endWrite(stream);
}

// The entry began as a copy of the previous one, so a field without its mask bit still holds its
// last received value.
void FireArmsNetworkable::apply(const FireArmsUpdate& n, unsigned mask, bool)
{
    IFireArms* s = source();
    const int magSize = s->getMagSize();
    const int numOfMag = s->getNumOfMag();
    std::vector<int>& mags = s->getMagazines();
    // A count of -1 comes only from a peer whose template differs: the list stays.
    if ((mask & BMagazineCount) && numOfMag != -1 && n.magazineCount >= 0) {
        // The count is settled before the rounds, so the front magazine exists when they are
        // stored. Growing adds full magazines: 12, 30 raised to a count of 4 becomes 12, 30, 30,
        // 30.
        const auto count = static_cast<std::size_t>(n.magazineCount);
        if (count < mags.size())
            mags.resize(count);
        else if (count > mags.size())
            mags.resize(count, std::max(magSize, 0));
    }
    if ((mask & BRounds) && magSize != -1 && n.magazineCount >= 1 && !mags.empty()) {
        mags.front() = n.rounds;
        markLoad(s, n.rounds);
    }
}

} // namespace kelv::sarn::world
