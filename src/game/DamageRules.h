#pragma once
// Hits on objects: the friendly-fire scaling, the bookkeeping of a hit, the
// destruction of a vehicle with its occupants and the kick-back on team hits.
#include "base/IBase.h"
#include "base/math/Vector.h"
#include "game/RuleCalls.h"

namespace kelv::sarn::world {
class IObject;
class IPlayerControlObject;
} // namespace kelv::sarn::world

namespace kelv::vh::rules {
class IArmor;
}

namespace kelv::vh {

class IRuleSession;
class ScoreRules;
class VHPlayer;

class DamageRules : public IDamageCall {
public:
    // The score rules hold the team-kill settings a team kill follows; a
    // hit's deaths and scores go to the kill and score calls.
    DamageRules(IRuleSession& session, const ScoreRules& score, IKillCall& kills, IScoreCall& scoring)
        : m_session(session), m_score(score), m_kills(kills), m_scoring(scoring)
    {
    }

    // True only when the hit was indicated to its attacker; the damage is
    // dealt either way. Attacker id -1 credits the armour's last hitter.
    bool giveDamage(sarn::IBase* target, float damage, int attackerId, int attackerTeam, int weaponId,
                    const sarn::Pos3& hitPosition, int hitMaterial, bool kickBackAllowed, bool canTeamKill) override;
    // God mode and the friendly-fire ratios.
    float calcDamage(sarn::world::IObject* target, float damage, int attackerTeam, bool splash) const;
    // The bookkeeping of a hit: last hitter, destruction with the occupants,
    // hit directions, kick-back, then the object's own damage.
    void _giveDamage(sarn::world::IObject* target, float damage, int attackerId, int attackerTeam, int weaponId,
                     const sarn::Pos3& hitPosition, int hitMaterial, bool splash, bool kickBackAllowed,
                     bool canTeamKill);
    // The target's own damage, as a simple object takes it.
    static void applyObjectDamage(sarn::world::IObject* target, float damage);

    // The four friendly-fire factors are kept within 0 to 2.
    void setSoldierFFRatio(float ratio);
    void setVehicleFFRatio(float ratio);
    void setSoldierFFRatioOnSplash(float ratio);
    void setVehicleFFRatioOnSplash(float ratio);
    float getSoldierFFRatio() const { return m_soldierFFRatio; }
    float getVehicleFFRatio() const { return m_vehicleFFRatio; }
    float getSoldierFFRatioOnSplash() const { return m_soldierFFRatioOnSplash; }
    float getVehicleFFRatioOnSplash() const { return m_vehicleFFRatioOnSplash; }
    void setKickBack(float share) { m_kickBack = share; }
    void setKickBackOnSplash(float share) { m_kickBackOnSplash = share; }
    float getKickBack() const { return m_kickBack; }
    float getKickBackOnSplash() const { return m_kickBackOnSplash; }
    void setGodMode(bool on) { m_godMode = on; }
    bool getGodMode() const { return m_godMode; }

private:
    // An occupant of a vehicle that a hit destroys.
    void destroyOccupant(sarn::world::IObject* target, VHPlayer* occupant, sarn::world::IPlayerControlObject* pco,
                         VHPlayer* attacker, int weaponId, int hitMaterial, bool canTeamKill);
    void killWithScore(VHPlayer* victim, VHPlayer* attacker, int weaponId, int hitMaterial, bool canTeamKill);

    IRuleSession& m_session;
    const ScoreRules& m_score;
    IKillCall& m_kills;
    IScoreCall& m_scoring;
    float m_soldierFFRatio = 0.3f;
    float m_vehicleFFRatio = 0.8f;
    float m_soldierFFRatioOnSplash = 1.0f;
    float m_vehicleFFRatioOnSplash = 1.0f;
    float m_kickBack = 0.0f;
    float m_kickBackOnSplash = 0.0f;
    bool m_godMode = false;
    // The armour whose destruction is being carried out: the finishing blow
    // of its occupant's kill must not log it destroyed again.
    const rules::IArmor* m_destroying = nullptr;
};

} // namespace kelv::vh
