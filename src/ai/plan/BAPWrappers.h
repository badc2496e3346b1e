#pragma once
// One-step requests to the bot itself (change vehicle, interrupt scouting,
// lock the plan), labels on what a wrapped statement is for, and the
// wrappers that publish values into plan variables: a firing direction, a
// weapon's magazine or heat, and a forced finished flag.
#include <cstdint>

#include "ai/core/Aimer.h"
#include "ai/plan/BAPContext.h"
#include "ai/plan/BAPFlow.h"
#include "ai/plan/BotScript.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class BAPInterruptControl : public BAPStatement {
public:
    int getId() override = 0;
    bool hasDefault() override { return true; }

protected:
    BAPInterruptControl() : BAPStatement(0) {}
};

class BAPICChangeVehicle final : public BAPInterruptControl {
    VH_AI_POOLED
    explicit BAPICChangeVehicle(unsigned vehicle) : m_vehicle(vehicle) {}
    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTICChangeVehicle; }
    unsigned m_vehicle;
};

class BAPICScout final : public BAPInterruptControl {
    VH_AI_POOLED
    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTICScout; }
};

class BAPICTurnLock final : public BAPInterruptControl {
    VH_AI_POOLED
    explicit BAPICTurnLock(bool lock) : m_lock(lock) {}
    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTICTurnLock; }
    bool m_lock;
};

// Runs the wrapped statement unchanged; the label is for the interpreter's
// bookkeeping. The subclasses own the statement, this base does not.
class BAPInfoWrapper : public BAPStatement {
public:
    enum InfoType : int {
        ITFire = 0, ITMoveTo = 1, ITIdle = 3, ITRoam = 4, ITScout = 5, ITTakeCover = 6, ITChange = 7, ITBase = 8
    };
    BAPInfoWrapper(BAPStatement* statement, int planId) : BAPStatement(planId), m_statement(statement) {}
    BAPInfoWrapper(const BAPInfoWrapper&) = delete;
    BAPInfoWrapper& operator=(const BAPInfoWrapper&) = delete;

    bool execute(Bot* bot, bool& ok, bool& done) override;
    std::uint64_t getControls() override;
    bool deeperThan(int levels) override { return holdsDeeperThan(m_statement, levels); }
    int getId() override { return BAPSTInfoWrapper; }
    bool hasDefault() override { return true; }
    virtual int getInfoType() { return ITBase; }

    BAPStatement* m_statement;

protected:
    // Subclasses take the statement in.
    void adopt();
};

class BAPIWFire final : public BAPInfoWrapper {
    VH_AI_POOLED
    BAPIWFire(unsigned target, bool flagA, bool flagB, int valueA, int valueB, BAPStatement* statement, int planId);
    ~BAPIWFire() override { delete m_statement; }
    int getInfoType() override { return ITFire; }
    unsigned m_target;
    int m_valueA;
    int m_valueB;
    bool m_flagA;
    bool m_flagB;
    int m_spare = -1;
};

class BAPIWMoveTo final : public BAPInfoWrapper {
    VH_AI_POOLED
    BAPIWMoveTo(const sarn::Pos3& goal, BAPStatement* statement, int planId);
    ~BAPIWMoveTo() override { delete m_statement; }
    int getInfoType() override { return ITMoveTo; }
    sarn::Pos3 m_position;
};

class BAPIWIdle final : public BAPInfoWrapper {
    VH_AI_POOLED
    BAPIWIdle(const sarn::Pos3& position, BAPStatement* statement, int planId);
    ~BAPIWIdle() override { delete m_statement; }
    int getInfoType() override { return ITIdle; }
    sarn::Pos3 m_position;
};

class BAPIWRoam final : public BAPInfoWrapper {
    VH_AI_POOLED
    BAPIWRoam(unsigned object, BAPStatement* statement, int planId);
    ~BAPIWRoam() override { delete m_statement; }
    int getInfoType() override { return ITRoam; }
    unsigned m_target;
};

