#pragma once
// The aspect plug-ins of an AI object: its live window on one aspect of the
// world object (cover, physical state, motion, unit, armament, control) and
// the maker of the information plug-in through which a side's record shows
// that aspect. The template plug-in of the same id makes each one; the AI
// object owns, starts, updates and deletes it.
#include <array>
#include <memory>
#include <set>
#include <vector>

#include "ai/core/MemoryPool.h"
#include "ai/knowledge/AITemplates.h"
#include "ai/knowledge/Information.h"
#include "ai/knowledge/Weapon.h"
#include "base/math/BoundingBox.h"
#include "base/math/LocalBoundingBox.h"
#include "world/portal/IPortalManager.h"

namespace kelv::sarn::world {
class IObject;
class IPlayerControlObject;
class IEntryPointTemplate;
} // namespace kelv::sarn::world

namespace kelv::vh::ai {

class AIObject;
class IAIObject;

class AIObjectPlugIn : public virtual IAIObjectPlugIn {
public:
    explicit AIObjectPlugIn(AIObject* object) : m_object(object) {}
    AIObjectPlugIn(const AIObjectPlugIn&) = delete;
    AIObjectPlugIn& operator=(const AIObjectPlugIn&) = delete;

    virtual int getId() const = 0;
    // The information plug-in of this aspect for the record behind the
    // handle; null for a stale handle, no memory or nothing to show.
    virtual InformationPlugIn* createInformationPlugIn(unsigned handle, bool real) = 0;
    virtual void init() = 0;
    virtual void update() {}
    virtual void positionChanged() {}

    AIObject* getAIObject() const { return m_object; }

protected:
    // The world object of the owning AI object.
    sarn::world::IObject* worldObject() const;

    AIObject* m_object;
};

class AIObjectCover final : public AIObjectPlugIn, public Pooled<AIObjectCover, 30> {
public:
    using Pooled<AIObjectCover, 30>::operator new;
    using Pooled<AIObjectCover, 30>::operator delete;
    AIObjectCover(AIObject* object, AITemplateCover* t) : AIObjectPlugIn(object), m_template(shareOf(t)) {}

    int getId() const override { return 0; }
    InformationPlugIn* createInformationPlugIn(unsigned handle, bool real) override;
    void init() override;

    unsigned getPortalCount();
    unsigned getPortalVertexCount(unsigned portal);
    const sarn::Vec3& getPortalVertex(unsigned portal, unsigned vertex);
    void getPortal(unsigned portal, std::vector<sarn::Vec3>& out);
    // The template's portal data; (0, 0, 0) and 0 past it.
    const sarn::Vec3& getPortalNormal(unsigned portal) const;
    const sarn::Vec3& getPortalCenter(unsigned portal) const;
    float getPortalXZExtentR(unsigned portal) const;
    float getPortalXZExtentL(unsigned portal) const;
    AITemplateCover* getTemplate() const { return m_template.get(); }

private:
    std::shared_ptr<AITemplateCover> m_template;
};

class AIObjectPhysical final : public AIObjectPlugIn,
                               public IAIObjectPhysical,
                               public Pooled<AIObjectPhysical, 20> {
public:
    using Pooled<AIObjectPhysical, 20>::operator new;
    using Pooled<AIObjectPhysical, 20>::operator delete;
    AIObjectPhysical(AIObject* object, AITemplatePhysical* t) : AIObjectPlugIn(object), m_template(shareOf(t)) {}
    // Wakes the physics it left asleep.
    ~AIObjectPhysical() override;

    int getId() const override { return 1; }
    InformationPlugIn* createInformationPlugIn(unsigned handle, bool real) override;
    void init() override;

    // Only for the object's own side, and only with a physics node.
    bool disablePhysics(int side);
    bool enablePhysics(int side) override;
    bool hasPhysicsEnabled() override;
    int getStrengthType() override { return m_template->m_strType; }
    bool isTouchingLand(sarn::Vec3& normal);
    // Armour hit points less critical damage; 0 without armour.
    float getHealth();
    const sarn::LocalBoundingBox& getLocalBoundingBox();
    sarn::Vec3 getSphereLocalOffset();
    float getSmallestRadius();
    // Centres (x, z) of circles that cover the box's footprint; answers their radius.
    float getSubSpheres2d(std::vector<sarn::Pos2>& out);
    // New boxes the caller deletes.
    sarn::BoundingBox* getCurrentBoundingBox();
    sarn::BoundingBox* getBoundingBox(const sarn::Mat4& m);
    int getMaterial();
    AITemplatePhysical* getTemplate() const { return m_template.get(); }

private:
    std::shared_ptr<AITemplatePhysical> m_template;
    sarn::LocalBoundingBox m_noBox;
};

class AIObjectMobile final : public AIObjectPlugIn, public IAIObjectMobile, public Pooled<AIObjectMobile, 20> {
public:
    using Pooled<AIObjectMobile, 20>::operator new;
    using Pooled<AIObjectMobile, 20>::operator delete;
    AIObjectMobile(AIObject* object, AITemplateMobile* t);
    ~AIObjectMobile() override;

