#pragma once
// The infantry soldier: the body a player (or a bot) controls. A player
// enters it as it would a vehicle, through the control-object face; it
// carries items in numbered slots; two copies of its template's skeleton
// (the animated one and the one hit tests read) are posed by two animation
// layers of the shared state machine. Its behaviour is split over several
// source files by concern: VHSoldier.cpp (construction, enter and exit,
// cameras, the control-object role), VHSoldierAnimation.cpp (the layers and
// the posing), and the files of the input, tick and state word.
#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationStateMachineInstance.h"
#include "base/math/BaseMatrix4.h"
#include "base/math/Vector.h"
#include "gameobjects/GameObjectEnums.h"
#include "gameobjects/GameObjectLookups.h"
#include "gameobjects/GameObjectIds.h"
#include "gameobjects/IActiveKitPart.h"
#include "gameobjects/IAnimatedBundle.h"
#include "gameobjects/IHeldFireArms.h"
#include "gameobjects/IItem.h"
#include "gameobjects/IItemContainerObject.h"
#include "gameobjects/ISoldierState.h"
#include "gameobjects/VHSoldierTemplate.h"
#include "io/Input.h"
#include "world/Bundle.h"
#include "world/IPlayerControlObject.h"
#include "world/NullPlayerControlObject.h"
#include "world/IVHSoldier.h"

namespace kelv::anim {
class Skeleton;
}
namespace kelv::sarn::geom {
class ISkeletonCollisionMesh;
}
namespace kelv::sarn::world {
class ICameraObject;
}

