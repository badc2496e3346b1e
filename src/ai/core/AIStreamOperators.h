#pragma once
// The text forms of the AI's named values. A reader takes one word and always
// stores a value: a word that is not one of the type's words gives the type's
// fallback, and the stream is never failed for that. A writer puts the word
// alone into the stream, and nothing for a value without one.
#include <iosfwd>
#include <list>
#include <vector>

#include "ai/core/AIEnums.h"
#include "ai/core/Brush.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

using Conditional = StrategyConditionEnums::Conditional;
using CompareType = StrategyConditionEnums::CompareType;
using Compare = StrategyConditionEnums::Compare;
using ConditionSide = StrategyConditionEnums::ConditionSide;
using ConditionStrength = StrategyConditionEnums::ConditionStrength;
using ConditionType = StrategyConditionEnums::ConditionType;
using AreaStatus = StatusMapEnums::Status;
using StrategicObjectType = AIStrategicObjectEnums::StrategicObjectType;

// The named values' readers and writers are declared with the values, in
// ai/core/AIEnums.h.

// Numbers joined by "/" (3/10/250). Reading empties the list, then reads a
// number, stops at the end or a blank, else takes one separator character and
// reads on; a number that does not read is kept as 0 and ends the list.
std::istream& operator>>(std::istream& in, std::vector<unsigned>& list);
// The writer keeps its declared form: extraction applied to an output stream.
std::ostream& operator>>(std::ostream& out, const std::vector<unsigned>& list);

// Points in the x/y form joined by "," (10/20,15.5/-4); read as the numbers
// are, each point starting at 0/0.
std::istream& operator>>(std::istream& in, std::list<sarn::Vec2>& list);
std::ostream& operator<<(std::ostream& out, const std::list<sarn::Vec2>& list);

// Rows of "*" (set) and "-" (clear) joined by "/" (-*-/***/-*-). A word of
// rows of unequal length, or of no width, reads as the 1 x 1 brush with its
// cell set; another character ends the filling and leaves the rest clear.
std::istream& operator>>(std::istream& in, Brush& brush);
std::ostream& operator<<(std::ostream& out, const Brush& brush);

} // namespace kelv::vh::ai

namespace kelv::vh::menu {

// Read only: every other word is 0.
std::istream& operator>>(std::istream& in, RadioMessage& value);

} // namespace kelv::vh::menu
