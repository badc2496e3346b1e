// The history ring, its searches, the networkable pools and the prediction
// mode texts shared by every networkable.
#include <gtest/gtest.h>

#include <vector>

#include "base/MemoryPool.h"
#include "replication/NetworkableBase.h"
#include "replication/PredictionModeText.h"

namespace {

using namespace kelv::sarn;
using namespace kelv::sarn::world;

// The value is the part that push leaves alone, which lets a test see what a new entry inherited.
struct Stamp {
    float time = 0.0f;
    int value = 0;
};

// Opens the protected ring operations to the tests.
class Ring : public NetworkableBase {
public:
    Ring()
    {
        // The pools must exist before a history is taken from them. Later rings repeat the call,
        // so it has to keep pools that are already there.
        NetworkableBase::initMemory();
        m_ring = allocateHistory<Stamp>();
    }
    // No references are counted. A Ring lives until its scope ends or it is deleted, and release
    // never destroys it.
    u32 addRef() override { return 1; }
    u32 release() override { return 1; }
    IBase* queryInterface(u32) override { return nullptr; }
    bool init(void*) override { return true; }
    bool getNetUpdate(io::BitStream&, io::BaseLineData*, unsigned int, int, bool) override { return true; }
    bool setNetUpdate(io::BitStream&, float, bool, io::BaseLineData*, bool) override { return true; }
    ~Ring() override { freeHistory(m_ring); }

    // pushHistory returns the new entry by reference. Only the time is written, so the other
    // fields keep whatever the push put there.
    void push(float time, bool reset = false) { pushHistory(m_ring, reset).time = time; }
    void pushValue(int value) { pushHistory(m_ring, false).value = value; }
    bool embrace(float t, u32& lo, u32& hi) const { return findEmbracingIndices(m_ring, t, &lo, &hi); }
    bool embrace4(float t, u32& a, u32& lo, u32& hi, u32& d) const
    {
        return findEmbracingIndices2(m_ring, t, &a, &lo, &hi, &d);
    }
    float timeAt(u32 i) const { return m_ring[i].time; }
    const Stamp& newest() const { return m_ring[m_newestIndex]; }

