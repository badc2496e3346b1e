#pragma once
// The calls one rule set makes on another: a hit, a death, a score. The
// session's rules wire them to each other; a test hands in its own.
#include "base/IBase.h"
#include "base/math/Vector.h"

namespace kelv::vh {

class VHPlayer;

class IDamageCall {
public:
    virtual ~IDamageCall() = default;
    virtual bool giveDamage(sarn::IBase* target, float damage, int attackerId, int attackerTeam, int weaponId,
                            const sarn::Pos3& hitPosition, int hitMaterial, bool kickBackAllowed, bool canTeamKill) = 0;
};

class IKillCall {
public:
    virtual ~IKillCall() = default;
    virtual void killPlayer(VHPlayer* player, bool noMessage) = 0;
};

class IScoreCall {
public:
    virtual ~IScoreCall() = default;
    // The victim may be null; weapon id and hit material are -1 for none.
    virtual void handleScore(VHPlayer* scorer, int kind, VHPlayer* victim, int weaponId, int hitMaterial) = 0;
};

} // namespace kelv::vh
