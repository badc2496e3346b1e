// Drives AI objects, their records and the sides' grids with arbitrary
// positions (no numbers and huge ones included), times and side changes:
// every handle an object keeps resolves or is none, every handle a query
// gives resolves, once, and when every object is gone every grid is empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "FuzzInput.h"
#include "ai/knowledge/AIObject.h"
#include "ai/knowledge/AITemplates.h"
#include "support/FakeAIKnowledge.h"
#include "support/FakeAITimer.h"
#include "support/WorldStubs.h"

using namespace kelv::vh::ai;

namespace {

using Reader = vhfuzz::FuzzInput;

// addRef and release return a constant 1 and count nothing, so reference counting by an AI object
// can't delete a Place. The unique_ptr in Thing is what owns it.
class Place : public vhtest::StubObject {
public:
    kelv::sarn::u32 addRef() override { return 1; }
    kelv::sarn::u32 release() override { return 1; }
    kelv::sarn::IBase* queryInterface(kelv::sarn::u32) override { return nullptr; }
};

// The place sits on the heap, so its address stays the same when a Thing is moved into the vector,
// and the AI object can go on pointing at it. The ai pointer has no such owner: it is given back
// by hand with release(), and null means that has already happened.
struct Thing {
    std::unique_ptr<Place> place = std::make_unique<Place>();
    AIObject* ai = nullptr;
};

// Aborts rather than using assert, so the test still counts in builds that define NDEBUG.
void check(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Reader in(data, size);
    vhtest::ScopedInformationPool pool;
    vhtest::FakeAITimer timer;
    vhtest::FakeAIEnvironment world;
    auto real = std::make_shared<AITemplate>("realAI");
    real->m_allowedTimeDiff = 0.5f;
    real->m_degeneration = 10.0f;
    auto shared = std::make_shared<AITemplate>("sharedAI");
    shared->m_commonKnowledge = true;
    // Declared after the pool, the timer and the world, so the places are destroyed before them.
    // The AI objects must be released earlier still, while their places exist.
    std::vector<Thing> things;
    things.reserve(16);

    while (in.more()) {
        const int op = in.byte() % 8;
        // Gives -1 to 3, while the grids below cover only sides 0 to 2, so values just outside on
        // both ends are tried. A byte of 7 gives 7 % 5 - 1 = 1.
        const int side = static_cast<int>(in.byte() % 5) - 1;
        // The selecting byte is read only when there is something to select, so the meaning of
        // later bytes depends on how many things exist.
        Thing* t = things.empty() ? nullptr : &things[in.byte() % things.size()];
        switch (op) {
        case 0:
            if (things.size() < 16) {
                Thing made;
                made.place->m_position = kelv::sarn::Pos3(in.bits(), in.bits(), in.bits());
                // Odd sides (-1, 1 and 3) use the template with common knowledge, even ones (0 and
                // 2) the other. -1 counts as odd because its lowest bit is set.
                made.ai = ((side & 1) ? shared : real)->createAIObject(side, made.place.get());
                made.ai->setObject(made.place.get());
                made.ai->init();
                things.push_back(std::move(made));
            }
            break;
        case 1:
            if (t && t->ai) {
                t->place->m_position = kelv::sarn::Pos3(in.bits(), in.bits(), in.bits());
                t->ai->positionChanged();
            }
            break;
        case 2:
            if (t && t->ai)
                t->ai->setSide(side);
            break;
        case 3:
            if (t && t->ai)
                t->ai->getInformation(side);
            break;
        case 4:
            if (t && t->ai)
                t->ai->deleteInformation(side);
            break;
        case 5: {
            // A side may have no grid. The break then leaves the switch, and the record checks
            // after it still run.
            IAIInformationGrid* grid = world.getInformationGrid(side, false);
            if (grid == nullptr)
                break;
            std::vector<unsigned> circle;
            std::vector<unsigned> rectangle;
            grid->getInformationWithinCircle(kelv::sarn::Vec2(in.bits(), in.bits()), in.bits(), circle,
                                             nullptr);
            grid->getInformationWithinRectangle(kelv::sarn::Vec2(in.bits(), in.bits()),
                                                kelv::sarn::Vec2(in.bits(), in.bits()), rectangle, nullptr);
            for (const auto* out : {&circle, &rectangle}) {
                for (unsigned h : *out)
                    check(resolveInformation(h) != nullptr);
                // A set drops repeats, so its size differs if a handle came twice: {5, 7, 5} would
                // give 2 against 3.
                check(std::set<unsigned>(out->begin(), out->end()).size() == out->size());
            }
            break;
        }
        case 6:
            if (t && t->ai)
                if (Information* r = resolveInformation(t->ai->getInformation(side))) {
                    // The clock and the record get the same time, so the queries that follow run
                    // at the moment the record was stamped. Their results are dropped, as only a
                    // crash or a sanitizer report matters here.
                    timer.gameTime = in.bits();
                    r->setTime(timer.gameTime, in.bits());
                    r->getSecurity();
                    r->getAltitude(kelv::sarn::Vec3(in.bits(), in.bits(), in.bits()));
                }
            break;
        default:
            if (t && t->ai) {
                // The Thing stays in the vector with its place, so its slot is not reused: after
                // 16 creations case 0 makes nothing more in this run.
                t->ai->release();
                t->ai = nullptr;
            }
        }
        // The own side holds the live record, every other side a remembered one.
        for (Thing& each : things)
            if (auto* r = dynamic_cast<AIObjectReal*>(each.ai))
                for (int s = 0; s <= 2; ++s) {
                    if (r->handleOf(s) == c_noHandle)
                        continue;
                    const Information* record = resolveInformation(r->handleOf(s));
                    check(record != nullptr);
                    // For an object on side 1, the record held for side 1 must be ISReal and those
                    // for 0 and 2 ISKnown. If getSide() were 3, every record held here would have
                    // to be ISKnown.
                    check(record->getInformationSort() == (s == r->getSide() ? ISReal : ISKnown));
                }
    }
    // Thing has no destructor that releases ai, so the objects still alive are released here,
    // before the grids are expected to be empty.
    for (Thing& each : things)
        if (each.ai)
            each.ai->release();
    for (int s = 0; s < 3; ++s)
        for (int u = 0; u < 2; ++u)
            check(world.grids[s][u]->size() == 0);
    return 0;
}