    int getId() const override { return 2; }
    InformationPlugIn* createInformationPlugIn(unsigned handle, bool real) override;
    void init() override;
    void positionChanged() override;

    const sarn::Vec3& getSpeed();
    const sarn::Vec3& getRotationalSpeed();
    float getSoundSphereRadius() override;
    float getSoundSphereRadiusMax() const { return m_template->m_soundSphereRadiusMax; }
    float getSoundSphereRadiusMin() const { return m_template->m_soundSphereRadiusMin; }
    float getHearingProbabilityMax() const { return m_template->m_hearingProbabilityMax; }
    float getHearingProbabilityMin() const { return m_template->m_hearingProbabilityMin; }
    bool getValidPosition(sarn::Pos3& out) const;
    void setValidPosition(const sarn::Pos3& p);
    // The AI object of the sector the object is in, or null.
    IAIObject* getSector();
    int getLastPassedPortal() const { return m_lastPassedPortal; }
    float getEngineHeat();
    AITemplateMobile* getTemplate() const { return m_template.get(); }

    // Portal events: type 0 a portal passed, 1 the portal system left.
    void portalEvent(const sarn::world::PortalEvent& event);

private:
    class PortalEventCallback final : public sarn::world::IPortalEventCallback {
    public:
        explicit PortalEventCallback(AIObjectMobile& owner) : m_owner(owner) {}
        void handleEvent(sarn::world::PortalEvent* event) override
        {
            if (event)
                m_owner.portalEvent(*event);
        }

    private:
        AIObjectMobile& m_owner;
    };

    std::shared_ptr<AITemplateMobile> m_template;
    int m_lastPassedPortal = 0;
    PortalEventCallback m_portalCallback;
    bool m_subscribed = false;
    sarn::Pos3 m_validPosition;
    bool m_hasValidPosition = false;
    sarn::world::IObject* m_engine = nullptr;
};

// The first engine below the root, breadth first; effect bundles and
// soldiers are not searched.
sarn::world::IObject* getEngineFromChildsAndSiblings(sarn::world::IObject* root);

class AIObjectUnit final : public AIObjectPlugIn, public IAIObjectUnit, public Pooled<AIObjectUnit, 20> {
public:
    using Pooled<AIObjectUnit, 20>::operator new;
    using Pooled<AIObjectUnit, 20>::operator delete;
    AIObjectUnit(AIObject* object, AITemplateUnit* t) : AIObjectPlugIn(object), m_template(shareOf(t)) {}

    int getId() const override { return 3; }
    InformationPlugIn* createInformationPlugIn(unsigned handle, bool real) override;
    void init() override;
    void update() override { init(); }
    void setTimeOfLastExit(float gameTime) override { m_playerExitedTime = gameTime; }

    bool isOccupied();
    // The AI object of the occupant, or of the vehicle a soldier sits in.
    IAIObject* getOccupier();
    IAIObject* getOccupiedObject();
    float getEntryRadius();
    // True when the game can never let a player in by use: its
    // player-control object has no entry point of its own (a soldier).
    bool refusesEntry();
    int getTeamLock();
    float getPlayerExitedTime() const { return m_playerExitedTime; }
    AITemplateUnit* getTemplate() const { return m_template.get(); }

    std::array<int, c_battleStrengths> m_battleStrengths{};
    std::array<int, c_strategicStrengths> m_strategicStrengths{};

private:
    sarn::world::IPlayerControlObject* playerControlObject();
    const sarn::world::IEntryPointTemplate* entryPointTemplate();

