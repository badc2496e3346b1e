#include "replication/FireArmsNetworkable.h"

#include <algorithm>

#include "gameobjects/IFireArms.h"
#include "net/BitStream.h"
#include "replication/NetworkableFields.h"
#include "world/IObject.h"

namespace kelv::sarn::world {

using vh::gameobjects::IFireArms;

namespace {

// A template count of -1 (or anything below) has the range 0 to 0.
std::uint32_t top(int count) { return count < 0 ? 0u : static_cast<std::uint32_t>(count) + 1u; }

FireArmsUpdate stateOf(IFireArms* f)
{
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
    const FireArmsUpdate now = stateOf(source());
    record(cur.rounds, now.rounds, prev->rounds, BRounds, mask);
    record(cur.magazineCount, now.magazineCount, prev->magazineCount, BMagazineCount, mask);
}

bool FireArmsNetworkable::getNetUpdate(io::BitStream& stream, io::BaseLineData*, unsigned int mask, int, bool)
{
    if (!m_history)
        return false;
    m_startBit = stream.getBitPosition();
    const FireArmsUpdate& e = newest();
    IFireArms* s = source();
    stream.writeUnsigned(mask & 0x3u, c_maskBits);
    if (mask & BRounds)
        writeClampedUnsigned(stream, std::int64_t(e.rounds) + 1, 0, top(s->getMagSize()));
    if (mask & BMagazineCount)
        writeClampedUnsigned(stream, std::int64_t(e.magazineCount) + 1, 0, top(s->getNumOfMag()));
    const std::vector<int>& mags = s->getMagazines();
    markLoad(s, mags.empty() ? 0 : mags.front());
    return endWrite(stream);
}

bool FireArmsNetworkable::setNetUpdate(io::BitStream& stream, float, bool reset, io::BaseLineData*, bool)
{
    if (!m_history)
        return false;
    m_startBit = stream.getBitPosition();
    const bool restart = takeFirstUpdate(reset);
    FireArmsUpdate& n = pushHistory(m_history, restart);
    IFireArms* s = source();
    const int magSize = s->getMagSize();
    const int numOfMag = s->getNumOfMag();
    const unsigned mask = stream.readUnsigned(c_maskBits);
    if (mask & BRounds)
        n.rounds = static_cast<std::int32_t>(stream.readUnsigned(0, top(magSize))) - 1;
    if (mask & BMagazineCount)
        n.magazineCount = static_cast<std::int32_t>(stream.readUnsigned(0, top(numOfMag))) - 1;
    if (!endRead(stream))
        return false;
    std::vector<int>& mags = s->getMagazines();
    // A count of -1 comes only from a peer whose template differs: the list stays.
    if ((mask & BMagazineCount) && numOfMag != -1 && n.magazineCount >= 0) {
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
    return true;
}

} // namespace kelv::sarn::world
