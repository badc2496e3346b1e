#pragma once
// The template every infantry soldier is made from. Scripts add the body
// parts and the parachute as bundle children, load the skeleton, bind parts
// to bones and set the tuning values. The template owns the skeleton each
// soldier copies and resolves, once, the animation states, bones and item
// templates the soldier's code refers to by fixed names. The movement and
// latency settings shared by all soldiers are class statics.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/math/Vector.h"
#include "gameobjects/GameObjectIds.h"
#include "world/BundleTemplate.h"

namespace kelv::anim {
class Skeleton;
}

namespace kelv::vh::gameobjects {

class VHSoldier;

class IItemContainerTemplate : public sarn::IBase {
public:
    virtual void setItemContainerType(int type) = 0;
    virtual int getItemContainerType() const = 0;

protected:
    ~IItemContainerTemplate() override = default;
};

// Per bundle child: whether it belongs to the first-person view, and its
// level-of-detail value.
struct SoldierPartInfo {
    int isFirstPersonPart = 0;
    float lodValue = 1.0f;
};

// A part bound to a bone. The template's copy names the child by position,
// the soldier's by pointer. A bone count of 0 places a rigid part on the
// bone; n > 0 lets n consecutive bones drive an animated part.
struct ChildToSkeleton {
    int childIndex = -1;
    sarn::world::IObject* child = nullptr;
    int bone = -1;
    int boneCount = 0;
};

class VHSoldierTemplate : public sarn::world::BundleTemplate, public IItemContainerTemplate {
public:
    // Flag bits of soldier animation states.
    enum AsmFlags : std::uint32_t {
        HideWeapon = 2,
        LockFreeLook = 4,
        IsSwimming = 8,
        IsClimbing = 16,
        IsCrouching = 32,
        IsLying = 64,
        IsJumping = 128,
    };

    // The states the soldier's code plays by name, in the order of their
    // fields. The twenty deaths run from LbDieLie to UbDieByVehicle.
    enum NamedState : int {
        LbStrafeLeft,
        LbStrafeRight,
        StopClimbing,
        LbClimbLadderExit,
        LbClimbLadderEnd1,
        LbParachuteFall,
        UbParachuteFall,
        LbExplosionForward,
        LbExplosionBackward,
        BigExplosion,
        FireMachineGunShake,
        HitShake,
        DieShake,
        UbHitLie,
        LbHitChestCrouch,
        LbHitBackCrouch,
        UbHitChestCrouch,
        UbHitBackCrouch,
        LbHitChestStand,
        LbHitBackStand,
        UbHitChestStand,
        UbHitBackStand,
        LbDieLie,
        UbDieLie,
        LbDieChestCrouch,
        LbDieBackCrouch,
        UbDieChestCrouch,
        UbDieBackCrouch,
        LbDieChestStand,
        LbDieBackStand,
        UbDieChestStand,
        UbDieBackStand,
        LbParachuteDie,
        UbParachuteDie,
        LbDieSwim,
        UbDieSwim,
        LbDieSlow,
        UbDieSlow,
        LbDieHead,
        UbDieHead,
        LbDieByVehicle,
        UbDieByVehicle,
        UbStandAim,
        UbCrouch,
        UbLie,
        LbSitInVehicle,
        UbSitInVehicle,
        LbStandInVehicle,
        c_namedStateCount
    };
    static constexpr int c_firstDeathState = LbDieLie;
    static constexpr int c_deathStateCount = 20;

    // The item templates the soldier finds by name, in the order of their ids.
    enum NamedItem : int { ExpPackProjectile, ExpPack, Detonator, MedPack, RepairPack, LandmineProjectile, c_namedItemCount };

    // The name a state or item is looked up by.
    static const char* stateName(NamedState state);
    static const char* itemName(NamedItem item);

    VHSoldierTemplate();

