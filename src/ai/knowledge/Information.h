#pragma once
// What one side knows of a world object: a record reached only through its
// handle in the information pool. A Real record reads its AI object live, a
// Known one keeps what it copied at its last refresh and grows less certain
// with the time since the side last saw the object, a Dummy one is a fixed
// point with no object behind it. Each record owns up to six plug-ins, one
// per aspect of the object.
#include <string>

#include "ai/core/AIEnums.h"
#include "ai/core/IAIObject.h"
#include "ai/core/MemoryPool.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"

namespace kelv::vh::ai {

class AIObject;
class Information;

// Kinds of an information's plug-ins, the bit numbers of getPlugInFlags()
// (physical and cover the other way round from the AI object's).
enum InformationPlugInKind : int {
    IPKPhysical = 0, IPKCover = 1, IPKMobile = 2, IPKUnit = 3, IPKArmament = 4, IPKControlInfo = 5
};
constexpr int c_informationPlugInKinds = 6;

// Sorts of records: getInformationSort().
enum InformationSort : int { ISReal = 0, ISKnown = 1, ISDummy = 2, ISNone = 3 };

// "No record" in the handle fields of AI objects and plans; to the pool an
// ordinary value, so holders test for it first.
constexpr unsigned c_noHandle = 0xFFFFFFFFu;

class InformationPlugIn {
public:
    explicit InformationPlugIn(Information* owner) : m_owner(owner) {}
    virtual ~InformationPlugIn() = default;
    InformationPlugIn(const InformationPlugIn&) = delete;
    InformationPlugIn& operator=(const InformationPlugIn&) = delete;

    // The kind, the index in the record's plug-ins.
    virtual int getType() const = 0;
    // Refreshes at the AI clock's game time.
    virtual void setTime();
    virtual void setTime(float time) = 0;

    Information* getOwner() const { return m_owner; }

protected:
    Information* m_owner;
};

class Information {
public:
    virtual ~Information();
    Information(const Information&) = delete;
    Information& operator=(const Information&) = delete;

    virtual int getInformationSort() const { return ISNone; }
    // Refreshes when the time lies more than the allowed difference after
    // the last refresh.
    virtual void setTime(float time) = 0;
    // Raises the certainty to at least security (Known records).
    virtual void setTime(float time, float security) = 0;
    // 1 for a live record; a remembered one fades along the S-curve.
    virtual float getSecurity(float time) = 0;
    virtual float getSecurity() = 0;
    virtual sarn::Pos3 getPosition() = 0;
    // Height above the ground, or above the water where that is higher.
    virtual float getAltitude();
    // The lowest altitude along the vector from the record's position.
    virtual float getAltitude(const sarn::Vec3& along);
    virtual sarn::Mat4 getTransformation() = 0;
    // The forward row of the transformation.
    virtual sarn::Vec3 getFaceing();
    virtual int getSide() = 0;

    // The record owns a plug-in it takes; false for a kind outside 0..5 or
    // one already attached.
    bool addPlugIn(InformationPlugIn* plugIn);
    bool removePlugIn(int kind);
    // Null when the record has no plug-in of that kind.
    virtual InformationPlugIn* getPlugIn(int kind)
    {
        return kind >= 0 && kind < c_informationPlugInKinds ? m_plugIns[kind] : nullptr;
    }
    // Bit k: a plug-in of kind k is attached; bit 6 is always set.
    virtual unsigned getPlugInFlags() { return m_flags; }
    // Bit n for InformationType n.
    virtual unsigned getTypes() { return m_types; }
    bool isOfType(int type) { return type >= 0 && type < 32 && (getTypes() >> type & 1u) != 0; }
    // The object the record describes; null for a dummy.
    virtual IAIObject* getAIObject();
    AIObject* aiObject() const { return m_aiObject; }
    float getTime() const { return m_time; }
    float getAllowedTimeDiff() const { return m_allowedTimeDiff; }
    float getBasicTemp() const { return m_basicTemp; }
    // A bot raises the vehicle it takes over and lowers the one it leaves.
    void setBasicTemp(float temp) { m_basicTemp = temp; }
    float getTemp() const { return m_temp; }
    void setTemp(float temp) { m_temp = temp; }
    // How much bots lean on the object as their equipment.
    virtual float getWeight() { return m_weight; }
    virtual void setWeight(float weight) { m_weight = weight; }

protected:
    Information(AIObject* object, unsigned types, float basicTemp, float time, float allowedTimeDiff);

    // Steps 2 and 3 of a refresh: the unit's condition from the physical
    // state, then every plug-in in kind order.
    void refreshPlugIns(float time);
    float lowestAltitude(const sarn::Vec3& along, int steps);

