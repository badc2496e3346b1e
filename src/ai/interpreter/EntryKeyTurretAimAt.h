#pragma once
// A turret turned with keys aims its seat's active weapon at the aim
// statement's target by steering its own axes: the aim channels follow the
// angle regulator over the errors measured in the weapon's frame.
#include "ai/interpreter/EntryMouseTurretAimAt.h"

namespace kelv::vh::ai {

class EntryKeyTurretAimAt : public EntryMouseTurretAimAt {
public:
    bool execute(BotScript* statement, Bot* bot, bool& ok, bool& done) override;
};

} // namespace kelv::vh::ai