    sarn::u32 addRef() override { return BundleTemplate::addRef(); }
    sarn::u32 release() override { return BundleTemplate::release(); }
    sarn::IBase* queryInterface(sarn::u32 iid) override;
    sarn::u32 getClassID() const override { return sarn::world::CID_VHSoldierTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(sarn::u32 classId) const override;

    // Resolves the fixed names; the work is done once (see the item marker).
    void init();
    // Why no soldier can be made from this template now; empty when one can.
    // Resolves the names first.
    std::string soldierFault();

    void createSkeleton(const std::string& file);
    void bindToSkeletonPart(const std::string& bone, int boneCount);
    void setSkeletonCollisionBone(const std::string& bone, float radius, float offset, int material);
    // The part info of the child added last; null before the first child.
    SoldierPartInfo* getActivePartInfo();
    void setIsFirstPersonPart(int on);
    void setLodValue(float value);
    // Pose 0 standing, 1 crouching, 2 lying; others are refused with a warning.
    void setPoseCameraPos(int pose, const sarn::Vec3& position);
    const sarn::Vec3& getPoseCameraPos(int pose) const;
    // The state a layer (0 lower, 1 upper body) enters when a soldier resets;
    // another layer changes nothing, a state the machine lacks is reported.
    void setAnimationState(int layer, const std::string& state);
    void setAnimationState(int layer, int state);
    int getAnimationState(int layer) const;

    void setItemContainerType(int type) override { m_itemContainerType = type; }
    int getItemContainerType() const override { return m_itemContainerType; }
    virtual void setInventorySize(int size) { m_inventorySize = size; }
    virtual int getIventorySize() const { return m_inventorySize; }
    virtual void setNameTagOffset(const sarn::Vec3& v) { m_nameTagOffset = v; }
    virtual const sarn::Vec3& getNameTagOffset() const { return m_nameTagOffset; }
    virtual void setRidingWithOffset(const sarn::Vec3& v) { m_ridingWithOffset = v; }
    virtual const sarn::Vec3& getRidingWithOffset() const { return m_ridingWithOffset; }
    virtual void setRidingWithDistMod(float v) { m_ridingWithDistMod = v; }
    virtual float getRidingWithDistMod() const { return m_ridingWithDistMod; }
    virtual void setSoldierStandingIcon(const std::string& s) { m_soldierStandingIcon = s; }
    virtual std::string getSoldierStandingIcon() const { return m_soldierStandingIcon; }
    virtual void setSoldierCrouchIcon(const std::string& s) { m_soldierCrouchIcon = s; }
    virtual std::string getSoldierCrouchIcon() const { return m_soldierCrouchIcon; }
    virtual void setSoldierProneIcon(const std::string& s) { m_soldierProneIcon = s; }
    virtual std::string getSoldierProneIcon() const { return m_soldierProneIcon; }
    virtual void setControlPointIcon(const std::string& s) { m_controlPointIcon = s; }
    virtual std::string getControlPointIcon() const { return m_controlPointIcon; }
    virtual void setMinimapIcon(const std::string& s) { m_minimapIcon = s; }
    virtual std::string getMinimapIcon() const { return m_minimapIcon; }
    virtual void setTicketIcon(const std::string& s) { m_ticketIcon = s; }
    virtual std::string getTicketIcon() const { return m_ticketIcon; }
    virtual void setTeamFlagIcon(const std::string& s) { m_teamFlagIcon = s; }
    virtual std::string getTeamFlagIcon() const { return m_teamFlagIcon; }
    virtual void setRadioLanguage(const std::string& s) { m_radioLanguage = s; }
    virtual std::string getRadioLanguage() const { return m_radioLanguage; }

    // Resolved by init; -1 while unknown.
    int state(NamedState s) const { return m_states[s]; }
    sarn::u32 itemTemplateId(NamedItem i) const { return m_itemTemplateIds[i]; }
    anim::Skeleton* skeleton() const { return m_skeleton; }
    const std::vector<SoldierPartInfo>& partInfos() const { return m_partInfos; }
    const std::vector<ChildToSkeleton>& childToSkeleton() const { return m_childToSkeleton; }

    // The (first, second) limits of each aim angle pair.
    struct AnglePair {
        float first = 0.0f;
        float second = 0.0f;
    };

    // Set directly by the template commands.
    float m_characterHeight = -0.9f;
    sarn::Vec3 m_center1pHands{0.0f, 0.0f, 0.0f};
    AnglePair m_turnLeftRightAngle;
    AnglePair m_pointUpDownAngle;
    AnglePair m_liePointUpDownAngle;
    float m_lodDistance = 500.0f;
    float m_1pFov = 0.45f;
    float m_healFactor = 0.1f;
    float m_selfHealFactor = 0.1f;
    float m_repairFactor = 0.1f;
    float m_parachuteDrag = 1.0f;
    float m_parachuteSpeed = 1.0f;
    float m_repairDistance = 3.0f;
    float m_disarmMinesDistance = 2.0f;
    float m_healDistance = 5.0f;
    float m_slowDownMod = 0.4f;

    // Bone positions in the skeleton, -1 until init finds them.
    int m_spineBone = -1;
    int m_rightHandBone = -1;
    int m_headBone = -1;

    // Shared by every soldier; pose 0 standing, 1 crouching, 2 lying.
    struct DirectionalSpeed {
        float forward;
        float backward;
    };
    static inline float latency = 0.1f;
    static inline float cameraShakeFactor = 0.0f;
    static inline DirectionalSpeed directionalSpeed[3] = {{6.0f, 4.0f}, {2.0f, 2.0f}, {1.0f, 1.0f}};
    static inline float strafeSpeed[3] = {4.0f, 2.0f, 1.0f};
    static inline float walkSpeedFactor = 1.0f / 3.0f;
    static inline std::int8_t moveAcceleration = 20;
    static inline std::int8_t moveDeacceleration = 12;
    // Stored within -1 to 1.
    static void setCameraShakeFactor(float factor);
    // True the first time a part of that template misses its bone on this
    // soldier template: content met in play is told once, not every spawn.
    bool firstMissingBone(sarn::u32 partTemplateId) { return m_missingBoneTold.insert(partTemplateId).second; }

protected:
    ~VHSoldierTemplate() override;
    sarn::world::IObject* constructObject() override;

private:
    // Error while a level loads, else a warning.
    static int contentProblemType();
    // The state machine's index of a name, -1 without a machine or state.
    static int findState(const std::string& name);

    sarn::Vec3 m_poseCameraPos[3] = {};
    sarn::Vec3 m_nameTagOffset{0.0f, 0.0f, 0.0f};
    sarn::Vec3 m_ridingWithOffset{0.0f, 0.0f, 0.0f};
    float m_ridingWithDistMod = 1.0f;
    int m_defaultAnimationState[2] = {0, 0};
    int m_states[c_namedStateCount];
    anim::Skeleton* m_skeleton = nullptr;
    // The first id marks the template as initialised.
    sarn::u32 m_itemTemplateIds[c_namedItemCount];
    std::vector<SoldierPartInfo> m_partInfos;
    std::set<sarn::u32> m_missingBoneTold;
    std::vector<ChildToSkeleton> m_childToSkeleton;
    int m_itemContainerType = -1;
    int m_inventorySize = 12;
    std::string m_soldierStandingIcon;
    std::string m_soldierCrouchIcon;
    std::string m_soldierProneIcon;
    std::string m_controlPointIcon;
    std::string m_minimapIcon;
    std::string m_ticketIcon;
    std::string m_teamFlagIcon;
    std::string m_radioLanguage;
};

} // namespace kelv::vh::gameobjects