    std::shared_ptr<AITemplateUnit> m_template;
    float m_playerExitedTime = 0.0f;
};

class AIObjectArmament final : public AIObjectPlugIn,
                               public IAIObjectArmament,
                               public Pooled<AIObjectArmament, 20> {
public:
    using Pooled<AIObjectArmament, 20>::operator new;
    using Pooled<AIObjectArmament, 20>::operator delete;
    static constexpr int c_slots = 8;

    AIObjectArmament(AIObject* object, AITemplateArmament* t) : AIObjectPlugIn(object), m_template(shareOf(t)) {}
    ~AIObjectArmament() override;
    AIObjectArmament(const AIObjectArmament&) = delete;
    AIObjectArmament& operator=(const AIObjectArmament&) = delete;

    int getId() const override { return 4; }
    InformationPlugIn* createInformationPlugIn(unsigned handle, bool real) override;
    void init() override;
    void update() override;

    // Menu selects 14 to 21 give slots 0 to 7; no activation (55) gives 0
    // for the fire channel, 1 for any other; anything else -1.
    static int weaponIdFromActivationId(int activation, int fire);
    int getWeaponIdFromActivationId(int activation, int fire) override
    {
        return weaponIdFromActivationId(activation, fire);
    }
    // The weapons of the object's player-control object by slot.
    void traverseObject(sarn::world::IObject* object);
    Weapon* getLastFiredWeapon() override;
    // The slot in use; -1 when there is none.
    int getActiveWeapon();
    void setActiveWeapon(int slot) { m_activeWeapon = slot; }
    int getActiveWeaponField() const { return m_activeWeapon; }
    void rearm(float amount, int side);
    // A weapon whose world weapon went is no longer among them.
    const std::vector<Weapon*>& getWeapons();
    AITemplateArmament* getTemplate() const { return m_template.get(); }

private:
    void setWeapon(std::size_t slot, Weapon* weapon);
    void dropGoneWeapons();

    // Each holds a reference, so that one whose fire arm goes can still be asked.
    std::vector<Weapon*> m_weapons = std::vector<Weapon*>(c_slots, nullptr);
    std::shared_ptr<AITemplateArmament> m_template;
    int m_activeWeapon = 0;
    std::set<unsigned> m_informationHandles;
};

class AIObjectControlInfo : public AIObjectPlugIn, public Pooled<AIObjectControlInfo, 20> {
public:
    using Pooled<AIObjectControlInfo, 20>::operator new;
    using Pooled<AIObjectControlInfo, 20>::operator delete;
    AIObjectControlInfo(AIObject* object, AITemplateControlInfo* t) : AIObjectPlugIn(object), m_template(shareOf(t)) {}

    int getId() const override { return 5; }
    InformationPlugIn* createInformationPlugIn(unsigned handle, bool real) override;
    void init() override;

    // The active camera of the object's player-control object, else the
    // AI object's own transformation.
    sarn::Mat4 getCameraTransformation();
    // The camera base placed in the world.
    void getCameraBaseTransformation(sarn::Mat4& out);
    void getCameraBaseRight(sarn::Vec3& out);
    void getCameraBaseUp(sarn::Vec3& out);
    void getCameraBaseDof(sarn::Vec3& out);
    void getCameraBasePos(sarn::Vec3& out);
    bool validateCameraDirection(const sarn::Vec3& direction);
    bool validateCameraDirectionYaw(const sarn::Vec3& direction);
    bool validateCameraDirectionPitch(const sarn::Vec3& direction);
    bool validateCameraDirectionByPos(const sarn::Pos3& p);
    // (yaw, pitch, 0) of the camera's forward row against the base.
    void getCameraRelativeRotation(sarn::Vec3& out);
    AITemplateControlInfo* getTemplate() const { return m_template.get(); }

    static float yawOf(const sarn::Vec3& d, const sarn::Mat4& base);
    static float pitchOf(const sarn::Vec3& d, const sarn::Mat4& base);

private:
    sarn::Vec3 baseRowTimesRotation(int row);

    std::shared_ptr<AITemplateControlInfo> m_template;
};

} // namespace kelv::vh::ai
