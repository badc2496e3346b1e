#pragma once
// The template plug-ins of an AI template, one per aspect of a kind of world
// object (cover, physical state, motion, unit, armament, control): values
// the scripts set, and values the plug-in derives once from the first world
// object whose AI object starts. Each makes the object plug-in of its
// aspect for every AI object of the template.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "ai/core/PlanePolygon.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"

namespace kelv::sarn::world {
class IObject;
}

namespace kelv::vh::ai {

class AIObject;
class AIObjectPlugIn;
class AITemplate;

// The number of battle strengths (one per CombatStrengthType) and of
// strategic strengths the AI keeps.
constexpr int c_battleStrengths = 6;
constexpr int c_strategicStrengths = 2;
constexpr int c_templatePlugInKinds = 6;
// The input channel no control uses.
constexpr int c_noChannel = 55;

class AITemplatePlugIn : public std::enable_shared_from_this<AITemplatePlugIn> {
public:
    AITemplatePlugIn() = default;
    virtual ~AITemplatePlugIn() = default;
    AITemplatePlugIn(const AITemplatePlugIn&) = delete;
    AITemplatePlugIn& operator=(const AITemplatePlugIn&) = delete;

    // A new object plug-in of this kind for the AI object; null when its
    // pool gives no memory.
    virtual AIObjectPlugIn* createPlugIn(AIObject* object, AITemplate* owner) = 0;
    // The slot it fills: 0 cover to 5 control info.
    virtual int getId() const = 0;
    // 1 for the aircraft control info, 0 otherwise.
    virtual int getTemplateKind() const { return 0; }

    // A plug-in goes into one template once: afterwards it belongs to it.
    bool isInstalled() const { return m_installed; }
    void setInstalled() { m_installed = true; }

private:
    bool m_installed = false;
};

class AITemplateCover final : public AITemplatePlugIn {
public:
    struct PortalInfo {
        explicit PortalInfo(std::size_t n) : m_xzExtentR(n), m_xzExtentL(n), m_centers(n), m_normals(n) {}
        std::vector<float> m_xzExtentR;
        std::vector<float> m_xzExtentL;
        std::vector<sarn::Vec3> m_centers;
        std::vector<sarn::Vec3> m_normals;
    };

    AIObjectPlugIn* createPlugIn(AIObject* object, AITemplate* owner) override;
    int getId() const override { return 0; }

    void initFromObject(AIObject* object);
    // Corner 0 to 2 of a triangle of the AI mesh; (0, 0, 0) past them.
    const sarn::Vec3& getPathfindingPlaneCorner(int plane, int corner) const;
    // The AI mesh file of a standard mesh file name: "AIMeshes/" and the
    // name up to its last "_", then "_a1.aim".
    static std::string aiMeshPath(const std::string& meshFile);

    std::unique_ptr<sarn::PlanePolygon> m_footprint;
    float m_coverValue = 1.0f; // -1 derives it from volume and armour
    float m_height = 0.0f;
    bool m_initialised = false;
    float m_transparency = 0.0f;
    std::unique_ptr<PortalInfo> m_portalInfo;
    int m_nPathfindingPlanes = 0;
    std::vector<sarn::Vec3> m_pathfindingPlanes; // three corners a plane
};

class AITemplatePhysical final : public AITemplatePlugIn {
public:
    AIObjectPlugIn* createPlugIn(AIObject* object, AITemplate* owner) override;
    int getId() const override { return 1; }

    void initFromObject(AIObject* object);
    void setStrType(int type) { m_strType = type; }
    int getStrType() const { return m_strType; }

    float m_maxHealth = 0.0f;
    float m_mass = 0.0f;
    float m_volume = 0.0f;
    float m_radius = 0.0f;
    int m_strType = 0; // CombatStrengthType
    bool m_initialised = false;
};

class AITemplateMobile final : public AITemplatePlugIn {
public:
    AIObjectPlugIn* createPlugIn(AIObject* object, AITemplate* owner) override;
    int getId() const override { return 2; }

    void setCoverSearchRadius(float r) { m_coverSearchRadius = r; }
    void setSoundSphereRadius(float minimum, float maximum)
    {
        m_soundSphereRadiusMin = minimum;
        m_soundSphereRadiusMax = maximum;
    }
    void setHearingProbability(float minimum, float maximum)
    {
        m_hearingProbabilityMin = minimum;
        m_hearingProbabilityMax = maximum;
    }

    int m_vehicleNumber = -1;
    float m_maxSpeed = 0.0f;
    float m_turnRadius = 0.0f;
    float m_coverSearchRadius = 0.0f;
    float m_lodHeight = 0.75f;
    float m_soundSphereRadiusMax = 100.0f;
    float m_soundSphereRadiusMin = 10.0f;
    float m_hearingProbabilityMax = 0.1f;
    float m_hearingProbabilityMin = 0.01f;
    float m_avoidCollisionLookAhead = 5.0f;
    bool m_isTurnable = false;
};

class AITemplateUnit final : public AITemplatePlugIn {
public:
    AIObjectPlugIn* createPlugIn(AIObject* object, AITemplate* owner) override;
    int getId() const override { return 3; }

