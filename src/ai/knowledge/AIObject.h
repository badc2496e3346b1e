#pragma once
// The AI's view of one world object: its side, its aspect plug-ins, the
// record each side keeps of it (behind a handle of the information pool)
// and, for a composite object, the link between the object and the AI
// objects of its parts. A Real object keeps a live record for the side that
// owns it and a remembered one for every other side that perceived it; a
// Shared one keeps one live record for all. A primary is the AI object of a
// whole object and enters the sides' information grids; a secondary is the
// AI object of a part, linked to its primary, and takes its cover and
// physical aspects from it.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ai/core/IAIObject.h"
#include "ai/core/MemoryPool.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/InformationPool.h"
#include "gameobjects/IVehicleAI.h"

namespace kelv::sarn::world {
class IObject;
class IPlayerControlObject;
} // namespace kelv::sarn::world

namespace kelv::vh::ai {

class AIObjectPlugIn;
class AITemplate;
class IAIInformationGrid;

// Sides 0 (nobody's) to 2 have a handle each.
constexpr int c_maxSide = 2;

// The AI's soldier poses: 0 none, 1 standing, 2 crouching, 3 lying.
enum SoldierPose : int { SPNone = 0, SPStanding = 1, SPCrouching = 2, SPLying = 3 };

class AIObject : public IAIObject {
public:
    AIObject(const AIObject&) = delete;
    AIObject& operator=(const AIObject&) = delete;

    // IBase
    sarn::u32 addRef() override { return static_cast<sarn::u32>(++m_refCount); }
    sarn::u32 release() override;
    sarn::IBase* queryInterface(sarn::u32 iid) override;
    // IObjectComponent
    void setObject(sarn::world::IObject* object) override { m_object = object; }
    sarn::world::IObject* getObject() override { return m_object; }

    sarn::Pos3 getPosition() override;
    sarn::Mat4 getTransformation() override;
    int getSide() override { return m_side; }
    void update() override;
    unsigned getFlags() override;
    IAIObjectPlugIn* getPlugIn(int kind) override;
    std::string getObjectTypeName() override;

    // The name of the world object's template and of the AI template.
    std::string getName();
    const std::string& getAIName() const;
    float getAltitude() const { return 0.0f; }
    float getBoundingRadius();
    bool isOfType(int type) const;
    // The side's record, made now when it is missing; the handle, or 0 when
    // the side is outside 0..2 or no record could be made.
    unsigned createInformation(int side);
    virtual unsigned createInformation(double time, int side) = 0;
    virtual void deleteInformation(int side) = 0;
    virtual void deleteAllInformation() = 0;
    // The handle of side 1 or 2 whose record is r; c_noHandle otherwise.
    virtual unsigned getHandle(const Information* r) const = 0;
    int getPlayerControlObjectId();
    bool inGrid() const { return m_inGrid; }

    bool isPrimary() override = 0;
    virtual bool hasSecondaryPosition() const { return false; }
    virtual void registrateSecondaryPosition(AIObject*) {}
    // Iteration over the secondaries: it runs from getFirstSecondaryObject
    // on and is -1 once there is no further one.
    virtual AIObject* getSecondaryObject(int& it) const
    {
        it = -1;
        return nullptr;
    }
    virtual AIObject* getFirstSecondaryObject(int& it) const
    {
        it = -1;
        return nullptr;
    }
    virtual int getFirstSecondaryObjectIterator() const { return -1; }
    AIObject* getPrimaryObject() override = 0;
    virtual void setPrimaryObject(AIObject*) {}

    AIObjectPlugIn* getAIPlugIn(int id) const
    {
        return id >= 0 && id < 6 ? m_plugIns[static_cast<std::size_t>(id)] : nullptr;
    }
    // Takes the plug-in under its id, deleting one there before.
    void addPlugIn(AIObjectPlugIn* plugIn);
    AITemplate* getTemplate() const { return m_template.get(); }