    unsigned m_types;
    float m_allowedTimeDiff;
    unsigned m_flags;
    float m_basicTemp;
    float m_temp;
    float m_time;
    AIObject* m_aiObject;
    InformationPlugIn* m_plugIns[c_informationPlugInKinds] = {};
    float m_weight = 0.0f;
};

// Live knowledge of the side that owns the object.
class InformationReal final : public Information, public Pooled<InformationReal, 30> {
public:
    using Pooled<InformationReal, 30>::operator new;
    using Pooled<InformationReal, 30>::operator delete;

    InformationReal(AIObject* object, unsigned types, float basicTemp, float now, float allowedTimeDiff);

    int getInformationSort() const override { return ISReal; }
    void setTime(float time) override;
    void setTime(float time, float) override { setTime(time); }
    float getSecurity(float) override { return 1.0f; }
    float getSecurity() override { return 1.0f; }
    sarn::Pos3 getPosition() override;
    sarn::Mat4 getTransformation() override;
    int getSide() override;
};

// What another side remembers of the object.
class InformationKnown final : public Information, public Pooled<InformationKnown, 30> {
public:
    using Pooled<InformationKnown, 30>::operator new;
    using Pooled<InformationKnown, 30>::operator delete;

    InformationKnown(AIObject* object, unsigned types, float now, float degeneration, float basicTemp,
                     float allowedTimeDiff, int ownerSide);

    int getInformationSort() const override { return ISKnown; }
    void setTime(float time) override;
    void setTime(float time, float security) override;
    float getSecurity(float time) override;
    float getSecurity() override;
    sarn::Pos3 getPosition() override { return m_position; }
    sarn::Mat4 getTransformation() override { return m_transformation; }
    int getSide() override { return m_side; }

    int getOwnerSide() const { return m_ownerSide; }
    void setOwnerSide(int side) { m_ownerSide = side; }
    float getSeenTime() const { return m_seenTime; }
    float getDegeneration() const { return m_degeneration; }

private:
    float m_seenTime;
    float m_degeneration;
    sarn::Pos3 m_position;
    sarn::Mat4 m_transformation;
    int m_side;
    int m_ownerSide;
};

// A fixed point that a behaviour aims at, standing where an object is
// expected.
class InformationDummy final : public Information {
public:
    // Faces along x.
    InformationDummy(const sarn::Pos3& position, int side, unsigned types);
    InformationDummy(const sarn::Pos3& position, const sarn::Mat4& transformation, int side, unsigned types);

    int getInformationSort() const override { return ISDummy; }
    void setTime(float) override {}
    void setTime(float, float) override {}
    float getSecurity(float) override { return 1.0f; }
    float getSecurity() override { return 1.0f; }
    sarn::Pos3 getPosition() override { return m_position; }
    // Its owner moves it.
    void setPosition(const sarn::Pos3& p) { m_position = p; }
    using Information::getAltitude;
    float getAltitude(const sarn::Vec3& along) override { return lowestAltitude(along, 6); }
    sarn::Mat4 getTransformation() override { return m_transformation; }
    int getSide() override { return m_side; }

    // What an AI object would answer.
    const std::string& getName() const { return m_name; }
    unsigned getHandle() const { return c_noHandle; }
    bool isPrimary() const { return true; }

private:
    sarn::Pos3 m_position;
    sarn::Mat4 m_transformation;
    int m_side;
    std::string m_name;
};

// Plug-ins of an AI object as the framework reads them (kinds of
// AIObjectFlags); each real plug-in class also implements the face of its
// kind, which shares the one plug-in base.
class IAIObjectPlugIn {
public:
    virtual ~IAIObjectPlugIn() = default;
};

class IAIObjectPhysical : public virtual IAIObjectPlugIn {
public:
    virtual bool hasPhysicsEnabled() = 0;
    virtual bool enablePhysics(int side) = 0;
    // Its template's combat strength type.
    virtual int getStrengthType() = 0;
};

class IAIObjectUnit : public virtual IAIObjectPlugIn {
public:
    virtual void setTimeOfLastExit(float gameTime) = 0;
};

class IAIObjectMobile : public virtual IAIObjectPlugIn {
public:
    virtual float getSoundSphereRadius() = 0;
};

class WeaponTemplate;

// An AI weapon as hearing and the shot statistics read it.
class IAIWeapon {
public:
    virtual ~IAIWeapon() = default;
    // Game time of its last shot, -1 before any.
    virtual float getTimeOfFiring() = 0;
    // The sound sphere radius of its weapon template.
    virtual float getSoundSphereRadius() = 0;
    // Null when it has none.
    virtual const WeaponTemplate* getWeaponTemplate() = 0;
};

class IAIObjectArmament : public virtual IAIObjectPlugIn {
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

// The name the framework reads a record's plug-ins by.
using IInformationPlugIn = InformationPlugIn;

} // namespace kelv::vh::ai

// Every reader of a record reads its plug-ins too.
#include "ai/knowledge/InformationPlugIns.h"