    // Total ammunition and battle strengths from the first object's weapons.
    void initFromObject(sarn::world::IObject* object);
    void traverseObjects(sarn::world::IObject* object);

    int m_totalAmmo = -1;
    std::array<int, c_battleStrengths> m_battleStrengths{};
    std::array<int, c_strategicStrengths> m_strategicStrengths{};
    int m_equipmentType = 777;
    bool m_traversed = false;
    bool m_useNoPathfindingToGetToObject = false;
    bool m_hasExposedSoldier = false;
    bool m_alwaysTargetSoldier = false;
    int m_selectKey = 14; // PIMenuSelect1
};

class AITemplateArmament final : public AITemplatePlugIn {
public:
    AIObjectPlugIn* createPlugIn(AIObject* object, AITemplate* owner) override;
    int getId() const override { return 4; }

    // Completes the weapon templates of the first object's weapons with
    // their projectiles' radius and drag.
    void initFromObject(sarn::world::IObject* object);
    void traverseObjects(sarn::world::IObject* object);

    bool m_initialised = false;
    bool m_isAntiAircraft = false;
};

class AITemplateControlInfo : public AITemplatePlugIn {
public:
    AITemplateControlInfo();

    AIObjectPlugIn* createPlugIn(AIObject* object, AITemplate* owner) override;
    int getId() const override { return 5; }

    // The camera's placement relative to the vehicle, from the first object
    // that has a camera.
    virtual void initFromObject(AIObject* object);
    // Input-channel masks: bit (channel mod 32).
    virtual unsigned getDriveControls() const;
    virtual unsigned getAimControls() const;
    virtual unsigned getLookControls() const;
    // Degrees in, radians clamped to [-pi, pi] stored.
    void setCameraRelativeMinRotationDeg(const sarn::Vec3& degrees);
    void setCameraRelativeMaxRotationDeg(const sarn::Vec3& degrees);

    static unsigned channelBit(int channel) { return 1u << (static_cast<unsigned>(channel) % 32u); }

    float m_throttleSensitivity = 0.0f, m_pitchSensitivity = 0.0f, m_rollSensitivity = 0.0f,
          m_yawSensitivity = 0.0f;
    float m_throttleLookAhead = 0.0f, m_pitchLookAhead = 0.0f, m_rollLookAhead = 0.0f, m_yawLookAhead = 0.0f;
    float m_throttleScale = 0.0f, m_pitchScale = 0.0f, m_rollScale = 0.0f, m_yawScale = 0.0f;
    float m_lookVerticalSensitivity = 0.0f, m_lookHorizontalSensitivity = 0.0f, m_lookVerticalLookAhead = 0.0f,
          m_lookHorizontalLookAhead = 0.0f, m_lookVerticalScale = 0.0f, m_lookHorizontalScale = 0.0f;
    float m_maxSpeedBumpinessFallOff = 0.002f;
    int m_driveThrottleControl = c_noChannel, m_driveTurnControl = c_noChannel, m_aimVerticalControl = c_noChannel,
        m_aimHorizontalControl = c_noChannel, m_lookVerticalControl = c_noChannel,
        m_lookHorizontalControl = c_noChannel;
    sarn::Vec3 m_cameraRelativeMinRotation;
    sarn::Vec3 m_cameraRelativeMaxRotation;
    sarn::Mat4 m_cameraBase;
    sarn::Mat4 m_cameraBaseInverseProduct;
    bool m_initialised = false;
    // A channel above that names none was reported once.
    mutable bool m_noChannelWarned = false;
};

class AITemplateControlInfo3d final : public AITemplateControlInfo {
public:
    AIObjectPlugIn* createPlugIn(AIObject* object, AITemplate* owner) override;
    int getTemplateKind() const override { return 1; }
    unsigned getDriveControls() const override;
    unsigned getAimControls() const override;

    float m_maxClimbAngle = 0.0f;
    float m_maxRollAngle = 0.0f;
    int m_driveRollControl = c_noChannel, m_drivePitchControl = c_noChannel, m_aimThrottleControl = c_noChannel,
        m_aimRollControl = c_noChannel;
};

// A new template plug-in of a kind word ("Cover", "Physical", "Mobile",
// "Unit", "Armament", "ControlInfo", "ControlInfo3d", matched exactly); null
// for any other word.
std::shared_ptr<AITemplatePlugIn> createTemplatePlugIn(const std::string& kind);

// What an AI object, object plug-in or AI weapon holds of its template: a
// share in it when the template is shared, else the pointer alone.
template <class T>
std::shared_ptr<T> shareOf(T* t)
{
    return t ? std::shared_ptr<T>(t->weak_from_this().lock(), t) : std::shared_ptr<T>();
}

} // namespace kelv::vh::ai
