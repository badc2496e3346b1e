#pragma once
// The AI's named values as command arguments and results: one word through
// the value's reader (whose fallback an unknown word gives), and its writer;
// map positions, number lists and point lists by the AI's own text forms.
#include <list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ai/core/AIStreamOperators.h"
#include "ai/core/MapPos.h"
#include "base/ConsoleStreamCodec.h"
#include "io/Input.h"

namespace kelv::vh::ai {

// An input channel as the AI's scripts name it ("PIFire"): a word that names
// no channel is -1, and a number without a name is written as nothing.
struct InputChannel {
    int value = -1;
};

} // namespace kelv::vh::ai

namespace kelv::sarn {

template <>
struct ConsoleCodec<vh::ai::LandingZoneDirection> : ConsoleStreamCodec<vh::ai::LandingZoneDirection> {
    static constexpr std::string_view texts[] = {"LandingZoneDirection"};
};

template <>
struct ConsoleCodec<vh::ai::StrategicObjectType> : ConsoleStreamCodec<vh::ai::StrategicObjectType> {
    static constexpr std::string_view texts[] = {"AIStrategicObject::StrategicObjectType"};
};

template <>
struct ConsoleCodec<vh::ai::BotLodLevel> : ConsoleStreamCodec<vh::ai::BotLodLevel> {
    static constexpr std::string_view texts[] = {"BotLodLevel"};
};

template <>
struct ConsoleCodec<vh::ai::BAPStatementType> : ConsoleStreamCodec<vh::ai::BAPStatementType> {
    static constexpr std::string_view texts[] = {"BAPStatementType"};
};

template <>
struct ConsoleCodec<vh::ai::TemperatureTreeNode> : ConsoleStreamCodec<vh::ai::TemperatureTreeNode> {
    static constexpr std::string_view texts[] = {"TemperatureTreeNode"};
};

template <>
struct ConsoleCodec<vh::ai::CombatStrengthType> : ConsoleStreamCodec<vh::ai::CombatStrengthType> {
    static constexpr std::string_view texts[] = {"CombatStrengthType"};
};

template <>
struct ConsoleCodec<vh::ai::InformationType> : ConsoleStreamCodec<vh::ai::InformationType> {
    static constexpr std::string_view texts[] = {"ai::InformationType"};
};

template <>
struct ConsoleCodec<vh::ai::AreaStatus> : ConsoleStreamCodec<vh::ai::AreaStatus> {
    static constexpr std::string_view texts[] = {"StatusMap::Status"};
};

template <>
struct ConsoleCodec<vh::ai::Conditional> : ConsoleStreamCodec<vh::ai::Conditional> {
    static constexpr std::string_view texts[] = {"StrategyCondition::Conditional"};
};

template <>
struct ConsoleCodec<vh::ai::CompareType> : ConsoleStreamCodec<vh::ai::CompareType> {
    static constexpr std::string_view texts[] = {"StrategyCondition::CompareType"};
};

template <>
struct ConsoleCodec<vh::ai::Compare> : ConsoleStreamCodec<vh::ai::Compare> {
    static constexpr std::string_view texts[] = {"StrategyCondition::Compare"};
};

template <>
struct ConsoleCodec<vh::ai::ConditionSide> : ConsoleStreamCodec<vh::ai::ConditionSide> {
    static constexpr std::string_view texts[] = {"StrategyCondition::ConditionSide"};
};

template <>
struct ConsoleCodec<vh::ai::ConditionStrength> : ConsoleStreamCodec<vh::ai::ConditionStrength> {
    static constexpr std::string_view texts[] = {"StrategyCondition::ConditionStrength"};
};

// One word of three numbers joined by "/", each cut toward zero (and kept
// within the int range); a missing number is 0.
template <>
struct ConsoleCodec<vh::ai::MapPos> {
    static constexpr std::string_view texts[] = {"ai::MapPos"};
    static void read(const std::string& text, vh::ai::MapPos& slot);
};

// Unsigned numbers joined by one character each, read to a blank or the end;
// a number that does not read counts 0 and ends the list.
template <>
struct ConsoleCodec<std::vector<unsigned>> {
    static constexpr std::string_view texts[] = {"std::vector<sarn::uint>"};
    static void read(const std::string& text, std::vector<unsigned>& slot);
};

// Points joined by one character each, read as the number lists are.
template <>
struct ConsoleCodec<std::list<Vec2>> {
    static constexpr std::string_view texts[] = {"std::list<Vec2>"};
    static void read(const std::string& text, std::list<Vec2>& slot);
};

template <>
struct ConsoleCodec<vh::menu::RadioMessage> {
    static constexpr std::string_view texts[] = {"RadioMessage"};
    static void read(const std::string& text, vh::menu::RadioMessage& slot)
    {
        std::istringstream in(text);
        vh::menu::operator>>(in, slot);
    }
};

template <>
struct ConsoleCodec<vh::ai::InputChannel> {
    static constexpr std::string_view texts[] = {"io::PlayerInputMap", "sarn::io::PlayerInputMap"};
    static void read(const std::string& text, vh::ai::InputChannel& slot)
    {
        std::istringstream in(text);
        io::PlayerInputMap channel{};
        in >> channel;
        slot.value = channel;
    }
    static std::string write(const vh::ai::InputChannel& value)
    {
        std::ostringstream out;
        out << static_cast<io::PlayerInputMap>(value.value);
        std::string name = out.str();
        // The game's script constants carry a "c_" the AI's words do not.
        return name.rfind("c_", 0) == 0 ? name.substr(2) : name;
    }
};

} // namespace kelv::sarn