    Stamp* m_ring = nullptr;
};

// The ring holds 16 entries. Eighteen are pushed in all, so the two oldest fall out and times 2 to
// 17 remain.
TEST(NetworkableHistory, PushesCopyTheNewestDropTheOldestAndResetRestarts)
{
    Ring ring;
    ASSERT_NE(ring.m_ring, nullptr);
    ring.pushValue(7);
    ring.push(1.0f); // a copy keeps the value it does not set
    EXPECT_EQ(ring.newest().value, 7);
    for (int i = 2; i <= 17; ++i)
        ring.push(static_cast<float>(i));
    EXPECT_EQ(ring.getHistoryCount(), 16u);
    EXPECT_EQ(ring.timeAt(ring.getOldestIndex()), 2.0f);
    EXPECT_EQ(ring.timeAt(ring.getNewestIndex()), 17.0f);

    // A reset drops the history but not the state: the new entry lands in slot 0 and still
    // inherits the value 7 from the former newest one.
    ring.push(40.0f, true);
    EXPECT_EQ(ring.getHistoryCount(), 1u);
    EXPECT_EQ(ring.getNewestIndex(), 0u);
    EXPECT_EQ(ring.getOldestIndex(), 0u);
    EXPECT_EQ(ring.newest().value, 7);
    EXPECT_EQ(ring.newest().time, 40.0f);
}

// Linear search needs two entries with the time between them, the bounds included at the low end.
// Cubic search needs one more on either side: 25 finds 10, 20, 30 and 40, while 15 and 35 each
// lack an outer neighbour. Callers must be ready for false.
TEST(NetworkableHistory, EmbracingEntriesForInterpolation)
{
    Ring ring;
    u32 lo = 99, hi = 99;
    ring.push(10.0f);
    EXPECT_FALSE(ring.embrace(10.0f, lo, hi)); // one entry
    ring.push(20.0f);
    ASSERT_TRUE(ring.embrace(10.0f, lo, hi));
    EXPECT_EQ(ring.timeAt(lo), 10.0f);
    EXPECT_EQ(ring.timeAt(hi), 20.0f);
    EXPECT_FALSE(ring.embrace(25.0f, lo, hi)); // beyond the newest
    EXPECT_FALSE(ring.embrace(5.0f, lo, hi));  // before the oldest

    ring.push(30.0f);
    ring.push(40.0f);
    u32 a = 0, d = 0;
    ASSERT_TRUE(ring.embrace4(25.0f, a, lo, hi, d));
    EXPECT_EQ(ring.timeAt(a), 10.0f);
    EXPECT_EQ(ring.timeAt(lo), 20.0f);
    EXPECT_EQ(ring.timeAt(hi), 30.0f);
    EXPECT_EQ(ring.timeAt(d), 40.0f);
    EXPECT_FALSE(ring.embrace4(15.0f, a, lo, hi, d)); // no point before lo
    EXPECT_FALSE(ring.embrace4(35.0f, a, lo, hi, d)); // hi is the newest
}

// After 20 pushes the times 160 to 190 have wrapped into slots 0 to 3, just below the oldest in
// slot 4. A search that took slot order for time order would go wrong here.
TEST(NetworkableHistory, CubicSearchWrapsAroundTheRing)
{
    Ring ring;
    for (int i = 0; i < 20; ++i)
        ring.push(static_cast<float>(10 * i));
    // Oldest is 40 at index 4; the entries around 45 sit at 4 and 5.
    u32 a = 0, lo = 0, hi = 0, d = 0;
    ASSERT_TRUE(ring.embrace4(175.0f, a, lo, hi, d));
    EXPECT_EQ(ring.timeAt(lo), 170.0f);
    EXPECT_EQ(ring.timeAt(hi), 180.0f);
    EXPECT_EQ(ring.timeAt(a), 160.0f);
    EXPECT_EQ(ring.timeAt(d), 190.0f);
}

TEST(NetworkablePools, SmallNetworkablesComeFromTheirPool)
{
    NetworkableBase::initMemory();
    // Fetched before the Ring is made, so the ownership check also shows that the constructor's
    // own initMemory call did not replace the pool.
    auto* pool = dynamic_cast<MemoryPool*>(NetworkableBase::mMemoryPool);
    ASSERT_NE(pool, nullptr);
    auto* ring = new Ring;
    // The expectation follows the size: only an object strictly smaller than the block size comes
    // from the pool, so the test holds if Ring grows.
    EXPECT_EQ(pool->owns(ring), sizeof(Ring) < NetworkableBase::g_memBlockSize);
    auto* rings = dynamic_cast<MemoryPool*>(NetworkableBase::mUpdateMemoryPool);
    ASSERT_NE(rings, nullptr);
    // The history entries come from a second pool, separate from the one for the networkables.
    EXPECT_TRUE(rings->owns(ring->m_ring));
    delete ring;
}

// Matching is case-sensitive, so "pmlinear" and "PMCUBIC" fall back to PMNone just like the empty
// text. The reverse direction gives "PMNone" for values outside the enumeration, both above and
// below it.
TEST(PredictionModeText, WordsAreExactAndUnknownOnesMeanNone)
{
    const std::vector<std::pair<const char*, io::PredictionMode>> words = {
        {"PMNone", io::PMNone},     {"PMLinear", io::PMLinear}, {"PMCubic", io::PMCubic},
        {"PMUsePhysics", io::PMUsePhysics}, {"pmlinear", io::PMNone}, {"PMCUBIC", io::PMNone}, {"", io::PMNone}};
    for (const auto& [word, mode] : words)
        EXPECT_EQ(io::parsePredictionMode(word), mode) << word;
    EXPECT_EQ(io::predictionModeText(io::PMCubic), "PMCubic");
    EXPECT_EQ(io::predictionModeText(static_cast<io::PredictionMode>(7)), "PMNone");
    EXPECT_EQ(io::predictionModeText(static_cast<io::PredictionMode>(-1)), "PMNone");
}

} // namespace