namespace kelv::vh::gameobjects {

namespace soldier_names {
struct StatePair;
}

// Half a turn about Y: a bone's frame turned into that of a rigid part on it.
extern const sarn::Mat4 rotateToSarnAxis;
// A quarter turn about X (-90 degrees): the base rotation of the skeleton root.
extern const sarn::Mat4 rotate90aroundX;
// Set by Game.animationTweakingEnabled; read by the frame update.
extern bool g_animationTweakingEnabled;

// Every control object of root's subtree by pco id; the first found of an id stays.
void findPlayerControlObjects(sarn::world::IObject* root, std::map<int, sarn::world::IPlayerControlObject*>& pcos);
// Gives each control object below root (ascending id) the cameras of its id.
void postInitCameras(sarn::world::IObject* root);
// Gives the object, its following siblings and all below them the
// first-person field of view (-1: not in first person); kit parts and what
// hangs below them are skipped.
void setFirstPersonFov(sarn::world::ICompositeObject* object, float fov);
// Whether this process runs an active kit part's effects for the object:
// always on a game server.
bool ghostActiveKitPart(sarn::world::IPlayerObject* object);
// The point on the ladder where a climber near the position stands, at the
// lateral coordinate (fixed from the position while it is unset); the zero
// vector for a ladder without geometry.
sarn::Vec3 getLadderClosestPosition(const sarn::Vec3& position, float& lateral, sarn::world::IObject* ladder);
// The object's position in the ladder's frame; zero without geometry.
sarn::Vec3 getRelativeLadderPosition(sarn::world::IObject* object, sarn::world::IObject* ladder);

class VHSoldier : public sarn::world::Bundle,
                  public IItemContainerObject,
                  public sarn::world::NullPlayerControlObject,
                  public IVHSoldier,
                  public ISoldierState {
public:
    using IObject = sarn::world::IObject;
    using IPlayer = sarn::world::IPlayer;
    using ICameraObject = sarn::world::ICameraObject;
    using IPlayerControlObject = sarn::world::IPlayerControlObject;
    using IPlayerObject = sarn::world::IPlayerObject;
    using Mat4 = sarn::Mat4;
    using Vec2 = sarn::Vec2;
    using Vec3 = sarn::Vec3;
    using Pos3 = sarn::Pos3;
    using AnimationStateMachineInstance = anim::AnimationStateMachineInstance;

    static constexpr int c_positionHistorySize = 16;
    // The value of m_ladderPosition while no climb is under way.
    static constexpr float c_noLadderPosition = -4711.0f;
    static constexpr sarn::u32 c_ladderCollisionGroup = 4;
    // Seconds during which a soldier that left a ladder on foot stands on itself.
    static constexpr float c_ladderExitTime = 1.0f;

    // The caller has checked the template (VHSoldierTemplate::soldierFault).
    explicit VHSoldier(VHSoldierTemplate* t);
    ~VHSoldier() override;

    sarn::u32 addRef() override { return Bundle::addRef(); }
    sarn::u32 release() override { return Bundle::release(); }
    sarn::IBase* queryInterface(sarn::u32 iid) override;

    // ---- object life (VHSoldier.cpp) ----
    void init() override;
    void destroy() override;
    void immediateDestroy() override;
    void initNetworkableComp() override;
    void handleVisualUpdate(float dt, float) override;
    void handleFrameUpdate(float dt) override;

    const VHSoldierTemplate* soldierTemplate() const { return m_soldierTemplate; }

    // ---- control-object role (VHSoldier.cpp) ----
    IPlayer* getOccupingPlayer() override { return m_occupyingPlayer; }
    bool isOccupied() override { return m_isOccupied != 0; }
    int getLastOccupidePlayer() const override { return -1; }
    double getLastOccupideTime() const override { return -1.0; }
    void enter(IPlayer* player, bool) override;
    void exit(bool) override;
    bool exitPlayer() override;
    int getPcoId() override { return 0; }
    void setPcoId(int) override {}
    const std::list<ICameraObject*>& getCameras() override { return m_cameras; }
    void nextCamera() override {}
    ICameraObject* getActiveCamera() const { return m_cameras.empty() ? nullptr : m_cameras.front(); }
    const std::map<int, IPlayerControlObject*>& getPcos() override { return m_pcos; }
    const std::vector<int>& getPcoPosId() override { return m_pcoPosIds; }
    IPlayerControlObject* getPreferredPco() override { return this; }
    int getArtPos() const override { return 0; }
    Vec3* getSubPos() { return nullptr; }
    Vec3* getSonarPos() { return nullptr; }
    void setTraceObjectId(unsigned) {}
    unsigned getTraceObjectId() const { return 0; }
    void setExternCameraTrans(const Mat4&) {}
    const Mat4* getExternCameraTrans() const { return nullptr; }
    void setTeam(int team) override { m_team = team; }
    void clearTeam() override {}
    int getTeam() const override { return m_team; }
    void setTimeToLiveUnused(float) override {}
    void setObjectSpawnerId(int) override {}
    int getObjectSpawnerId() override { return -1; }
    void setObjectSpawnerHolding(bool) override {}
    bool getObjectSpawnerHolding() override { return false; }
    const Vec3& getNameTagOffset() const { return m_soldierTemplate->getNameTagOffset(); }
    const Vec3& getRidingWithOffset() override { return m_soldierTemplate->getRidingWithOffset(); }
    float getRidingWithDistMod() override { return m_soldierTemplate->getRidingWithDistMod(); }
    void setMenuVisibleForTeam(std::uint8_t) {}
    std::uint8_t getMenuVisibleForTeam() const { return 0; }
    // An object that also takes the soldier's input; kept once.
    void addPlayerInputObject(IPlayerObject* object);
    void removePlayerInputObject(IPlayerObject* object);
    const sarn::io::PlayerInput& getPlayerInput() const override { return m_playerInput; }

    // ---- items (the slots; what fills them is built with the kits) ----
    // The object in a slot; null for an empty or unknown slot.
    IPlayerObject* getItem(int slot) override;
    void setItemContainerType(int type) { m_itemContainerType = type; }
    int getItemContainerType() const override { return m_itemContainerType; }
    int getActiveItemIndex() const override { return m_activeItemIndex; }
    int getKitId() const override { return m_kitId; }

    // ---- animation layers (VHSoldierAnimation.cpp) ----
    // Both layers back to the template's default states.
    void setDefaultAnimationStates();
    // By name: unknown names and layers other than 0 and 1 are ignored; a
    // state the layer already plays is restarted only when forced.
    void setAnimationState(int layer, const std::string& name, bool force);
    // Both bodies' states by name, each forced.
    void setAnimationStates(const soldier_names::StatePair& states);
    // The layer must be 0 or 1.
    void setAnimationState(int layer, int state);
    int getAnimationState(int layer) const;
    void networkForceAnimationState(int layer, int state) override;
    void showAnimationStateInfo();
    void triggerFireAnimation();
    void triggerFallingAnimation() override;
    // The frame's advance of both layers (part of the frame update).
    void advanceAnimationLayers(float dt);
    // Poses the skeleton from the layers, look angles and strafe twist, then
    // places the held item and the parts bound to bones.
    void updateAnimations(float dt);
    // Copies the animated skeleton's bones into the one hit tests read.
    void poseCollisionSkeleton();
    anim::IAnimationStateMachineInstance* getAnimationLayer(int layer) override;
    AnimationStateMachineInstance& animationLayer(int layer) { return m_instances->layers[layer]; }
    const AnimationStateMachineInstance& animationLayer(int layer) const { return m_instances->layers[layer]; }
    AnimationStateMachineInstance& cameraShakeInstance() { return m_instances->cameraShake; }
    AnimationStateMachineInstance& handSignInstance() { return m_instances->handSign; }
    // The lower-body layer's state flags (VHSoldierTemplate::AsmFlags).
    std::uint32_t getStateFlags() const;
    anim::Skeleton* getSkeleton() const override { return m_skeleton; }
    anim::Skeleton* getCollisionSkeleton() const { return m_collisionSkeleton; }
    const std::vector<ChildToSkeleton>& getChildToSkeleton() const { return m_childToSkeleton; }
    IObject* getParachute() const { return m_parachute; }
    sarn::geom::ISkeletonCollisionMesh* getSkeletonCollisionMesh() const { return m_skeletonCollisionMesh; }
    float getStrafeTwist() const { return m_strafeTwist; }

    // ---- faces whose Parts come later (VHSoldierPending.cpp holds their
    // bodies until then; whoever builds one moves its body out) ----
    void setFirstPerson(bool on) override;
    void selectBestLoadedWeapon() override;
    void triggerRefillAmmoSound() override;
    void triggerCameraShake(int trigger, float, float) override;
    void triggerCameraShake(int state) override;
    void updateCameraShake(float dt) override;
    const Mat4& getCameraShakeMatrix() const override { return m_cameraShakeTransform; }
    void dropKit() override;
    void setIsParachuting(bool on) override;
    float getPointUpDownAngle() const override;
    void setPointUpDownAngle(float) override;
    float getTurnLeftRightAngle() const override;
    void setTurnLeftRightAngle(float) override;
    Vec2 getPointUpDownAngleLimits() const override;
    Vec2 getTurnLeftRightAngleLimits() const override;
    signed char getNetworkMovementInput(int) const override;
    void setNetworkMovementInput(int, signed char) override;
    IObject* getSupport() const override { return m_standingOn; }
    bool getIsDead() const override { return m_isDead != 0; }
    void setIsDead(bool dead) override { m_isDead = dead ? 1 : 0; }
    const std::vector<IActiveKitPart*>& getActiveKitParts() const override { return m_activeKitParts; }
    void enableItemForceNetwork(signed char item) override;
    void handleDamage(float amount) override;
    // At most once in 3 s of world time, and only for a hit by its own team.
    void projectileHit(int team) override;
    float getDamageDampingFromActiveKitParts() const override;

    // ---- the common fields, shared by the soldier's source files ----
    std::vector<IObject*> m_weapons;
    std::vector<IActiveKitPart*> m_activeKitParts;
    int m_savedUpperReturnState = -1;
    int m_kitPartSavedLowerState = -1;
    int m_kitPartSavedUpperState = -1;
    // Speed factor: 1 for humans, drawn at each enter for bots.
    float m_aiSkill = 1.0f;
    sarn::geom::ISkeletonCollisionMesh* m_skeletonCollisionMesh = nullptr;
    std::uint32_t m_positionHistoryIndex = 0;
    std::array<Vec3, c_positionHistorySize> m_positionHistory{};
    std::vector<int> m_pcoPosIds; // never filled
    float m_healProgress = -1.0f;
    float m_repairProgressShown = -1.0f;
    float m_repairProgress = -1.0f;
    float m_repairProgressHold = 0.0f;
    float m_levelOfDetail = 0.0f;
    float m_viewerDistance = 0.0f;
    int m_kitNumber = -1;
    std::uint8_t m_isOccupied = 0;
    std::uint8_t m_isDead = 0;
    Vec3 m_handsOffsetTarget{0.0f, 0.0f, 0.0f};
    Vec3 m_handsOffset{0.0f, 0.0f, 0.0f};
    float m_fovModifierTarget = 1.0f;
    float m_fovModifier = 1.0f;
    std::uint8_t m_isFirstPerson = 0;
    IObject* m_parachute = nullptr;
    anim::Skeleton* m_skeleton = nullptr;
    anim::Skeleton* m_collisionSkeleton = nullptr;
    std::vector<ChildToSkeleton> m_childToSkeleton;
    // Look angles of spine and head, degrees; written by the input handling.
    float m_upperBodyPitch = 0.0f;
    float m_upperBodyYaw = 0.0f;
    float m_headPitch = 0.0f;
    float m_headYaw = 0.0f;
    int m_weaponStateSource = -1;
    int m_itemContainerType = -1;
    std::vector<int> m_itemSlots; // object id per slot, -1 empty
    int m_activeItemIndex = -1;
    // Quarter turns of the lower body towards the strafing direction.
    float m_strafeTwist = 0.0f;
    float m_strafeTwistTarget = 0.0f;
    int m_ladderMaterial = 0;
    IObject* m_ladder = nullptr;
    float m_ladderPosition = c_noLadderPosition;
    Vec3 m_groundNormal{0.0f, 1.0f, 0.0f};
    std::uint8_t m_groundIsTerrain = 0;
    float m_airTime = 0.0f;
    std::uint8_t m_isSwimming = 0;
    std::uint16_t m_stateBits = 0;
    IPlayer* m_occupyingPlayer = nullptr;
    std::list<ICameraObject*> m_cameras; // the first is the active camera
    std::map<int, IPlayerControlObject*> m_pcos;
    std::list<IPlayerObject*> m_playerInputObjects;
    std::list<int> m_kitPartIds;
    int m_kitId = -1;
    sarn::io::PlayerInput m_playerInput{};
    void* m_soundTriggerPlayer = nullptr; // never set on the server
    Mat4 m_cameraShakeTransform;
    int m_team = 0;
    int m_recoilCounter = 0;
    float m_recoilPitch = 0.0f;
    float m_recoilYaw = 0.0f;
    float m_speakTimer = 0.0f;
    std::list<int> m_speakSymbols;
    IObject* m_standingOn = nullptr;
    float m_ladderExitTime = 0.0f;
    int m_radioVoice = 0;
    float m_lastHitSoundTime = 0.0f;
    std::uint8_t m_slowDownPending = 0;
    float m_hitPoseTimer = 0.0f;
    IObject* m_exitedVehicle = nullptr;
    double m_fallStartTime = 0.0;
    std::int8_t m_strafeMove = 0;
    std::int8_t m_forwardMove = 0;
    float m_soldierClock = 0.0f;
    float m_lastMedPackLogTime = -1.0f;
    float m_lastRepairLogTime = -1.0f;

    // ==== Input, tick, pose and state word: declarations of their files ====
    // (kept in this one block so that merges stay simple)

    // Bits of m_stateBits.
    enum StateBit : std::uint16_t {
        SBMoveForward = 1,
        SBMoveBackward = 2,
        SBStrafeNegative = 4,
        SBStrafePositive = 8,
        SBMoveBits = 15,
        SBParachute = 16,
        SBZoomed = 32,
        SBOnGround = 64,
        SBInhibitAltFire = 128,
        SBRecoilCounter = 0x1F00, // bits 8 to 12
        SBParachuteFall = 8192,
        SBLongInAir = 16384,
    };
    static constexpr int c_recoilCounterShift = 8;

    // ---- input and movement (VHSoldierInput.cpp) ----
    void handlePlayerInput(IPlayer* player, const sarn::io::PlayerInput& input, float deltaTime) override;

    // ---- the tick (VHSoldierUpdate.cpp) ----
    void handleUpdate(float deltaTime, sarn::u32 flags) override;
    // The position a remote shooter's client saw: the configured latency plus
    // the shooter's ping (at most 0.2 s) back in the history.
    Pos3 getLatencyPosition(IPlayer* shooter) override;
    // The first active kit part whose template overrides the layers plays
    // its states; a layer no longer overridden gets its saved state back.
    void applyKitPartAnimOverride();

    // ---- pose, recoil and the state word (VHSoldierPose.cpp) ----
    // 0 standing, 1 crouching, 2 lying; crouching wins over lying.
    int getPose() const override;
    // Pose 0, 1 or 2.
    const Vec3& getPoseCameraPosition(int pose) const override;
    bool isSwimming() const override;
    // The weapon's state, mirrored into the state word; without a weapon
    // false and the word unchanged.
    bool getIsZoomed();
    void setIsZoomed(bool on);
    bool getInhibtAltFire();
    void setInhibtAltFire(bool on);
    // The recoil counter into bits 8 to 12.
    void getRecoilState();
    // The same from a weapon already looked up.
    void mirrorRecoil(IHeldFireArms* weapon);
    std::uint16_t getStateBits() override;
    // Applies the parachute, zoom and alternative-fire bits, then stores the
    // word whole and takes the recoil counter from it.
    void setStateBits(std::uint16_t bits) override;
    // Starts a recoil sequence for a shot of the selected weapon.
    void calcRecoil();
    // This tick's recoil step; neither counts down.
    float yawRecoil();
    float pitchRecoil();
    bool isNotFireingOrHaveRecoil() override;
    // The selected item as a firearm; null when there is none.
    IHeldFireArms* getHeldFireArms();

    // Set at the first update, which fills the whole history with the
    // position, so that a new soldier is never looked up at the origin.
    bool m_positionHistoryFilled = false;

    // ==== end of the input, tick, pose and state word block ====

    // ==== Items, kits and first person: declarations of their files ====

    // ---- slots, weapons and kits (VHSoldierItems.cpp) ----
    // Slots run from 1 to inventory size - 1; a slot outside that range
    // falls back to the item's own index where the operation says so.
    bool isAddItemOk(IPlayerObject* object, int slot);
    void addItem(IPlayerObject* object, int slot) override;
    // Creates the item from its template, stores it and selects its slot;
    // an unknown name does nothing.
    void addItem(const std::string& templateName, int slot);
    IObject* removeItem(int slot);
    // The first slot holding the object; null when none does.
    IObject* removeItem(IPlayerObject* object) override;
    void enableItem(signed char slot);
    void disableItem(signed char slot);
    void addWeapon(IObject* weapon) override;
    void clearWeapons();
    int getNWeapons() const { return static_cast<int>(m_weapons.size()); }
    std::vector<IObject*>& getWeapons() override { return m_weapons; }
    IObject* getWeapon(int i);
    IObject* getWeaponFromId(int objectId);
    bool addKitPart(IPlayerObject* kitPart);
    bool addPart(IPlayerObject* part, short boneNameIndex, int boneCount);
    bool removePart(IPlayerObject* part);
    bool pickupKit(IPlayerObject* kit);
    // Lays the kit under the soldier with what it delivered; false without one.
    bool layDownKit();
    // Drops the current kit and picks up a new one of the template.
    void addKitByName(const std::string& templateName);
    // The selection of enableItem, or with forced that of the network.
    void selectItem(int slot, bool forced);

    // ---- first person and visible parts (VHSoldierFirstPerson.cpp) ----
    // Gives every child that is no kit part the field of view m x the
    // template's first-person one (-1 in third person).
    void applyFovModifier(float m);
    // The distance to the view camera as a share of the template's
    // level-of-detail distance, 0 to 1.
    float getLevelOfDetail();
    // Shows and hides the parts for the representation and the distance.
    void updateVisibleSets();
    // Start of the visual update: in first person the hands offset and the
    // field-of-view factor follow their targets.
    void smoothFirstPerson();
    // End of the frame's advance: the selected item (and in first person
    // the soldier) shown or hidden by the lower-body state and the zoom.
    void updateItemVisibility();

    // ==== end of the items, kits and first person block ====

    // ==== Damage, collisions, frame update and messages: declarations of
    // VHSoldierDamage.cpp and VHSoldierFrame.cpp (one block, for merges) ====

    // ---- damage and collisions (VHSoldierDamage.cpp) ----
    // The contact's answer: false for obstacles and projectiles, true for the
    // kill material and the vehicle just left, else the object base's.
    bool handleCollision(IObject* other, const Vec3& speed, const Vec3& normal, const Vec3& relativePosition,
                         int firstIndex, int material) override;
    // ---- ladders and water (VHSoldierClimb.cpp) ----
    // Before the input moves the soldier: gets it on, holds it on, or takes it
    // off its ladder; may rewrite the action and throttle and the direction.
    void handleClimbAction(sarn::io::PlayerInput& input, Vec3& moveDirection);
    void startClimbing();
    // Lets go of the ladder (over the top when there); on foot the soldier
    // stands on itself for a second.
    void stopClimbing();
    void updateClimbing(float dt);
    void updateSwimming(float dt);
    // A swimmer does not jump.
    void handleSwimAction(sarn::io::PlayerInput& input, Vec3& moveDirection);
    void setIsSwimming(bool on) { m_isSwimming = on ? 1 : 0; }
    bool getIsSwimming() const { return m_isSwimming != 0; }
    // Non-zero in the tick the collision found a ladder not yet climbed.
    int m_ladderContact = 0;
    // The lower body plays one of the two explosion throws.
    bool playsExplosionThrow() const;
    // The selected item as an item; null without one.
    IItem* selectedItem();
    // The landing animations of a soldier an explosion threw.
    void landAfterThrow(const Vec3& normal);

    // Heals the first hurt soldier of the same template in reach, else itself;
    // true when it healed. The use opens a "beginMedPack" event.
    bool useMedPack();
    // The rounds in the selected item's active magazine; 0 without one.
    int selectedItemRounds();
    void logMedPack(IPlayer* healed);
    // Crouching, disarms the first explosive pack or mine in reach; else
    // repairs a friendly or neutral object in reach (the nearest found that
    // is not larger than the one before). True when it did.
    bool useRepairPack();
    void logRepair(IObject* repaired);
    // The tick's close of the pack events opened since the last tick.
    void closePackEvents();

    // ---- frame update, messages, seats, parachute, shake, speech (VHSoldierFrame.cpp) ----
    void handleMessage(sarn::world::TemplateMessage message, IPlayer* player) override;
    // The selected pack's first magazine holds more rounds than its reload
    // time's whole part.
    bool packHasRoundsToUse();
    // The soldier's animations that follow a weapon message the item has had:
    // the out-of-ammo state, the eject and the reload.
    void animateWeaponMessage(int number, IObject* item);
    // Seat flags: 1 half body (the legs freeze), 16 standing.
    void setUseSeat(sarn::u32 flags, const std::string& lowerState, const std::string& upperState);
    // Collisions with the vehicle are ignored until message 22, 2 s later.
    void setExitedFromVehicle(IObject* vehicle);
    // The face state goes to the first bound part that is an animated bundle.
    void playFaceAnimation(int state);
    void playFaceAnimation(const std::string& state);
    // Hand sign clamped to 0..6; the text replaces the queue of mouth shapes.
    void speak(int handSign, const std::string& text, const std::string&);
    // A hand sign outside 0..6 shows none; the text joins the queue.
    void speakLine(int handSign, const std::string& text);
    // The contact normal of the tick so far is kept unless a later one faces
    // more upward; the soldier clock tells the ticks apart.
    float m_groundNormalClock = -1.0f;

private:
    // Onto the ladder's closest point, facing the way the ladder does.
    void placeOnLadder();
    bool inLadderTopZone();
    // False (with a warning) without the hand-sign states.
    bool startHandSign(int handSign);
    // The first part bound to the skeleton that is an animated bundle: the head.
    IAnimatedBundle* faceBundle() const;

public:
    // ==== end of the damage, collisions, frame update and messages block ====

private:
    // The four players of the shared machine. They live beside the soldier,
    // not in its pool block, which they would overflow.
    struct Instances {
        AnimationStateMachineInstance layers[2];
        AnimationStateMachineInstance cameraShake;
        AnimationStateMachineInstance handSign;
    };

    // Copies the skeleton and binds meshes and parts (construction).
    void bindSkeleton();
    void bindObject(IObject* object, int level, int position);

    VHSoldierTemplate* m_soldierTemplate;
    std::unique_ptr<Instances> m_instances;
};

static_assert(sizeof(VHSoldier) <= sarn::world::c_objectBlockSize);

} // namespace kelv::vh::gameobjects
