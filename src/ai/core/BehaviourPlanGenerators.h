#pragma once
// The plan generator families as the behaviours initiate them: each kind of
// behaviour hands its generator what it chose for a bot. The plan
// generators complete these family bases.
#include "ai/core/BBPPattern.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

// When a bot last failed to aim at one target; a new record never holds the
// target back.
struct BBPFeedback {
    float m_time = -10000.0f;
};

// What a fire plan reaches through the behaviour it reports to.
class FireFeedbackSource {
public:
    // The target's record, made when there is none.
    virtual BBPFeedback* getBBPFeedback(unsigned handle) = 0;

protected:
    ~FireFeedbackSource() = default;
};

class BBPIdle : public BBPPattern {
public:
    // 1 ground, 2 flying, 3 soldier.
    virtual int getType() const = 0;
    // The ground and soldier kinds.
    virtual void init(Bot* bot) = 0;
    // The flying kind keeps the height per bot.
    virtual void init(float height, Bot* bot) = 0;
};

class BBPGotoWaypoint : public BBPPattern {
public:
    virtual void init(Bot* bot) = 0;
};

class BBPFire : public BBPPattern {
public:
    // The weapon slot is a hint the plan prefers; -1 lets it choose.
    virtual void init(Bot* bot, unsigned target, int weapon, bool first, bool second) = 0;
    // The last behaviour set is the one the plan reports to.
    virtual void setUrgencyGenerator(FireFeedbackSource* behaviour) = 0;
    // The kind of fire plan: 2 ground vehicle, 3 driver, 4 aircraft,
    // 5 soldier, 6 guided weapon.
    virtual int getImplementationType() const = 0;
};

// The ground fire plan also keeps, per bot, whether the target is a known
// vehicle rather than one in sight.
class BBPFire2d : public BBPFire {
public:
    using BBPFire::init;
    virtual void init(Bot* bot, unsigned target, int weapon, bool first, bool second, bool third) = 0;
};

class BBPTakeCoverInfantry : public BBPPattern {
public:
    // Against a danger point or a danger object, to a hiding point by a cover.
    virtual void init(Bot* bot, const sarn::Pos3& danger, const sarn::Pos3& hidingPoint, unsigned cover) = 0;
    virtual void init(Bot* bot, unsigned danger, const sarn::Pos3& hidingPoint, unsigned cover) = 0;
};

// The vehicles' take-cover plan: the same hand-over as the soldiers'.
class BBPTakeCover : public BBPPattern {
public:
    virtual void init(Bot* bot, const sarn::Pos3& danger, const sarn::Pos3& hidingPoint, unsigned cover) = 0;
    virtual void init(Bot* bot, unsigned danger, const sarn::Pos3& hidingPoint, unsigned cover) = 0;
};

// Plans that need nothing but the bot: the aircraft's evasion, bailing out.
class BBPTakeCover3d : public BBPPattern {
public:
    virtual void init(Bot* bot) = 0;
};

class BBPBailOut : public BBPPattern {
public:
    virtual void init(Bot* bot) = 0;
};

// The roam plans: 1 on the ground around the bot, 2 flying to an enemy.
class BBPRoam : public BBPPattern {
public:
    virtual int getRoamType() const = 0;
    virtual void init(Bot* bot, const sarn::Pos3& around) = 0;
    virtual void init(unsigned target, Bot* bot) = 0;
};

class BBPMedic : public BBPPattern {
public:
    // The patient and the healing weapon the behaviour rated best for it;
    // patient 0 and weapon -1 when there is none.
    virtual void init(unsigned patient, int preferredWeapon, Bot* bot) = 0;
};

class BBPChange : public BBPPattern {
public:
    // sameVehicle: the target is a place in the vehicle the bot is in.
    virtual void init(unsigned target, bool sameVehicle, Bot* bot) = 0;
};

// The landing craft's and the teleport's change plans: flag true takes the
// seat handed over, false gets off (or, for the teleport, hands the bot on).
class BBPChangeLandingCraft : public BBPPattern {
public:
    virtual void init(unsigned target, bool flag, Bot* bot) = 0;
};

class BBPChangeTeleport : public BBPPattern {
public:
    virtual void init(unsigned target, bool flag, Bot* bot) = 0;
};

// The scout plans look the way they are handed.
class BBPScout : public BBPPattern {
public:
    virtual void init(const sarn::Vec3& direction, Bot* bot) = 0;
};

// The avoidance plans: the relative position at first contact, the object,
// its velocity relative to the bot and the time until contact.
class BBPAvoidCollision : public BBPPattern {
public:
    virtual void init(Bot* bot, const sarn::Vec3& contact, unsigned handle, const sarn::Vec3& relativeVelocity,
                      float time) = 0;
};

} // namespace kelv::vh::ai
