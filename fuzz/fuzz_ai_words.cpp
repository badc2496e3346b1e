// Reads arbitrary text with every AI word reader, as script arguments reach
// them: each must store a value and stop inside the text, and what a writer
// makes of the value must read back to it.
#include <cstddef>
#include <cstdint>
#include <list>
#include <sstream>
#include <string>
#include <vector>

#include "ai/core/AIStreamOperators.h"

using namespace kelv::vh::ai;

namespace {

// Compares values, not texts: the input may spell a word in a way the writer does not, as long as
// both spellings read as the same value.
template <class E>
void roundTrip(const std::string& text)
{
    std::istringstream in(text);
    // Starts at zero, so a reader that stores nothing still leaves a defined value to write.
    E value{};
    in >> value;
    std::ostringstream out;
    out << value;
    // Where the writer puts out nothing there is no word to read back, so the trip ends here.
    if (out.str().empty())
        return;
    std::istringstream again(out.str());
    E back{};
    again >> back;
    if (back != value)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Built with an explicit length, so zero bytes inside the input stay part of the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    roundTrip<InformationType>(text);
    roundTrip<TemperatureTreeNode>(text);
    roundTrip<CombatStrengthType>(text);
    roundTrip<BotLodLevel>(text);
    roundTrip<BAPStatementType>(text);
    roundTrip<LandingZoneDirection>(text);
    roundTrip<CompareType>(text);
    roundTrip<Compare>(text);
    roundTrip<ConditionSide>(text);
    roundTrip<ConditionStrength>(text);
    roundTrip<StrategicObjectType>(text);
    {
        std::istringstream in(text);
        kelv::vh::menu::RadioMessage message{};
        in >> message;
    }
    {
        std::istringstream in(text);
        std::vector<unsigned> numbers;
        in >> numbers;
        std::ostringstream out;
        out >> numbers;
    }
    {
        std::istringstream in(text);
        std::list<kelv::sarn::Vec2> points;
        in >> points;
        // The written text is dropped; this exercises the writer without comparing anything.
        std::ostringstream out;
        out << points;
    }
    {
        std::istringstream in(text);
        Brush brush;
        in >> brush;
        // The cell count must match the two sides, whatever sizes the text asked for.
        if (brush.cells.getSize() != brush.width * brush.height)
            __builtin_trap();
        std::ostringstream out;
        out << brush;
        std::istringstream again(out.str());
        Brush back;
        again >> back;
        // Runs over the first brush's cells, so a second brush that came back with fewer or
        // different cells shows up here.
        for (std::uint32_t i = 0; i < brush.cells.getSize(); ++i)
            if (back.cells.get(i) != brush.cells.get(i))
                __builtin_trap();
    }
    return 0;
}
