#pragma once
// A soldier far from every player walks its strategic path without physics,
// upright, at its top speed standing, half of it crouching and a quarter
// lying, in the pose its move statement's rule asks for.
#include "ai/interpreter/EntryMoveToLight.h"

namespace kelv::vh::ai {

class EntryMoveToLightSoldier final : public EntryMoveToLight {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
};

} // namespace kelv::vh::ai
