/*
 * Keeps the settings as plain values that are filled in through setters or straight into public
 * fields. Positions hold a const pointer to their template and read most values at the moment of
 * use, so a change here reaches positions that already exist. The submarine values travel together
 * in one struct, which the half-second upkeep reads. Several fields use -1 or zero to mean that
 * nothing was set, and both the script writer and the upkeep test for exactly those values.
 */
#pragma once
// The template of vehicle positions: where a soldier gets out, the position's
// id and the ids its occupant may switch to, the abandonment and out-of-area
// damage, the submarine values, the camera values the game reads, and the
// head-up-display settings that the server only keeps.
#include <string>
#include <vector>

#include "base/math/Vector.h"
#include "gameobjects/GameObjectEnums.h"
#include "world/BundleTemplate.h"
#include "world/IPlayerControlObjectTemplate.h"

namespace kelv::vh::gameobjects {

using sarn::u32;
using sarn::Vec2;
using sarn::Vec3;

// The rates count per second, since the upkeep multiplies them by the elapsed time. Oxygen is a
// share with 1 as its upper limit: a usage rate of 0.02 empties a full supply in 50 seconds.
struct SubmarineData {
    // Share of the oxygen lost per second while deeper than periscopeMaxDepth.
    float oxygenUsagerate = 0.0f;
    // Share regained per second at periscopeMaxDepth or higher up, until the level is 1.
    float oxygenFillrate = 0.0f;
    // Damage per second to the soldiers aboard once the oxygen has run out; the vehicle itself
    // takes none from it.
    float oxygenDamageRate = 0.0f;
    // Plays no part in the oxygen rule; it is handed out by the position's
    // getSubmarinePeriscopeDepth.
    float periscopeMinDepth = 0.0f;
    // The limit between using and refilling oxygen. A depth equal to it still refills.
    float periscopeMaxDepth = 0.0f;
    // Above 0 makes the vehicle a submarine; -1 writes no line.
    float maxDepth = -1.0f;
    // Damage per second to the vehicle while it is deeper than maxDepth.
    float maxDepthDamageRate = 0.0f;
};

class PlayerControlObjectTemplate : public sarn::world::BundleTemplate,
                                    public sarn::world::IPlayerControlObjectTemplate {
public:
    PlayerControlObjectTemplate() = default;

    // The class has two bases, so the calls are sent to the bundle template's count whichever base
    // the caller holds.
    u32 addRef() override { return BundleTemplate::addRef(); }
    u32 release() override { return BundleTemplate::release(); }
    sarn::IBase* queryInterface(u32 iid) override;
    u32 getClassID() const override { return sarn::world::CID_PlayerControlObjectTemplate; }
    const sarn::world::IObjectTemplate* queryImplementation(u32 classId) const override;
    bool makeScript(sarn::io::IStream* stream) override;
    // The template's own lines, after the bundle's.
    std::string ownScript() const;

    // Read by the game.
    sarn::world::VehicleCategory getVehicleCategory() const override
    {
        // Only the number is carried over, so both enums must give a category the same value.
        return static_cast<sarn::world::VehicleCategory>(m_vehicleCategory);
    }
    int getToolTipType() const override { return m_toolTipType; }
    float getExitSpeedMod() const override { return m_exitSpeedMod; }
    float getCameraDelayDistance() const override { return m_cameraDelayDistance; }
    float getCameraDelayTime() const override { return m_cameraDelayTime; }
    bool getSubPos() const override { return m_subPos; }
    bool getSonarPos() const override { return m_sonarPos; }

    // A position keeps the id it is given; -1 lets the vehicle number it.
    void setPcoId(int id) { m_pcoId = id; }
    int getPcoId() const { return m_pcoId; }
    // Bits are only added.
    void setPcoFlags(int flags) { m_pcoFlags |= flags; }
    // After setPcoFlags(1) and setPcoFlags(4) this returns 5; no setter takes a bit away.
    int getPcoFlags() const { return m_pcoFlags; }
    // Appends without looking for duplicates; the order of the calls is the order of the list.
    void addPcoPosId(int id) { m_pcoPosIds.push_back(id); }
    const std::vector<int>& getPcoPosIds() const { return m_pcoPosIds; }
    // Replaces offset and rotation together, so a caller who changes one must pass the other
    // again.
    void setSoldierExitLocation(const Vec3& offset, const Vec3& rotation)
    {
        m_exitOffset = offset;
        m_exitRotation = rotation;
    }
    const Vec3& getExitOffset() const { return m_exitOffset; }
    const Vec3& getExitRotation() const { return m_exitRotation; }
    void setVehicleCategory(VehicleCategory c) { m_vehicleCategory = c; }
    void setVehicleType(VehicleType t) { m_vehicleType = t; }
    VehicleType getVehicleType() const { return m_vehicleType; }
    void setToolTipType(ToolTipType t) { m_toolTipType = t; }
    void submarineData(float usage, float fill, float damage, float periscopeMin, float periscopeMax, float maxDepth,
                       float maxDepthDamage);
    const SubmarineData& getSubmarineData() const { return m_submarine; }

    // The settings the commands reach directly.
    int m_guiIndex = 0;
    bool m_artPos = false;
    bool m_subPos = false;
    bool m_sonarPos = false;
    bool m_disableSpawnPointsOnEnter = false;
    bool m_destroyOnExit = false;
    float m_cameraDelayTime = 0.0f;
    float m_cameraDelayDistance = 0.0f;
    CameraShakeTriggers m_vehicleCameraShake = CstNoShake;
    float m_vehicleFov = 0.0f;
    // Written to the script only when above 0, so the default leaves no line.
    float m_forwardMod = -1.0f;
    std::string m_vehicleIcon;
    Vec2 m_vehicleIconPos{0.0f, 0.0f};
    int m_numberOfWeaponIcons = 0;
    std::string m_primaryAmmoIcon;
    std::string m_secondaryAmmoIcon;
    bool m_hasTurretIcon = false;
    // Starts with a file name, unlike the other icon names except the minimap's, which start
    // empty.
    std::string m_crossHairIcon = "hk.tga";
    AmmoBar m_primaryAmmoBar = ABNone;
    AmmoBar m_secondaryAmmoBar = ABNone;
    CrossHairType m_crossHairType = CHTNone;
    std::string m_minimapIcon = "Minimap/minimap_icon_common_16x16.tga";
    int m_minimapIconSize = 16;
    float m_dirBarXScale = 100.0f;
    float m_dirBarYScaleAbove = 100.0f;
    float m_dirBarYScaleBelow = 100.0f;
    float m_dirBarRotate = 0.0f;
    float m_dirBarYScaleMin = 0.0f;
    float m_dirBarYScaleMax = 0.0f;
    Vec3 m_nameTagOffset{0.0f, 0.0f, 0.0f};
    bool m_hasRestrictedExit = false;
    // Zero stands for the mirrored exit offset.
    Vec3 m_altSoldierExitPosition{0.0f, 0.0f, 0.0f};
    float m_submarineHudDepthModifier = 0.0f;
    float m_submarineHudDirModifier = 0.0f;
    float m_exitSpeedMod = 1.0f;
    bool m_dontClearTeamOnExit = false;
    // Damage per second to an abandoned vehicle outside the combat area or on harmful ground. With
    // the default, one upkeep of 0.5 seconds deals about 500000.
    float m_damageForBeingOutSideWorld = 999999.0f;
    Vec3 m_ridingWithOffset{0.0f, 0.0f, 0.0f};
    float m_ridingWithDistMod = 1.0f;

protected:
    // Protected, so outside code cannot delete a template directly and has to give up its
    // reference through release.
    ~PlayerControlObjectTemplate() override = default;
    sarn::world::IObject* constructObject() override;

private:
    // With -1 no line is written, and the vehicle hands out the number.
    int m_pcoId = -1;
    int m_pcoFlags = 0;
    std::vector<int> m_pcoPosIds;
    Vec3 m_exitOffset{0.0f, 0.0f, 0.0f};
    Vec3 m_exitRotation{0.0f, 0.0f, 0.0f};
    VehicleCategory m_vehicleCategory = VCLand;
    VehicleType m_vehicleType = VTUnknown;
    int m_toolTipType = TTUnknown;
    // Starts with a maxDepth of -1, so a vehicle is no submarine until submarineData is called.
    SubmarineData m_submarine;
};

} // namespace kelv::vh::gameobjects