    int getSoldierPose();
    // The soldier's camera position for a pose 1 to 3; any other pose is
    // refused with a warning and gives (0, 0, 0).
    sarn::Vec3 getSoldierPoseCameraPosition(int pose);
    // Only the object's own side moves it.
    bool setPosition(const sarn::Pos3& position, int side);
    bool setTransformation(const sarn::Mat4& transformation, int side);
    void positionChanged() override;
    // The spawner that holds the object lets it go.
    void releaseObjectFromSpawner();
    bool getObjectSpawnerHolding();
    // The AI object of the vehicle that carries the object's spawner.
    AIObject* getObjectSpawner();

    // The nearest object at or above o that a player controls.
    static sarn::world::IPlayerControlObject* playerControlObjectAbove(sarn::world::IObject* o);
    // The AI object a world object carries, or null.
    static AIObject* of(sarn::world::IObject* o);

protected:
    AIObject(AITemplate* aiTemplate, int side, sarn::world::IObject* object);
    ~AIObject() override;

    static bool validSide(int side) { return side >= 0 && side <= c_maxSide; }
    // The grid of the side for this object's family (units or not).
    IAIInformationGrid* gridOf(int side);
    bool hasUnit();
    // Records and handles live in the pool the object was made with.
    InformationPool* pool() const { return m_pool.get(); }
    // A handle for the record, or 0 with the record deleted and one warning
    // when the pool is full.
    unsigned allocate(Information* record);
    // Plug-ins of the record, for every kind the object has.
    void attachPlugIns(Information* record, unsigned handle, int side, bool real);
    void deletePlugIns();
    // Side changes pass on through the primary-secondary link.
    virtual void passSideOn() {}

    // What a vehicle position asks of the AI object of its vehicle or of its
    // seated soldier.
    class VehicleFace final : public gameobjects::IVehicleAI {
    public:
        explicit VehicleFace(AIObject& owner) : m_owner(owner) {}
        sarn::u32 addRef() override { return m_owner.addRef(); }
        sarn::u32 release() override { return m_owner.release(); }
        sarn::IBase* queryInterface(sarn::u32 iid) override { return m_owner.queryInterface(iid); }
        void setSide(int team) override { m_owner.setSide(team); }
        void removeFromGrid() override { m_owner.removeFromGrid(); }
        void reInsertInGrid() override { m_owner.reInsertInGrid(); }

    private:
        AIObject& m_owner;
    };

    int m_refCount = 1;
    int m_side;
    bool m_inGrid = false;
    VehicleFace m_vehicleFace{*this};
    std::array<AIObjectPlugIn*, 6> m_plugIns{};
    std::shared_ptr<AITemplate> m_template;
    sarn::world::IObject* m_object;
    std::shared_ptr<InformationPool> m_pool;
};

// One record per side.
class AIObjectReal : public AIObject {
public:
    void setSide(int side) override;
    void init() override;
    unsigned getInformation(int side) override;
    void removeFromGrid() override;
    void reInsertInGrid() override;
    void positionChanged() override;
    unsigned createInformation(double time, int side) override;
    void deleteInformation(int side) override;
    void deleteAllInformation() override;
    unsigned getHandle(const Information* r) const override;
    using AIObject::createInformation;

    unsigned handleOf(int side) const { return validSide(side) ? m_information[static_cast<std::size_t>(side)] : c_noHandle; }

protected:
    using AIObject::AIObject;
    ~AIObjectReal() override;

    Information* recordOf(int side) const;
    // Takes a record out of the side's grid (the own side's only while it is there).
    void leaveGrid(int side, unsigned handle, bool own);

    std::array<unsigned, 3> m_information{c_noHandle, c_noHandle, c_noHandle};
};

// One live record that every side shares.
class AIObjectShared : public AIObject {
public:
    sarn::IBase* queryInterface(sarn::u32 iid) override;
    void setSide(int side) override;
    void init() override;
    unsigned getInformation(int side) override;
    void removeFromGrid() override;
    void reInsertInGrid() override;
    void positionChanged() override;
    unsigned createInformation(double time, int side) override;
    void deleteInformation(int side) override;
    void deleteAllInformation() override { deleteInformation(0); }
    unsigned getHandle(const Information* r) const override;
    using AIObject::createInformation;