class BAPIWScout final : public BAPInfoWrapper {
    VH_AI_POOLED
    BAPIWScout(const sarn::Vec3& direction, BAPStatement* statement, int planId);
    ~BAPIWScout() override { delete m_statement; }
    int getInfoType() override { return ITScout; }
    sarn::Vec3 m_direction;
};

class BAPIWTakeCover final : public BAPInfoWrapper {
    VH_AI_POOLED
    BAPIWTakeCover(const sarn::Pos3& cover, BAPStatement* statement, int planId);
    // The position is the object's when made, the origin when it does not resolve.
    BAPIWTakeCover(unsigned coverObject, BAPStatement* statement, int planId);
    ~BAPIWTakeCover() override { delete m_statement; }
    int getInfoType() override { return ITTakeCover; }
    sarn::Pos3 m_position;
    unsigned m_coverObject = 0;
    bool m_hasCoverObject;
};

class BAPIWChange final : public BAPInfoWrapper {
    VH_AI_POOLED
    BAPIWChange(unsigned vehicle, BAPStatement* statement, int planId);
    ~BAPIWChange() override { delete m_statement; }
    int getInfoType() override { return ITChange; }
    unsigned m_target;
};

// Keeps a firing direction at the target, and whether there is one, in two
// variables; continuous, every step, else once.
class BAPWrapperAiming final : public BAPStatement {
    VH_AI_POOLED
    BAPWrapperAiming(BAPVariable<sarn::Vec3>* direction, BAPVariable<bool>* valid, unsigned shooter, unsigned target,
                     bool continuous);
    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTAimingWrapper; }
    bool hasDefault() override { return true; }

    Aimer m_aimer;
    BAPVariable<sarn::Vec3>* m_direction;
    BAPVariable<bool>* m_valid;
    unsigned m_shooter;
    unsigned m_target;
    bool m_continuous;
};

// Runs its statement and reports the finished flag it was given.
class BAPWrapperFinished final : public BAPStatement {
    VH_AI_POOLED
    BAPWrapperFinished(BAPStatement* statement, bool finished);
    ~BAPWrapperFinished() override { delete m_statement; }
    BAPWrapperFinished(const BAPWrapperFinished&) = delete;
    BAPWrapperFinished& operator=(const BAPWrapperFinished&) = delete;
    bool execute(Bot* bot, bool& ok, bool& done) override;
    bool deeperThan(int levels) override { return holdsDeeperThan(m_statement, levels); }
    int getId() override { return BAPSTFinishedWrapper; }
    bool hasDefault() override { return true; }
    BAPStatement* m_statement;
    bool m_finished;
};

// Copies the weapon's first magazine or its heat into a variable;
// continuous, every step, else once.
class BAPWrapperWeapon final : public BAPStatement {
    VH_AI_POOLED
    enum ValueId : int { MagazineAmmo = 0, Heat = 1 };
    BAPWrapperWeapon(ValueId id, BAPVariable<int>* value, BAPVariable<Weapon*>* weapon, bool continuous);
    BAPWrapperWeapon(ValueId id, BAPVariable<float>* value, BAPVariable<Weapon*>* weapon, bool continuous);
    bool execute(Bot* bot, bool& ok, bool& done) override;
    int getId() override { return BAPSTWeaponWrapper; }
    bool hasDefault() override { return true; }

    ValueId m_valueId;
    BAPVariable<int>* m_intValue = nullptr;
    BAPVariable<float>* m_floatValue = nullptr;
    BAPVariable<Weapon*>* m_weapon;
    bool m_continuous;
};

// The firing direction from the shooter's active weapon at the target, as the
// aiming conditions and the aiming wrapper share it. False when the shooter,
// its weapon or the target is missing, or no direction reaches the target.
bool aimAtTarget(Bot* bot, unsigned shooter, unsigned target, Aimer& aimer, sarn::Vec3& direction);
// The aimer takes the weapon's drag, gravity and muzzle speed.
void setAimerFor(Aimer& aimer, Weapon& weapon);

} // namespace kelv::vh::ai
