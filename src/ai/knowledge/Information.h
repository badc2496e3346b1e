#pragma once
// What one side knows of a world object, reached only through its handle in
// the information pool, and the plug-ins of an information and of an AI
// object that the framework reads. The knowledge model implements them.
#include "ai/core/IAIObject.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

// Kinds of an information's plug-ins, the bit numbers of getPlugInFlags()
// (physical and cover the other way round from the AI object's).
enum InformationPlugInKind : int {
    IPKPhysical = 0, IPKCover = 1, IPKMobile = 2, IPKUnit = 3, IPKArmament = 4, IPKControlInfo = 5
};

class IInformationPlugIn {
public:
    virtual ~IInformationPlugIn() = default;
};

class IPIMobile : public IInformationPlugIn {
public:
    // Metres per second.
    virtual float getSpeedMagnitude() = 0;
};

class IAIWeapon;

class IPIPhysical : public IInformationPlugIn {
public:
    // The object's combat strength type (CombatStrengthType).
    virtual int getStrengthType() = 0;
};

class IPIUnit : public IInformationPlugIn {
public:
    // One battle strength per combat strength type, six in all.
    virtual const float* getBattleStrengths() = 0;
};

class IPIArmament : public IInformationPlugIn {
public:
    // Hands the amount to each weapon's rearming when the object is of that side.
    virtual void rearm(float amount, int side) = 0;
    // The index of the weapon in use, -1 for none.
    virtual int getActiveWeapon() = 0;
    // Null for an index without a weapon.
    virtual IAIWeapon* getWeapon(int index) = 0;
};

class Information {
public:
    virtual ~Information() = default;
    // The AI object the record describes.
    virtual IAIObject* getAIObject() = 0;
    virtual sarn::Pos3 getPosition() = 0;
    virtual unsigned getPlugInFlags() = 0;
    // Null when the record has no plug-in of that kind.
    virtual IInformationPlugIn* getPlugIn(int kind) = 0;
    virtual float getWeight() = 0;
    virtual void setWeight(float weight) = 0;
    // Bit n for InformationType n.
    virtual unsigned getTypes() = 0;
    // The game time the side last heard of the object.
    virtual void setTime(float gameTime) = 0;
};

// Plug-ins of an AI object (kinds of AIObjectFlags).
class IAIObjectPlugIn {
public:
    virtual ~IAIObjectPlugIn() = default;
};

class IAIObjectPhysical : public IAIObjectPlugIn {
public:
    virtual bool hasPhysicsEnabled() = 0;
    virtual bool enablePhysics(int side) = 0;
    // Its template's combat strength type.
    virtual int getStrengthType() = 0;
};

class IAIObjectUnit : public IAIObjectPlugIn {
public:
    virtual void setTimeOfLastExit(float gameTime) = 0;
};

class IAIObjectMobile : public IAIObjectPlugIn {
public:
    virtual float getSoundSphereRadius() = 0;
};

class WeaponTemplate;

// An AI weapon as hearing and the shot statistics read it.
class IAIWeapon {
public:
    virtual ~IAIWeapon() = default;
    // Game time of its last shot.
    virtual float getTimeOfFiring() = 0;
    // The sound sphere radius of its weapon template.
    virtual float getSoundSphereRadius() = 0;
    // Null when it has none.
    virtual const WeaponTemplate* getWeaponTemplate() = 0;
};

class IAIObjectArmament : public IAIObjectPlugIn {
public:
    // Null when nothing fired yet.
    virtual IAIWeapon* getLastFiredWeapon() = 0;
    // The weapon index that serves the activation, -1 for none.
    virtual int getWeaponIdFromActivationId(int first, int second) = 0;
};

// Typed plug-ins; null when absent or of another kind.
template <class P>
P* plugInOf(Information* information, int kind)
{
    return information ? dynamic_cast<P*>(information->getPlugIn(kind)) : nullptr;
}

template <class P>
P* plugInOf(IAIObject* object, int kind)
{
    return object ? dynamic_cast<P*>(object->getPlugIn(kind)) : nullptr;
}

} // namespace kelv::vh::ai