    unsigned handle() const { return m_information; }

protected:
    using AIObject::AIObject;
    ~AIObjectShared() override;

    unsigned m_information = c_noHandle;
};

// A primary collects the AI objects of its world object's parts.
template <class Base>
class AIObjectPrimary : public Base {
public:
    void init() override;
    bool isPrimary() override { return true; }
    bool hasSecondaryPosition() const override { return !m_secondaries.empty(); }
    void registrateSecondaryPosition(AIObject* secondary) override { m_secondaries.push_back(secondary); }
    AIObject* getSecondaryObject(int& it) const override;
    AIObject* getFirstSecondaryObject(int& it) const override;
    int getFirstSecondaryObjectIterator() const override { return 0; }
    AIObject* getPrimaryObject() override { return this; }

protected:
    using Base::Base;
    void passSideOn() override;

private:
    // Every part below the object, depth first, up to the first primary.
    void traverseObject(sarn::world::IObject* root);

    std::vector<AIObject*> m_secondaries; // not owned
};

template <class Base>
class AIObjectSecondary : public Base {
public:
    bool isPrimary() override { return false; }
    AIObject* getPrimaryObject() override { return m_primary; }
    void setPrimaryObject(AIObject* primary) override { m_primary = primary; }

protected:
    using Base::Base;
    void passSideOn() override;

private:
    AIObject* m_primary = nullptr; // not owned
};

class AIObjectPrimaryReal final : public AIObjectPrimary<AIObjectReal>, public Pooled<AIObjectPrimaryReal, 20> {
public:
    using Pooled<AIObjectPrimaryReal, 20>::operator new;
    using Pooled<AIObjectPrimaryReal, 20>::operator delete;
    AIObjectPrimaryReal(AITemplate* t, int side, sarn::world::IObject* object) : AIObjectPrimary(t, side, object) {}

private:
    ~AIObjectPrimaryReal() override;
};

class AIObjectSecondaryReal final : public AIObjectSecondary<AIObjectReal>,
                                    public Pooled<AIObjectSecondaryReal, 20> {
public:
    using Pooled<AIObjectSecondaryReal, 20>::operator new;
    using Pooled<AIObjectSecondaryReal, 20>::operator delete;
    AIObjectSecondaryReal(AITemplate* t, int side, sarn::world::IObject* object) : AIObjectSecondary(t, side, object)
    {
    }
    AIObjectSecondaryReal(AITemplate* t, int side, sarn::world::IObject* object, AIObject* primary)
        : AIObjectSecondary(t, side, object)
    {
        setPrimaryObject(primary);
    }

private:
    ~AIObjectSecondaryReal() override = default;
};

class AIObjectPrimaryShared final : public AIObjectPrimary<AIObjectShared>,
                                    public Pooled<AIObjectPrimaryShared, 20> {
public:
    using Pooled<AIObjectPrimaryShared, 20>::operator new;
    using Pooled<AIObjectPrimaryShared, 20>::operator delete;
    AIObjectPrimaryShared(AITemplate* t, int side, sarn::world::IObject* object) : AIObjectPrimary(t, side, object)
    {
    }

private:
    ~AIObjectPrimaryShared() override;
};

class AIObjectSecondaryShared final : public AIObjectSecondary<AIObjectShared>,
                                      public Pooled<AIObjectSecondaryShared, 20> {
public:
    using Pooled<AIObjectSecondaryShared, 20>::operator new;
    using Pooled<AIObjectSecondaryShared, 20>::operator delete;
    AIObjectSecondaryShared(AITemplate* t, int side, sarn::world::IObject* object)
        : AIObjectSecondary(t, side, object)
    {
    }
    AIObjectSecondaryShared(AITemplate* t, int side, sarn::world::IObject* object, AIObject* primary)
        : AIObjectSecondary(t, side, object)
    {
        setPrimaryObject(primary);
    }

private:
    ~AIObjectSecondaryShared() override = default;
};

// Whether the vehicle behind the side's handle, its primary or any of its
// secondary positions, has an occupant.
bool vehicleOccupied(unsigned handle, int side);

} // namespace kelv::vh::ai
